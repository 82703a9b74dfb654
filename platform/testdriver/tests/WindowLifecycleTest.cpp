// Windows as the program sees them: the messages of creation, showing,
// sizing and destruction in Windows' order, the tree of parents, owners and
// z-order, and the queue.

#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;
using Ids = std::vector<UINT>;

// Creates, shows, resizes, activates and destroys windows through the Win32 calls and checks the
// messages sent and the state that inspect, childrenOf and topLevelWindows report. Nearly every
// window is of class Plain, whose procedure only passes messages on to the default processing, so
// what a spy records comes from the window system itself. top and child give the windows fixed
// places and sizes, and the expected numbers are worked out from those. SetUp registers classes
// but makes no window, so a test can start its spy before the first creation.
LRESULT plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Answering -1 to WM_CREATE makes CreateWindowExA destroy the half-made window and return null.
LRESULT refuseCreateProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return msg == WM_CREATE ? -1 : DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WindowLifecycleTest : public SessionTest {
protected:
    void SetUp() override {
        registerClass("Plain", plainProc);
        registerClass("Refusing", refuseCreateProc);
    }

    static void registerClass(const char* name, WNDPROC proc) {
        // A class brush may be a system colour index plus one; the one keeps index 0 apart from a
        // null brush.
        WNDCLASSA wc{CS_DBLCLKS, proc,    0,       0,
                     nullptr,    nullptr, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                     nullptr,    name};
        ASSERT_NE(RegisterClassA(&wc), 0);
    }

    static HWND top(const char* title = "Top", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    HWND owner = nullptr) {
        // The corner is (10, 20) and the size 300 by 200, so the right and bottom edges that tests
        // expect are 310 and 220. For a window without WS_CHILD the parent argument sets the
        // owner.
        return CreateWindowExA(0, "Plain", title, style, 10, 20, 300, 200, owner, nullptr, nullptr, nullptr);
    }

    static HWND child(HWND parent, int id, DWORD exStyle = 0) {
        return CreateWindowExA(exStyle, "Plain", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
};

TEST_F(WindowLifecycleTest, CreationSendsItsMessagesInWindowsOrder) {
    // The spy watches all windows because the new handle is known only when creation returns, and
    // by then these messages have been sent.
    MessageSpy spy(nullptr);
    HWND hwnd = top();
    ASSERT_TRUE(hwnd);
    const Ids watched{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                      WM_SIZE,          WM_MOVE,     WM_SHOWWINDOW};
    // The list is both filter and expectation, so each message must come exactly once and in this
    // order.
    EXPECT_EQ(spy.ids(watched), watched);

    // The client area is the window less the sizing frame (4) and the caption (19).
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 300 - 8);
    EXPECT_EQ(client.bottom, 200 - 8 - 19);
    auto size = spy.of(WM_SIZE);
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size[0].lParam, MAKELPARAM(292, 173));
    // WM_MOVE carries the client area's corner on the screen: 10 + 4 = 14 across and 20 + 4 + 19 =
    // 43 down.
    EXPECT_EQ(spy.of(WM_MOVE)[0].lParam, MAKELPARAM(14, 43));
    EXPECT_EQ(activeWindow(), hwnd);
    EXPECT_EQ(inspect(hwnd).text, "Top");
}

TEST_F(WindowLifecycleTest, ChildrenAnnounceThemselvesToTheirAncestorsAndKeepCreationOrder) {
    HWND parent = top();
    HWND first = child(parent, 7);
    // Attached after first is made, so first's own notification is not counted.
    MessageSpy spy(parent);
    HWND grandchild = child(first, 70);
    HWND quiet = child(parent, 8, WS_EX_NOPARENTNOTIFY);
    // This id does not fit in 16 bits. GetDlgCtrlID must still return it whole, and the
    // notification is matched by its window handle rather than by the id in the high word of
    // wParam.
    HWND second = child(parent, 70000);

    auto notes = spy.of(WM_PARENTNOTIFY);
    ASSERT_EQ(notes.size(), 2u); // the grandchild's, passed up, and the second child's
    EXPECT_EQ(LOWORD(notes[0].wParam), WM_CREATE);
    EXPECT_EQ(reinterpret_cast<HWND>(notes[0].lParam), grandchild);
    EXPECT_EQ(reinterpret_cast<HWND>(notes[1].lParam), second);

    EXPECT_EQ(childrenOf(parent), (std::vector<HWND>{first, quiet, second}));
    EXPECT_EQ(GetDlgItem(parent, 8), quiet);
    EXPECT_EQ(GetDlgCtrlID(second), 70000);
    EXPECT_EQ(findControl(parent, 70), grandchild);
    EXPECT_EQ(GetParent(grandchild), first);
    EXPECT_TRUE(IsChild(parent, grandchild));
}

