#include "platform/testdriver/Windows.h"

#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace testdriver {

namespace {

std::string textOf(HWND hwnd) {
    int n = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        GetWindowTextA(hwnd, text.data(), n + 1);
    return text;
}

std::string classOf(HWND hwnd) {
    char name[256] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool matches(const WindowQuery& q, HWND hwnd) {
    if (!q.className.empty() && !sameNoCase(q.className, classOf(hwnd)))
        return false;
    if (q.visibleOnly && !IsWindowVisible(hwnd))
        return false;
    if (q.id && GetDlgCtrlID(hwnd) != *q.id)
        return false;
    if (!q.title.empty() || !q.titleContains.empty()) {
        std::string text = textOf(hwnd);
        if (!q.title.empty() && text != q.title)
            return false;
        if (!q.titleContains.empty() && text.find(q.titleContains) == std::string::npos)
            return false;
    }
    return true;
}

void collect(HWND hwnd, const WindowQuery& q, std::vector<HWND>& out) {
    for (HWND child : childrenOf(hwnd)) {
        if (matches(q, child))
            out.push_back(child);
        collect(child, q, out);
    }
}

void addTree(HWND hwnd, std::vector<HWND>& out) {
    out.push_back(hwnd);
    for (HWND child : childrenOf(hwnd))
        addTree(child, out);
}

} // namespace

std::vector<HWND> childrenOf(HWND hwnd) {
    std::vector<HWND> list;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        list.push_back(child);
    return list;
}

std::vector<HWND> topLevelWindows() {
    return win32::user::topLevelWindows();
}

std::vector<HWND> findAll(const WindowQuery& q) {
    std::vector<HWND> found;
    if (q.parent) {
        collect(q.parent, q, found);
        return found;
    }
    for (HWND top : topLevelWindows()) {
        if (matches(q, top))
            found.push_back(top);
        if (!q.topLevelOnly)
            collect(top, q, found);
    }
    return found;
}

HWND findWindow(const WindowQuery& q) {
    auto found = findAll(q);
    return found.empty() ? nullptr : found.front();
}

HWND findControl(HWND parent, int id) {
    WindowQuery q;
    q.parent = parent;
    q.id = id;
    return findWindow(q);
}

HWND focusWindow() {
    return GetFocus();
}
HWND activeWindow() {
    return GetActiveWindow();
}

WindowInfo inspect(HWND hwnd) {
    WindowInfo info;
    if (!IsWindow(hwnd))
        return info;
    info.className = classOf(hwnd);
    info.text = textOf(hwnd);
    info.style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    info.exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    info.id = GetDlgCtrlID(hwnd);
    GetWindowRect(hwnd, &info.windowRect);
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    info.clientRect = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    info.visible = IsWindowVisible(hwnd) != FALSE;
    info.enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool child = (info.style & WS_CHILD) != 0;
    info.parent = child ? GetParent(hwnd) : nullptr;
    info.owner = child ? nullptr : GetWindow(hwnd, GW_OWNER);
    int position = 0;
    for (HWND s = GetWindow(hwnd, GW_HWNDFIRST); s; s = GetWindow(s, GW_HWNDNEXT), ++position) {
        if (s == hwnd) {
            info.zOrder = position;
            break;
        }
    }
    info.font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    info.smallIcon = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0));
    info.bigIcon = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0));
    return info;
}

std::shared_ptr<win32::gdi::Journal> journalWindow(HWND hwnd) {
    auto journal = std::make_shared<win32::gdi::Journal>();
    win32::user::setWindowJournal(hwnd, journal);
    return journal;
}

std::string cursorName() {
    return win32::user::cursorName(GetCursor());
}

std::vector<UINT> beeps() {
    return win32::user::beeps();
}

std::vector<std::string> windowLeaks(const std::vector<HWND>& expected) {
    std::vector<HWND> allowed;
    for (HWND hwnd : expected)
        if (IsWindow(hwnd))
            addTree(hwnd, allowed);
    std::vector<std::string> leaks;
    for (HWND hwnd : win32::user::allWindows()) {
        if (std::find(allowed.begin(), allowed.end(), hwnd) != allowed.end())
            continue;
        std::ostringstream line;
        line << "window " << hwnd << " of class \"" << classOf(hwnd) << "\" titled \"" << textOf(hwnd)
             << "\" is still alive";
        leaks.push_back(line.str());
    }
    for (const auto& timer : win32::user::liveTimers()) {
        if (timer.hwnd && std::find(allowed.begin(), allowed.end(), timer.hwnd) != allowed.end())
            continue;
        std::ostringstream line;
        line << "timer " << timer.id << " of window " << timer.hwnd << " is still running";
        leaks.push_back(line.str());
    }
    for (HDC hdc : win32::user::unreleasedWindowDCs()) {
        std::ostringstream line;
        line << "window DC " << hdc << " was not released";
        leaks.push_back(line.str());
    }
    return leaks;
}

} // namespace testdriver
