#pragma once

#include <string>

#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcLayoutMgr.h"

namespace UIMgmt {

// The keys of Forms Central's children; keys double as control ids.
enum FormsCentralKey {
    FormsCentralKey_Tabs = 6,
    FormsCentralKey_FormsList = 6000,
    FormsCentralKey_FormPane = 6001,
    FormsCentralKey_FormContainer = 6002,
    FormsCentralKey_Toolbar = 6005,
    FormsCentralKey_HelpPanel = 6006,
    FormsCentralKey_HelpLinks = 6007,
    FormsCentralKey_NewCopy = 6041,
    FormsCentralKey_CopySelector = 6044,
    FormsCentralKey_ShowAll = 6094,
    FormsCentralKey_ShowWithData = 6095,
    FormsCentralKey_PrintIcon = 6096,
};

// The middle of Forms Central: the forms list with its column captions,
// the two radio buttons and the print-mark legend (list mode), or the form
// pane under its title band with the new-copy button and the copy selector
// (form mode). It paints the captions, labels, frames and title.
class FormContainer : public MvcMgmt::MvcContainer {
public:
    FormContainer();

    using MvcMgmt::MvcContainer::setBounds;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setBounds(int x, int y, int width, int height) override {
        MvcComponent::setBounds(x, y, width, height);
    }
    virtual void setTitle(const std::string& title) { m_title = title; }
    virtual void setPrintLegendShown(bool shown) { m_printLegendShown = shown; }
    virtual bool isPrintLegendShown() const { return m_printLegendShown; }

    const std::string& getTitle() const { return m_title; }

private:
    void paintListMode(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& inner);
    void paintFormMode(GraphicsMgmt::Graphics& graphics);

    std::string m_title;
    GraphicsMgmt::DIBitmap m_titleBitmap;
    bool m_printLegendShown = false;
};

// Places the form container's children: the list under its header row with
// the radio buttons and the legend, or the form pane under its title band
// and, for forms with copies, the copy row.
class FormLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;

    void setCopyRowShown(bool shown) { m_copyRowShown = shown; }
    bool isCopyRowShown() const { return m_copyRowShown; }

private:
    bool m_copyRowShown = false;
};

// Places Forms Central's children in a column 788 wide centred in the
// window: the toolbar, the corner images, the form container, the help
// panel to its right and the return tabs standing on the container.
class FormsCentralLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;

    void setCopyRowShown(bool shown) { m_copyRowShown = shown; }
    bool isCopyRowShown() const { return m_copyRowShown; }
    void setFormLayoutMgr(FormLayoutMgr* layout) { m_formLayoutMgr = layout; }

private:
    bool m_copyRowShown = false;
    FormLayoutMgr* m_formLayoutMgr = nullptr;
};

} // namespace UIMgmt
