// The toolkit's web browser controls placed in a viewport, on the views of
// the page layer: the second browser loads interview pages fresh and out of
// the history and reports them to the event source's listener; the first
// keeps a history and prints after asking.

#include "HtmlTestSupport.h"

#include "datatier/base/MavletException.h"
#include "html/win/WinIEBrowserViews.h"
#include "platform/browser/Document.h"
#include "platform/mfc/CView.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/WebBrowser.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinWebBrowserImp.h"

namespace htmltest {
namespace {

// The application's factory, with the browser creators of the page layer's
// views.
class BrowserControlFactory : public ControlMgmtImp::WinControlFactory {
public:
    // Both creators pass the request on to the page layer's makers. These depend on the views the
    // fixture installs; without them, constructing a control throws, as the last test shows.
    ControlMgmt::WebBrowserImp* createWebBrowserImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                    MvcMgmt::MvcComponent* source) override {
        return ControlMgmtImp::makeWinWebBrowserImp(id, parent, source);
    }
    ControlMgmt::WebBrowser2Imp* createWebBrowser2Imp(unsigned short id, ControlMgmt::Viewport* parent,
                                                      MvcMgmt::MvcComponent* source) override {
        return ControlMgmtImp::makeWinWebBrowser2Imp(id, parent, source);
    }
};

// The view of a frame that hosts a viewport.
class HostView : public CView {
public:
    // CView leaves this function pure, so a body is needed before the class can be instantiated.
    void OnDraw(CDC*) override {}
    // The test owns the object.
    void PostNcDestroy() override {}
};

// The viewport's hooks are left empty because it serves just as the parent that gives the browser
// controls a host window.
class PaneViewport : public ControlMgmt::Viewport {
public:
    void createControllers() override {}
    void buildContent() override {}
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    bool onCommand(unsigned, int, void*) override { return false; }
    void paint(GraphicsMgmt::Graphics&) override {}
};

class WebBrowserControlsTest : public HtmlViewTest {
protected:
    // The views must be installed before a test constructs a browser, and the host view must have
    // its window before the viewport's implementation is built on it, since browser windows are
    // looked up as its children.
    WebBrowserControlsTest() {
        InternetExplorerIntegration::installBrowserViews();
        hostView.Create(nullptr, "Pane", WS_CHILD | WS_VISIBLE, {0, 0, 640, 480}, &host, 1);
        pane.setImp(new ControlMgmtImp::WinViewportImp(&hostView));
    }
    // The last test has already uninstalled the views by the time this runs, so the call must
    // tolerate being repeated.
    ~WebBrowserControlsTest() override { InternetExplorerIntegration::uninstallBrowserViews(); }

    HWND browserWindow(const char* name) {
        testdriver::WindowQuery query;
        query.title = name;
        query.parent = hostView.GetSafeHwnd();
        return testdriver::findWindow(query);
    }
    // FromHandlePermanent finds only windows that already have an MFC object, and the cast holds
    // just for the windows of browser views. The base class's overload is named in full because
    // this one hides it.
    static browser::WebBrowserControl& controlOf(HWND window) {
        auto* view = static_cast<CHtmlView*>(CWnd::FromHandlePermanent(window));
        return HtmlViewTest::controlOf(view);
    }

