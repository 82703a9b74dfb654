// A frame made from its resource id: title, menu bar and accelerators;
// commands from the menu and from keys routed through the active view; the
// command states of the entries (enabled, grey, checked) from the update
// handlers; pop-up menus; the document title; the menu states at idle time.

#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/Session.h"
#include "platform/win32/kernel/Resources.h"

#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

namespace {

using mfctest::MfcTest;
using testdriver::chooseMenu;
using testdriver::lookAtMenu;

// Ids: the view opens (11) and checks (14); the frame closes the file (12);
// nobody handles 13 but an update handler greys it; nobody knows 15.
constexpr UINT Open = 11, Close = 12, Greyed = 13, Checked = 14, Orphan = 15, Tip = 21, Deep = 22;

// The pop-ups are written innermost first, because each MF_POPUP entry points at the array of its
// children and states how many there are. Those counts (1 here, then 2, 7 and 1) are typed by hand
// and must change together with the arrays.
constexpr MENUITEMTEMPLATE tipsMenu[] = {{MF_STRING, Deep, "&Deep", nullptr, 0}};
constexpr MENUITEMTEMPLATE moreMenu[] = {{MF_STRING, Tip, "&Tip", nullptr, 0},
                                         {MF_POPUP, 0, "Tips", tipsMenu, 1}};
// The tests address these entries by position, and the separator takes a position too: Open is 0,
// Close 1, the separator 2, Greyed 3, Checked 4, Orphan 5 and More 6. Inserting or moving an entry
// shifts the indices used in the tests.
constexpr MENUITEMTEMPLATE fileMenu[] = {
    {MF_STRING, Open, "&Open\tCtrl+O", nullptr, 0},
    {MF_STRING, Close, "&Close", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, Greyed, "&Greyed", nullptr, 0},
    {MF_STRING, Checked, "C&hecked", nullptr, 0},
    {MF_STRING, Orphan, "O&rphan\tCtrl+R", nullptr, 0},
    {MF_POPUP, 0, "&More", moreMenu, 2},
};
constexpr MENUITEMTEMPLATE bar[] = {{MF_POPUP, 0, "&File", fileMenu, 7}};
constexpr MENUTEMPLATE frameMenu{bar, 1};

// FVIRTKEY makes the letters below virtual key codes instead of characters, so they match the
// codes that chord() queues.
constexpr BYTE Key = FVIRTKEY | FNOINVERT;
constexpr ACCEL frameKeys[] = {
    {Key | FCONTROL, 'O', Open},
    {Key | FCONTROL, 'R', Orphan},
    {Key | FCONTROL, 'G', Greyed},
};

// The shared log of executed commands, in order, as receiver and id, for example "view 11". It
// stands outside the classes because both the view and the frame write to it, so SetUp must empty
// it before each test.
std::vector<std::string> handled;

class RoutingView : public CView {
public:
    bool tipEnabled = true;

    void OnDraw(CDC*) override {}
    // Answers three kinds of question. With CN_UPDATE_COMMAND_UI the extra pointer is a CCmdUI
    // whose state is set here; with CN_COMMAND and no handler info the command is executed and
    // logged; with handler info the caller merely asks whether a handler exists, so TRUE is
    // returned and nothing is logged. What is not claimed goes on to CView.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* state = static_cast<CCmdUI*>(pExtra);
            if (nID == Greyed) {
                state->Enable(FALSE);
                return TRUE;
            }
            if (nID == Checked) {
                state->SetCheck(1);
                return TRUE;
            }
            if (nID == Tip) {
                state->Enable(tipEnabled);
                return TRUE;
            }
        }
        // Greyed is claimed here on purpose although its update handler disables it. If "view 13"
        // is missing from the log, the disabled state stopped the command and not the lack of a
        // handler. Open has no update handler, so its entry is enabled by the mere existence of
        // this one.
        if (nCode == CN_COMMAND && (nID == Open || nID == Checked || nID == Greyed || nID == Tip)) {
            if (!pHandlerInfo)
                handled.push_back("view " + std::to_string(nID));
            return TRUE;
        }
        return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class TestFrame : public CFrameWnd {
public:
    RoutingView* view = nullptr;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        // The base class goes first because it offers the command to the active view. The frame
        // takes what is left, and of that just Close and Deep; Orphan falls through to FALSE.
        if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        if (nCode == CN_COMMAND && (nID == Close || nID == Deep)) {
            if (!pHandlerInfo)
                handled.push_back("frame " + std::to_string(nID));
            return TRUE;
        }
        return FALSE;
    }

protected:
    // Builds the view while the frame's own window is being created, so LoadFrame returns with a
    // complete frame. Returning -1 makes the creation of the frame window fail.
    int OnCreate(LPCREATESTRUCT cs) override {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        view = new RoutingView;
        if (!view->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
            return -1;
        // Command routing starts from the active view. Without this call Open, Checked, Greyed and
        // Tip would find no handler.
        SetActiveView(view);
        return 0;
    }
};

class CFrameWndMenuTest : public MfcTest {
protected:
    // The menu, the accelerators and the string share the id 100, since LoadFrame finds them all
    // by that one id. They must be registered before it runs.
    void SetUp() override {
        MfcTest::SetUp();
        handled.clear();
        win32::registerResource(nullptr, RT_MENU, MAKEINTRESOURCE(100), &frameMenu, sizeof frameMenu);
        win32::registerResource(nullptr, RT_ACCELERATOR, MAKEINTRESOURCE(100), frameKeys, sizeof frameKeys);
        win32::registerString(nullptr, 100, "Test Program\nTest\nmore parts");
        frame = new TestFrame;
        ASSERT_TRUE(frame->LoadFrame(100));
        // The handle is kept apart from the object: the frame deletes itself with its window, so
        // TearDown can ask IsWindow without touching the frame.
        hwnd = frame->m_hWnd;
        frame->ShowWindow(SW_SHOW);
        pump();
    }

