#include "BrowserFixture.h"

#include "platform/browser/Document.h"
#include "platform/browser/WebBrowser.h"

namespace browsertest {
namespace {

using Kind = testdriver::BrowserNotice::Kind;

std::string location(const testdriver::BrowserDriver& driver) {
    return browser::narrowBytes(driver.control().topDocument()->location());
}

// Navigates without pumping, as a view's code does before the message loop runs.
void navigate2(IWebBrowser2* browser, const std::string& address, LONG flags = 0) {
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = browser::toBstr(browser::widenBytes(address));
    VARIANT flagValue;
    VariantInit(&flagValue);
    flagValue.vt = VT_I4;
    flagValue.lVal = flags;
    EXPECT_EQ(browser->Navigate2(&url, &flagValue, nullptr, nullptr, nullptr), S_OK);
    VariantClear(&url);
}

TEST_F(BrowserTest, BeforeNavigateComesInsideTheCallAndTheCompletionsLater) {
    navigate2(driver.browser(), page("interview.htm"));
    ASSERT_EQ(driver.notices().size(), 1u);
    EXPECT_EQ(driver.notices()[0].kind, Kind::BeforeNavigate);
    EXPECT_EQ(driver.notices()[0].url, page("interview.htm"));
    EXPECT_TRUE(driver.notices()[0].top);
    // The page is already there for the caller's next line.
    ASSERT_NE(driver.document(), nullptr);
    EXPECT_EQ(titleOf(driver.document()), "Wages, Salaries and Tips");
    // ...though its handlers have still to fill it in.
    EXPECT_TRUE(driver.control().completing());

    EXPECT_EQ(driver.pump(), 1u);
    EXPECT_FALSE(driver.control().completing());
    ASSERT_EQ(driver.notices().size(), 3u);
    EXPECT_EQ(driver.notices()[1].kind, Kind::NavigateComplete);
    EXPECT_EQ(driver.notices()[2].kind, Kind::DocumentComplete);
    EXPECT_EQ(driver.notices()[2].url, "file:///C:/Install/pages/test/interview.htm");
    EXPECT_EQ(location(driver), "file:///C:/Install/pages/test/interview.htm");
}

TEST_F(BrowserTest, ACancelledNavigationKeepsThePageShown) {
    load("topic.htm");
    IHTMLDocument2* before = driver.document();
    driver.refuseNavigationsTo("interview");
    driver.clearNotices();
    driver.navigate(page("interview.htm"));
    ASSERT_EQ(driver.notices().size(), 1u);
    EXPECT_EQ(driver.notices()[0].kind, Kind::BeforeNavigate);
    EXPECT_EQ(driver.document(), before);
    ASSERT_EQ(driver.control().navigations().size(), 2u);
    EXPECT_TRUE(driver.control().navigations()[1].cancelled);
}

TEST_F(BrowserTest, FramesLoadAndCompleteBeforeTheTopDocument) {
    load("help.htm");
    std::vector<std::string> completed;
    for (const testdriver::BrowserNotice& notice : driver.notices()) {
        if (notice.kind == Kind::DocumentComplete)
            completed.push_back(notice.url.substr(notice.url.rfind('/') + 1) + (notice.top ? " top" : ""));
    }
    const std::vector<std::string> expected = {"help_banner.htm", "help_toc.htm", "topic.htm",
                                               "help_body.htm", "help.htm top"};
    EXPECT_EQ(completed, expected);

    // The second level holds the frame named "bsscright".
    ComRef<IHTMLFramesCollection2> frames;
    driver.document()->get_frames(frames.put());
    LONG count = 0;
    frames->get_length(&count);
    EXPECT_EQ(count, 2);
    ComRef<IHTMLDocument2> main = frameDocument(driver.document(), 1);
    VARIANT name;
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = browser::toBstr(u"bsscright");
    ComRef<IHTMLDocument2> topic = frameDocument(main.get(), name);
    VariantClear(&name);
    ASSERT_TRUE(topic);
    EXPECT_EQ(titleOf(topic.get()), "Wages explained");
    EXPECT_FALSE(frameDocument(driver.document(), 2));
}

TEST_F(BrowserTest, HistoryKeepsOnlyPagesNavigatedWithHistory) {
    EXPECT_EQ(driver.browser()->GoBack(), E_FAIL);
    load("topic.htm");
    load("help_toc.htm");
    driver.navigate(page("interview.htm"), navNoHistory | navNoReadFromCache | navNoWriteToCache);
    EXPECT_EQ(driver.control().navigations().back().flags, 14);

    // Back from a page outside the history goes to the last page in it.
    EXPECT_EQ(driver.browser()->GoBack(), S_OK);
    driver.pump();
    EXPECT_EQ(titleOf(driver.document()), "Contents");
    EXPECT_EQ(driver.browser()->GoBack(), S_OK);
    driver.pump();
    EXPECT_EQ(titleOf(driver.document()), "Wages explained");
    EXPECT_EQ(driver.browser()->GoBack(), E_FAIL);
    EXPECT_EQ(titleOf(driver.document()), "Wages explained");
    EXPECT_EQ(driver.browser()->GoForward(), S_OK);
    driver.pump();
    EXPECT_EQ(titleOf(driver.document()), "Contents");
    EXPECT_EQ(driver.browser()->GoForward(), E_FAIL);
}

TEST_F(BrowserTest, RefreshReloadsAndCompletesAgainWithoutNavigating) {
    load("interview.htm");
    ComRef<IHTMLElement> wages = byId("wages");
    browser::selectText(wages.get(), 0, 0);
    driver.type("100");
    driver.clearNotices();
    EXPECT_EQ(driver.browser()->Refresh(), S_OK);
    driver.pump();
    ASSERT_EQ(driver.notices().size(), 1u);
    EXPECT_EQ(driver.notices()[0].kind, Kind::DocumentComplete);
    EXPECT_EQ(attribute("wages", "value"), "");
    EXPECT_EQ(driver.control().refreshCount(), 1);
}

TEST_F(BrowserTest, AddressesThatAreNotFilesShowAnEmptyPage) {
    for (const char* address : {"about:blank", "http://www.example.com/x.htm", "mv:VIDEO=intro",
                                "C:\\Install\\pages\\test\\missing.htm"}) {
        IHTMLDocument2* document = driver.navigate(address);
        ASSERT_NE(document, nullptr) << address;
        ComRef<IHTMLElementCollection> all;
        document->get_all(all.put());
        LONG count = 0;
        all->get_length(&count);
        EXPECT_EQ(count, 3) << address; // html, head, body
    }
    EXPECT_EQ(driver.control().navigations()[1].url, "http://www.example.com/x.htm");
}

TEST_F(BrowserTest, ACompletionOfAReplacedPageIsNeverDelivered) {
    navigate2(driver.browser(), page("topic.htm"));
    navigate2(driver.browser(), page("help_toc.htm"));
    driver.clearNotices();
    driver.pump();
    ASSERT_EQ(driver.notices().size(), 2u);
    EXPECT_NE(driver.notices()[1].url.find("help_toc.htm"), std::string::npos);
    EXPECT_FALSE(driver.control().completing());
}

TEST_F(BrowserTest, AClosedBrowserAnnouncesNothingMore) {
    auto* host = new testdriver::BrowserDriver;
    navigate2(host->browser(), page("topic.htm"));
    ComRef<IWebBrowser2> kept(host->browser());
    delete host; // closes the browser while its completions wait
    EXPECT_EQ(browser::pendingPostedTasks(), 1u);
    browser::runPostedTasks(); // must not reach the deleted host
    ComRef<IDispatch> document;
    kept->get_Document(document.put());
    EXPECT_FALSE(document);
}

TEST_F(BrowserTest, TextLoadedThroughTheStreamReplacesThePageWithoutNavigating) {
    load("topic.htm");
    driver.clearNotices();
    IHTMLDocument2* document = driver.loadHtml("<html><head><title>Print page</title></head>"
                                               "<body><div id='content'>x</div></body></html>");
    ASSERT_EQ(driver.notices().size(), 1u);
    EXPECT_EQ(driver.notices()[0].kind, Kind::DocumentComplete);
    EXPECT_EQ(titleOf(document), "Print page");
    EXPECT_EQ(driver.control().htmlLoadCount(), 1);
    EXPECT_EQ(location(driver), "file:///C:/Install/pages/test/topic.htm");
    EXPECT_TRUE(byId("content"));
}

TEST_F(BrowserTest, StyleSheetsAreRecordedOnTheDocument) {
    load("interview.htm");
    BSTR href = browser::toBstr(u"../us/faq/Pellworth_Financial.css");
    ComRef<IHTMLStyleSheet> sheet;
    EXPECT_EQ(driver.document()->createStyleSheet(href, 0, sheet.put()), S_OK);
    SysFreeString(href);
    EXPECT_TRUE(sheet);
    const browser::Document* document = driver.control().topDocument();
    ASSERT_EQ(document->styleSheets().size(), 1u);
    EXPECT_EQ(document->styleSheets()[0].href, u"../us/faq/Pellworth_Financial.css");
    EXPECT_EQ(document->styleSheets()[0].index, 0);
}

TEST_F(BrowserTest, ALinkIsFollowedUnlessItAsksForANewWindow) {
    load("interview.htm");
    const std::size_t before = driver.control().navigations().size();
    ASSERT_TRUE(driver.click("helplink"));
    EXPECT_EQ(driver.control().navigations()[before].url,
              "file:///C:/Install/pages/test/help.htm#edition=2006");
    EXPECT_EQ(location(driver), "file:///C:/Install/pages/test/help.htm#edition=2006");
    EXPECT_EQ(titleOf(driver.document()), "Help Central");

    // target="new" asks for a window, which the browser refuses.
    load("interview.htm");
    ASSERT_TRUE(driver.click("popup"));
    ASSERT_EQ(driver.control().refusedWindows().size(), 1u);
    EXPECT_EQ(driver.control().refusedWindows()[0], "file:///C:/Install/pages/test/topic.htm");
    EXPECT_EQ(titleOf(driver.document()), "Wages, Salaries and Tips");
}

TEST_F(BrowserTest, ALinkInAFrameNavigatesTheFrameItNamesOrTheTop) {
    load("help_body.htm");
    ComRef<IHTMLDocument2> contents = frameDocument(driver.document(), 0);
    ComRef<IHTMLDocument2> oldTopic = frameDocument(driver.document(), 1);
    IHTMLDocument2* top = driver.document();

    // target="bsscright": only that frame gets a new document.
    driver.clearNotices();
    ASSERT_TRUE(browser::click(nthTag(contents.get(), u"a", 0).get()));
    driver.pump();
    EXPECT_EQ(driver.document(), top);
    ComRef<IHTMLDocument2> newTopic = frameDocument(driver.document(), 1);
    EXPECT_NE(newTopic.get(), oldTopic.get());
    EXPECT_EQ(titleOf(newTopic.get()), "Wages explained");
    ASSERT_EQ(driver.notices().size(), 3u);
    for (const testdriver::BrowserNotice& notice : driver.notices())
        EXPECT_FALSE(notice.top);

    // target="_top": the whole window shows the interview.
    driver.clearNotices();
    ASSERT_TRUE(browser::click(nthTag(contents.get(), u"a", 1).get()));
    driver.pump();
    EXPECT_EQ(titleOf(driver.document()), "Wages, Salaries and Tips");
    ASSERT_FALSE(driver.notices().empty());
    EXPECT_TRUE(driver.notices().front().top);
}

} // namespace
} // namespace browsertest
