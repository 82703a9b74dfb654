// Accelerator tables: loaded from the resource table, and the translation of
// a key press into the command of the window's menu or table.

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/Menus.h"
#include "platform/win32/user/WinUser.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

struct AcceleratorTables {
    std::map<HACCEL, std::vector<ACCEL>> tables;
    // A resource gives the same table every time (by its data, which a new
    // resource table may have put at the same address).
    std::map<const void*, HACCEL> loaded;
    std::uintptr_t nextHandle = 0x30000;
};

AcceleratorTables& tables() {
    static AcceleratorTables t;
    return t;
}

bool keyDown(int vk) {
    return GetKeyState(vk) < 0;
}

const ACCEL* findKey(const std::vector<ACCEL>& table, const MSG& msg) {
    const bool shift = keyDown(VK_SHIFT), control = keyDown(VK_CONTROL), alt = keyDown(VK_MENU);
    for (const ACCEL& entry : table) {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != msg.wParam)
            continue;
        if (((entry.fVirt & FSHIFT) != 0) == shift && ((entry.fVirt & FCONTROL) != 0) == control &&
            ((entry.fVirt & FALT) != 0) == alt)
            return &entry;
    }
    return nullptr;
}

// A command on the window's menu is offered as if the user opened the menu
// to it; it is not sent when the menu then shows it grey or disabled.
bool menuAllows(HWND hwnd, UINT command) {
    HMENU bar = GetMenu(hwnd);
    if (!bar)
        return true;
    std::vector<int> path = win32::user::commandPath(bar, command);
    if (path.empty())
        return true;
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    HMENU menu = bar;
    for (std::size_t level = 0; level + 1 < path.size() && menu; ++level) {
        HMENU popup = GetSubMenu(menu, path[level]);
        if (!popup)
            break;
        SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(path[level], FALSE));
        menu = popup;
    }
    // The handlers may have changed the menu: look again.
    HMENU current = GetMenu(hwnd);
    if (!current)
        return true;
    path = win32::user::commandPath(current, command);
    if (path.empty())
        return true;
    menu = current;
    for (std::size_t level = 0; level + 1 < path.size(); ++level)
        menu = GetSubMenu(menu, path[level]);
    const auto entries = win32::user::menuEntries(menu);
    return !entries.at(static_cast<std::size_t>(path.back())).isGrayed();
}

} // namespace

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResourceA(instance, name, RT_ACCELERATOR);
    if (!found)
        return nullptr;
    const void* data = LockResource(LoadResource(instance, found));
    const DWORD size = SizeofResource(instance, found);
    if (!data || size == 0 || size % sizeof(ACCEL) != 0) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    auto& t = tables();
    std::vector<ACCEL> entries(size / sizeof(ACCEL));
    std::memcpy(entries.data(), data, size);
    if (auto it = t.loaded.find(data); it != t.loaded.end()) {
        const std::vector<ACCEL>& known = t.tables[it->second];
        if (known.size() == entries.size() && std::memcmp(known.data(), entries.data(), size) == 0)
            return it->second;
    }
    HACCEL handle = reinterpret_cast<HACCEL>(t.nextHandle);
    t.nextHandle += 4;
    t.tables[handle] = std::move(entries);
    t.loaded[data] = handle;
    return handle;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return 0;
    auto it = tables().tables.find(table);
    if (it == tables().tables.end()) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    if (!IsWindow(hwnd))
        return 0;
    const ACCEL* entry = findKey(it->second, *msg);
    if (!entry)
        return 0;
    const WORD command = entry->cmd;
    // A key whose menu entry is grey now is not the menu's: it goes on to
    // the window with the focus (Ctrl+A, for one, selects an edit's text
    // where the menu has nothing for it).
    if (!menuAllows(hwnd, command))
        return 0;
    if (IsWindow(hwnd))
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
