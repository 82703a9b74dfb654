// The pages a view shows, laid out and painted, and used through the
// window as a person uses them: pointer, wheel and keyboard.

#include "PageViewFixture.h"

#include "platform/testdriver/FileSystem.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/UserHooks.h"

#include <algorithm>

namespace browsertest {
namespace {

constexpr UINT WheelMessage = 0x020A;

// A wheel turn over a point of the window, as the display sends it.
void turnWheel(HWND hwnd, POINT client, int delta) {
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    SendMessageA(hwnd, WheelMessage, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                 MAKELPARAM(screen.x, screen.y));
    testdriver::runUntilIdle();
}

std::string longPage(int paragraphs) {
    std::string html = "<html><body><h1 id='top'>A long page</h1>";
    for (int i = 1; i <= paragraphs; ++i)
        html += "<p id='p" + std::to_string(i) + "'>Paragraph " + std::to_string(i) + " of a long page.</p>";
    html += "<input id='last' type='text'></body></html>";
    return html;
}

TEST_F(PageViewTest, TheInterviewPageAndTheHelpFramesetAreDrawnLaidOut) {
    show("interview.htm");
    savePng("page-interview");
    // The field column of the table lines up; the label column is left of it.
    const RECT employer = boxOf("employer");
    const RECT wages = boxOf("wages");
    EXPECT_EQ(employer.left, wages.left);
    EXPECT_GE(wages.top, employer.bottom);
    EXPECT_EQ(boxOf("retirement").left, employer.left + 4) << "a check box keeps its margin";
    EXPECT_LT(boxOf("fields").left, employer.left);
    // Controls take their own sizes: a field of 20 characters, a box of 13.
    EXPECT_EQ(boxOf("statutory").right - boxOf("statutory").left, 13);
    EXPECT_GT(employer.right - employer.left, 100);
    // The field shows its value on white, inside a sunken edge.
    EXPECT_EQ(
        testdriver::windowPixel(window(), POINT{employer.right - 5, (employer.top + employer.bottom) / 2}),
        RGB(255, 255, 255));
    EXPECT_EQ(testdriver::windowPixel(window(), POINT{employer.left, employer.top}), RGB(128, 128, 128));

    show("help.htm");
    savePng("page-help");
    ComRef<IHTMLDocument2> main = PageHelpers::frameDocument(page->document(), 1);
    ComRef<IHTMLDocument2> right = PageHelpers::frameDocument(main.get(), 1);
    // The banner spans the top; the contents and the topic share the rest.
    const std::optional<RECT> heading = pageView().boxOf(page->element("video", right.get()).get());
    ASSERT_TRUE(heading.has_value());
    EXPECT_GT(heading->left, 200) << "the topic frame starts where the 200-pixel contents frame ends";
    EXPECT_GT(heading->top, 60) << "below the 60-pixel banner";
}

TEST_F(PageViewTest, AClickAtAFieldFocusesItAndTypingChangesItsValue) {
    show("interview.htm");
    testdriver::click(window(), centreOf("wages"));
    EXPECT_EQ(page->activeId(), "wages");
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back().id, DISPID_HTMLELEMENTEVENTS2_ONCLICK);
    EXPECT_EQ(sink.events.back().source, "wages");

    testdriver::type("52,000");
    EXPECT_EQ(value("wages"), "52,000") << "as the page binder reads it";
    testdriver::pressKey(VK_LEFT);
    testdriver::pressKey(VK_LEFT);
    testdriver::pressKey(VK_LEFT, testdriver::Shift);
    testdriver::type("9");
    EXPECT_EQ(value("wages"), "52,900") << "typing replaces the selection";
    // A character of the page's code page, as a keyboard of another country sends it.
    PostMessageA(window(), WM_KEYDOWN, 0xDE, 0);
    PostMessageA(window(), WM_CHAR, 0xE9, 0);
    testdriver::runUntilIdle();
    EXPECT_EQ(value("wages"), "52,9\xE9"
                              "00");

