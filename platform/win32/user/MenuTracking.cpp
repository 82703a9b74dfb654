// Menus as a person works them: the menu bar drawn in a frame, drop-down
// and pop-up menus shown as windows of their own ("#32768"), and the modal
// loop that follows the pointer and the keys until a command is chosen or
// the menu is dismissed. The loop runs only where the display takes input;
// tests answer menus through the pop-up handler and choose commands from
// the bar themselves.

#include "platform/win32/gdi/FontEngine.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/user/MenuDrawing.h"
#include "platform/win32/user/Menus.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"
#include "platform/win32/user/WindowTree.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace win32::user {

namespace {

// The class name of every menu window that open creates.
constexpr char MenuClass[] = "#32768";
constexpr int BarHeight = 19;
constexpr int BarItemPadding = 6;
constexpr int ItemHeight = 19;
constexpr int SeparatorHeight = 8;
constexpr int CheckGutter = 18; // the check mark's room left of the text
constexpr int ArrowRoom = 16;   // the sub-menu arrow's room at the right
constexpr int KeysGap = 24;     // between the text and the key text

// The menu font for cairo: the caption's face, not bold.
void selectMenuFont(cairo_t* cr) {
    win32::gdi::fontsReady();
    cairo_select_font_face(cr, FrameFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, MenuFontSize);
}

// Measures with the same font as drawMenuLabel, so bar items are as wide as their text. Cairo
// needs a surface to measure on; the 1x1 one is made once and kept. The result is the advance,
// which counts trailing spaces too.
double textWidth(const std::string& ansi) {
    static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    selectMenuFont(cr);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, win32::ansiToUtf8(ansi).c_str(), &extents);
    cairo_destroy(cr);
    return extents.x_advance;
}

// ------------------------------------------------------------ the loop

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    // An index into entries, -1 for none.
    int selected = -1;
    std::vector<MenuEntry> entries; // as they stood when the menu opened
    // Runs parallel to entries, separators included, so one index serves both.
    std::vector<RECT> items;        // client coordinates
};

LRESULT CALLBACK menuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// One modal session over a menu bar or a pop-up. run() reads messages and hands them to onPointer
// and onKey, which open and close levels, until choose() or cancel() sets m_done. The menu windows
// keep no data of their own: they paint by finding their Level through running().
class MenuLoop {
public:
    MenuLoop(HWND owner, HMENU bar, UINT flags)
        : m_owner(owner), m_bar(bar), m_flags(flags), m_outer(s_running) {
        s_running = this;
    }
    // The windows are destroyed while this loop is still the running one; only then does the outer
    // loop take over again.
    ~MenuLoop() {
        closeFrom(0);
        s_running = m_outer;
    }
    MenuLoop(const MenuLoop&) = delete;
    MenuLoop& operator=(const MenuLoop&) = delete;

    static MenuLoop* running() { return s_running; }

    UINT runBar(int item, bool fromKeyboard);
    UINT runPopup(HMENU menu, POINT at);

    HWND owner() const { return m_owner; }
    int barItem() const { return m_barItem; }
    // A key that ended the menu mode and is meant for the window (Ctrl with
    // a letter while only the bar is selected: an accelerator).
    const std::optional<MSG>& handedOn() const { return m_handedOn; }
    // The pointer is good until closeFrom removes that level.
    const Level* levelOf(HWND window) const {
        for (const auto& level : m_levels)
            if (level->window == window)
                return level.get();
        return nullptr;
    }

private:
    UINT run();
    void open(HMENU menu, int position, POINT at, int alignRightOf, bool notify = true);
    void openBarItem(int item, bool selectFirst);
    void openSelected(bool selectFirst);
    void closeFrom(std::size_t depth);
    void select(Level& level, int index);
    void selectBarItem(int item);
    void moveSelection(Level& level, int step);
    void choose(const Level& level, int index);
    void cancel() { m_done = true; }
    void onPointer(const MSG& msg);
    void onKey(const MSG& msg);
    bool mnemonic(int virtualKey);
    // The level and item under a screen point; false when none is.
    bool itemAt(POINT at, std::size_t& level, int& index) const;
    void repaintBar();

