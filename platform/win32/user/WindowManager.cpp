/*
 * Maps handles to window objects and answers questions about them by walking parent and owner
 * links through that map. The one WindowManager, reached through wm(), also holds the class list,
 * the top-level order and the input state. Messages to a window go through callWindow, which tells
 * the observers first and counts nested procedure calls. Removed windows stop being found at once,
 * but their memory stays until flushDeadWindows, which belongs where callDepth() is zero.
 */
#include "platform/win32/user/WindowManager.h"

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cctype>

namespace win32::user {

namespace {

// Windows whose handles died wait here until no window procedure is running,
// so that code up the stack that still holds a reference reads a dead window
// rather than freed memory.
std::vector<std::unique_ptr<Window>>& graveyard() {
    static std::vector<std::unique_ptr<Window>> dead;
    return dead;
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative char values, which
               // bytes above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

WindowManager& WindowManager::instance() {
    static WindowManager manager;
    return manager;
}

WindowManager& wm() {
    return WindowManager::instance();
}

HWND desktopHandle() {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10000));
}

bool isDesktop(HWND hwnd) {
    return hwnd == desktopHandle();
}

Window* WindowManager::find(HWND hwnd) {
    // The desktop is not in the map. Its style and rectangles are filled in again on each lookup,
    // so they follow the current screen size and changes made by a caller do not last.
    if (isDesktop(hwnd)) {
        SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        m_desktop.handle = hwnd;
        m_desktop.style = WS_VISIBLE | WS_CLIPCHILDREN;
        m_desktop.rect = m_desktop.clientRect = {0, 0, screen.cx, screen.cy};
        return &m_desktop;
    }
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

// The handle must be set before the call, since it is the map key. The returned reference stays
// good while other windows come and go, because the map owns pointers.
Window& WindowManager::add(std::unique_ptr<Window> window) {
    Window& w = *window;
    m_windows[w.handle] = std::move(window);
    return w;
}

// Only the map entry goes. The top-level list, focus, capture and timers are not touched here.
void WindowManager::remove(HWND hwnd) {
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return;
    graveyard().push_back(std::move(it->second));
    m_windows.erase(it);
}

HWND WindowManager::newHandle() {
    m_nextHandle += 4;
    return reinterpret_cast<HWND>(m_nextHandle);
}

// A class of the asking module wins at once. Otherwise a platform class is preferred, and failing
// that the first class of that name from another module; null means the name is unknown.
std::shared_ptr<WindowClass> WindowManager::findClass(const std::string& name, HINSTANCE instance) const {
    std::shared_ptr<WindowClass> systemMatch;
    for (const auto& cls : classes) {
        if (!sameName(cls->name, name))
            continue;
        if (cls->instance == instance)
            return cls;
        if (cls->system || !systemMatch)
            systemMatch = cls;
    }
    return systemMatch;
}

// The handle counter is not rewound, so handles from before a reset do not come back to life. Dead
// windows are freed without regard to call depth, so this must not run inside a window procedure.
void WindowManager::reset() {
    posted.clear();
    input.clear();
    quitPosted = false;
    quitCode = 0;
    timers.clear();
    focus = active = capture = lastActivePopup = nullptr;
    activations.clear();
    cursor = nullptr;
    cursorPos = {0, 0};
    std::fill(std::begin(keyState), std::end(keyState), 0);
    std::fill(std::begin(asyncKeyState), std::end(asyncKeyState), 0);
    lastPress = Press{};
    std::erase_if(classes, [](const auto& cls) { return !cls->system; });
    // Surfaces are released while the windows still exist; clearing the map destroys them.
    for (auto& [handle, w] : m_windows)
        releaseSurface(*w);
    m_windows.clear();
    topLevel.clear();
    graveyard().clear();
}

void flushDeadWindows() {
    graveyard().clear();
}

Window* window(HWND hwnd) {
    Window* w = hwnd ? wm().find(hwnd) : nullptr;
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// A window with WS_CHILD but no parent counts as top-level, which also ends the upward walks
// below.
bool isTopLevel(const Window& w) {
    return (w.style & WS_CHILD) == 0 || !w.parent;
}

HWND topLevelOf(HWND hwnd) {
    Window* w = wm().find(hwnd);
    while (w && !isTopLevel(*w))
        w = wm().find(w->parent);
    return w ? w->handle : nullptr;
}

// Indirect owners count: if A owns B and B owns C, C is owned by A, found on the second step.
bool isOwnedBy(HWND hwnd, HWND owner) {
    // Owners are top-level windows; the bound only guards against a broken chain.
    const Window* w = wm().find(hwnd);
    for (int depth = 0; w && w->owner && depth < 64; ++depth) {
        if (w->owner == owner)
            return true;
        w = wm().find(w->owner);
    }
    return false;
}

namespace {

// Where the coordinates of a window's rectangles start: its parent's client
// origin, or the screen's for a top-level window.
POINT coordinateOrigin(const Window& w) {
    if (isTopLevel(w))
        return {0, 0};
    Window* parent = wm().find(w.parent);
    return parent ? clientOrigin(*parent) : POINT{0, 0};
}

} // namespace

// Calls itself through coordinateOrigin up to the top-level window. clientRect shares the
// coordinates of rect and need not start at zero: with a top-level client area at (104, 123), a
// child at (10, 20) has its window origin at (114, 143).
POINT clientOrigin(const Window& w) {
    POINT o = coordinateOrigin(w);
    return {o.x + w.clientRect.left, o.y + w.clientRect.top};
}

POINT windowOrigin(const Window& w) {
    POINT o = coordinateOrigin(w);
    return {o.x + w.rect.left, o.y + w.rect.top};
}

RECT screenRect(const Window& w) {
    POINT o = windowOrigin(w);
    return {o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
}

// Every ancestor up to the top-level window must be visible too. A broken parent chain counts as
// hidden, whereas isEnabledTree treats one as enabled.
bool isVisible(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE))
            return false;
        if (isTopLevel(*p))
            return true;
        p = wm().find(p->parent);
    }
    return false;
}

bool isEnabledTree(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (p->style & WS_DISABLED)
            return false;
        if (isTopLevel(*p))
            return true;
        p = wm().find(p->parent);
    }
    return true;
}

