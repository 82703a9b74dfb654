// The message queue: sent messages as direct calls, posted messages in order,
// then input, then painting, then timers; the loops' filters and the pumping
// a test driver does until the program is idle.

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>
#include <cctype>
#include <map>

using namespace win32::user;

namespace win32::user {

// Message loops here draw on one search, retrieveMessage: posted messages first, then the quit
// flag, input, a window to paint, and timers last. PeekMessageA and GetMessageA both go through
// it. processMessage offers a message to the current filter before TranslateMessage and
// DispatchMessageA get it, and pumpUntilIdle repeats that until nothing is left. Sent messages
// skip the queue and reach the window procedure through callWindow. Queue, quit flag and key state
// sit in the shared wm(); the filters, the idle function and the wait handler are kept here.
bool retrieveInput(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
bool retrieveTimer(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);

namespace {

MessageFilter& applicationFilter() {
    static MessageFilter filter;
    return filter;
}

// A stack for nested loops: the innermost loop's filter is last, and only that one is asked.
std::vector<MessageFilter>& loopFilters() {
    static std::vector<MessageFilter> filters;
    return filters;
}

std::function<bool(long)>& applicationIdle() {
    static std::function<bool(long)> idle;
    return idle;
}

WaitHandler& waitHandler() {
    static WaitHandler handler;
    return handler;
}

// Both limits at zero mean no restriction; otherwise both ends are included.
bool inRange(UINT msg, UINT filterMin, UINT filterMax) {
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg >= filterMin && msg <= filterMax;
}

// A handle of -1 asks for messages that belong to no window; a real handle also takes in the
// windows below it.
bool forWindow(HWND target, HWND filter) {
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
        return target == nullptr;
    return target == filter || IsChild(filter, target);
}

} // namespace

bool messageMatches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    return forWindow(msg.hwnd, hwnd) && inRange(msg.message, filterMin, filterMax);
}

// Goes by the exact handle, so messages posted to a child of the window stay queued.
void dropPostedFor(HWND hwnd) {
    std::erase_if(wm().posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

bool retrieveMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    // Held back while a window procedure is still running.
    if (callDepth() == 0)
        flushDeadWindows();
    auto& posted = wm().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!messageMatches(*it, hwnd, filterMin, filterMax))
            continue;
        *msg = *it;
        // A peek that does not remove leaves the message in place, and the next search finds it
        // again.
        if (remove)
            posted.erase(it);
        return true;
    }
    // Quitting is a flag, not a queue entry, so a message posted after PostQuitMessage still comes
    // out before WM_QUIT. Only the message range is checked here, not the window.
    if (wm().quitPosted && inRange(WM_QUIT, filterMin, filterMax)) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(wm().quitCode), 0, GetTickCount(), wm().cursorPos};
        if (remove)
            wm().quitPosted = false;
        return true;
    }
    if (retrieveInput(msg, hwnd, filterMin, filterMax, remove))
        return true;
    // WM_PAINT is never queued but made up while some window needs painting. Removing it therefore
    // changes nothing: it comes back until the update region is emptied. A filter of -1 gets none,
    // since a paint message has a window.
    if (inRange(WM_PAINT, filterMin, filterMax)) {
        HWND filter = hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) ? nullptr : hwnd;
        if (hwnd != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
            if (HWND target = findWindowToPaint(filter)) {
                *msg = MSG{target, WM_PAINT, 0, 0, GetTickCount(), wm().cursorPos};
                return true;
            }
        }
    }
    return retrieveTimer(msg, hwnd, filterMin, filterMax, remove);
}

