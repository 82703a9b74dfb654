/*
 * Lets the toolkit's browser controls make and drive the two view classes without knowing them.
 * One stateless object is registered with the toolkit and answers its calls. Calls about an
 * existing view arrive with the base type, so a dynamic cast finds which class it is.
 */
#include "html/win/WinIEBrowserViews.h"

#include "html/win/WinIEEmbeddedBrowser.h"
#include "html/win/WinIEEmbeddedBrowser2.h"
#include "toolkit/controls/win/WinWebBrowserImp.h"

namespace InternetExplorerIntegration {

namespace {

class BrowserViews final : public ControlMgmtImp::WinBrowserViews {
public:
    // The window starts with an empty rectangle. The owner is set only after the window exists, so
    // the view dispatches nothing while it is being created.
    CHtmlView* createBrowser(CWnd* parent, MvcMgmt::MvcComponent* source) override {
        WinIEEmbeddedBrowser* view = WinIEEmbeddedBrowser::createBrowser({0, 0, 0, 0}, parent);
        view->setOwnerComponent(source);
        return view;
    }
    CHtmlView* createBrowser2(CWnd* parent, unsigned short id, MvcMgmt::MvcComponent* source) override {
        WinIEEmbeddedBrowser2* view = WinIEEmbeddedBrowser2::createBrowser({0, 0, 0, 0}, parent, id);
        view->setOwnerComponent(source);
        return view;
    }
    void printContentFrame(CHtmlView& view) override {
        if (auto* help = dynamic_cast<WinIEEmbeddedBrowser*>(&view))
            help->printContentFrame();
        else if (auto* interview = dynamic_cast<WinIEEmbeddedBrowser2*>(&view))
            interview->printContentFrame();
    }
    // A view of the other class ignores the call silently.
    void loadHtml(CHtmlView& view, const std::string& html) override {
        if (auto* interview = dynamic_cast<WinIEEmbeddedBrowser2*>(&view))
            interview->loadHtml(html);
    }
    void addStyleSheet(CHtmlView& view, const std::string& href, int index) override {
        if (auto* interview = dynamic_cast<WinIEEmbeddedBrowser2*>(&view))
            interview->addStyleSheet(href, index);
    }
};

// Built on the first call and the same object afterwards, which the address comparison in
// uninstallBrowserViews relies on.
BrowserViews& views() {
    static BrowserViews made;
    return made;
}

} // namespace

void installBrowserViews() {
    ControlMgmtImp::setWinBrowserViews(&views());
}

// Views that someone else has registered in the meantime stay in place.
void uninstallBrowserViews() {
    if (ControlMgmtImp::getWinBrowserViews() == &views())
        ControlMgmtImp::setWinBrowserViews(nullptr);
}

} // namespace InternetExplorerIntegration