    HWND m_owner;
    HMENU m_bar;
    UINT m_flags;
    // The position in the bar's menu, -1 when no item is lit.
    int m_barItem = -1;
    bool m_keyboard = false;
    bool m_ignoreRelease = false;
    bool m_done = false;
    // Stays 0 when the menu is cancelled, so a command whose id is 0 cannot be told from none.
    UINT m_chosen = 0;
    std::optional<MSG> m_handedOn;
    // Held by pointer so that a Level keeps its address when opening a sub-menu makes the vector
    // grow; references to a parent level rely on this.
    std::vector<std::unique_ptr<Level>> m_levels;
    MenuLoop* m_outer = nullptr;

    static inline MenuLoop* s_running = nullptr;
};

void ensureMenuClass() {
    registerSystemClass(MenuClass, CS_SAVEBITS, menuWindowProc, nullptr, nullptr);
}

// Grayed entries can be selected as well; it is choose() that refuses them.
bool selectable(const MenuEntry& entry) {
    return !entry.isSeparator();
}

// The owner is looked up each time because it may have been destroyed while the menu was open.
void MenuLoop::repaintBar() {
    if (Window* w = wm().find(m_owner); w && isVisible(*w))
        paintFrame(*w);
}

void MenuLoop::selectBarItem(int item) {
    if (item == m_barItem)
        return;
    m_barItem = item;
    repaintBar();
}

// Lays a menu's entries out and shows it with its corner at `at` (kept on
// the screen; a sub-menu that does not fit to the right of its parent goes
// to its left, at alignRightOf).
void MenuLoop::open(HMENU menu, int position, POINT at, int alignRightOf, bool notify) {
    // The owner may change the menu in answer to this message, so the entries are read only
    // afterwards. It may also destroy the menu or itself, and then nothing is opened.
    if (notify)
        SendMessageA(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    if (!isMenu(menu) || !IsWindow(m_owner))
        return;
    auto level = std::make_unique<Level>();
    level->menu = menu;
    level->entries = menuEntries(menu);
    int width = 0, y = 2;
    for (const MenuEntry& entry : level->entries) {
        const int height = entry.isSeparator() ? SeparatorHeight : ItemHeight;
        // The right edge is left at 0 until the widest entry is known.
        level->items.push_back(RECT{2, y, 0, y + height});
        y += height;
        if (!entry.isSeparator()) {
            const ShownMenuText text = shownMenuText(entry.text);
            int itemWidth = static_cast<int>(textWidth(text.label));
            if (!text.keys.empty())
                itemWidth += KeysGap + static_cast<int>(textWidth(text.keys));
            width = std::max(width, itemWidth);
        }
    }
    // A label of 60 pixels with a key text of 30 needs 60 + 24 + 30 = 114, so the width is 114 +
    // 18 + 16 + 8 = 156 and the window is 160 wide.
    width += CheckGutter + ArrowRoom + 8;
    for (RECT& item : level->items)
        item.right = 2 + width;
    const int windowWidth = width + 4, windowHeight = y + 2;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 640 wide, a menu of 160 at x = 500 would end at 660. With alignRightOf 303 it
    // moves to 143; without one it moves to 480, flush with the edge.
    if (at.x + windowWidth > screenWidth)
        at.x = alignRightOf >= 0 ? alignRightOf - windowWidth : screenWidth - windowWidth;
    if (at.y + windowHeight > screenHeight)
        at.y = screenHeight - windowHeight;
    // Applied last, so a menu larger than the screen shows its top left corner.
    at.x = std::max<LONG>(at.x, 0);
    at.y = std::max<LONG>(at.y, 0);

    ensureMenuClass();
    level->window =
        CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, MenuClass, "", WS_POPUP | WS_BORDER, at.x, at.y,
                        windowWidth, windowHeight, m_owner, nullptr, nullptr, nullptr);
    HWND window = level->window;
    // The level must be on the list before the window is shown, because painting looks it up there
    // and would otherwise draw an empty menu.
    m_levels.push_back(std::move(level));
    if (window) {
        ShowWindow(window, SW_SHOWNA);
        UpdateWindow(window);
    }
}