    // The field holds no more than its maxlength (12).
    testdriver::pressKey(VK_END);
    testdriver::type("12345678");
    EXPECT_EQ(value("wages"), "52,9\xE9"
                              "0012345");

    // A click at a character of a focused field puts the caret there.
    const RECT employer = boxOf("employer");
    testdriver::click(window(), POINT{employer.left + 4, (employer.top + employer.bottom) / 2});
    EXPECT_EQ(page->activeId(), "employer");
    testdriver::type("The ");
    EXPECT_EQ(value("employer"), "The Acme Tools");
    savePng("page-typed");
}

TEST_F(PageViewTest, APasswordShowsStarsAndDraggingSelectsText) {
    showHtml("<html><body><input id='secret' type='password' value='hush'> "
             "<input id='name' type='text' value='abcdefgh' size='30'></body></html>");
    const std::vector<std::string> texts = textsDrawnWhile([&] {
        testdriver::click(window(), centreOf("secret"));
        testdriver::type("ed");
        EXPECT_EQ(value("secret"), "hushed");
    });
    EXPECT_NE(std::find(texts.begin(), texts.end(), "******"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "hushed"), texts.end()) << "the secret is never drawn";

    const RECT name = boxOf("name");
    const int y = (name.top + name.bottom) / 2;
    testdriver::drag(window(), POINT{name.left + 3, y}, POINT{name.right - 3, y});
    EXPECT_EQ(page->activeId(), "name");
    browser::Document* document = browser::Document::from(page->document());
    EXPECT_EQ(document->selectionStart(), 0);
    EXPECT_EQ(document->selectionEnd(), 8);
    testdriver::type("x");
    EXPECT_EQ(value("name"), "x");
}

TEST_F(PageViewTest, CheckBoxesAndRadioButtonsToggleByClickAndBySpace) {
    show("interview.htm");
    testdriver::click(window(), centreOf("retirement"));
    EXPECT_EQ(page->attribute("retirement", "checked"), "true");
    EXPECT_EQ(page->activeId(), "retirement");
    testdriver::pressKey(VK_SPACE);
    EXPECT_EQ(page->attribute("retirement", "checked"), "") << "unchecked again, and never had the attribute";
    testdriver::pressKey(VK_SPACE);
    EXPECT_EQ(page->attribute("retirement", "checked"), "true");

    testdriver::click(window(), centreOf("joint"));
    EXPECT_EQ(page->attribute("joint", "checked"), "true");
    EXPECT_EQ(page->attribute("single", "checked"), "false") << "one button of a group is checked";
    // The arrows move through the group, past the disabled button.
    testdriver::pressKey(VK_DOWN);
    EXPECT_EQ(page->activeId(), "single");
    EXPECT_EQ(page->attribute("single", "checked"), "true");
    EXPECT_EQ(page->attribute("joint", "checked"), "") << "unchecked, without the attribute";
    testdriver::pressKey(VK_UP);
    EXPECT_EQ(page->activeId(), "joint");
    // A click on a disabled button does nothing.
    testdriver::click(window(), centreOf("separate"));
    EXPECT_EQ(page->attribute("separate", "checked"), "");
    EXPECT_EQ(page->attribute("joint", "checked"), "true");
}

TEST_F(PageViewTest, ADropDownSelectOpensAndTakesAChoiceByMouseAndKeys) {
    show("interview.htm");
    testdriver::click(window(), centreOf("state"));
    EXPECT_EQ(page->activeId(), "state");
    const std::optional<RECT> list = pageView().openList();
    ASSERT_TRUE(list.has_value()) << "a click opens the list";
    savePng("page-select-open");
    const RECT select = boxOf("state");
    EXPECT_EQ(list->bottom, select.top) << "above the select, which is near the bottom of the window";
    const int rowHeight = (list->bottom - list->top - 2) / 3;
    testdriver::click(window(), POINT{list->left + 10, list->top + 1 + rowHeight + rowHeight / 2});
    EXPECT_FALSE(pageView().openList().has_value());
    EXPECT_EQ(value("state"), "CA") << "the second row is California";
    // The page learns of the choice at once: it is the select's click.
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back().id, DISPID_HTMLELEMENTEVENTS2_ONCLICK);
    EXPECT_EQ(sink.events.back().source, "state");

