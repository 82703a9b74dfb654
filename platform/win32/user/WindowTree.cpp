/*
 * Walks a window and its descendants depth first and writes what they show into one string, a line
 * for each thing. describeWindowTree starts the recursion; describeWindow writes the window's own
 * line first, then its menus and list items, then what the registered describers add, and its
 * children last. The lines built here go through appendDescription, which fixes the field order
 * and keeps separators out of the free text. Control contents are read with ordinary messages, so
 * window procedures run during the walk.
 */
#include "platform/win32/user/WindowTree.h"

#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/user/MenuDrawing.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <strings.h>

#include <vector>

namespace win32::user {

namespace {

// Being local to the function, the list is built on the first call, so a describer can be
// registered from another file's static initialisation.
std::vector<WindowDescriber>& describers() {
    static std::vector<WindowDescriber> list;
    return list;
}

// A tab or line break inside a field would split the record for a reader, hence the blanks.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string className(HWND hwnd) {
    char name[128] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// Turns a rectangle relative to a window into a screen rectangle: {0, 16, 100, 32} moved by (200,
// 50) gives {200, 66, 300, 82}.
RECT offset(RECT r, POINT by) {
    return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// Lists the rows that show at least partly in the client area. With a client height of 100 and
// rows of 16, row 6 (96 to 112) is listed and row 7 (112 to 128) is not; rows scrolled off above
// have a bottom of 0 or less.
void describeListItems(HWND list, const Window& w, std::string& out) {
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    const LRESULT current = SendMessageA(list, LB_GETCURSEL, 0, 0);
    const POINT origin = clientOrigin(w);
    const LONG clientHeight = w.clientRect.bottom - w.clientRect.top;
    for (LRESULT i = 0; i < count; ++i) {
        RECT item{};
        if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) <=
                0 ||
            item.bottom <= 0 || item.top >= clientHeight)
            continue;
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // The extra byte takes the terminator that LB_GETTEXT writes. For an empty row or an error
        // the buffer is a single zero, so the find below still has something to find.
        std::string text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
        if (length > 0)
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.find('\0'));
        // LB_GETCURSEL gives one row; LB_GETSEL also catches the other selected rows of a
        // multiple-selection list. Its error value is negative and counts as not selected.
        const bool selected = i == current || SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
        appendDescription(
            out, {"listitem", offset(item, origin), selected ? "vs" : "v", std::to_string(i), "", text});
    }
}

void describeWindow(HWND hwnd, std::string& out) {
    // A window on its way out is skipped together with its whole subtree.
    Window* w = wm().find(hwnd);
    if (!w || w->destroying)
        return;
    const std::string klass = className(hwnd);
    std::string flags;
    if (isVisible(*w))
        flags += 'v';
    if (isEnabledTree(*w))
        flags += 'e';
    if (strcasecmp(klass.c_str(), "Button") == 0 && SendMessageA(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
        flags += 'c';
    if (wm().focus == hwnd)
        flags += 'f';
    if (w->style & WS_HSCROLL) {
        flags += 'h';
        if (GetScrollPos(hwnd, SB_HORZ) > 0)
            flags += 'r';
    }
    // Shown, but not drawn yet: a part of it waits to be painted.
    if (isVisible(*w) && (windowNeedsPaint(*w) || w->frameDirty))
        flags += 'p';
    // The program has not done everything it was given yet: input or
    // messages wait in its queue, or its idle processing has work left.
    if (isTopLevel(*w) && (!wm().posted.empty() || !wm().input.empty() || idleWorkPending()))
        flags += 'q';
    std::string text = w->text;
    // A drop-down list shows its chosen entry.
    if (strcasecmp(klass.c_str(), "ComboBox") == 0) {
        // Without a selection CB_GETCURSEL is negative; the length then stays -1 and the window's
        // own text is kept.
        const LRESULT chosen = SendMessageA(hwnd, CB_GETCURSEL, 0, 0);
        const LRESULT length =
            chosen >= 0 ? SendMessageA(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen), 0) : -1;
        if (length >= 0) {
            std::string entry(static_cast<std::size_t>(length) + 1, '\0');
            SendMessageA(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(chosen),
                         reinterpret_cast<LPARAM>(entry.data()));
            entry.resize(entry.find('\0'));
            if (!entry.empty())
                text = entry;
        }
    }
    appendDescription(out, {"window", screenRect(*w), flags, std::to_string(w->id), klass, text});
    if (isTopLevel(*w) && w->menu) {
        const POINT origin = windowOrigin(*w);
        for (const MenuBarItem& item : menuBarItems(*w))
            appendDescription(out, {"menubar", offset(item.rect, origin), item.grayed ? "v" : "ve",
                                    std::to_string(item.index), "", item.text.label});
    }
    describeMenuWindow(hwnd, out);
    // A list box, or the list a drop-down combo box opens.
    if ((strcasecmp(klass.c_str(), "ListBox") == 0 || strcasecmp(klass.c_str(), "ComboLBox") == 0) &&
        isVisible(*w))
        describeListItems(hwnd, *w, out);
    for (const WindowDescriber& describer : describers())
        describer(hwnd, out);
    // Children bottom first, as they are painted.
    const std::vector<HWND> children = w->children;
    // The walk uses a copy of the child list, because the recursion sends messages whose handlers
    // may change the original. A child that died meanwhile is dropped by the find at the top of
    // describeWindow.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        describeWindow(*it, out);
}

} // namespace

// The kind and flags are written as given, so a describer must keep tabs and line breaks out of
// them.
void appendDescription(std::string& out, const DescribedThing& thing) {
    out += thing.kind;
    for (LONG value : {thing.screen.left, thing.screen.top, thing.screen.right, thing.screen.bottom}) {
        out += '\t';
        out += std::to_string(value);
    }
    out += '\t' + thing.flags + '\t' + oneLine(thing.id) + '\t' + oneLine(thing.klass) + '\t' +
           oneLine(win32::ansiToUtf8(thing.text)) + '\n';
}

void addWindowDescriber(WindowDescriber describer) {
    describers().push_back(std::move(describer));
}

// An unknown handle, or a window being destroyed, gives an empty string.
std::string describeWindowTree(HWND topLevel) {
    std::string out;
    describeWindow(topLevel, out);
    return out;
}

} // namespace win32::user
