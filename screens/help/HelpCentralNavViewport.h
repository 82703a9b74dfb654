#pragma once

#include <string>

#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class WebBrowser;
}

namespace UIMgmt {

class HelpCentralPresentModel;
class HelpCentralNavViewport;
class ToolBarContainer;
class ToolBarLayoutMgr;

// Runs Help Central's toolbar commands on its model. Close is not here: the
// window's view closes the window on it.
class HelpController : public MvcMgmt::MvcController {
public:
    void setPresentationModel(HelpCentralPresentModel* model) { m_model = model; }
    void setViewport(HelpCentralNavViewport* viewport) { m_viewport = viewport; }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    MVC_DECLARE_COMMAND_MAP();

private:
    void showContents();
    void goBack();
    void goForward();
    void printTopic();
    void openRapidFind();

    HelpCentralPresentModel* m_model = nullptr;
    HelpCentralNavViewport* m_viewport = nullptr;
};

// The toolbar across the top at its preferred height, the browser below.
class HelpCentralLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

// The content of Help Central: a toolbar of six buttons over the embedded
// browser that shows the help pages.
class HelpCentralNavViewport : public ControlMgmt::Viewport,
                               public MvcMgmt::MvcMouseListener,
                               public MvcMgmt::MvcWindowListener,
                               public MvcMgmt::MvcBrowserListener {
public:
    static constexpr int ToolbarKey = 6004;
    static constexpr int BrowserKey = 6097;

    HelpCentralNavViewport();
    ~HelpCentralNavViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    // Opens an address outside Help Central.
    virtual void showURL(const std::string& address);
    // Shows the help page of a help context in the browser.
    void showHelpContext(const std::string& context);

    void windowEvent(MvcMgmt::MvcWindowEvent& event) override;
    void bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) override;
    void documentComplete(MvcMgmt::MvcBrowserEvent& event) override;
    void videoLinkClicked(MvcMgmt::MvcBrowserEvent& event) override;

    ControlMgmt::WebBrowser* getBrowser() const { return m_browser; }
    ToolBarContainer* getToolbar() const { return m_toolbar; }

private:
    HelpCentralPresentModel* helpModel() const;
    void buildToolbar();
    void addToolbarButton(ToolBarContainer& container, unsigned short id, const char* bitmap, int width,
                          int height, const char* bubbleText, bool visible, int position, int group);

    HelpController* m_controller = nullptr;
    HelpCentralLayoutMgr* m_layout = nullptr;
    ToolBarLayoutMgr* m_toolbarLayout = nullptr;
    ToolBarContainer* m_toolbar = nullptr;
    ControlMgmt::WebBrowser* m_browser = nullptr;
    GraphicsMgmt::DIBitmap m_toolbarBackground;
};

} // namespace UIMgmt