    // Keys on the closed list choose at once; Alt+Down opens it.
    testdriver::pressKey(VK_DOWN);
    EXPECT_EQ(value("state"), "NY");
    testdriver::pressKey(VK_HOME);
    EXPECT_EQ(value("state"), "");
    testdriver::type("n");
    EXPECT_EQ(value("state"), "NY") << "a letter chooses the option it begins";
    testdriver::pressKey(VK_DOWN, testdriver::Alt);
    ASSERT_TRUE(pageView().openList().has_value());
    testdriver::pressKey(VK_UP);
    EXPECT_EQ(value("state"), "NY") << "moving in the open list chooses nothing yet";
    const std::size_t before = sink.events.size();
    testdriver::pressKey(VK_RETURN);
    EXPECT_FALSE(pageView().openList().has_value());
    EXPECT_EQ(value("state"), "CA");
    ASSERT_GT(sink.events.size(), before);
    EXPECT_EQ(sink.events.back().id, DISPID_HTMLELEMENTEVENTS2_ONCLICK) << "Enter chooses as the click does";
    testdriver::pressKey(VK_F4);
    testdriver::pressKey(VK_DOWN);
    testdriver::pressKey(VK_ESCAPE);
    EXPECT_FALSE(pageView().openList().has_value());
    EXPECT_EQ(value("state"), "CA") << "Escape leaves the choice as it was";
}

TEST_F(PageViewTest, AListSelectChoosesByClickAndScrollsWithItsBarAndTheWheel) {
    showHtml("<html><body><select id='years' size='3'><option>2001<option>2002<option>2003"
             "<option>2004<option>2005<option>2006</select></body></html>");
    const RECT box = boxOf("years");
    const int rowHeight = (box.bottom - box.top - 4) / 3;
    testdriver::click(window(), POINT{box.left + 10, box.top + 2 + rowHeight + rowHeight / 2});
    EXPECT_EQ(page->activeId(), "years");
    EXPECT_EQ(value("years"), "2002");
    // The wheel shows the next options; a click there chooses them.
    turnWheel(window(), centre(box), -120);
    testdriver::click(window(), POINT{box.left + 10, box.top + 2 + rowHeight / 2});
    EXPECT_EQ(value("years"), "2004");
    // The list's own scroll bar: its up arrow.
    testdriver::click(window(), POINT{box.right - 6, box.top + 6});
    testdriver::click(window(), POINT{box.left + 10, box.top + 2 + rowHeight / 2});
    EXPECT_EQ(value("years"), "2003");
    // The keys move the choice, and the list follows it.
    testdriver::pressKey(VK_END);
    EXPECT_EQ(value("years"), "2006");
    testdriver::click(window(), POINT{box.left + 10, box.top + 2 + 2 * rowHeight + rowHeight / 2});
    EXPECT_EQ(value("years"), "2006") << "the last row shows the last option";
    savePng("page-list");
}