void processMessage(MSG& msg) {
    // The filter is copied, so it can be replaced or popped while it runs. A loop's filter stands
    // in for the application's; the two are not chained.
    MessageFilter filter = loopFilters().empty() ? applicationFilter() : loopFilters().back();
    if (filter && filter(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void setApplicationFilter(MessageFilter filter) {
    applicationFilter() = std::move(filter);
}

// True inside a window procedure and also while a nested loop has its filter installed, even
// between two messages.
bool busyWithMessage() {
    return callDepth() > 0 || !loopFilters().empty();
}

ScopedMessageFilter::ScopedMessageFilter(MessageFilter filter) {
    loopFilters().push_back(std::move(filter));
}

// Pops whatever is last, so these objects must end in the reverse order of their making.
ScopedMessageFilter::~ScopedMessageFilter() {
    loopFilters().pop_back();
}

void setApplicationIdle(std::function<bool(long)> onIdle) {
    applicationIdle() = std::move(onIdle);
    // Pending work belonged to the function just replaced.
    setIdleWorkPending(false);
}

// A result of true asks for another call with the next count; without a function there is no idle
// work.
bool runApplicationIdle(long count) {
    return applicationIdle() ? applicationIdle()(count) : false;
}

namespace {
bool g_idleWorkPending = false;
} // namespace

void setIdleWorkPending(bool pending) {
    g_idleWorkPending = pending;
}

bool idleWorkPending() {
    return g_idleWorkPending;
}

// Hands back the previous handler, so that the caller can restore it.
WaitHandler setWaitHandler(WaitHandler handler) {
    WaitHandler old = std::move(waitHandler());
    waitHandler() = std::move(handler);
    return old;
}

// More than a query: the peek polls the display for input, and the search for a window to paint
// may draw frames on its way.
bool hasPendingMessages() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

bool pumpUntilIdle() {
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Taking WM_QUIT out cleared the flag; it is set again so that the loop outside
                // this one also sees it and ends.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            processMessage(msg);
        }
        // Idle processing as the application's loop does it; more messages
        // may come of it (deferred notifications post and invalidate).
        long count = 0;
        // The count runs 0, 1, 2 and so on until the function has no more to do or a message turns
        // up.
        while (runApplicationIdle(count++) && !hasPendingMessages()) {
        }
        if (hasPendingMessages())
            continue;
        // Idle as the program's own loop is before it waits for input: the
        // display has taken in all that was sent, and what it answered (a
        // window shown, the keyboard given) is handled.
        displayDriver().waitForInput(0);
        if (!hasPendingMessages())
            return true;
    }
}

} // namespace win32::user

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A window that is gone, or the desktop, answers 0 without any call.
    Window* w = wm().find(hwnd);
    if (!w || isDesktop(hwnd))
        return 0;
    return callWindow(*w, msg, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed and queues a message that belongs to none; only a handle that is no
    // longer a window fails.
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    wm().posted.push_back(MSG{hwnd, msg, wParam, lParam, GetTickCount(), wm().cursorPos});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    wm().quitPosted = true;
    wm().quitCode = exitCode;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    // Input that arrived from the display is queued first.
    displayDriver().pollInput();
    // Found into a local first: the caller's structure stays untouched when nothing matches, and
    // may be null.
    MSG found;
    if (!retrieveMessage(&found, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0))
        return FALSE;
    if (msg)
        *msg = found;
    return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    for (;;) {
        MSG found;
        if (retrieveMessage(&found, hwnd, filterMin, filterMax, true)) {
            if (msg)
                *msg = found;
            return found.message == WM_QUIT ? FALSE : TRUE;
        }
        // With a handler set this loop does not sleep by itself; it calls the handler and searches
        // again, so the handler has to bring the next message about.
        if (waitHandler()) {
            waitHandler()();
            continue;
        }
        auto due = nextTimerDue();
        DWORD wait = DisplayDriver::Forever;
        if (due) {
            auto current = now();
            // A timer due at 1500 with the clock at 1200 gives a wait of 300, and one already due
            // gives 0. The cap keeps a long difference from losing its upper bits in the cast.
            wait =
                *due > current ? static_cast<DWORD>(std::min<std::uint64_t>(*due - current, 0xFFFFFFFE)) : 0;
        }
        displayDriver().waitForInput(wait);
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    bool dead = false;
    int ch = charOfKey(static_cast<int>(msg->wParam), wm().keyState, &dead);
    // The keyboard that sent the key may have said which character it types.
    const MSG& typed = wm().typedKey;
    // The given character counts only for the very key message it came with, hence the comparison
    // of all the fields; another key falls back on the key state.
    if (wm().typedCharacter != InputEvent::NotGiven && typed.hwnd == msg->hwnd &&
        typed.message == msg->message && typed.wParam == msg->wParam && typed.lParam == msg->lParam &&
        typed.time == msg->time)
        ch = wm().typedCharacter;
    // The key types nothing, yet the result is TRUE, because it was a key press.
    if (ch < 0)
        return TRUE;
    // Posted messages come before input, so the character comes before the
    // key's release.
    PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch),
                 msg->lParam);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    // A timer set with a callback carries its address in lParam; it is called directly, and no
    // window is needed.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    Window* w = wm().find(msg->hwnd);
    if (!w || isDesktop(msg->hwnd))
        return 0;
    if (msg->message != WM_PAINT)
        return callWindow(*w, msg->message, msg->wParam, msg->lParam);
    HWND hwnd = msg->hwnd;
    // Copied before the call, to tell an untouched region from one the procedure changed. The
    // window is looked up again afterwards because the procedure may have destroyed it.
    const win32::gdi::Region before = w->update;
    LRESULT result = callWindow(*w, WM_PAINT, 0, 0);
    // A window procedure that neither paints nor passes WM_PAINT on would get
    // it again at once for ever; its update region is validated instead.
    if ((w = wm().find(hwnd)) && !w->update.isEmpty() && w->update == before)
        ValidateRect(hwnd, nullptr);
    return result;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

UINT RegisterWindowMessageA(LPCSTR name) {
    static std::map<std::string, UINT> registered;
    static UINT next = 0xC000;
    if (!name || !*name)
        return 0;
    std::string key = name;
    // Names differing only in case share one number.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = registered.find(key);
    if (it != registered.end())
        return it->second;
    // Numbers run from 0xC000 to 0xFFFF, which is 16384 names; after that new names get 0 while
    // known ones still resolve.
    if (next > 0xFFFF)
        return 0;
    registered[key] = next;
    return next++;
}