TEST_F(WindowLifecycleTest, DestructionTellsParentsFirstAndFinishesWithTheWindowItself) {
    HWND owner = top("Owner");
    HWND popup = top("Popup", WS_POPUP | WS_VISIBLE, owner);
    HWND first = child(owner, 1);
    HWND grandchild = child(first, 2);
    ASSERT_EQ(GetWindow(popup, GW_OWNER), owner);
    ASSERT_EQ(GetParent(popup), owner);

    MessageSpy spy(nullptr);
    // Owned windows go first and completely. In the tree itself WM_DESTROY runs from the top down
    // while the children still exist, and WM_NCDESTROY comes back from the deepest window up, so
    // the owner's is last.
    ASSERT_TRUE(DestroyWindow(owner));

    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& e : spy.messages())
        if (e.message == WM_DESTROY || e.message == WM_NCDESTROY)
            order.push_back({e.hwnd, e.message});
    const std::vector<std::pair<HWND, UINT>> expected{
        {popup, WM_DESTROY},      {popup, WM_NCDESTROY},      {owner, WM_DESTROY},   {first, WM_DESTROY},
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {first, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND hwnd : {owner, popup, first, grandchild})
        EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(windowLeaks().empty());
    EXPECT_FALSE(SetWindowTextA(owner, "gone"));
}