TEST_F(PageViewTest, ATextAreaTakesLinesAndScrollsToItsCaret) {
    show("interview.htm");
    turnWheel(window(), POINT{300, 200}, -240);
    const RECT notes = boxOf("notes");
    testdriver::click(window(), POINT{notes.left + 60, notes.top + 8});
    EXPECT_EQ(page->activeId(), "notes");
    testdriver::pressKey(VK_END, testdriver::Control);
    testdriver::type("\nline 2\nline 3\nline 4\nline 5");
    EXPECT_EQ(value("notes"), "Second job\r\nline 2\r\nline 3\r\nline 4\r\nline 5");
    auto journal = std::make_shared<win32::gdi::Journal>();
    win32::user::setWindowJournal(window(), journal);
    InvalidateRect(window(), &notes, FALSE);
    testdriver::runUntilIdle();
    std::vector<std::string> texts;
    for (const win32::gdi::JournalEntry* entry : journal->find("ExtTextOutA"))
        texts.push_back(entry->text);
    win32::user::setWindowJournal(window(), nullptr);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "line 5"), texts.end()) << "the caret's line is shown";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Second job"), texts.end())
        << "three rows: the first scrolled away";
    // Up moves to the line above, at the same column.
    testdriver::pressKey(VK_UP);
    testdriver::type("!");
    EXPECT_EQ(value("notes"), "Second job\r\nline 2\r\nline 3\r\nline 4!\r\nline 5");
    savePng("page-textarea");
}

TEST_F(PageViewTest, LinksShowTheHandAndFollowWhenClicked) {
    show("interview.htm");
    turnWheel(window(), POINT{300, 200}, -240);
    testdriver::moveMouse(window(), centreOf("helplink"));
    EXPECT_EQ(GetCursor(), browser::linkCursor());
    testdriver::moveMouse(window(), centreOf("employer"));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
    testdriver::moveMouse(window(), POINT{300, 5});
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));

    view->completed.clear();
    testdriver::click(window(), centreOf("helplink"));
    ASSERT_FALSE(view->completed.empty());
    EXPECT_EQ(view->completed.back(), "file:///C:/Install/pages/test/help.htm#edition=2006");
}

TEST_F(PageViewTest, TabGoesByTabIndexThenSourceOrderAndBringsTheFieldIntoView) {
    show("interview.htm");
    testdriver::click(window(), POINT{5, 5});
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        testdriver::pressKey(VK_TAB);
        order.push_back(page->activeId());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sswages", "withheld", "employer", "wages", "statutory"}));

    showHtml(longPage(60));
    EXPECT_EQ(pageView().scrollTop(), 0);
    testdriver::click(window(), POINT{5, 5});
    testdriver::pressKey(VK_TAB);
    EXPECT_EQ(page->activeId(), "last");
    EXPECT_GT(pageView().scrollTop(), 0) << "the page scrolled to the focused field";
    const RECT last = boxOf("last");
    EXPECT_LE(last.bottom, 400);
}

// A page's completion handler fills it in and may put the focus on a
// field: the page shows what the handler put there, and the focused field
// is brought into view.
TEST_F(PageViewTest, APageShowsWhatItsCompletionHandlerFilledInAndTheFieldItFocused) {
    testdriver::writeFile("C:\\Pages\\long.htm",
                          "<html><body><p>Dear <span id='name'></span>,</p>" + longPage(60).substr(12));
    view->completing = [this] {
        view->completing = nullptr;
        element("name")->setInnerText(u"Pat Rivera of Springfield");
        browser::focus(page->element("last").get());
    };
    view->Navigate("C:\\Pages\\long.htm");
    testdriver::runUntilIdle();
    EXPECT_EQ(page->activeId(), "last");
    EXPECT_GT(pageView().scrollTop(), 0) << "the page scrolled to the focused field";
    EXPECT_LE(boxOf("last").bottom, 400);
    pageView().setSize(600, 4000);
    const RECT name = boxOf("name");
    EXPECT_GT(name.right - name.left, 100) << "the name is laid out whole";
}