// Keeps the first `depth` levels and closes the rest, deepest first. Each level leaves the list
// before its window is destroyed, so messages sent during destruction no longer find it.
void MenuLoop::closeFrom(std::size_t depth) {
    while (m_levels.size() > depth) {
        HWND window = m_levels.back()->window;
        m_levels.pop_back();
        if (window)
            DestroyWindow(window);
    }
}

// Closes whatever is open and lights the item. A menu drops down only if the item has one and is
// not grayed; otherwise the item is just lit. An item of -1 leaves the bar unlit.
void MenuLoop::openBarItem(int item, bool selectFirst) {
    closeFrom(0);
    selectBarItem(item);
    Window* w = wm().find(m_owner);
    if (!w || item < 0)
        return;
    const std::vector<MenuEntry> bar = menuEntries(m_bar);
    if (item >= static_cast<int>(bar.size()) || !bar[static_cast<std::size_t>(item)].isPopup() ||
        bar[static_cast<std::size_t>(item)].isGrayed())
        return;
    // Matched by index and not by position, because menuBarItems leaves separators out while the
    // index still counts them.
    for (const MenuBarItem& barItem : menuBarItems(*w)) {
        if (barItem.index != item)
            continue;
        const POINT origin = windowOrigin(*w);
        open(bar[static_cast<std::size_t>(item)].popup, item,
             POINT{origin.x + barItem.rect.left, origin.y + barItem.rect.bottom}, -1);
        // open() can return without adding a level, so the list is checked before its last element
        // is used.
        if (selectFirst && !m_levels.empty())
            moveSelection(*m_levels.back(), 1);
        return;
    }
}

// Works on the deepest level only, whichever level the caller has in mind.
void MenuLoop::openSelected(bool selectFirst) {
    if (m_levels.empty())
        return;
    Level& level = *m_levels.back();
    if (level.selected < 0)
        return;
    const MenuEntry& entry = level.entries[static_cast<std::size_t>(level.selected)];
    if (!entry.isPopup() || entry.isGrayed())
        return;
    RECT windowRect{};
    GetWindowRect(level.window, &windowRect);
    const RECT& item = level.items[static_cast<std::size_t>(level.selected)];
    const HMENU sub = entry.popup;
    const int position = level.selected;
    // The sub-menu overlaps its parent by 3 pixels and its first entry lines up with the parent's.
    // With the parent's window at 100 and the item at 21, it opens at 119; a border of 1 and a
    // margin of 2 put its first entry at 122, which is also 100 + 1 + 21.
    open(sub, position, POINT{windowRect.right - 3, windowRect.top + item.top - 2}, windowRect.left + 3);
    if (selectFirst && !m_levels.empty())
        moveSelection(*m_levels.back(), 1);
}

// Paints at once instead of waiting for the queue, so the highlight keeps up with the pointer.
void MenuLoop::select(Level& level, int index) {
    if (level.selected == index)
        return;
    level.selected = index;
    if (level.window) {
        InvalidateRect(level.window, nullptr, TRUE);
        UpdateWindow(level.window);
    }
}

// Steps to the next entry that is not a separator, wrapping at both ends. With nothing selected,
// down starts at the first entry and up at the last.
void MenuLoop::moveSelection(Level& level, int step) {
    const int count = static_cast<int>(level.entries.size());
    if (count == 0)
        return;
    int index = level.selected;
    // At most one round, so a menu of nothing but separators leaves the selection alone. With
    // three entries and a separator in the middle, going down from 0 tries 1 and stops at 2;
    // adding count keeps going up from 0 positive, (0 - 1 + 3) % 3 = 2.
    for (int tried = 0; tried < count; ++tried) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (selectable(level.entries[static_cast<std::size_t>(index)])) {
            select(level, index);
            return;
        }
    }
}