bool scrollBarShown(const Window& w, int bar) {
    return (w.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// The first match decides, so widths do not add up. WS_CAPTION includes WS_DLGFRAME, so a
// captioned window without a thick frame gets 3.
int frameWidth(const Window& w) {
    if (w.style & WS_THICKFRAME)
        return 4;
    if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME))
        return 3;
    return (w.style & WS_BORDER) ? 1 : 0;
}

RECT nonClientInsets(const Window& w) {
    RECT r{0, 0, 0, 0};
    const int frame = frameWidth(w);
    r.left = r.right = r.top = r.bottom = frame;
    // WS_CAPTION is two bits, so both are compared; a plain test would also accept WS_BORDER
    // alone. With a thick frame, caption and menu bar the top inset is 4 + 19 + 19 = 42.
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        r.top += 19;
    if (isTopLevel(w) && w.menu)
        r.top += 19;
    if (w.exStyle & WS_EX_CLIENTEDGE) {
        r.left += 2;
        r.top += 2;
        r.right += 2;
        r.bottom += 2;
    }
    if (scrollBarShown(w, SB_VERT))
        r.right += 16;
    if (scrollBarShown(w, SB_HORZ))
        r.bottom += 16;
    return r;
}

namespace {

struct Observer {
    int id;
    MessageObserver fn;
};

std::vector<Observer>& observers() {
    static std::vector<Observer> list;
    return list;
}

int g_callDepth = 0;

} // namespace

int callDepth() {
    return g_callDepth;
}

LRESULT callWindow(Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handle and procedure are read before the observers run, and w is not used afterwards, so an
    // observer may change or remove the window.
    HWND hwnd = w.handle;
    WNDPROC proc = w.proc;
    if (!observers().empty()) {
        // Iterating over a copy lets observers add or remove observers; one removed during the
        // pass still sees this message.
        auto copy = observers();
        for (auto& o : copy)
            o.fn(hwnd, msg, wParam, lParam);
    }
    if (!proc)
        return 0;
    // Counted also when a window procedure throws out of the call.
    struct Depth {
        Depth() { ++g_callDepth; }
        ~Depth() { --g_callDepth; }
    } depth;
    return proc(hwnd, msg, wParam, lParam);
}

int addMessageObserver(MessageObserver observer) {
    static int nextId = 0;
    observers().push_back({++nextId, std::move(observer)});
    return nextId;
}

void removeMessageObserver(int id) {
    std::erase_if(observers(), [id](const Observer& o) { return o.id == id; });
}

// The front of the list is the top. A normal window goes below the leading topmost ones: with T1
// and T2 topmost, placing B in T1, T2, A, B gives T1, T2, B, A.
void placeOnTop(HWND hwnd) {
    Window* w = wm().find(hwnd);
    if (!w)
        return;
    auto& list = wm().topLevel;
    std::erase(list, hwnd);
    auto pos = list.begin();
    if (!(w->exStyle & WS_EX_TOPMOST)) {
        while (pos != list.end()) {
            Window* other = wm().find(*pos);
            if (!other || !(other->exStyle & WS_EX_TOPMOST))
                break;
            ++pos;
        }
    }
    list.insert(pos, hwnd);
}

std::uint64_t now() {
    return win32::timeSource().milliseconds();
}

// The result is a snapshot without the desktop; a handle in it may die while the caller loops, so
// look it up again before use.
std::vector<HWND> allWindows() {
    std::vector<HWND> list;
    for (const auto& [handle, w] : wm().windows())
        list.push_back(handle);
    return list;
}

std::vector<HWND> topLevelWindows() {
    return wm().topLevel;
}

} // namespace win32::user

// Uses find rather than window(), so a dead handle gives FALSE without setting the last error.
BOOL IsWindow(HWND hwnd) {
    return hwnd && win32::user::wm().find(hwnd) ? TRUE : FALSE;
}