TEST_F(PageViewTest, ALongPageScrollsWithTheWheelAndTheScrollBar) {
    showHtml(longPage(80));
    turnWheel(window(), POINT{300, 200}, -120);
    EXPECT_EQ(pageView().scrollTop(), 57) << "three lines a notch";
    turnWheel(window(), POINT{300, 200}, 240);
    EXPECT_EQ(pageView().scrollTop(), 0) << "not above the top";
    // The bar: 16 pixels at the right edge of the 600 x 400 view. Its thumb
    // dragged to the end shows the end.
    testdriver::drag(window(), POINT{592, 20}, POINT{592, 399});
    EXPECT_GT(pageView().scrollTop(), 1000);
    EXPECT_LE(boxOf("last").bottom, 400);
    turnWheel(window(), POINT{300, 200}, 120 * 100);
    EXPECT_EQ(pageView().scrollTop(), 0);
    testdriver::click(window(), POINT{592, 392});
    EXPECT_EQ(pageView().scrollTop(), 19) << "the down arrow scrolls a line";
    testdriver::click(window(), POINT{592, 300});
    EXPECT_EQ(pageView().scrollTop(), 19 + 400 - 19) << "the track below the thumb scrolls a page";
    testdriver::click(window(), POINT{592, 8});
    EXPECT_EQ(pageView().scrollTop(), 400 - 19) << "the up arrow scrolls back a line";
    testdriver::pressKey(VK_HOME);
    EXPECT_EQ(pageView().scrollTop(), 0) << "Home on the page itself goes to the top";
    savePng("page-long");
}

TEST_F(PageViewTest, ALinkInAFrameLoadsTheFrameItTargets) {
    show("help.htm");
    ComRef<IHTMLDocument2> main = PageHelpers::frameDocument(page->document(), 1);
    ComRef<IHTMLDocument2> left = PageHelpers::frameDocument(main.get(), 0);
    // The first link of the contents frame, which targets the topic frame.
    ComRef<IHTMLElement> first = PageHelpers::nthTag(left.get(), u"a", 0);
    const std::optional<RECT> link = pageView().boxOf(first.get());
    ASSERT_TRUE(link.has_value());
    EXPECT_LT(link->right, 210) << "in the contents frame";
    view->completed.clear();
    testdriver::click(window(), centre(*link));
    ASSERT_FALSE(view->completed.empty());
    EXPECT_EQ(view->completed.back(), "file:///C:/Install/pages/test/topic.htm")
        << "the topic frame loads it";
    EXPECT_EQ(titleOf(page->document()), "Help Central") << "the frameset stays";
}

TEST_F(PageViewTest, ButtonsPressByMouseAndSpaceAndARightClickSaysWhere) {
    showHtml("<html><body><p>Text</p><input id='go' type='submit' value='Continue'> "
             "<button id='back' type='button'>Back <b>now</b></button></body></html>");
    const RECT go = boxOf("go");
    testdriver::press(window(), centre(go));
    const COLORREF pressed = testdriver::windowPixel(window(), POINT{go.left + 1, go.top + 1});
    testdriver::release(window(), centre(go));
    const COLORREF released = testdriver::windowPixel(window(), POINT{go.left + 1, go.top + 1});
    EXPECT_NE(pressed, released) << "a held button looks pressed";
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back().source, "go");
    const std::vector<std::string>& pressedButtons =
        browser::WebBrowserControl::from(view->m_pBrowserApp)->formButtonsPressed();
    ASSERT_EQ(pressedButtons.size(), 1u);
    EXPECT_EQ(pressedButtons[0], "go");
    // A release away from the button is no click.
    sink.events.clear();
    testdriver::press(window(), centre(go));
    testdriver::release(window(), POINT{go.right + 40, go.bottom + 40});
    for (const RecordingSink::Event& event : sink.events)
        EXPECT_NE(event.id, DISPID_HTMLELEMENTEVENTS2_ONCLICK);
    // The button element holds marked-up text; Space presses the focused one.
    sink.events.clear();
    testdriver::click(window(), centreOf("back"));
    EXPECT_EQ(page->activeId(), "back");
    testdriver::pressKey(VK_SPACE);
    int clicks = 0;
    for (const RecordingSink::Event& event : sink.events)
        clicks += event.id == DISPID_HTMLELEMENTEVENTS2_ONCLICK ? 1 : 0;
    EXPECT_EQ(clicks, 2);

    // A right click reports where it was: in the page and in the element.
    sink.events.clear();
    testdriver::click(window(), POINT{go.left + 7, go.top + 5}, testdriver::MouseButton::Right);
    ASSERT_FALSE(sink.events.empty());
    const RecordingSink::Event& menu = sink.events.back();
    EXPECT_EQ(menu.id, DISPID_HTMLELEMENTEVENTS2_ONCONTEXTMENU);
    EXPECT_EQ(menu.source, "go");
    EXPECT_EQ(menu.clientX, go.left + 7);
    EXPECT_EQ(menu.offsetY, 5);
    savePng("page-buttons");
}