    void TearDown() override {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        MfcTest::TearDown();
    }

    // Types one key, with Control held around it if asked. The order of the queued events matters,
    // as Control must still be down when the key press is translated into a command; nothing is
    // delivered until pump() runs.
    void chord(int vk, bool control) {
        if (control)
            win32::user::queueKey(VK_CONTROL, true);
        win32::user::queueKey(vk, true);
        win32::user::queueKey(vk, false);
        if (control)
            win32::user::queueKey(VK_CONTROL, false);
        pump();
    }

    testdriver::Session session; // resources and pop-up answers of this test alone
    TestFrame* frame = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(CFrameWndMenuTest, AFrameLoadedFromItsResourceShowsItsTitleMenuAndAccelerators) {
    char title[64];
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Test Program"); // the text before the first "\n"
    const auto menu = testdriver::menuBar(hwnd);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].text, "&File");
    // Seven with the separator counted.
    EXPECT_EQ(menu[0].items.size(), 7u);
    EXPECT_NE(frame->m_hAccelTable, nullptr);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & FWS_ADDTOTITLE);
    EXPECT_EQ(frame->GetActiveView(), frame->view);
}

// The fixture registers nothing under 101, so LoadFrame fails and the object is destroyed within
// the call. The flag therefore lives outside the object, and the pointer must not be used
// afterwards.
TEST_F(CFrameWndMenuTest, WithoutItsMenuAFrameIsNotMadeAndTheObjectGoes) {
    bool gone = false;
    struct Watched : CFrameWnd {
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    auto* missing = new Watched;
    missing->gone = &gone;
    EXPECT_FALSE(missing->LoadFrame(101));
    EXPECT_TRUE(gone);
}

TEST_F(CFrameWndMenuTest, MenuCommandsAndTheirKeysReachTheViewFirstThenTheFrame) {
    chooseMenu(hwnd, {"File", "Open"});
    chooseMenu(hwnd, {"File", "Close"});
    // Ctrl+O gives the same command as the entry, hence the second "view 11" in the log.
    chord('O', true);
    chooseMenu(hwnd, {"File", "More", "Tips", "Deep"});
    EXPECT_EQ(handled, (std::vector<std::string>{"view 11", "frame 12", "view 11", "frame 22"}));
}

// An entry nobody updates or executes is grey, so its key does nothing; an
// entry an update handler disables is grey, and its command is dropped even
// when it arrives without the menu.
TEST_F(CFrameWndMenuTest, CommandStatesGreyAndCheckTheEntriesAndDisabledCommandsAreDropped) {
    const auto file = lookAtMenu(hwnd, {"File"}).items;
    EXPECT_FALSE(file[0].grayed); // Open: handled by the view
    EXPECT_FALSE(file[1].grayed); // Close: handled by the frame
    EXPECT_TRUE(file[3].grayed);  // Greyed: its update handler says so
    EXPECT_TRUE(file[4].checked);
    EXPECT_TRUE(file[5].grayed); // Orphan: no handler at all
    EXPECT_FALSE(file[6].grayed);

    // chooseMenu reports a test failure itself when the entry is grey, so the failure is expected
    // here and its text checked.
    EXPECT_NONFATAL_FAILURE(chooseMenu(hwnd, {"File", "Orphan"}), "is grey");
    chord('R', true);
    chord('G', true);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(Greyed, 0), 0);
    // The counterpart to the line before: sent the same way, an enabled command does arrive. That
    // leaves "view 14" as the single entry of the log.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(Checked, 0), 0);
    EXPECT_EQ(handled, std::vector<std::string>{"view 14"});
}