// Separators and grayed entries do nothing and the menu stays open. An entry with a sub-menu is
// passed to openSelected, which goes by the deepest level's selection and not by these arguments.
void MenuLoop::choose(const Level& level, int index) {
    const MenuEntry& entry = level.entries[static_cast<std::size_t>(index)];
    if (entry.isSeparator() || entry.isGrayed())
        return;
    if (entry.isPopup()) {
        openSelected(true);
        return;
    }
    m_chosen = entry.id;
    m_done = true;
}

bool MenuLoop::itemAt(POINT at, std::size_t& depth, int& index) const {
    // From the deepest level up, because a sub-menu lies over the edge of its parent.
    for (std::size_t i = m_levels.size(); i-- > 0;) {
        const Level& level = *m_levels[i];
        RECT windowRect{};
        if (!level.window || !GetWindowRect(level.window, &windowRect))
            continue;
        if (at.x < windowRect.left || at.x >= windowRect.right || at.y < windowRect.top ||
            at.y >= windowRect.bottom)
            continue;
        depth = i;
        // The border and margins belong to the menu but to no item: the answer is still true, with
        // an index of -1.
        index = -1;
        const LONG y = at.y - windowRect.top - 1; // the border
        for (std::size_t item = 0; item < level.items.size(); ++item)
            if (y >= level.items[item].top && y < level.items[item].bottom)
                index = static_cast<int>(item);
        return true;
    }
    return false;
}

// The open menus are tried first, then the bar, then everywhere else. A release away from both
// leaves the menu open; only a press there dismisses it.
void MenuLoop::onPointer(const MSG& msg) {
    std::size_t depth = 0;
    int index = -1;
    const bool overMenu = itemAt(msg.pt, depth, index);
    const int overBar = m_bar ? menuBarItemAt(m_owner, msg.pt) : -1;
    // The right button chooses only when the pop-up was opened with TPM_RIGHTBUTTON.
    const bool release =
        msg.message == WM_LBUTTONUP || (msg.message == WM_RBUTTONUP && (m_flags & TPM_RIGHTBUTTON) != 0);
    const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                       msg.message == WM_MBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK;

    if (overMenu) {
        m_ignoreRelease = false;
        Level& level = *m_levels[depth];
        // Moving into a menu closes the sub-menus below it, but the one the
        // pointer came from.
        const bool intoOpenSub =
            index >= 0 && depth + 1 < m_levels.size() &&
            level.entries[static_cast<std::size_t>(index)].popup == m_levels[depth + 1]->menu;
        // Keeps the level under the pointer, so the reference above stays good.
        if (!intoOpenSub)
            closeFrom(depth + 1);
        if (index >= 0 && selectable(level.entries[static_cast<std::size_t>(index)])) {
            select(level, index);
            // Resting on an entry opens its sub-menu with nothing selected in it; the keyboard
            // selects the first entry instead.
            if (!intoOpenSub && level.entries[static_cast<std::size_t>(index)].isPopup())
                openSelected(false);
        }
        if (release && index >= 0)
            choose(level, index);
        return;
    }
    if (overBar >= 0) {
        if (press && overBar == m_barItem && !m_levels.empty()) {
            cancel(); // a second press on the open item closes it
            return;
        }
        if (m_levels.empty() && !press) {
            // No menu is dropped down (Escape closed it): the pointer only
            // picks an item of the bar; a press opens it.
            selectBarItem(overBar);
            return;
        }
        // With a menu dropped down, moving along the bar swaps it for the neighbour's without a
        // press.
        if (overBar != m_barItem || m_levels.empty()) {
            openBarItem(overBar, false);
            m_ignoreRelease = press;
        }
        return;
    }
    if (release && m_ignoreRelease) {
        m_ignoreRelease = false;
        return;
    }
    if (press)
        cancel(); // a press anywhere else dismisses the menu
}

