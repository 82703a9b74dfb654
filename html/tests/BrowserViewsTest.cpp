// The browser views as the program uses them: a page loads in the interview
// view and its document reaches the owner's listener; a person clicks, moves
// the focus, presses keys and asks for the context menu, and each action
// reaches the listener with the right elements, whose answer takes effect on
// the page; the help view reports its content frame and turns video links
// into events.

#include "HtmlTestSupport.h"

#include "platform/browser/Document.h"
#include "platform/testdriver/Windows.h"

namespace htmltest {
namespace {

using browser::KeyModifiers;
using browser::MouseInfo;

class BrowserViewsTest : public HtmlViewTest {};

TEST_F(BrowserViewsTest, APageLoadsInTheInterviewViewAndItsDocumentReachesTheListener) {
    interviewView()->Navigate(page("interview.htm").c_str(), 14);
    EXPECT_TRUE(owner.events.empty()) << "the page completes from the message loop";
    testdriver::runUntilIdle();

    ASSERT_EQ(owner.ids(), std::vector<int>{1100});
    EXPECT_EQ(owner.events[0].controlId, 6097);
    ASSERT_FALSE(owner.document.isNull());
    HTMLMgmt::HtmlElementPtr heading = owner.document->getFirstElementByTagName("h1");
    ASSERT_FALSE(heading.isNull());
    EXPECT_EQ(heading->getInnerText(), "Wages, Salaries & Tips");
    EXPECT_EQ(controlOf(interviewView()).navigations().back().flags, 14);

    const testdriver::WindowInfo window = testdriver::inspect(interviewView()->GetSafeHwnd());
    EXPECT_EQ(window.text, "IEEmbeddedBrowser2");
    EXPECT_EQ(window.style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(window.id, 6097);
    EXPECT_EQ(window.parent, host.GetSafeHwnd());
}

TEST_F(BrowserViewsTest, AHandledClickKeepsTheLinkFromBeingFollowedAndAnUnhandledOneFollowsIt) {
    testdriver::PageDriver& page = showInterview("interview.htm");
    owner.events.clear();
    owner.answerBrowserEvent = [](MvcMgmt::MvcBrowserEvent& event) {
        if (event.getId() == 1101)
            event.setHandled(true);
    };
    page.click("helplink");
    ASSERT_NE(owner.last(1101), nullptr);
    EXPECT_EQ(owner.last(1101)->element, "helplink");
    EXPECT_EQ(owner.last(1101)->controlId, -1);
    EXPECT_EQ(owner.last(1100), nullptr) << "the link was not followed";

    owner.answerBrowserEvent = nullptr;
    page.click("helplink");
    ASSERT_NE(owner.last(1100), nullptr) << "the help page loaded";
    EXPECT_FALSE(owner.document->getFirstElementByTagName("frameset").isNull());
}

TEST_F(BrowserViewsTest, MovingTheFocusRaisesBeforeDeactivateAndFocusOutWithBothElements) {
    testdriver::PageDriver& page = showInterview("interview.htm");
    page.focus("wages");
    owner.events.clear();

    page.click("state");
    const SeenEvent* deactivate = owner.last(1103);
    const SeenEvent* focusOut = owner.last(1102);
    ASSERT_NE(deactivate, nullptr);
    ASSERT_NE(focusOut, nullptr);
    EXPECT_EQ(deactivate->element, "wages");
    EXPECT_EQ(focusOut->element, "wages");
    EXPECT_EQ(focusOut->target, "state");
    EXPECT_FALSE(focusOut->elementIsSelect);
    EXPECT_TRUE(focusOut->targetIsSelect) << "a select element comes as one";

    owner.events.clear();
    page.focus("notes");
    ASSERT_NE(owner.last(1103), nullptr);
    EXPECT_TRUE(owner.last(1103)->elementIsSelect);
    EXPECT_TRUE(owner.last(1102)->elementIsSelect);
    EXPECT_EQ(owner.last(1102)->target, "notes");
    EXPECT_EQ(page.activeId(), "notes");
}

TEST_F(BrowserViewsTest, AHandledDeactivationKeepsTheElementActive) {
    testdriver::PageDriver& page = showInterview("interview.htm");
    page.focus("wages");
    owner.events.clear();
    owner.answerBrowserEvent = [](MvcMgmt::MvcBrowserEvent& event) {
        if (event.getId() == 1103)
            event.setHandled(true);
    };
    page.focus("withheld");
    EXPECT_EQ(owner.ids(), std::vector<int>{1103});
    EXPECT_EQ(page.activeId(), "wages");
}

TEST_F(BrowserViewsTest, WhenTheFocusLeavesThePageNoFocusOutIsRaised) {
    testdriver::PageDriver& page = showInterview("interview.htm");
    page.focus("wages");
    owner.events.clear();
    page.leavePage();
    EXPECT_EQ(owner.last(1102), nullptr) << "no element receives the focus";
}

TEST_F(BrowserViewsTest, EnterThatTheListenerTurnsIntoTabMovesTheFocusToTheNextField) {
    testdriver::PageDriver& page = showInterview("interview.htm");
    page.focus("employer");
    page.pressKey(browser::VK_RETURN);
    EXPECT_EQ(page.activeId(), "employer") << "Enter alone stays in the field";

    owner.events.clear();
    owner.answerKey = [](MvcMgmt::MvcKeyEvent& event) {
        if (event.getId() == 400 && event.getKeyCode() == MvcMgmt::KeyEnter)
            event.setKeyCode(MvcMgmt::KeyTab);
    };
    page.pressKey(browser::VK_RETURN);
    EXPECT_EQ(page.activeId(), "wages");
    ASSERT_FALSE(owner.events.empty());
    EXPECT_EQ(owner.events.front().id, 400);
    EXPECT_EQ(owner.events.front().keyCode, MvcMgmt::KeyEnter);
    EXPECT_EQ(owner.events.back().id, 401);
}

TEST_F(BrowserViewsTest, KeysReachTheListenerWithTheToolkitsCodesAndModifiers) {
    testdriver::PageDriver& page = showInterview("interview.htm");
    page.focus("wages");
    struct Case {
        LONG virtualKey;
        KeyModifiers modifiers;
        int keyCode;
        int modifierMask;
        int keyChar;
    };
    const Case cases[] = {
        {browser::VK_TAB, {true, false, false}, MvcMgmt::KeyShiftTab, MvcMgmt::ShiftModifier, -1},
        {browser::VK_RETURN, {true, false, false}, MvcMgmt::KeyEnter, MvcMgmt::ShiftModifier, -1},
        {0x1B, {false, true, true}, MvcMgmt::KeyEscape, MvcMgmt::ControlModifier | MvcMgmt::AltModifier, -1},
        {0x28, {}, MvcMgmt::KeyDown, 0, -1},
        {0x41, {}, MvcMgmt::KeyOther, 0, 0x41},
    };
    for (const Case& c : cases) {
        page.focus("wages");
        owner.events.clear();
        page.pressKey(c.virtualKey, c.modifiers);
        ASSERT_GE(owner.events.size(), 2u) << c.virtualKey;
        for (const SeenEvent& event : {owner.events.front(), owner.events.back()}) {
            EXPECT_EQ(event.keyCode, c.keyCode) << c.virtualKey;
            EXPECT_EQ(event.modifiers, c.modifierMask) << c.virtualKey;
            EXPECT_EQ(event.keyChar, c.keyChar) << c.virtualKey;
        }
        EXPECT_EQ(owner.events.front().id, 400);
        EXPECT_EQ(owner.events.back().id, 401);
    }
}

TEST_F(BrowserViewsTest, TheContextMenuRaisesItsEventWithTheEightCoordinates) {
    testdriver::PageDriver& page = showInterview("interview.htm");
    owner.events.clear();
    HTMLMgmt::HtmlElementPtr element;
    MvcMgmt::MvcBrowserEvent* seen = nullptr;
    int coordinates[8] = {};
    owner.answerBrowserEvent = [&](MvcMgmt::MvcBrowserEvent& event) {
        if (event.getId() != 1104)
            return;
        seen = &event;
        const int values[8] = {event.getClientX(), event.getClientY(), event.getScreenX(),
                               event.getScreenY(), event.getX(),       event.getY(),
                               event.getOffsetX(), event.getOffsetY()};
        std::copy(std::begin(values), std::end(values), coordinates);
    };
    page.rightClick("wages", MouseInfo{1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(owner.last(1104)->element, "wages");
    EXPECT_EQ(owner.last(1104)->controlId, -1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(coordinates[i], i + 1);
}

TEST_F(BrowserViewsTest, TheHelpViewReportsItsContentFrameOnlyWhereHelpPagesKeepIt) {
    helpView()->Navigate(page("help.htm").c_str());
    testdriver::runUntilIdle();
    ASSERT_NE(owner.last(1100), nullptr);
    EXPECT_EQ(owner.last(1100)->controlId, 0);
    ASSERT_FALSE(owner.document.isNull());
    EXPECT_EQ(owner.document->getFirstElementByTagName("h1")->getInnerText(), "Wages");

    owner.events.clear();
    helpView()->Navigate(page("flat_help.htm").c_str());
    testdriver::runUntilIdle();
    EXPECT_EQ(owner.last(1100), nullptr) << "a content frame in the top frameset is not the help layout";
}

TEST_F(BrowserViewsTest, VideoLinksBecomeEventsInTheHelpViewAndAreFollowedInTheInterviewView) {
    helpView()->Navigate(page("interview.htm").c_str());
    testdriver::runUntilIdle();
    testdriver::PageDriver& help = pageOf(helpView());
    owner.events.clear();
    help.click("video");
    ASSERT_NE(owner.last(1105), nullptr);
    EXPECT_EQ(owner.last(1105)->text, "w2intro");
    EXPECT_EQ(owner.last(1105)->controlId, 0);
    EXPECT_TRUE(controlOf(helpView()).navigations().back().cancelled);

    // Without "=" the whole address; a different case is no video link.
    helpView()->Navigate("MV:VIDEO");
    EXPECT_EQ(owner.last(1105)->text, "MV:VIDEO");
    owner.events.clear();
    helpView()->Navigate("mv:VIDEO=w2intro");
    testdriver::runUntilIdle();
    EXPECT_EQ(owner.last(1105), nullptr);

    testdriver::PageDriver& interview = showInterview("interview.htm");
    owner.events.clear();
    interview.click("video");
    EXPECT_EQ(owner.last(1105), nullptr);
    EXPECT_FALSE(controlOf(interviewView()).navigations().back().cancelled);
}

TEST_F(BrowserViewsTest, HtmlTextReplacesTheShownPageAndCompletesLikeANavigation) {
    interviewView()->loadHtml("<p id='early'>Too early</p>");
    testdriver::runUntilIdle();
    EXPECT_TRUE(owner.events.empty()) << "without a document nothing happens";

    interviewView()->Navigate("about:blank");
    testdriver::runUntilIdle();
    owner.events.clear();
    interviewView()->loadHtml("<h1 id='title'>Your refund</h1><input id='amount' value='12'>");
    testdriver::runUntilIdle();
    ASSERT_EQ(owner.ids(), std::vector<int>{1100});
    EXPECT_EQ(owner.document->getFirstElementByTagName("h1")->getInnerText(), "Your refund");

    // The new page is connected: its elements raise events.
    testdriver::PageDriver& page = pageOf(interviewView());
    page.click("amount");
    ASSERT_NE(owner.last(1101), nullptr);
    EXPECT_EQ(owner.last(1101)->element, "amount");

    interviewView()->addStyleSheet("../us/faq/Pellworth_Financial.css", 0);
    browser::Document* document = browser::Document::from(page.document());
    ASSERT_EQ(document->styleSheets().size(), 1u);
    EXPECT_EQ(browser::narrowBytes(document->styleSheets()[0].href), "../us/faq/Pellworth_Financial.css");
}

TEST_F(BrowserViewsTest, AFramedPageConnectsTheSinkOnceSoEachClickIsReportedOnce) {
    interviewView()->Navigate(page("interview.htm").c_str());
    testdriver::runUntilIdle();
    interviewView()->loadHtml("<iframe name='inner' src='topic.htm'></iframe><a id='link' href='#x'>x</a>");
    testdriver::runUntilIdle();
    EXPECT_EQ(owner.ids(), (std::vector<int>{1100, 1100, 1100})) << "the frame's document, then the page's";
    owner.events.clear();
    pageOf(interviewView()).click("link");
    EXPECT_EQ(owner.ids(), std::vector<int>{1101});
}

} // namespace
} // namespace htmltest