TEST_F(PageViewTest, PresentationalAttributesOfOldPagesShow) {
    showHtml("<html><body bgcolor='#FFFFE0' text='#000080'><table cellpadding='6' border='1'><tr>"
             "<td id='padded'>x</td></tr></table><table><tr><td id='plain'>x</td></tr></table>"
             "<p><font id='fixed' face='Courier New'>iiii</font> <span id='proportional'>iiii</span></p>"
             "</body></html>");
    savePng("page-presentational");
    EXPECT_EQ(testdriver::windowPixel(window(), POINT{400, 300}), RGB(0xFF, 0xFF, 0xE0))
        << "the body's colour";
    const RECT padded = boxOf("padded");
    const RECT plain = boxOf("plain");
    EXPECT_EQ((padded.bottom - padded.top) - (plain.bottom - plain.top), 2 * (6 - 1) + 2)
        << "cell padding 6 in place of 1, and the cell's border";
    const RECT fixed = boxOf("fixed");
    const RECT proportional = boxOf("proportional");
    EXPECT_GT(fixed.right - fixed.left, 2 * (proportional.right - proportional.left)) << "the font's face";
}

// A line break starts a new line at the left edge, as the reports the
// program writes into its pages break their sentences.
TEST_F(PageViewTest, ALineBreakStartsANewLine) {
    showHtml("<html><body><div><strong id='first'>One.</strong><br/><span id='second'>Two.</span><br/>"
             "<span id='third'>Three.</span></div></body></html>");
    savePng("page-line-breaks");
    const RECT first = boxOf("first");
    const RECT second = boxOf("second");
    const RECT third = boxOf("third");
    EXPECT_GE(second.top, first.bottom) << first << " " << second;
    EXPECT_GE(third.top, second.bottom) << second << " " << third;
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(third.left, first.left);
}

TEST_F(PageViewTest, AnInlineFrameShowsItsPageInItsBox) {
    showHtml(
        "<html><body><p>Before the frame.</p><iframe id='inner' src='C:\\Install\\pages\\test\\topic.htm' "
        "width='300' height='120'></iframe><p id='after'>After the frame.</p></body></html>");
    const RECT frame = boxOf("inner");
    EXPECT_EQ(frame.right - frame.left, 300);
    EXPECT_EQ(frame.bottom - frame.top, 120);
    EXPECT_GE(boxOf("after").top, frame.bottom);
    auto journal = std::make_shared<win32::gdi::Journal>();
    win32::user::setWindowJournal(window(), journal);
    InvalidateRect(window(), &frame, FALSE);
    testdriver::runUntilIdle();
    win32::user::setWindowJournal(window(), nullptr);
    bool shown = false;
    for (const win32::gdi::JournalEntry* entry : journal->find("ExtTextOutA"))
        shown = shown || entry->text == "Your wages are shown in box 1 of Form";
    EXPECT_TRUE(shown) << "the frame's page is drawn inside it";
    savePng("page-inline-frame");
}

} // namespace
} // namespace browsertest