TEST_F(WindowLifecycleTest, RefusingCreationDestroysTheWindowAndAnswersNull) {
    HWND hwnd = CreateWindowExA(0, "Refusing", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_TRUE(windowLeaks().empty());
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(WindowLifecycleTest, ClassesAreNamedWithoutRegardToCaseAndRegisteredOnce) {
    WNDCLASSA wc{0, plainProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "PLAIN"};
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    HWND hwnd = CreateWindowExA(0, "pLaIn", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(inspect(hwnd).className, "Plain");
    EXPECT_TRUE(UnregisterClassA("plain", nullptr));
    EXPECT_FALSE(UnregisterClassA("plain", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST_F(WindowLifecycleTest, ShowingHidingAndResizingSendTheirMessages) {
    HWND hwnd = top("Hidden", WS_OVERLAPPEDWINDOW);
    HWND inner = child(hwnd, 1);
    EXPECT_FALSE(IsWindowVisible(inner)); // its parent is hidden
    MessageSpy spy(hwnd);
    // ShowWindow returns whether the window was visible before, not whether the call succeeded:
    // FALSE for this show, TRUE for the hide below.
    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(inner));
    EXPECT_TRUE(MoveWindow(hwnd, 50, 60, 400, 300, TRUE));
    EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
    EXPECT_EQ(spy.ids({WM_SHOWWINDOW, WM_SIZE, WM_MOVE}),
              (Ids{WM_SHOWWINDOW, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    // The frame and caption come off the new size: 400 - 8 = 392 and 300 - 8 - 19 = 273.
    EXPECT_EQ(spy.of(WM_SIZE)[0].lParam, MAKELPARAM(392, 273));
    EXPECT_NE(activeWindow(), hwnd);

    // Moves that the program makes are not held to the tracking limits.
    EXPECT_TRUE(MoveWindow(hwnd, 0, 0, 0, 500, TRUE));
    EXPECT_EQ(inspect(hwnd).windowRect.right, 0);
}

TEST_F(WindowLifecycleTest, MaximisingFillsTheScreenAndRestoringKeepsTheNormalPlace) {
    HWND hwnd = top();
    HWND popup = top("Owned", WS_POPUP | WS_VISIBLE, hwnd);
    ShowWindow(hwnd, SW_MAXIMIZE);
    RECT client = inspect(hwnd).clientRect;
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_TRUE(IsZoomed(hwnd));

    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_FALSE(IsWindowVisible(popup)); // owned pop-ups go with their owner
    WINDOWPLACEMENT placement{};
    GetWindowPlacement(hwnd, &placement);
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // The normal rectangle, from 10 to 10 + 300, outlives both the maximised and the minimised
    // state.
    EXPECT_EQ(placement.rcNormalPosition.left, 10);
    EXPECT_EQ(placement.rcNormalPosition.right, 310);

    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(inspect(hwnd).windowRect.left, 10);
    EXPECT_EQ(inspect(hwnd).windowRect.bottom, 220);
}

TEST_F(WindowLifecycleTest, PostedMessagesComeInOrderAndDieWithTheirWindow) {
    HWND keep = top("Keep");
    HWND lose = top("Lose");
    MessageSpy spy(nullptr);
    PostMessageA(keep, WM_USER + 1, 0, 0);
    PostMessageA(lose, WM_USER + 2, 0, 0);
    // Quitting is only noted here; WM_QUIT comes out once the posted messages are gone, so the one
    // posted after this call is still delivered.
    PostQuitMessage(3);
    PostMessageA(keep, WM_USER + 3, 0, 0);
    DestroyWindow(lose);
    spy.clear();

    MSG msg;
    std::vector<UINT> got;
    while (GetMessageA(&msg, nullptr, 0, 0))
        got.push_back(msg.message);
    // GetMessageA returns 0 for WM_QUIT, which ends the loop with the exit code left in
    // msg.wParam. The message to the destroyed window was dropped from the queue.
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(got, (Ids{WM_USER + 1, WM_USER + 3}));
    EXPECT_FALSE(PostMessageA(lose, WM_USER, 0, 0));
}

TEST_F(WindowLifecycleTest, ZOrderAndTopmostWindows) {
    HWND a = top("A");
    HWND b = top("B");
    HWND above = CreateWindowExA(WS_EX_TOPMOST, "Plain", "T", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, nullptr,
                                 nullptr, nullptr, nullptr);
    // The list runs from top to bottom: the topmost window, then the others with the newest first.
    // Activating a raises it above b but not above the topmost one.
    EXPECT_EQ(topLevelWindows(), (std::vector<HWND>{above, b, a}));
    SetActiveWindow(a);
    EXPECT_EQ(topLevelWindows(), (std::vector<HWND>{above, a, b}));

    HWND c1 = child(a, 1), c2 = child(a, 2), c3 = child(a, 3);
    // The two flags make the zero position and size ignored, so only the order changes: c1, c2, c3
    // becomes c2, c3, c1, and c1 then has the zero-based place 2.
    SetWindowPos(c1, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(childrenOf(a), (std::vector<HWND>{c2, c3, c1}));
    EXPECT_EQ(inspect(c1).zOrder, 2);
    EXPECT_EQ(FindWindowA("plain", "B"), b);
    EXPECT_EQ(FindWindowA(nullptr, "nobody"), nullptr);

    WindowQuery query;
    query.className = "PLAIN";
    query.titleContains = "T";
    EXPECT_EQ(findWindow(query), above);
    // Dropping the title leaves the class and the new parent as conditions. The matches come in
    // z-order, not creation order, and the id then narrows them to one.
    query.titleContains.clear();
    query.parent = a;
    EXPECT_EQ(findAll(query), (std::vector<HWND>{c2, c3, c1}));
    query.id = 3;
    EXPECT_EQ(findWindow(query), c3);
}

// A message box of a modeless window of the main window goes up with the
// main window whatever brings that to the top (a click on it, the close of
// another window), and stays above the modeless window.
TEST_F(WindowLifecycleTest, ActivatingAnOwnerBringsWhatItOwnsAndWhatThoseOwnAboveIt) {
    HWND main = top("Main");
    HWND waiting = top("Waiting", WS_POPUP | WS_CAPTION | WS_VISIBLE, main);
    HWND box = top("Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, waiting);
    HWND other = top("Other");
    HWND otherTool = top("Other's", WS_POPUP | WS_CAPTION | WS_VISIBLE, other);
    ASSERT_EQ(topLevelWindows(), (std::vector<HWND>{otherTool, other, box, waiting, main}));
    // Main, waiting and box move up as one block and keep their order within it.
    SetActiveWindow(main);
    EXPECT_EQ(topLevelWindows(), (std::vector<HWND>{box, waiting, main, otherTool, other}));
    SetActiveWindow(other);
    EXPECT_EQ(topLevelWindows(), (std::vector<HWND>{otherTool, other, box, waiting, main}));
    // Activating the middle of the chain leaves its owner where it was.
    SetActiveWindow(waiting);
    EXPECT_EQ(topLevelWindows(), (std::vector<HWND>{box, waiting, otherTool, other, main}));
}

// When the active window goes, the window the person was in before it is
// active again, rather than its owner: a summary opened from the main
// window while a report was in front, closed, gives the main window back;
// help opened from the report, closed, gives the report back.
TEST_F(WindowLifecycleTest, AWindowThatGoesGivesTheActivationBackToTheOneActiveBeforeIt) {
    HWND main = top("Main");
    HWND report = top("Report");
    HWND summary = top("Summary", WS_POPUP | WS_CAPTION | WS_VISIBLE, main);
    SetActiveWindow(report);
    // Help belongs to main, not to report, so the report can only come back by having been active
    // before.
    HWND help = top("Help", WS_POPUP | WS_CAPTION | WS_VISIBLE, main);
    SetActiveWindow(help);
    DestroyWindow(help);
    EXPECT_EQ(GetActiveWindow(), report);
    EXPECT_EQ(topLevelWindows().front(), report);

    SetActiveWindow(main);
    SetActiveWindow(summary);
    // Hiding the active window gives the activation back just as destroying it does.
    ShowWindow(summary, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), main);
}

} // namespace
