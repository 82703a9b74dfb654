#pragma once

// The Win32 implementations of the web browser controls, over the browser
// views of the page layer. That layer is built on the toolkit, so it hands
// the toolkit its views through WinBrowserViews (installed at start-up,
// before the first browser control is made).

#include "toolkit/controls/WebBrowserImp.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"

#include <string>

class CHtmlView;
class CWnd;

namespace MvcMgmt {
class MvcComponent;
}

namespace ControlMgmt {
class Viewport;
}

namespace ControlMgmtImp {

// How the browser controls reach the page layer's views.
class WinBrowserViews {
public:
    virtual ~WinBrowserViews() = default;
    // The help and pop-up view, a visible child of parent with id 0, whose
    // events name source.
    virtual CHtmlView* createBrowser(CWnd* parent, MvcMgmt::MvcComponent* source) = 0;
    // The interview and report view, with the id.
    virtual CHtmlView* createBrowser2(CWnd* parent, unsigned short id, MvcMgmt::MvcComponent* source) = 0;
    // The view's printing: the help view asks for a printer, the other
    // prints at once with a blank header and footer.
    virtual void printContentFrame(CHtmlView& view) = 0;
    virtual void loadHtml(CHtmlView& view, const std::string& html) = 0;
    virtual void addStyleSheet(CHtmlView& view, const std::string& href, int index) = 0;
};

// The views the controls are made with; null removes them.
void setWinBrowserViews(WinBrowserViews* views);
WinBrowserViews* getWinBrowserViews();

// The window operations both implementations carry out on their view (not
// owned: the view goes with its parent window).
class WinBrowserViewOps {
public:
    explicit WinBrowserViewOps(CHtmlView* view) : m_view(view) {}
    CHtmlView* getView() const { return m_view; }

protected:
    void moveView(int x, int y, int width, int height);
    void showView(bool visible);
    void enableView(bool enabled);
    void focusView();
    void setViewFont(GraphicsMgmt::Font font);
    bool viewHasFocus() const;
    void navigateView(const std::string& url, unsigned flags);
    void goBackView();
    void goForwardView();

    CHtmlView* m_view;
};

// The operations both implementations carry out alike: the window
// operations on the view, and the unused slots.
template <class Interface> class WinBrowserPeer : public Interface, public WinBrowserViewOps {
public:
    explicit WinBrowserPeer(CHtmlView* view) : WinBrowserViewOps(view) {}

    void setBounds(int x, int y, int width, int height) override { moveView(x, y, width, height); }
    void setVisible(bool visible) override { showView(visible); }
    void setEnabled(bool enabled) override { enableView(enabled); }
    void requestFocus() override { focusView(); }
    // Nothing: a page keeps its own look.
    void setReadOnly(bool) override {}
    void setBackgroundColor(GraphicsMgmt::Color) override {}
    void setForegroundColor(GraphicsMgmt::Color) override {}
    void setFont(GraphicsMgmt::Font font) override { setViewFont(font); }
    void clearModified() override {}
    void setModified() override {}
    bool isModified() override { return false; }
    bool hasFocus() override { return viewHasFocus(); }
    void goBack() override { goBackView(); }
    void goForward() override { goForwardView(); }
    bool reservedQuery1() override { return false; }
    bool reservedQuery2() override { return false; }
    bool reservedQuery3() override { return false; }
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    void reservedOperation3() override {}
};

class WinWebBrowserImp : public WinBrowserPeer<ControlMgmt::WebBrowserImp> {
public:
    explicit WinWebBrowserImp(CHtmlView* view) : WinBrowserPeer(view) {}

    // No flags: the page enters the history.
    void navigate(std::string url) override { navigateView(url, 0); }
    void print() override;
};

class WinWebBrowser2Imp : public WinBrowserPeer<ControlMgmt::WebBrowser2Imp> {
public:
    explicit WinWebBrowser2Imp(CHtmlView* view) : WinBrowserPeer(view) {}

    // Kept out of the history and always read fresh (navNoHistory,
    // navNoReadFromCache, navNoWriteToCache).
    void navigate(std::string url) override { navigateView(url, 14); }
    void refresh() override;
    void addStyleSheet(std::string href, int index) override;
    void loadHtml(std::string html) override;
    void print() override;
};

// What the control factory's two browser creators do: the view in the
// parent viewport's window, naming eventSource in its events.
ControlMgmt::WebBrowserImp* makeWinWebBrowserImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                 MvcMgmt::MvcComponent* eventSource);
ControlMgmt::WebBrowser2Imp* makeWinWebBrowser2Imp(unsigned short id, ControlMgmt::Viewport* parent,
                                                   MvcMgmt::MvcComponent* eventSource);

} // namespace ControlMgmtImp