    // The order matters: members are destroyed in reverse, so the viewport goes before the host
    // view its implementation points to.
    BrowserControlFactory factory;
    HostView hostView;
    PaneViewport pane;
};

TEST_F(WebBrowserControlsTest, APageLoadsInTheSecondBrowserAndReachesTheEventSourcesListener) {
    ControlMgmt::WebBrowser2 browser(6097, &pane, &owner);
    HWND window = browserWindow("IEEmbeddedBrowser2");
    ASSERT_NE(window, nullptr) << "a view in the viewport's host window";
    testdriver::WindowInfo info = testdriver::inspect(window);
    EXPECT_EQ(info.id, 6097);
    EXPECT_EQ(info.style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(info.clientRect.right - info.clientRect.left, 0) << "no size until laid out";

    browser.setBounds(10, 20, 400, 300);
    // The info is a snapshot, so it has to be taken again after the move. No idle run comes
    // between, which proves that the new width of 400 takes effect within setBounds.
    info = testdriver::inspect(window);
    EXPECT_EQ(info.clientRect.right - info.clientRect.left, 400) << "moved at once";
    browser.setReadOnly(true);
    browser.setBackgroundColor(GraphicsMgmt::Color(255, 0, 0));
    EXPECT_FALSE(browser.isModified());

    browser.navigate(page("interview.htm"));
    testdriver::runUntilIdle();
    EXPECT_EQ(controlOf(window).navigations().back().flags, 14) << "no history, no cache";
    // Exactly one event is expected for the whole load; the ASSERT also guards the index below.
    // The event carries the control's own id, so a listener with several browsers can tell them
    // apart.
    ASSERT_EQ(owner.ids(), std::vector<int>{1100});
    EXPECT_EQ(owner.events[0].controlId, 6097);
    EXPECT_EQ(owner.document->getFirstElementByTagName("h1")->getInnerText(), "Wages, Salaries & Tips");

    // The page's element events name the event source too.
    auto* view = static_cast<CHtmlView*>(CWnd::FromHandlePermanent(window));
    // The click is made through the page, so the event has to travel from the element through the
    // view to the listener given to the constructor.
    pageOf(view).click("wages");
    EXPECT_NE(owner.last(1101), nullptr);

    owner.events.clear();
    // The text replaces the page in the same control, and the listener's document must follow: its
    // first heading changes from the wages title to "Refund".
    browser.loadHtml("<h1>Refund</h1>");
    browser.addStyleSheet("../us/faq/Pellworth_Financial.css", 0);
    testdriver::runUntilIdle();
    EXPECT_EQ(owner.document->getFirstElementByTagName("h1")->getInnerText(), "Refund");
    browser.refresh();
    testdriver::runUntilIdle();
    EXPECT_EQ(controlOf(window).refreshCount(), 1);

    // Focus is checked while the window is still enabled and visible, because Windows gives no
    // keyboard focus to a disabled window.
    browser.requestFocus();
    EXPECT_TRUE(browser.hasFocus());
    browser.setEnabled(false);
    EXPECT_FALSE(testdriver::inspect(window).enabled);
    browser.setVisible(false);
    EXPECT_FALSE(testdriver::inspect(window).visible);
    EXPECT_FALSE(browser.isVisible());

    // No dialog answer is prepared, so a prompt would have nobody to close it. The control is
    // disabled and hidden by now, and printing must work all the same.
    browser.print();
    ASSERT_EQ(testdriver::printedJobs().size(), 1u) << "printed at once";
}

TEST_F(WebBrowserControlsTest, TheFirstBrowserKeepsAHistoryAndPrintsAfterAsking) {
    ControlMgmt::WebBrowser browser(77, &pane, &owner);
    HWND window = browserWindow("IEEmbeddedBrowser");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testdriver::inspect(window).id, 0) << "the control id is not used";

    browser.navigate(page("topic.htm"));
    testdriver::runUntilIdle();
    browser.navigate(page("help.htm"));
    testdriver::runUntilIdle();
    // With no flags the page enters the history, which goBack and goForward below depend on; the
    // second browser's navigation above carries flags that keep it out.
    EXPECT_EQ(controlOf(window).navigations().back().flags, 0);
    ASSERT_NE(owner.last(1100), nullptr) << "the help page's content frame";

    browser.goBack();
    testdriver::runUntilIdle();
    // Asks for the top document on each call, so the address is current after each move. The trail
    // is topic, help, back to topic, forward to help.
    auto shown = [&] { return browser::narrowBytes(controlOf(window).topDocument()->location()); };
    EXPECT_EQ(shown(), "file:///C:/Install/pages/test/topic.htm");
    browser.goForward();
    testdriver::runUntilIdle();
    EXPECT_EQ(shown(), "file:///C:/Install/pages/test/help.htm");

    testdriver::answerDialog([](HWND dialog) { testdriver::click(testdriver::findControl(dialog, IDOK)); });
    browser.print();
    ASSERT_EQ(testdriver::printedJobs().size(), 1u);
    EXPECT_EQ(controlOf(window).printRequests().back().frameName, "bsscright");
}

// The fixture's constructor has installed the views, so they are taken away first. The exception
// leaves the control's constructor, so no browser object remains to be destroyed.
TEST_F(WebBrowserControlsTest, WithoutTheViewsNoBrowserControlCanBeMade) {
    InternetExplorerIntegration::uninstallBrowserViews();
    EXPECT_THROW(ControlMgmt::WebBrowser2(6097, &pane, &owner), Exceptions::MavletException);
}

} // namespace
} // namespace htmltest