// An entry that opens a pop-up takes the state of the pop-up's first command.
TEST_F(CFrameWndMenuTest, APopUpEntryFollowsItsFirstCommand) {
    EXPECT_FALSE(lookAtMenu(hwnd, {"File", "More"}).grayed);
    // Tip is the first entry of More. Its update handler reads this flag each time it is asked, so
    // the next look at the menu sees the new state.
    frame->view->tipEnabled = false;
    EXPECT_TRUE(lookAtMenu(hwnd, {"File", "More"}).grayed);
}

TEST_F(CFrameWndMenuTest, MenusAreEditedByCommandDownToTheirPopUps) {
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    // By command, the search goes down into nested pop-ups: Deep is found inside Tips and the new
    // entry 30 goes in front of it, at position 0.
    EXPECT_TRUE(menu->InsertMenu(Deep, MF_BYCOMMAND | MF_STRING, 30, "Before &deep"));
    EXPECT_TRUE(menu->ModifyMenu(Tip, MF_BYCOMMAND | MF_STRING, Tip, "&Tip renamed"));
    EXPECT_TRUE(menu->DeleteMenu(Checked, MF_BYCOMMAND));
    // More stood at position 6 of File. Deleting Checked moved it to 5.
    CMenu* tips = menu->GetSubMenu(0)->GetSubMenu(5)->GetSubMenu(1);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->GetMenuItemCount(), 2u);
    EXPECT_EQ(tips->GetMenuItemID(0), 30u);
    std::string text;
    // The result is the length of the text: "&Tip renamed" has 12 characters, ampersand included.
    EXPECT_EQ(menu->GetSubMenu(0)->GetSubMenu(5)->GetMenuString(0, text, MF_BYPOSITION), 12);
    EXPECT_EQ(text, "&Tip renamed");
    EXPECT_EQ(menu->GetMenuString(Orphan, text, MF_BYCOMMAND), 14);
    EXPECT_EQ(text, "O&rphan\tCtrl+R");
}

TEST_F(CFrameWndMenuTest, APopUpMenuTrackedForTheFrameSendsTheScriptedChoiceToIt) {
    CMenu context;
    ASSERT_TRUE(context.LoadMenu(100));
    CMenu* popup = context.GetSubMenu(0);
    // The choice is scripted beforehand because tracking a menu does not return until it is
    // answered. The command then reaches the frame through the queue, hence the pump() before the
    // log is read.
    testdriver::answerPopupMenu(Close);
    EXPECT_TRUE(popup->TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, frame));
    pump();
    EXPECT_EQ(handled, std::vector<std::string>{"frame 12"});
    // The frame brought the states up to date as the menu opened.
    const auto& record = testdriver::popupMenus().back();
    EXPECT_TRUE(record.items[3].grayed);
    EXPECT_TRUE(record.items[4].checked);
}

TEST_F(CFrameWndMenuTest, TheDocumentNameComesBeforeTheTitle) {
    frame->UpdateFrameTitleForDocument("Smith 2006.tax");
    char title[64];
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Smith 2006.tax - Test Program");
    frame->UpdateFrameTitleForDocument("");
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Test Program");
}

TEST_F(CFrameWndMenuTest, TheApplicationBringsItsMainFramesMenuUpToDateWhenIdle) {
    CWinApp app("Menus");
    app.m_pMainWnd = frame;
    HMENU file = GetSubMenu(GetMenu(hwnd), 0);
    // Enables the entry by hand first, so that the grey state read below can only come from
    // OnIdle.
    EnableMenuItem(file, Greyed, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_TRUE(testdriver::readMenu(file)[3].grayed);
    // The application ends with this test while the frame lives on until TearDown, so the link
    // between them is cut here.
    app.m_pMainWnd = nullptr;
}

} // namespace
