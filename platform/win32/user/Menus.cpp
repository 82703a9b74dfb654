// Menus: trees of entries loaded from menu resources, edited by command or
// by position, the menu bar of a top-level window, and the pop-up menu loop.
// The menus a person works are drawn and followed in MenuTracking.cpp.

#include "platform/win32/user/Menus.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/MenuDrawing.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

using namespace win32::user;

namespace {

// Keeps the process's menus in one table keyed by handle and carries out the Win32 menu calls on
// them. An entry refers to its pop-up by handle, and that pop-up is a table member of its own, so
// walking or destroying a menu means looking up each level again. Calls that name an entry by
// command or position go through a shared lookup that yields the menu holding the entry and its
// index. A menu also records the window it is the bar of, which lets a later load clear away bars
// whose windows are gone. The pop-up call runs a handler or the real loop, then reports the choice
// to the owner or the caller.
constexpr UINT StateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;
constexpr UINT NotFound = 0xFFFFFFFF;

struct Menu {
    std::vector<MenuEntry> entries;
    HWND bar = nullptr; // the window whose menu bar this is, once seen there
};

// The table owns every Menu, pop-ups included; an entry's popup field is only a handle into it.
struct MenuTable {
    std::map<HMENU, std::unique_ptr<Menu>> menus;
    std::uintptr_t nextHandle = 0x20000;
};

// Never destroyed: menus held by objects that outlive the program's end
// (a global application's members) are still destroyed safely then.
MenuTable& table() {
    static MenuTable& t = *new MenuTable;
    return t;
}

Menu* menuOf(HMENU handle) {
    auto it = table().menus.find(handle);
    if (it == table().menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

HMENU newMenu() {
    HMENU handle = reinterpret_cast<HMENU>(table().nextHandle);
    // Handles count up (0x20000, 0x20004, ...) and are not reused, so a handle kept after its menu
    // is destroyed does not come to mean a newer menu.
    table().nextHandle += 4;
    table().menus[handle] = std::make_unique<Menu>();
    return handle;
}

void destroyMenu(HMENU handle) {
    auto it = table().menus.find(handle);
    if (it == table().menus.end())
        return;
    // The menu leaves the table before its pop-ups are destroyed. If a chain of pop-ups leads back
    // to this handle, the second visit finds nothing and the recursion ends. An unknown handle is
    // ignored for the same reason.
    std::unique_ptr<Menu> menu = std::move(it->second);
    table().menus.erase(it);
    for (const MenuEntry& entry : menu->entries)
        if (entry.popup)
            destroyMenu(entry.popup);
}

// A menu bar goes with its window. Bars are noticed when a new menu is made
// and whenever a window's menu is asked for; a bar whose window has died is
// destroyed then.
void noteBar(HWND hwnd, HMENU handle) {
    if (Menu* menu = handle ? menuOf(handle) : nullptr)
        menu->bar = hwnd;
}

// Runs in two passes: first the bars of living windows are recorded, then each recorded bar is
// checked against its window. A menu that was never seen on a window has no bar and is left alone.
void sweepDeadBars() {
    for (const auto& [handle, w] : wm().windows())
        if (w->menu && isTopLevel(*w))
            noteBar(handle, w->menu);
    // Handles are gathered first and destroyed after the loop, because destroyMenu erases from the
    // map being walked and may take pop-ups with it.
    std::vector<HMENU> dead;
    for (const auto& [handle, menu] : table().menus) {
        if (!menu->bar)
            continue;
        Window* w = wm().find(menu->bar);
        if (!w)
            dead.push_back(handle);
        else if (w->menu != handle)
            menu->bar = nullptr; // taken off the window: the program owns it again
    }
    for (HMENU handle : dead)
        destroyMenu(handle);
}

// Fills an existing menu from template items, calling itself for each pop-up. Depths 0 to 16 are
// accepted; anything deeper fails the whole load, which also stops a template that nests into
// itself.
bool buildFrom(HMENU handle, const MENUITEMTEMPLATE* items, WORD count, int depth) {
    if (depth > 16)
        return false;
    for (WORD i = 0; i < count; ++i) {
        const MENUITEMTEMPLATE& item = items[i];
        MenuEntry entry;
        entry.flags = item.flags & (StateBits | MF_SEPARATOR);
        if (item.flags & MF_SEPARATOR) {
            // A separator keeps no state bits, text or id, whatever else the template gives it.
            entry.flags = MF_SEPARATOR;
        } else if (item.flags & MF_POPUP) {
            entry.text = item.text ? item.text : "";
            entry.popup = newMenu();
            entry.flags |= MF_POPUP;
            entry.id = NotFound;
            if (!buildFrom(entry.popup, item.items, item.itemCount, depth + 1))
                return false;
        } else {
            entry.text = item.text ? item.text : "";
            entry.id = item.id;
        }
        menuOf(handle)->entries.push_back(std::move(entry));
    }
    return true;
}

struct Location {
    Menu* menu = nullptr;
    std::size_t index = 0;
};

// Searches depth first, going into a pop-up before looking at the entries after it. Path grows on
// the way down and is popped on a miss, so on success it holds exactly the way to the entry: if
// entry 0 is a pop-up whose second entry has the id, path is {0, 1}. A pop-up's own id is not
// compared, and separators are skipped so that their id 0 does not match a search for 0.
bool findCommand(HMENU handle, UINT id, std::vector<int>& path, int depth) {
    Menu* menu = menuOf(handle);
    if (!menu || depth > 16)
        return false;
    for (std::size_t i = 0; i < menu->entries.size(); ++i) {
        const MenuEntry& entry = menu->entries[i];
        path.push_back(static_cast<int>(i));
        if (entry.popup ? findCommand(entry.popup, id, path, depth + 1)
                        : (!entry.isSeparator() && entry.id == id))
            return true;
        path.pop_back();
    }
    return false;
}

// The entry an item argument names (MF_BYPOSITION or MF_BYCOMMAND).
Location locate(HMENU handle, UINT item, UINT flags) {
    Menu* menu = menuOf(handle);
    if (!menu)
        return {};
    if (flags & MF_BYPOSITION) {
        if (item >= menu->entries.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return {};
        }
        return {menu, item};
    }
    std::vector<int> path;
    if (!findCommand(handle, item, path, 0)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return {};
    }
    // Follows all but the last step of the path to reach the menu that holds the entry. For {0, 1}
    // the loop runs once, moves to the pop-up of entry 0, and the result is index 1 there, so the
    // menu returned need not be the one passed in.
    for (std::size_t level = 0; level + 1 < path.size(); ++level)
        menu = menuOf(menu->entries[static_cast<std::size_t>(path[level])].popup);
    return {menu, static_cast<std::size_t>(path.back())};
}

// A new entry from the arguments of InsertMenuA, AppendMenuA or ModifyMenuA;
// false when a pop-up is not a menu.
bool makeEntry(UINT flags, UINT_PTR newId, LPCSTR newText, MenuEntry& entry) {
    // The entry is rebuilt from nothing, so on a modify the old text, id and state do not carry
    // over.
    entry = MenuEntry{};
    entry.flags = flags & StateBits;
    if (flags & MF_SEPARATOR) {
        entry.flags = MF_SEPARATOR;
        return true;
    }
    entry.text = newText ? newText : "";
    if (flags & MF_POPUP) {
        entry.popup = reinterpret_cast<HMENU>(newId);
        entry.id = NotFound;
        entry.flags |= MF_POPUP;
        return menuOf(entry.popup) != nullptr;
    }
    // Only the low 16 bits of a command are kept: 0x12345 is stored as 0x2345.
    entry.id = static_cast<UINT>(newId & 0xFFFF);
    return true;
}

PopupMenuHandler& popupHandler() {
    static PopupMenuHandler handler;
    return handler;
}

// The id is looked up again after the choice, so an unknown command, or a menu destroyed in the
// meantime, counts as not enabled. With duplicate ids the first in search order decides.
bool chosenIsEnabled(HMENU menu, UINT id) {
    Location at = locate(menu, id, MF_BYCOMMAND);
    return at.menu && !at.menu->entries[at.index].isGrayed();
}

} // namespace

namespace win32::user {

std::vector<MenuEntry> menuEntries(HMENU handle) {
    auto it = table().menus.find(handle);
    return it == table().menus.end() ? std::vector<MenuEntry>{} : it->second->entries;
}

bool isMenu(HMENU handle) {
    return table().menus.count(handle) != 0;
}

std::vector<int> commandPath(HMENU menu, UINT id) {
    std::vector<int> path;
    if (!findCommand(menu, id, path, 0))
        path.clear();
    return path;
}

// Hands back the previous handler so a caller can put it back later; an empty handler returns to
// the normal loop.
PopupMenuHandler setPopupMenuHandler(PopupMenuHandler handler) {
    PopupMenuHandler old = std::move(popupHandler());
    popupHandler() = std::move(handler);
    return old;
}

} // namespace win32::user

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResourceA(instance, name, RT_MENU);
    if (!found)
        return nullptr;
    const void* data = LockResource(LoadResource(instance, found));
    // The resource must be exactly one MENUTEMPLATE, whose items are then reached through its
    // pointer.
    if (!data || SizeofResource(instance, found) != sizeof(MENUTEMPLATE)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    sweepDeadBars();
    MENUTEMPLATE menuTemplate;
    std::memcpy(&menuTemplate, data, sizeof menuTemplate);
    HMENU handle = newMenu();
    if (!buildFrom(handle, menuTemplate.items, menuTemplate.itemCount, 0)) {
        destroyMenu(handle);
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return handle;
}

BOOL DestroyMenu(HMENU menu) {
    if (!menuOf(menu))
        return FALSE;
    destroyMenu(menu);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || !isTopLevel(*w) || !isMenu(w->menu))
        return nullptr;
    noteBar(hwnd, w->menu);
    return w->menu;
}

// A null menu takes the bar off. The menu taken off is not destroyed.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = window(hwnd);
    if (!w || !isTopLevel(*w) || isDesktop(hwnd))
        return FALSE;
    if (menu && !menuOf(menu))
        return FALSE;
    // The old menu's link is cleared before the new one is set, so it no longer dies with this
    // window. This order also works when both are the same menu: the link is cleared and then set
    // again.
    if (Menu* old = isMenu(w->menu) ? menuOf(w->menu) : nullptr)
        old->bar = nullptr;
    w->menu = menu;
    noteBar(hwnd, menu);
    recalcClient(*w);
    // The window is looked up again after recalcClient, so the earlier pointer is not used if the
    // window has gone.
    if ((w = wm().find(hwnd)))
        invalidateFrame(*w);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || !isTopLevel(*w))
        return FALSE;
    invalidateFrame(*w);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = menuOf(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->entries.size())
        return nullptr;
    return m->entries[static_cast<std::size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = menuOf(menu);
    return m ? static_cast<int>(m->entries.size()) : -1;
}

// Gives NotFound for a bad position and for a pop-up alike, and 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = menuOf(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->entries.size())
        return NotFound;
    const MenuEntry& entry = m->entries[static_cast<std::size_t>(position)];
    if (entry.popup)
        return NotFound;
    return entry.isSeparator() ? 0 : entry.id;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    Location at = locate(menu, item, flags);
    if (!at.menu)
        return 0;
    const std::string& text = at.menu->entries[at.index].text;
    // Without a buffer the answer is the full text length, not counting the terminating zero.
    if (!buffer)
        return static_cast<int>(text.size());
    if (size <= 0)
        return 0;
    // One byte is kept for the terminator: with size 5, "Options" is stored as "Opti" and 4 is
    // returned.
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR newId, LPCSTR newText) {
    Location at = locate(menu, position, flags);
    MenuEntry entry;
    if (!at.menu || !makeEntry(flags, newId, newText, entry))
        return FALSE;
    // The old pop-up's handle is saved before the entry is overwritten, since nothing else here
    // remembers it. It is destroyed only if the new entry does not name the same pop-up.
    HMENU replaced = at.menu->entries[at.index].popup;
    at.menu->entries[at.index] = std::move(entry);
    // A pop-up that is replaced goes with its entry.
    if (replaced && replaced != at.menu->entries[at.index].popup)
        destroyMenu(replaced);
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR newId, LPCSTR newText) {
    MenuEntry entry;
    Location at;
    // By position, anything past the end is clamped to it: 0xFFFFFFFF in a menu of three entries
    // inserts at index 3. By command, the new entry goes before the match, inside whichever pop-up
    // holds it, and a missing command fails.
    if (flags & MF_BYPOSITION) {
        at.menu = menuOf(menu);
        if (at.menu)
            at.index = std::min<std::size_t>(position, at.menu->entries.size()); // -1: the end
    } else {
        at = locate(menu, position, flags);
    }
    if (!at.menu || !makeEntry(flags, newId, newText, entry))
        return FALSE;
    at.menu->entries.insert(at.menu->entries.begin() + static_cast<std::ptrdiff_t>(at.index),
                            std::move(entry));
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR newId, LPCSTR newText) {
    // NotFound as a position is clamped to the entry count by InsertMenuA, which makes this an
    // append.
    return InsertMenuA(menu, NotFound, (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, newId, newText);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Location at = locate(menu, position, flags);
    if (!at.menu)
        return FALSE;
    HMENU popup = at.menu->entries[at.index].popup;
    at.menu->entries.erase(at.menu->entries.begin() + static_cast<std::ptrdiff_t>(at.index));
    if (popup)
        destroyMenu(popup);
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    Location at = locate(menu, item, enable);
    if (!at.menu)
        return -1;
    // The same argument carries both how to find the entry and its new state. Only the grayed and
    // disabled bits change; the check mark stays, and the old two bits are returned.
    UINT& state = at.menu->entries[at.index].flags;
    const UINT previous = state & (MF_GRAYED | MF_DISABLED);
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    Location at = locate(menu, item, check);
    if (!at.menu)
        return NotFound;
    UINT& state = at.menu->entries[at.index].flags;
    const UINT previous = state & MF_CHECKED;
    state = (state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

// Asks the owner to prepare the menu, gets a choice, then delivers it in one of two ways. With
// TPM_RETURNCMD the command is the return value and no WM_COMMAND is posted; otherwise it is
// posted and TRUE returned. A dismissed menu gives 0 either way.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!menuOf(menu))
        return FALSE;
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!(flags & TPM_NONOTIFY))
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    // The owner's code ran during WM_INITMENUPOPUP and may have destroyed the menu or its own
    // window, so both are checked again.
    if (!isMenu(menu) || !IsWindow(owner))
        return FALSE;
    const PopupMenuRequest request{menu, owner, flags, POINT{x, y}};
    // Nobody can choose where nothing is shown.
    UINT chosen = popupHandler()                 ? popupHandler()(request)
                  : displayDriver().takesInput() ? trackPopupMenu(menu, owner, POINT{x, y}, flags)
                                                 : 0;
    if (chosen && !chosenIsEnabled(menu, chosen))
        chosen = 0;
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (!chosen)
        return FALSE;
    if (!(flags & TPM_NONOTIFY))
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}
