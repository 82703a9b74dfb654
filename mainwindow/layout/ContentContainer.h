#pragma once

#include <string>

#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcLayoutMgr.h"

namespace MvcMgmt {
class MvcViewport;
}

namespace UIMgmt {

class ContentLayoutMgr;

// The keys of the content area's children.
enum ContentKey {
    Content_InterviewBrowser = 6097,
    Content_ReportBrowser = 6099,
    Content_FormPane = 6001,
    Content_ViewFormButton = 6037,
    Content_NewCopyButton = 6041,
    Content_BackToInterviewButton = 6034,
    Content_CopyCombo = 6044,
    Content_ErrorPane = 6076,
    Content_ReportPane = 6086,
};

// The main window's content area: the interview browser, the form pane with
// its copy choice and buttons, and the error-check and report panes, in one
// of four arrangements chosen by three flags (interview hidden, form pane
// replaced by a full-screen topic, form pane visible). It paints the strips
// and margins around the form pane; its children paint themselves.
class ContentContainer : public MvcMgmt::MvcContainer {
public:
    // The height of the strip above the form, with its buttons and copy
    // selector.
    static constexpr int HeaderStripHeight = 43;

    // The owner is the main window's viewport (not owned).
    explicit ContentContainer(MvcMgmt::MvcViewport* owner);

    using MvcMgmt::MvcContainer::setBounds;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Keeps the manager as the content layout manager when it is one.
    void setLayout(MvcMgmt::MvcLayoutMgr* layout) override;
    void setBounds(int x, int y, int width, int height) override;

    // The second flag is ignored. Relayouts and repaints the owner.
    virtual void setFormPaneVisible(bool visible, bool unused = false);
    // Relayout and repaint of the owner only when the visibility changes.
    virtual void setErrorPaneVisible(bool visible);
    virtual void setReportPaneVisible(bool visible);
    virtual void setHideButtonSuppressed(bool suppressed) { m_hideButtonSuppressed = suppressed; }
    virtual bool isHideButtonSuppressed() const { return m_hideButtonSuppressed; }
    virtual void setPaneTitle(const std::string& title);
    virtual std::string getPaneTitle() const { return m_title; }
    // The form name drawn in the form's title strip at the next paint.
    virtual void setPaneSubtitle(const std::string& caption) { m_caption = caption; }
    // Leaves the relayout to the caller.
    virtual void setInterviewHidden(bool hidden);
    virtual bool isInterviewHidden() const { return m_interviewHidden; }
    // Leaves the relayout to the caller.
    virtual void setFormPaneReplaced(bool hideFormProperty, bool hasForm, bool replaced);
    virtual bool isFormPaneReplaced() const { return m_formPaneReplaced; }
    virtual bool isFormPaneVisible() const { return m_formPaneVisible; }
    virtual void setReportPaneInset(bool on);

    void setTopicState(int state);
    int getTopicState() const { return m_topicState; }

private:
    void setChildVisible(int key, bool visible);
    bool isChildVisible(int key) const;
    void relayoutOwner();
    void paintFormStrips(GraphicsMgmt::Graphics& graphics);
    void paintPaneFrame(GraphicsMgmt::Graphics& graphics, int key);

    std::string m_title;
    std::string m_caption;
    int m_topicState = 0;
    GraphicsMgmt::Rect m_titleRect{0, 0, 0, 0};
    MvcMgmt::MvcViewport* m_owner;
    ContentLayoutMgr* m_contentLayout = nullptr;
    bool m_interviewHidden = false;
    bool m_formPaneReplaced = false;
    bool m_hideButtonSuppressed = false;
    bool m_formPaneVisible = false;
    GraphicsMgmt::DIBitmap m_stripBackground;
    GraphicsMgmt::DIBitmap m_captionBackground;
};

// Arranges the content area and writes its rectangle to the program's
// settings ("ui_prop_main_cnt_width", "_height", "_x", "_y") on every pass,
// where secondary windows look for it.
class ContentLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    // The screen size decides whether the program runs at its minimum
    // resolution, where the interview part is drawn shorter.
    explicit ContentLayoutMgr(const GraphicsMgmt::Size& screenSize);

    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    // The maximum size, stored as the minimum too.
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    // The container's stored maximum size, unchanged.
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
    virtual void setInterviewHidden(bool hidden) { m_interviewHidden = hidden; }
    virtual bool isInterviewHidden() const { return m_interviewHidden; }
    virtual void setFormPaneReplaced(bool replaced) { m_formPaneReplaced = replaced; }
    virtual void setFormPaneVisible(bool visible) { m_formPaneVisible = visible; }
    virtual bool isFormPaneVisible() const { return m_formPaneVisible; }
    virtual bool isFormPaneReplaced() const { return m_formPaneReplaced; }
    virtual void setReportPaneInset(bool on) { m_reportPaneInset = on; }

    bool isAtMinimumResolution() const { return m_atMinimumResolution; }
    void setTopicState(int state) { m_topicState = state; }

private:
    void placeHeaderStrip(MvcMgmt::MvcContainer& container, GraphicsMgmt::Rect r);
    void placeFullScreenTopic(MvcMgmt::MvcContainer& container, GraphicsMgmt::Rect r);
    void placeInterviewAndForm(MvcMgmt::MvcContainer& container, GraphicsMgmt::Rect r, int maxH);

    bool m_interviewHidden = false;
    bool m_formPaneReplaced = false;
    bool m_reportPaneInset = true;
    bool m_formPaneVisible = false;
    bool m_atMinimumResolution;
    int m_topicState = 0;
};

} // namespace UIMgmt
