// The topic navigator ("Take me to ...") on the running program, as a person
// uses it: opened from the main window's topic button, it lists the
// interview's topics with the one shown selected, narrows them by status,
// jumps the interview to the topic picked (closing itself unless asked to
// stay), opens help and the search, and remembers where it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/reports/ReportViewport.h"
#include "screens/topicnav/TopicNavigatorViewport.h"
#include "shell/HelpCentralFrame.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/TopicNavigatorFrame.h"
#include "toolkit/controls/RadioButton.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;
using shelltest::helpPageTitle;
using shelltest::htmlViewIn;
using shelltest::TextCollector;
using UIMgmt::TopicNavigatorViewport;

// Each test starts the program, opens the navigator by clicking the main window's button and works
// it with mouse and key input. Results are read from two sides: from the windows themselves
// (handles, list box messages, check marks) and from the program's own objects, reached through
// the window registry and the presentation model. The helpers look windows and controls up afresh
// on each call, so a handle kept from before a jump serves to tell whether that window has closed.
// The tests pump messages with runUntilIdle after input, so that the program has handled it before
// they look.
constexpr char NavigatorClass[] = "Take me to ...";
constexpr int TopicButton = 6023;
constexpr int InterviewBrowserId = 6097;

class TopicNavigatorTest : public shelltest::RunningProgramTest {
protected:
    // A fatal failure while starting returns from here, and gtest then skips the test body, so no
    // test clicks in a program that never came up.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
    }

    // Null if the navigation viewport is of another type. currentTopicTitle uses the result
    // unchecked, so it is only for a program that is showing the interview.
    UIMgmt::MainNavigationViewport* mainViewport() {
        return dynamic_cast<UIMgmt::MainNavigationViewport*>(
            m_application.getPresentationModel()->getNavigationViewport());
    }
    std::string currentTopicTitle() { return mainViewport()->getCurrentTopic().getTitle(); }

    HWND control(HWND window, int id) { return findWindow({"", "", "", id, window, false, true}); }
    HWND navigatorWindow() { return findWindow({NavigatorClass, "", "", {}, nullptr, true}); }
    // The pump between click and lookup gives the program time to create the window. With the
    // navigator already open the same handle comes back, which ItRemembersWhereItWas relies on.
    HWND openNavigator() {
        click(control(m_main->m_hWnd, TopicButton));
        runUntilIdle();
        return navigatorWindow();
    }
    // Goes from the registered frame through its view to the viewport, and answers null when the
    // frame is not registered, is of another type or has no view. The helpers that read titles use
    // the result unchecked, so they need an open navigator.
    TopicNavigatorViewport* navigator() {
        auto* frame = dynamic_cast<TopicNavigator*>(
            m_application.getWindowRegistry().findWindow(UIBridgeMgmt::TopicNavigatorWindowId));
        if (frame == nullptr || frame->getView() == nullptr)
            return nullptr;
        return dynamic_cast<TopicNavigatorViewport*>(frame->getView()->getViewport());
    }
    HWND list(HWND window) { return control(window, TopicNavigatorViewport::TopicListKey); }
    // The count comes from the list box and the titles from the viewport's list object. An index
    // into the result is therefore also a row number, and can be handed to rowPoint as long as the
    // list has not been filtered in between.
    std::vector<std::string> entries(HWND window) {
        std::vector<std::string> titles;
        const int count = static_cast<int>(SendMessageA(list(window), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            titles.push_back(navigator()->getTopicList()->getString(i));
        return titles;
    }
    // LB_GETCURSEL answers LB_ERR, which is -1, when no row is selected; that becomes an empty
    // title.
    std::string selectedEntry(HWND window) {
        const int selected = static_cast<int>(SendMessageA(list(window), LB_GETCURSEL, 0, 0));
        return selected < 0 ? "" : navigator()->getTopicList()->getString(selected);
    }
    // A click on the entry's row, as a person picks it.
    POINT rowPoint(HWND window, int index) {
        // Scrolls the row into view first. The rectangle of a row further down would lie outside
        // the visible list, and a click there would miss it.
        SendMessageA(list(window), LB_SETTOPINDEX, index, 0);
        RECT row{};
        // The rectangle is in the list's client coordinates, so the point only fits clicks that
        // are given the list window.
        SendMessageA(list(window), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row));
        // Forty pixels in from the left edge and halfway down the row: a row from 32 to 48 is
        // clicked at y = 40.
        return POINT{row.left + 40, (row.top + row.bottom) / 2};
    }
    // The first row with exactly this title, or -1. Callers assert that the index is not negative
    // before they click.
    int indexOf(HWND window, const std::string& title) {
        const std::vector<std::string> titles = entries(window);
        for (int i = 0; i < static_cast<int>(titles.size()); ++i)
            if (titles[i] == title)
                return i;
        return -1;
    }
    // An entry that is not the interview's topic.
    int otherEntry(HWND window) {
        // Searches from the end by title, so the first row is the last resort. With three
        // differently titled rows and the interview on the last one, it answers 1; if each row
        // bears the current title, -1.
        const std::vector<std::string> titles = entries(window);
        for (int i = static_cast<int>(titles.size()) - 1; i >= 0; --i)
            if (titles[i] != currentTopicTitle())
                return i;
        return -1;
    }
    bool checked(HWND window, int id) {
        return SendMessageA(control(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    void shoot(HWND window, const std::string& name) {
        std::filesystem::create_directories(std::string(MAVLET_SOURCE_DIR) + "/build/shots");
        saveWindowPng(window, std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + name + ".png");
    }
    // The fallback -7 keeps a missing key apart from a stored 0, which is the very value the
    // maximised window has to leave behind.
    static int setting(const char* key) {
        return DataMgmt::MavletConfiguration::getInstance().getIntegerProperty(key, -7);
    }

    // The interview page's button whose title is the event.
    browser::ComRef<IHTMLElement> pageButton(int event) {
        // The view is found through MFC's handle map; if the control is not an HTML view, the cast
        // gives null and the caller gets an empty reference, which clickOnPage reports as a
        // failure.
        auto* view = dynamic_cast<CHtmlView*>(CWnd::FromHandle(control(m_main->m_hWnd, InterviewBrowserId)));
        browser::ComRef<IHTMLElement> found;
        if (view == nullptr)
            return found;
        PageDriver driver(view->m_pBrowserApp, [] { runUntilIdle(); });
        // The event number is compared as decimal text: event 114 matches a title of "114" and
        // nothing longer.
        return driver.firstElement([event](IHTMLElement* element) {
            return PageDriver::attribute(element, "title") == std::to_string(event);
        });
    }
    // The assertions only leave this helper, not the test that called it; the test then fails on
    // what it checks next.
    void clickOnPage(const browser::ComRef<IHTMLElement>& element) {
        ASSERT_TRUE(element);
        HWND browserWindow = control(m_main->m_hWnd, InterviewBrowserId);
        auto* view = dynamic_cast<CHtmlView*>(CWnd::FromHandle(browserWindow));
        const std::optional<RECT> box = view->GetPageView()->boxOf(element.get());
        ASSERT_TRUE(box.has_value());
        // Clicks the middle of the element's box through the browser window, so the press takes
        // the way a person's click does instead of calling the element directly.
        click(browserWindow, POINT{(box->left + box->right) / 2, (box->top + box->bottom) / 2});
    }
};

// Follows one jump from start to end, then opens a second window to see that nothing of the first
// is left over.
TEST_F(TopicNavigatorTest, ListsTheTopicsAndJumpsToThePickedOne) {
    HWND window = openNavigator();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windowText(window), "Take me to ...");
    RECT frame{};
    GetWindowRect(window, &frame);
    // The size of a navigator with no remembered place. ItRemembersWhereItWas starts from the same
    // 505 by 450.
    EXPECT_EQ(frame.right - frame.left, 505);
    EXPECT_EQ(frame.bottom - frame.top, 450);

    // Every navigable topic, the interview's own selected.
    const std::vector<std::string> titles = entries(window);
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(selectedEntry(window), currentTopicTitle());
    EXPECT_TRUE(checked(window, TopicNavigatorViewport::FirstFilter));
    shoot(window, "topicnavigator");

    // A topic picked and Go To: the interview shows it, the window closes.
    federal().setMVInt8Property("ui_prop_error_check_invoked", 1);
    const int picked = otherEntry(window);
    ASSERT_GE(picked, 0);
    const std::string title = titles[picked];
    click(list(window), rowPoint(window, picked));
    click(control(window, TopicNavigatorViewport::GoToButton));
    runUntilIdle();
    EXPECT_EQ(currentTopicTitle(), title);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_error_check_invoked"), 0);
    // The old handle must be dead and the registry entry gone as well, since a stale entry could
    // be taken for an open navigator the next time.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(m_application.getWindowRegistry().isRegistered(UIBridgeMgmt::TopicNavigatorWindowId));

    // Opened again, the list has the new topic selected.
    window = openNavigator();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(selectedEntry(window), title);

    // Go To without a selection: the list answers its first row, Welcome,
    // and the interview shows that topic's first page.
    ASSERT_EQ(titles[0], "Welcome");
    // An index of -1 clears the selection of a single-selection list box.
    SendMessageA(list(window), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    click(control(window, TopicNavigatorViewport::GoToButton));
    runUntilIdle();
    // The page's title differs from the entry's "Welcome", so this compares with the page's own
    // title and not with titles[0].
    EXPECT_EQ(currentTopicTitle(), "Welcome to Mavlet 2006");
    EXPECT_FALSE(IsWindow(window));
}

// Three ways to jump (double click, Enter, Go To) on one window. The row numbers found early on
// stay good throughout, because no filter is touched.
TEST_F(TopicNavigatorTest, KeptOpenItFollowsTheInterviewAndADoubleClickOrEnterJumps) {
    HWND window = openNavigator();
    ASSERT_NE(window, nullptr);
    click(control(window, TopicNavigatorViewport::KeepOpenBoxKey));
    runUntilIdle();
    // Asks the viewport's own flag, as the flag decides whether the next jump closes the window.
    EXPECT_TRUE(navigator()->isKeptOpen());

    const std::string firstTitle = "Your Address";
    const int first = indexOf(window, firstTitle);
    ASSERT_GE(first, 0);
    doubleClick(list(window), rowPoint(window, first));
    runUntilIdle();
    EXPECT_EQ(currentTopicTitle(), firstTitle);
    // Asserted, not just expected: the steps below go on using this window.
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(selectedEntry(window), firstTitle);

    // Enter on another entry moves the interview too.
    const std::string secondTitle = "Filing Status";
    const int second = indexOf(window, secondTitle);
    ASSERT_GE(second, 0);
    // The click selects the row and gives the list the keyboard focus; without it, Enter would act
    // on whatever had both before.
    click(list(window), rowPoint(window, second));
    pressKey(VK_RETURN);
    runUntilIdle();
    EXPECT_EQ(currentTopicTitle(), secondTitle);
    EXPECT_TRUE(IsWindow(window));

    // The box clicked again: the next jump closes the window.
    click(control(window, TopicNavigatorViewport::KeepOpenBoxKey));
    runUntilIdle();
    EXPECT_FALSE(navigator()->isKeptOpen());
    // The interview is on the second topic by now, so going back to the first is a real move and
    // its title proves the jump.
    click(list(window), rowPoint(window, first));
    click(control(window, TopicNavigatorViewport::GoToButton));
    runUntilIdle();
    EXPECT_EQ(currentTopicTitle(), firstTitle);
    EXPECT_FALSE(IsWindow(window));
}

// Works out what each filter should show from the full list and compares titles and order, then
// checks that a move of the interview undoes a filter.
TEST_F(TopicNavigatorTest, TheFiltersNarrowTheListByStatus) {
    HWND window = openNavigator();
    ASSERT_NE(window, nullptr);
    // Copies of the handles, taken while the list is still unfiltered. The filters change the
    // list's contents, so the expectations cannot be drawn from it later.
    std::vector<TopicMgmt::TopicHandle> all;
    for (int i = 0; i < navigator()->getTopicList()->getCount(); ++i)
        all.push_back(*static_cast<TopicMgmt::TopicHandle*>(navigator()->getTopicList()->getItemObject(i)));

    // Pairs each button with the status it stands for; the two do not run in step, as 6069 goes
    // with 4 and 6070 with 2. Status -1 means no filter, and it comes last so that the part after
    // the loop starts from the full list.
    const struct {
        int button;
        int status;
    } filters[] = {{6066, 0}, {6067, 1}, {6068, 3}, {6069, 4}, {6070, 2}, {6065, -1}};
    for (const auto& filter : filters) {
        click(control(window, filter.button));
        runUntilIdle();
        std::vector<std::string> expected;
        // A topic that is its own root stays whatever its status. Under button 6068 (status 3) a
        // topic of status 1 is expected only if its root id equals its own id.
        for (const TopicMgmt::TopicHandle& topic : all)
            if (filter.status == -1 || static_cast<int>(topic.getStatus()) == filter.status ||
                topic.getRootTopicId() == topic.getTopicId())
                expected.push_back(topic.getTitle());
        EXPECT_EQ(entries(window), expected) << "filter " << filter.button;
        EXPECT_EQ(navigator()->getFilterStatus(), filter.status);
        // Checks the whole group, so a button that stays pressed beside the new one is caught too.
        for (int id = TopicNavigatorViewport::FirstFilter; id <= TopicNavigatorViewport::LastFilter; ++id)
            EXPECT_EQ(checked(window, id), id == filter.button) << id;
        if (filter.status == 0)
            shoot(window, "topicnavigator-complete");
    }

    // A status filter with the not-started topics; the interview moving
    // (here through the main window) brings every topic back.
    click(control(window, 6067));
    runUntilIdle();
    const int narrowed = navigator()->getTopicList()->getCount();
    click(control(window, 6067)); // pressed again: the list stays
    runUntilIdle();
    EXPECT_EQ(navigator()->getTopicList()->getCount(), narrowed);
    // Taken from the full copy, since the narrowed list may not hold this topic. Its being
    // selected afterwards shows that the list was refilled before the selection was made.
    const TopicMgmt::TopicHandle target = all.back();
    m_application.getPresentationModel()->goToTopic(target);
    runUntilIdle();
    EXPECT_EQ(navigator()->getFilterStatus(), -1);
    EXPECT_TRUE(checked(window, TopicNavigatorViewport::FirstFilter));
    EXPECT_EQ(entries(window).size(), all.size());
    EXPECT_EQ(selectedEntry(window), target.getTitle());
}

TEST_F(TopicNavigatorTest, HelpAndSearchLeaveItOpen) {
    HWND window = openNavigator();
    ASSERT_NE(window, nullptr);
    click(control(window, TopicNavigatorViewport::HelpButton));
    runUntilIdle();
    auto* help = dynamic_cast<HelpCentral*>(
        m_application.getWindowRegistry().findWindow(UIBridgeMgmt::HelpCentralWindowId));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(helpPageTitle(help->m_hWnd), "Take Me To");
    EXPECT_TRUE(IsWindow(window));

    bool searched = false;
    // The answer has to be in place before the click: a modal dialog runs its own message loop,
    // and the test gets no turn until it ends.
    answerDialog([&](HWND dialog) {
        searched = true;
        EndDialog(dialog, IDCANCEL);
    });
    SetForegroundWindow(window); // the person clicks the navigator back
    runUntilIdle();
    click(control(window, TopicNavigatorViewport::SearchButton));
    runUntilIdle();
    // The flag is set only inside the dialog's answer, so it shows that the search dialog really
    // came up.
    EXPECT_TRUE(searched);
    EXPECT_TRUE(IsWindow(window));
}

// The place is read from the settings while the window is still open, which shows that it is
// stored on each move or resize and not just on closing.
TEST_F(TopicNavigatorTest, ItRemembersWhereItWas) {
    HWND window = openNavigator();
    ASSERT_NE(window, nullptr);
    // A second request brings the same window forward.
    EXPECT_EQ(openNavigator(), window);
    // findWindow answers a single window and would hide a second one behind it, so the windows are
    // counted.
    EXPECT_EQ(findAll({NavigatorClass, "", "", {}, nullptr, true}).size(), 1u);

    RECT before{};
    GetWindowRect(window, &before);
    // Moved (the headless display has no window manager to drag it).
    SetWindowPos(window, nullptr, before.left + 40, before.top - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    runUntilIdle();
    EXPECT_EQ(setting(ui_prop_navigator_wnd_x), before.left + 40);
    EXPECT_EQ(setting(ui_prop_navigator_wnd_y), before.top - 30);
    // A move alone stores the size along with the position.
    EXPECT_EQ(setting(ui_prop_navigator_wnd_width), 505);
    EXPECT_EQ(setting(ui_prop_navigator_wnd_height), 450);
    // Pulling the bottom right corner by 60 and 50 makes 505 by 450 into 565 by 500.
    dragFrame(window, WMSZ_BOTTOMRIGHT, 60, 50);
    runUntilIdle();
    EXPECT_EQ(setting(ui_prop_navigator_wnd_width), 565);
    EXPECT_EQ(setting(ui_prop_navigator_wnd_height), 500);

    // Closed and opened again: where it was left.
    click(control(window, TopicNavigator::CloseCommand));
    runUntilIdle();
    EXPECT_FALSE(IsWindow(window));
    window = openNavigator();
    ASSERT_NE(window, nullptr);
    RECT again{};
    GetWindowRect(window, &again);
    EXPECT_EQ(again.left, before.left + 40);
    EXPECT_EQ(again.top, before.top - 30);
    EXPECT_EQ(again.right - again.left, 565);

    // Minimised, it keeps the rectangle it had.
    ShowWindow(window, SW_MINIMIZE);
    runUntilIdle();
    EXPECT_EQ(setting(ui_prop_navigator_wnd_x), before.left + 40);
    EXPECT_EQ(setting(ui_prop_navigator_wnd_width), 565);
    ShowWindow(window, SW_RESTORE);
    runUntilIdle();

    // Maximised, it forgets the place: the next one opens in the default box.
    ShowWindow(window, SW_MAXIMIZE);
    runUntilIdle();
    // All four must be zero, which is what sends the next opening back to the default box.
    for (const char* key : {ui_prop_navigator_wnd_x, ui_prop_navigator_wnd_y, ui_prop_navigator_wnd_width,
                            ui_prop_navigator_wnd_height})
        EXPECT_EQ(setting(key), 0) << key;
    // Closed while still maximised, so closing must not store the full-screen rectangle over the
    // zeros.
    clickCloseBox(window);
    runUntilIdle();
    window = openNavigator();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsZoomed(window));
    GetWindowRect(window, &again);
    EXPECT_EQ(again.right - again.left, 505);
    EXPECT_EQ(again.bottom - again.top, 450);
    // The rectangle kept in before is that of the first opening, before anything was stored, so it
    // stands for the default place.
    EXPECT_EQ(again.left, before.left);
    EXPECT_EQ(again.top, before.top);
}

TEST_F(TopicNavigatorTest, APagesReportButtonOpensTheReportTheInterviewAsksFor) {
    // Take Me To the filing status page.
    HWND window = openNavigator();
    ASSERT_NE(window, nullptr);
    const int filingStatus = indexOf(window, "Filing Status");
    ASSERT_GE(filingStatus, 0);
    doubleClick(list(window), rowPoint(window, filingStatus));
    runUntilIdle();
    ASSERT_EQ(currentTopicTitle(), "Filing Status");

    // Its button asks for the other taxpayer's forms: the report window
    // shows them. A spouse's W-2 (not marked as the taxpayer's, in a return
    // that names the spouse) is the other taxpayer's unless the two file
    // jointly.
    const Primitives::MVImmutableFormIdentifier w2(52, false), taxpayerInfo(92, false);
    const std::string none = "Currently there are no forms assigned to the other taxpayer in your return.";
    const std::string listed =
        "Here is a list of the Other Taxpayer's Forms that we will delete from your return.";
    // The rows build on one another in a single return: the W-2 added for the second row stays, so
    // the row without it has to come first. Rows two to four then differ in filing status alone,
    // and only "2" takes the W-2 off the list again. A null shot means no picture.
    const struct {
        bool spousesW2;
        const char* filingStatus;
        std::string shown;
        const char* shot;
    } cases[] = {
        {false, "1", none, "report-11"},
        {true, "1", listed, "report-11-listed"},
        {true, "3", listed, nullptr},
        {true, "2", none, nullptr},
    };
    for (const auto& state : cases) {
        SCOPED_TRACE(std::string("filing status ") + state.filingStatus);
        // Written straight into the return, past the page; the report opened below has to take it
        // from there.
        federal().setFieldValue(taxpayerInfo, Primitives::MVImmutableIdentifier(30), 1,
                                std::string(state.filingStatus), false);
        // The form count keeps the later rows from entering the same W-2 again.
        if (state.spousesW2 && federal().getFormCount(w2) == 0) {
            federal().setFieldValue(taxpayerInfo, Primitives::MVImmutableIdentifier(2), 1,
                                    std::string("Dana"), false);
            federal().setFieldValue(w2, Primitives::MVImmutableIdentifier(60), 1, std::string("987-65-4321"),
                                    false);
            federal().setFieldValue(w2, Primitives::MVImmutableIdentifier(62), 1,
                                    std::string("Harbor Clinic"), false);
        }
        clickOnPage(pageButton(114));
        runUntilIdle();
        auto* frame = dynamic_cast<SecondaryFrame*>(
            m_application.getWindowRegistry().findWindow(UIBridgeMgmt::ReportWindowId));
        ASSERT_NE(frame, nullptr);
        auto* report = dynamic_cast<UIMgmt::ReportNavViewport*>(frame->getView()->getViewport());
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->getTitle(), "Other Taxpayer's Forms");
        // Gathers the text by walking the report's glyph tree, so the check does not depend on
        // what is scrolled into view.
        TextCollector text;
        report->getReportPane()->getGlyph()->accept(text);
        EXPECT_NE(text.text.find(state.shown), std::string::npos) << text.text;
        // Holds in both directions: the W-2's line must be there with the list and must be absent
        // without it. In the last row the return still has the W-2, yet the line may not appear.
        EXPECT_EQ(text.text.find("(spouse's W-2 from Harbor Clinic)") != std::string::npos,
                  state.shown == listed)
            << text.text;
        if (state.shot != nullptr)
            saveWindowPng(frame->m_hWnd,
                          std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + state.shot + ".png");
        // Closes the report so that the next round's lookup finds a window opened for the new
        // state and not this one.
        frame->SendMessage(WM_CLOSE);
        runUntilIdle();
    }
}

TEST_F(TopicNavigatorTest, APagesTakeMeToButtonOpensItAtThatPage) {
    HWND window = openNavigator();
    ASSERT_NE(window, nullptr);
    const std::string done = "Your Federal Return Is Done";
    const int topic = indexOf(window, done);
    ASSERT_GE(topic, 0);
    doubleClick(list(window), rowPoint(window, topic));
    runUntilIdle();
    ASSERT_EQ(currentTopicTitle(), done);
    // The navigator has to be gone here, or the lookup after the page's button could find the old
    // window and prove nothing.
    ASSERT_FALSE(IsWindow(window));

    clickOnPage(pageButton(115));
    runUntilIdle();
    // Only looks the window up: openNavigator would click the main window's button and hide a page
    // button that does nothing.
    window = navigatorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(selectedEntry(window), done);
}

} // namespace
