// The class library's windows: handlers with cracked parameters, the default
// processing behind them, attaching and detaching, reflection of control
// notifications, the pre-translation walk and class registration.

#include "platform/mfc/CWnd.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/win32/gdi/Gdi.h"

#include <string>
#include <vector>

namespace {

using mfctest::MfcTest;

// Writes each handler call with its parameters into one log, so that a test compares values and
// order together. OnCreate and OnDestroy go on to CWnd; the size, mouse, key and timer handlers
// stop here, so the default processing does not see those messages. The subclassing test depends
// on that.
class RecordingWnd : public CWnd {
public:
    std::vector<std::string> log;
    bool swallowKeys = false;
    // Points to a flag of the test's own that must outlive this object; null when nobody asks.
    bool* destroyedFlag = nullptr;

    int OnCreate(LPCREATESTRUCT cs) override {
        log.push_back(std::string("create ") + cs->lpszName);
        return CWnd::OnCreate(cs);
    }
    void OnSize(UINT type, int cx, int cy) override {
        log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnLButtonDown(UINT flags, CPoint point) override {
        log.push_back("down " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
                      std::to_string(point.y));
    }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        log.push_back("key " + std::to_string(key) + " " + std::to_string(repeat) + " " +
                      std::to_string(flags));
    }
    void OnTimer(UINT_PTR id) override { log.push_back("timer " + std::to_string(id)); }
    void OnDestroy() override {
        log.push_back("destroy");
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override {
        // The number is 1 when the handle has already been cleared by the time this last handler
        // runs.
        log.push_back("post-nc-destroy " + std::to_string(m_hWnd == nullptr));
        if (destroyedFlag)
            *destroyedFlag = true;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        // TRUE ends the walk and keeps the key from being dispatched. In other cases FALSE lets
        // the walk go on to the next parent.
        if (swallowKeys && msg->message == WM_KEYDOWN) {
            log.push_back("pretranslated " + std::to_string(msg->wParam));
            return TRUE;
        }
        return FALSE;
    }
};

// A control object that handles its own notifications and colours.
class ReflectingButton : public CWnd {
public:
    int clicks = 0;
    HBRUSH brush = nullptr;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // BN_CLICKED arrives in the high word of wParam. Answering TRUE marks the click as dealt
        // with, which keeps it from the parent's OnCmdMsg.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            ++clicks;
            return TRUE;
        }
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    // A null brush means that the control has no colour of its own, and the parent's default is
    // used.
    HBRUSH CtlColor(CDC*, UINT) override { return brush; }
};

class CommandParent : public RecordingWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // With a handler info the call merely asks who would handle the command, so a command
        // being carried out is one that comes without it.
        if (code == CN_COMMAND && !info)
            commands.push_back(id);
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
};

LPCSTR plainClass() {
    // A class background may be a system colour index plus one in place of a brush handle; the one
    // added keeps index 0 from looking like a null brush.
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
}

class CWndTest : public MfcTest {};

