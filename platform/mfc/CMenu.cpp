/*
 * Wraps menu handles in objects and keeps two maps from handle to object: one for menus an object
 * owns through Attach, one for borrowed handles wrapped by FromHandle. Loading goes through Attach
 * and destroying through Detach, so the first map follows ownership, while the item operations go
 * straight to the window system.
 */
#include "platform/mfc/CMenu.h"

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/user/WinUser.h"

#include <map>
#include <memory>

namespace {

// Never destroyed, so that a CMenu living until the program's end can still
// let go of its menu then.
std::map<HMENU, CMenu*>& permanentMap() {
    static auto& map = *new std::map<HMENU, CMenu*>;
    return map;
}

// Temporary wrappers never own their menus: whenever they go, at idle time or
// when the program ends, they let go of the handle first.
struct TempMenus {
    std::map<HMENU, std::unique_ptr<CMenu>> wrappers;
    ~TempMenus() { release(wrappers); }

    // A null m_hMenu makes DestroyMenu return early, so the wrapper's destructor leaves the menu
    // alone.
    static void release(std::map<HMENU, std::unique_ptr<CMenu>>& gone) {
        for (auto& [handle, wrapper] : gone)
            wrapper->m_hMenu = nullptr;
    }
};

std::map<HMENU, std::unique_ptr<CMenu>>& tempMap() {
    static TempMenus temps;
    return temps.wrappers;
}

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu)
        return nullptr;
    if (auto it = permanentMap().find(hMenu); it != permanentMap().end())
        return it->second;
    auto& temps = tempMap();
    if (auto it = temps.find(hMenu); it != temps.end())
        return it->second.get();
    auto wrapper = std::make_unique<CMenu>();
    wrapper->m_hMenu = hMenu;
    CMenu* result = wrapper.get();
    temps[hMenu] = std::move(wrapper);
    return result;
}

void CMenu::DeleteTempMap() {
    auto temps = std::move(tempMap());
    // A moved-from map has no guaranteed contents, so it is cleared. The handles must be nulled
    // before temps goes out of scope and deletes the wrappers.
    tempMap().clear();
    TempMenus::release(temps);
}

BOOL CMenu::Attach(HMENU hMenu) {
    // An object holds one menu at a time: Detach or DestroyMenu must come before another Attach. A
    // failed LoadMenuA gives null and ends here as FALSE.
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    permanentMap()[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU hMenu = m_hMenu;
    if (hMenu) {
        auto it = permanentMap().find(hMenu);
        // Another CMenu may have attached the same handle since and taken over the entry, which
        // then stays.
        if (it != permanentMap().end() && it->second == this)
            permanentMap().erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle dies and its value can be
    // reused.
    return ::DestroyMenu(Detach());
}

// For a submenu that no CMenu has attached, the result is a temporary wrapper that lasts until
// DeleteTempMap, so it should not be stored.
CMenu* CMenu::GetSubMenu(int nPos) const {
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, std::string& rString, UINT nFlags) const {
    rString.clear();
    const int length = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0)
        return 0;
    // The length leaves out the terminator: for "Open" it is 4, so 5 characters are made for the
    // copy and the string is then cut back to 4.
    rString.resize(static_cast<std::size_t>(length) + 1);
    const int copied = ::GetMenuStringA(m_hMenu, nIDItem, rString.data(), length + 1, nFlags);
    rString.resize(static_cast<std::size_t>(copied));
    return copied;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

// With TPM_RETURNCMD in nFlags the result is the chosen command's identifier, or 0 when none was
// chosen.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
