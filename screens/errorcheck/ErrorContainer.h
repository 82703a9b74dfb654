#pragma once

#include <string>

#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcLayoutMgr.h"

namespace UIMgmt {

class ErrorCheckNavViewport;
class ErrorLayoutMgr;

// The keys of the Error Check window's children; keys double as control ids.
enum ErrorCheckKey {
    ErrorCheckKey_Tabs = 6,
    ErrorCheckKey_FormPane = 6001,
    ErrorCheckKey_TopToolbar = 6004,
    ErrorCheckKey_FormToolbar = 6005,
    ErrorCheckKey_HelpPanel = 6006,
    ErrorCheckKey_HelpLinks = 6007,
    ErrorCheckKey_StatusPane = 6008,
    ErrorCheckKey_ErrorContainer = 6010,
    ErrorCheckKey_Rack = 6011,
    ErrorCheckKey_ViewForm = 6037,
    ErrorCheckKey_NewCopy = 6041,
    ErrorCheckKey_CopySelector = 6044,
    ErrorCheckKey_PrintList = 6074,
    ErrorCheckKey_MessagePane = 6076,
    ErrorCheckKey_CountsPane = 6077,
    ErrorCheckKey_ErrorIcon = 6078,
    ErrorCheckKey_WarningIcon = 6079,
    ErrorCheckKey_EFileMark = 6082,
    ErrorCheckKey_StateEFileMark = 6083,
    ErrorCheckKey_ShowList = 6084,
    ErrorCheckKey_HideList = 6085,
};

// The middle of the Error Check window: it holds the status pane, the two
// message panes, the list buttons, the form pane with its copy row and the
// button rack, and paints what is not a control: the title, the line that
// counts the message shown ("Error 2 of 5") with its icon, the e-file mark,
// and the header bands above the message list and the form pane.
class ErrorContainer : public MvcMgmt::MvcContainer {
public:
    explicit ErrorContainer(ErrorCheckNavViewport* navViewport);
    ~ErrorContainer() override;

    using MvcMgmt::MvcContainer::setBounds;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setBounds(int x, int y, int width, int height) override;
    void setLayout(MvcMgmt::MvcLayoutMgr* layout) override;

    virtual void setFormPaneVisible(bool on);
    virtual void setTitle(const std::string& title);
    virtual void setSubtitle(const std::string& subtitle);
    virtual void setFormMode(bool on);
    virtual bool isFormMode() const { return m_formMode; }

    void setListShown(bool shown) { m_listShown = shown; }
    void setEFileMarkShown(bool shown) { m_eFileMarkShown = shown; }
    void setStateReturn(bool stateReturn) { m_stateReturn = stateReturn; }
    bool isListShown() const { return m_listShown; }
    bool isEFileMarkShown() const { return m_eFileMarkShown; }
    bool isStateReturn() const { return m_stateReturn; }
    const std::string& getTitle() const { return m_title; }
    const std::string& getSubtitle() const { return m_subtitle; }

private:
    MvcMgmt::MvcComponent* child(int key) const;
    void paintReviewHeader(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content);
    void paintEFileMark(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content, int top);
    void paintMessageLine(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content);
    void paintFormBands(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content);

    GraphicsMgmt::DIBitmap m_listHeaderBackground;
    GraphicsMgmt::DIBitmap m_formTitleBackground;
    std::string m_title = "Errors in Your Return";
    std::string m_subtitle;
    GraphicsMgmt::Rect m_titleBand;
    ErrorCheckNavViewport* m_navViewport;
    ErrorLayoutMgr* m_layout = nullptr;
    bool m_formMode = false;
    bool m_eFileMarkShown = false;
    bool m_stateReturn = false;
    bool m_listShown = false;
};

// Places the error container's children in review mode (status pane,
// message panes, rack, list buttons, and under a single message the form
// pane) and in form mode (the copy row and the form pane).
class ErrorLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;

    virtual void setFormMode(bool on) { m_formMode = on; }
    virtual bool isFormMode() const { return m_formMode; }
    void setCopyRowShown(bool shown) { m_copyRowShown = shown; }
    bool isCopyRowShown() const { return m_copyRowShown; }

    // The container's height at which the summary with its message list
    // shown gives the list its greatest height.
    int heightShowingList(MvcMgmt::MvcContainer* container) const;

private:
    void layoutFormMode(MvcMgmt::MvcContainer* container, GraphicsMgmt::Rect r);
    void layoutReviewMode(MvcMgmt::MvcContainer* container, GraphicsMgmt::Rect r);

    bool m_formMode = false;
    bool m_copyRowShown = false;
};

} // namespace UIMgmt