TEST_F(CWndTest, HandlersGetCrackedParametersAndTheObjectGoesAfterTheWindow) {
    bool destroyed = false;
    {
        RecordingWnd wnd;
        wnd.destroyedFlag = &destroyed;
        ASSERT_TRUE(
            wnd.CreateEx(0, plainClass(), "Top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
        click(wnd.m_hWnd, {7, 9});
        SetFocus(wnd.m_hWnd);
        pressKey(VK_RETURN);
        wnd.SetTimer(5, 100, nullptr);
        Sleep(200);
        pump();
        // Kept in a local because the object's own handle is null after DestroyWindow, and the map
        // is to be asked about the old one.
        HWND hwnd = wnd.m_hWnd;
        wnd.DestroyWindow();
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        // The popup has no border, so its client area is the full 200x100. In "down 1" the 1 is
        // MK_LBUTTON; "key 13 1 28" is VK_RETURN, one repeat and scan code 28. The wait of 200 ms
        // spans two periods of the 100 ms timer, yet one entry is expected, since a due WM_TIMER
        // is not queued a second time.
        EXPECT_EQ(wnd.log,
                  (std::vector<std::string>{"create Top", "size 0 200x100", "down 1 7,9", "key 13 1 28",
                                            "timer 5", "destroy", "post-nc-destroy 1"}));
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(CWndTest, AnObjectDestroyedFirstTakesItsWindowWithIt) {
    HWND hwnd;
    {
        // Nothing calls DestroyWindow here; the end of the block does it through CWnd's
        // destructor. By then the RecordingWnd part is gone, so its overrides no longer run.
        RecordingWnd wnd;
        wnd.CreateEx(0, plainClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(CWndTest, WindowsWithoutAnObjectGetTemporaryWrappersUntilIdleTime) {
    HWND raw =
        CreateWindowExA(0, plainClass(), "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* wrapper = CWnd::FromHandle(raw);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hWnd, raw);
    // A second request finds the wrapper already in the temporary map and gives the same pointer.
    EXPECT_EQ(CWnd::FromHandle(raw), wrapper);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // This frees the wrapper, so the pointer held above must not be used after it.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(raw)); // a wrapper never destroys the window
}

TEST_F(CWndTest, ClassesOfTheSameArgumentsShareOneNameAndAreRegisteredAgainWhenGone) {
    LPCSTR a = plainClass();
    LPCSTR b = plainClass();
    LPCSTR c = AfxRegisterWndClass(CS_HREDRAW);
    EXPECT_STREQ(a, b);
    EXPECT_STRNE(a, c);
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), a, &wc));
    EXPECT_EQ(wc.style, CS_DBLCLKS);
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // Drops the registered classes while the library may still know their names. The next call to
    // plainClass therefore has to register the class again instead of handing back a name that no
    // window could be created with.
    win32::user::resetWindowSystem();
    EXPECT_FALSE(GetClassInfoA(AfxGetInstanceHandle(), a, &wc));
    EXPECT_STREQ(plainClass(), a);
    EXPECT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), a, &wc));
    // Takes a name that is registered already. Plain RegisterClassA fails on such a name, while
    // AfxRegisterClass counts it as success.
    WNDCLASSA again{0, DefWindowProcA, 0, 0, AfxGetInstanceHandle(), nullptr, nullptr, nullptr, nullptr, a};
    EXPECT_TRUE(AfxRegisterClass(&again));
}

TEST_F(CWndTest, AControlObjectHearsItsNotificationsBeforeItsParent) {
    CommandParent parent;
    parent.CreateEx(0, plainClass(), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
    ReflectingButton reflecting;
    reflecting.Create("Button", "A", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 30), &parent, 21);
    // Created directly through the system with no object attached, so nothing can take its click
    // before the parent: command 22 arrives there, while 21 stops at the reflecting button.
    HWND plain = CreateWindowExA(0, "Button", "B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 70, 10, 50, 20,
                                 parent.m_hWnd, reinterpret_cast<HMENU>(22), nullptr, nullptr);
    click(reflecting.m_hWnd, {5, 5});
    click(plain, {5, 5});
    EXPECT_EQ(reflecting.clicks, 1);
    EXPECT_EQ(parent.commands, std::vector<UINT>{22});

    // WM_CTLCOLOR*: the control's brush when it gives one, else the parent's default.
    HDC hdc = GetDC(parent.m_hWnd);
    reflecting.brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(SendMessageA(parent.m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc),
                           reinterpret_cast<LPARAM>(reflecting.m_hWnd)),
              reinterpret_cast<LRESULT>(reflecting.brush));
    EXPECT_EQ(SendMessageA(parent.m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc),
                           reinterpret_cast<LPARAM>(plain)),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    ReleaseDC(parent.m_hWnd, hdc);
}

TEST_F(CWndTest, PreTranslationWalksFromTheTargetUpToItsTopLevelWindow) {
    RecordingWnd owner;
    owner.CreateEx(0, plainClass(), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                   nullptr);
    // The owner would swallow a key if it were asked, so being asked would leave a trace in its
    // log.
    owner.swallowKeys = true;
    RecordingWnd popup;
    popup.CreateEx(0, plainClass(), "Popup", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, owner.m_hWnd, nullptr);
    RecordingWnd middle;
    middle.Create(plainClass(), "", WS_VISIBLE, CRect(0, 0, 100, 50), &popup, 1);
    RecordingWnd leaf;
    leaf.Create(plainClass(), "", WS_VISIBLE, CRect(0, 0, 50, 20), &middle, 2);
    // pressKey sends to the window with the focus, which makes the leaf the start of the walk:
    // leaf, middle, then popup as the top-level window.
    leaf.SetFocus();

    pressKey(VK_TAB); // nobody on the way swallows it; the owner is not asked
    middle.swallowKeys = true;
    pressKey(VK_RETURN);
    // The Tab (key 9, scan code 15) is still the leaf's last entry, because the Return was
    // swallowed by the middle window before it could be dispatched.
    EXPECT_EQ(leaf.log.back(), "key 9 1 15");
    EXPECT_EQ(middle.log.back(), "pretranslated 13");
    for (const std::string& entry : owner.log)
        EXPECT_EQ(entry.rfind("pretranslated", 0), std::string::npos) << "the owner was asked";
}

TEST_F(CWndTest, SubclassingPutsTheObjectBeforeTheWindowsOwnProcedure) {
    CommandParent parent;
    parent.CreateEx(0, plainClass(), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
    HWND button = CreateWindowExA(0, "Button", "B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 50, 20,
                                  parent.m_hWnd, reinterpret_cast<HMENU>(30), nullptr, nullptr);
    RecordingWnd over;
    // Attaches to a window that already exists, so no "create" entry is written and the log starts
    // with the click.
    ASSERT_TRUE(over.SubclassDlgItem(30, &parent));
    click(button, {3, 4});
    EXPECT_EQ(over.log, std::vector<std::string>{"down 1 3,4"});
    EXPECT_TRUE(parent.commands.empty()); // the handler took the press without passing it on
    // Gives back the handle with the window alive and its former procedure in place, so the second
    // click works the button and the parent gets command 30.
    EXPECT_EQ(over.UnsubclassWindow(), button);
    click(button, {3, 4});
    EXPECT_EQ(parent.commands, std::vector<UINT>{30});
}

TEST_F(CWndTest, CenteringPlacesAPopUpOverItsOwnerAndKeepsItOnTheScreen) {
    RecordingWnd owner;
    owner.CreateEx(0, plainClass(), "Owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr);
    RecordingWnd popup;
    popup.CreateEx(0, plainClass(), "Popup", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, owner.m_hWnd, nullptr);
    popup.CenterWindow();
    CRect r;
    popup.GetWindowRect(&r);
    // The owner spans 100 to 700 across and 100 to 500 down, so its centre is 400,300. Half of the
    // popup's 200x100 taken off gives 300,250.
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 250);
    // The owner's centre is now -100,-100, which would put the popup at -200,-150; both are
    // brought back to the screen's edge at 0.
    owner.MoveWindow(-400, -300, 600, 400);
    popup.CenterWindow();
    popup.GetWindowRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

TEST_F(CWndTest, TheWaitCursorShowsWhileBegunMoreThanEnded) {
    RecordingWnd wnd;
    wnd.CreateEx(0, plainClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    // Sets a known cursor first, as that is the one expected back when the count returns to zero.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    wnd.BeginWaitCursor();
    wnd.BeginWaitCursor();
    EXPECT_EQ(win32::user::cursorName(GetCursor()), "wait");
    wnd.EndWaitCursor();
    EXPECT_EQ(AfxWaitCursorCount(), 1);
    EXPECT_EQ(win32::user::cursorName(GetCursor()), "wait");
    wnd.EndWaitCursor();
    EXPECT_EQ(win32::user::cursorName(GetCursor()), "arrow");
    // One end too many: the count stays at 0 and does not go negative, so a later begin would
    // still show the wait cursor.
    wnd.EndWaitCursor();
    EXPECT_EQ(AfxWaitCursorCount(), 0);
}

} // namespace