// Without an open menu the key picks a bar item, otherwise an entry of the deepest menu. The first
// match wins, so a second entry with the same letter cannot be reached this way.
bool MenuLoop::mnemonic(int virtualKey) {
    const int wanted = std::toupper(virtualKey);
    if (m_levels.empty()) {
        Window* w = wm().find(m_owner);
        if (!w)
            return false;
        for (const MenuBarItem& item : menuBarItems(*w))
            if (std::toupper(static_cast<unsigned char>(item.text.mnemonic)) == wanted) {
                openBarItem(item.index, true);
                return true;
            }
        return false;
    }
    Level& level = *m_levels.back();
    for (std::size_t i = 0; i < level.entries.size(); ++i) {
        const ShownMenuText text = shownMenuText(level.entries[i].text);
        if (text.mnemonic != 0 && std::toupper(static_cast<unsigned char>(text.mnemonic)) == wanted) {
            // The selection comes first because choose() opens a sub-menu from the selected entry.
            // A grayed match ends up selected but not chosen.
            select(level, static_cast<int>(i));
            choose(level, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void MenuLoop::onKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return;
    const int count = m_bar ? static_cast<int>(menuEntries(m_bar).size()) : 0;
    switch (msg.wParam) {
    case VK_ESCAPE:
        // Escape goes back one step at a time: a sub-menu to its parent, a dropped menu to the bar
        // alone. With only the bar lit, or in a pop-up's first menu, it ends the loop.
        if (m_levels.size() > 1 || (m_bar && m_levels.size() == 1))
            closeFrom(m_levels.size() - 1);
        else
            cancel();
        return;
    case VK_MENU:
    case VK_F10:
        cancel();
        return;
    case VK_UP:
    case VK_DOWN:
        if (m_levels.empty())
            openBarItem(m_barItem, true);
        else
            moveSelection(*m_levels.back(), msg.wParam == VK_DOWN ? 1 : -1);
        return;
    case VK_RIGHT: {
        if (!m_levels.empty()) {
            const Level& level = *m_levels.back();
            // An entry with a sub-menu takes the key even when it is grayed and nothing opens;
            // otherwise Right moves along the bar.
            if (level.selected >= 0 && level.entries[static_cast<std::size_t>(level.selected)].isPopup()) {
                openSelected(true);
                return;
            }
        }
        if (m_bar && count > 0) {
            // Wraps at the end: with three items, Right goes from 2 to 0. The new item's menu
            // opens only if one was open before.
            const int next = (m_barItem + 1) % count;
            if (m_levels.empty())
                selectBarItem(next);
            else
                openBarItem(next, true);
        }
        return;
    }
    case VK_LEFT:
        if (m_levels.size() > 1) {
            closeFrom(m_levels.size() - 1);
        } else if (m_bar && count > 0) {
            // count is added so that going left from item 0 does not turn negative: (0 - 1 + 3) %
            // 3 = 2.
            const int previous = (m_barItem - 1 + count) % count;
            if (m_levels.empty())
                selectBarItem(previous);
            else
                openBarItem(previous, true);
        }
        return;
    case VK_RETURN:
    case VK_SPACE:
        if (m_levels.empty())
            openBarItem(m_barItem, true);
        else if (m_levels.back()->selected >= 0)
            choose(*m_levels.back(), m_levels.back()->selected);
        return;
    default:
        // With Ctrl held a letter is no mnemonic. While only the bar is
        // selected (Escape closed its menu) such a key, or a function key,
        // ends the menu mode and goes on to the window, whose accelerators
        // take it.
        if (GetKeyState(VK_CONTROL) < 0 || (msg.wParam >= VK_F1 && msg.wParam <= VK_F12)) {
            if (m_bar && m_levels.empty()) {
                m_handedOn = msg;
                cancel();
            }
            return;
        }
        if ((msg.wParam >= 'A' && msg.wParam <= 'Z') || (msg.wParam >= '0' && msg.wParam <= '9'))
            mnemonic(static_cast<int>(msg.wParam));
        return;
    }
}

UINT MenuLoop::run() {
    // With the capture on the owner, pointer messages reach this loop wherever the pointer is.
    // onPointer goes by their screen point and not by their window.
    SetCapture(m_owner);
    while (!m_done) {
        MSG msg;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // WM_QUIT is posted again, because this inner loop has taken it and the program's main
            // loop still has to see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Pointer and key messages belong to the menu and go no further. Painting, timers and the
        // rest are processed as usual, so the program stays alive behind the menu.
        const UINT m = msg.message;
        if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONUP))
            onPointer(msg);
        else if (m >= WM_KEYFIRST && m <= WM_KEYLAST)
            onKey(msg);
        else if (m != WM_MOUSEWHEEL)
            processMessage(msg);
        // The menu ends with its owner, or when something else takes the pointer.
        if (!IsWindow(m_owner) || GetCapture() != m_owner)
            break;
    }
    closeFrom(0);
    // Something else may hold the capture by now, and it must keep it.
    if (GetCapture() == m_owner)
        ReleaseCapture();
    selectBarItem(-1);
    // A loop left by a break reports no command.
    return m_done ? m_chosen : 0;
}

UINT MenuLoop::runBar(int item, bool fromKeyboard) {
    m_keyboard = fromKeyboard;
    SendMessageA(m_owner, WM_INITMENU, reinterpret_cast<WPARAM>(m_bar), 0);
    // The owner may have destroyed itself while handling WM_INITMENU.
    if (!IsWindow(m_owner))
        return 0;
    if (item >= 0) {
        openBarItem(item, fromKeyboard);
        m_ignoreRelease = !fromKeyboard;
    } else {
        // Entered from the keyboard without an item: the first one is lit and no menu drops down
        // yet.
        selectBarItem(0);
    }
    return run();
}

// The caller has told the owner that the menu opens.
UINT MenuLoop::runPopup(HMENU menu, POINT at) {
    open(menu, 0, at, -1, false);
    // Nothing was opened because the menu or its owner is not valid.
    if (m_levels.empty())
        return 0;
    m_ignoreRelease = true;
    return run();
}

// ------------------------------------------------------------ drawing a menu window

void paintMenuWindow(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint are called even when no level is found, since the update region must
    // be validated or WM_PAINT would keep coming.
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
    MenuLoop* loop = MenuLoop::running();
    const Level* level = loop ? loop->levelOf(hwnd) : nullptr;
    if (!level) {
        EndPaint(hwnd, &ps);
        return;
    }
    // Created on the first paint and kept for all later ones, so it must not be deleted here.
    static HFONT font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    for (std::size_t i = 0; i < level->entries.size(); ++i) {
        const MenuEntry& entry = level->entries[i];
        const RECT& item = level->items[i];
        if (entry.isSeparator()) {
            // Two lines of one pixel each, dark above light, for an engraved look. An item from 40
            // to 48 gets its shadow at 43 and its highlight at 44.
            RECT line{item.left + 2, (item.top + item.bottom) / 2 - 1, item.right - 2,
                      (item.top + item.bottom) / 2};
            FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
            line.top += 1;
            line.bottom += 1;
            FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            continue;
        }
        const bool lit = static_cast<int>(i) == level->selected;
        if (lit)
            FillRect(hdc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        // Gray wins over the highlight, so a grayed entry looks disabled even while selected.
        const COLORREF color = entry.isGrayed() ? GetSysColor(COLOR_GRAYTEXT)
                               : lit            ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                : GetSysColor(COLOR_MENUTEXT);
        SetTextColor(hdc, color);
        const ShownMenuText text = shownMenuText(entry.text);
        const int textTop = item.top + 3;
        TextOutA(hdc, item.left + CheckGutter, textTop, text.label.c_str(),
                 static_cast<int>(text.label.size()));
        if (text.mnemonicAt >= 0) {
            // The text before the mnemonic is measured for the start of the underline, and the
            // letter itself for its length.
            SIZE before{}, letter{};
            GetTextExtentPoint32A(hdc, text.label.c_str(), text.mnemonicAt, &before);
            GetTextExtentPoint32A(hdc, text.label.c_str() + text.mnemonicAt, 1, &letter);
            HPEN pen = CreatePen(PS_SOLID, 1, color);
            HGDIOBJ oldPen = SelectObject(hdc, pen);
            const int underline = textTop + letter.cy - 1;
            MoveToEx(hdc, item.left + CheckGutter + before.cx, underline, nullptr);
            LineTo(hdc, item.left + CheckGutter + before.cx + letter.cx, underline);
            // The pen has to be out of the device context before it is deleted.
            SelectObject(hdc, oldPen);
            DeleteObject(pen);
        }
        if (!text.keys.empty()) {
            SIZE keys{};
            GetTextExtentPoint32A(hdc, text.keys.c_str(), static_cast<int>(text.keys.size()), &keys);
            // Aligned at the right, ahead of the arrow's room: with the item's edge at 158 and a
            // key text of 30, it starts at 158 - 16 - 30 = 112.
            TextOutA(hdc, item.right - ArrowRoom - keys.cx, textTop, text.keys.c_str(),
                     static_cast<int>(text.keys.size()));
        }
        // The marks take the text's colour, so they change with the highlight. The null pen keeps
        // Polygon from adding an outline.
        HBRUSH mark = CreateSolidBrush(color);
        HGDIOBJ oldBrush = SelectObject(hdc, mark);
        HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        const int middle = (item.top + item.bottom) / 2;
        if (entry.isChecked()) {
            const POINT tick[] = {{item.left + 5, middle},      {item.left + 8, middle + 3},
                                  {item.left + 13, middle - 3}, {item.left + 13, middle - 1},
                                  {item.left + 8, middle + 5},  {item.left + 5, middle + 2}};
            Polygon(hdc, tick, 6);
        }
        if (entry.isPopup()) {
            const POINT arrow[] = {
                {item.right - 11, middle - 4}, {item.right - 7, middle}, {item.right - 11, middle + 4}};
            Polygon(hdc, arrow, 3);
        }
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
        DeleteObject(mark);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK menuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        paintMenuWindow(hwnd);
        return 0;
    // Reports the background as erased, since painting fills the whole client area itself; this
    // avoids a flicker.
    case WM_ERASEBKGND:
        return 1;
    // A click in a menu must not take the activation away from its owner.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// ------------------------------------------------------------ shared with the frame

ShownMenuText shownMenuText(const std::string& text) {
    // "&Save\tCtrl+S" gives the label "Save", the mnemonic 'S' at 0 and the keys "Ctrl+S". Without
    // a tab the keys stay empty.
    ShownMenuText shown;
    const std::size_t tab = text.find('\t');
    const std::string label = text.substr(0, tab);
    if (tab != std::string::npos)
        shown.keys = text.substr(tab + 1);
    for (std::size_t i = 0; i < label.size(); ++i) {
        // A doubled "&&" shows a single "&" and marks nothing, so "R&&D" reads "R&D". Only the
        // first mark counts as the mnemonic, and an "&" at the very end is shown as it is.
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
            if (label[i] != '&' && shown.mnemonicAt < 0) {
                shown.mnemonic = label[i];
                // The place is counted in the shown label, before the letter is added, and not in
                // the marked text.
                shown.mnemonicAt = static_cast<int>(shown.label.size());
            }
        }
        shown.label += label[i];
    }
    return shown;
}

RECT menuBarRow(const Window& w) {
    if (!isTopLevel(w) || !w.menu)
        return RECT{};
    const int frame = frameWidth(w);
    // WS_CAPTION is made of two bits, so both are compared; a window with just a border has no
    // caption row. With a frame of 4 and a caption, the bar runs from 23 to 42.
    const int top = frame + ((w.style & WS_CAPTION) == WS_CAPTION ? 19 : 0);
    return RECT{frame, top, (w.rect.right - w.rect.left) - frame, top + BarHeight};
}

std::vector<MenuBarItem> menuBarItems(const Window& w) {
    std::vector<MenuBarItem> items;
    const RECT row = menuBarRow(w);
    if (row.right <= row.left)
        return items;
    int x = row.left;
    int index = 0;
    for (const MenuEntry& entry : menuEntries(w.menu)) {
        // The index counts separators too, so it is the position in the menu that openBarItem
        // expects.
        MenuBarItem item{index++, RECT{}, shownMenuText(entry.text), entry.isGrayed()};
        const int width = static_cast<int>(textWidth(item.text.label)) + 2 * BarItemPadding;
        item.rect = RECT{x, row.top, x + width, row.bottom};
        x += width;
        // A separator still takes up its width in the row, but nothing can hit or open it.
        if (!entry.isSeparator())
            items.push_back(std::move(item));
    }
    return items;
}

int menuBarItemAt(HWND frame, POINT screen) {
    Window* w = wm().find(frame);
    if (!w)
        return -1;
    // Item rectangles are relative to the window, so its origin is added before they are compared
    // with the screen point.
    const POINT origin = windowOrigin(*w);
    for (const MenuBarItem& item : menuBarItems(*w))
        if (screen.x >= origin.x + item.rect.left && screen.x < origin.x + item.rect.right &&
            screen.y >= origin.y + item.rect.top && screen.y < origin.y + item.rect.bottom)
            return item.index;
    return -1;
}

void drawMenuLabel(cairo_t* cr, double x, double y, const ShownMenuText& text) {
    selectMenuFont(cr);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, win32::ansiToUtf8(text.label).c_str());
    if (text.mnemonicAt < 0)
        return;
    cairo_text_extents_t before, letter;
    cairo_text_extents(
        cr, win32::ansiToUtf8(text.label.substr(0, static_cast<std::size_t>(text.mnemonicAt))).c_str(),
        &before);
    cairo_text_extents(
        cr, win32::ansiToUtf8(text.label.substr(static_cast<std::size_t>(text.mnemonicAt), 1)).c_str(),
        &letter);
    // The underline sits 2 pixels below the baseline, placed by measuring the label up to the
    // mnemonic, and is filled with the context's current colour.
    cairo_rectangle(cr, x + before.x_advance, y + 2, letter.x_advance, 1);
    cairo_fill(cr);
}

void describeMenuWindow(HWND window, std::string& out) {
    const MenuLoop* loop = MenuLoop::running();
    const Level* level = loop ? loop->levelOf(window) : nullptr;
    const Window* w = wm().find(window);
    if (!level || !w)
        return;
    const POINT origin = clientOrigin(*w);
    for (std::size_t i = 0; i < level->entries.size() && i < level->items.size(); ++i) {
        const MenuEntry& entry = level->entries[i];
        if (entry.isSeparator())
            continue;
        const RECT& item = level->items[i];
        // The letters add up: a grayed entry that is checked and selected gives "vcs".
        std::string flags = entry.isGrayed() ? "v" : "ve";
        if (entry.isChecked())
            flags += 'c';
        if (level->selected == static_cast<int>(i))
            flags += 's';
        // The class of an entry: "popup" for one that opens a menu, else the
        // key it shows beside its label (empty when none).
        const ShownMenuText text = shownMenuText(entry.text);
        appendDescription(
            out,
            {"menuitem",
             RECT{origin.x + item.left, origin.y + item.top, origin.x + item.right, origin.y + item.bottom},
             flags, std::to_string(entry.id), entry.isPopup() ? "popup" : text.keys, text.label});
    }
}

// Another frame gets -1 even while a menu is open, so only the owner's bar is drawn lit.
int highlightedMenuBarItem(HWND frame) {
    const MenuLoop* loop = MenuLoop::running();
    return loop && loop->owner() == frame ? loop->barItem() : -1;
}

void trackMenuBar(HWND frame, int item, bool fromKeyboard) {
    Window* w = wm().find(frame);
    // Only one loop runs at a time: a request made while a menu is open is ignored.
    if (!w || !isMenu(w->menu) || MenuLoop::running())
        return;
    MenuLoop loop(frame, w->menu, 0);
    const UINT chosen = loop.runBar(item, fromKeyboard);
    // The loop has processed other messages in the meantime, so the frame may be gone. The command
    // is posted and not sent, so it is handled after this call has returned.
    if (chosen != 0 && IsWindow(frame))
        PostMessageA(frame, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    if (std::optional<MSG> key = loop.handedOn(); key && IsWindow(frame))
        processMessage(*key);
}

UINT trackPopupMenu(HMENU menu, HWND owner, POINT at, UINT flags) {
    if (MenuLoop::running())
        return 0;
    // Without a bar, the pointer is not tested against one and the left and right keys move only
    // between sub-menus.
    MenuLoop loop(owner, nullptr, flags);
    return loop.runPopup(menu, at);
}

} // namespace win32::user
