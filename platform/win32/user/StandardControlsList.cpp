// The list engine (items, one or more selected, scrolling, plain and
// owner-drawn rows) and the list box over it: clicks, drags, double
// clicks, the keys a user expects, typing to find an item, and the
// notifications to the parent.

#include "platform/win32/user/StandardControlsList.h"

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cstring>

namespace win32::user::controls {

namespace {

// Also the origin from which tab stops are counted, so a plain row and a tabbed row start at the
// same x.
constexpr int TextIndent = 2;      // pixels before a plain row's text
constexpr int DefaultTabStop = 32; // dialog units between tab stops

// Goes through the signed pointer type so that a -1 sent in a WPARAM comes back as -1, which
// insert takes as "append" and find as "from the beginning".
int indexOf(WPARAM value) {
    return static_cast<int>(static_cast<INT_PTR>(value));
}

// Bytes outside A to Z pass through unchanged, so the result does not depend on the locale and
// accented letters keep their case.
char folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares as the lists sort and search: ASCII letters without regard to case.
int compareNoCase(const std::string& a, const std::string& b) {
    // The common length is compared first; the lengths decide only when these characters are all
    // equal.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so characters from 0x80 up sort after ASCII whether or not
        // char is signed.
        const unsigned char x = static_cast<unsigned char>(folded(a[i]));
        const unsigned char y = static_cast<unsigned char>(folded(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // On equal beginnings the shorter text comes first: "ab" sorts before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The size test comes first so that a text shorter than the prefix cannot match. An empty prefix
// matches any text.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace

// The extended style is tested first, so it wins when both multiple-selection bits are set. The
// owner is the window whose id, font, enabled state and parent are used; rows are drawn in the
// view, set separately by setView.
ListCore::ListCore(HWND owner, UINT controlType, DWORD style)
    : m_owner(owner), m_controlType(controlType), m_style(style),
      m_mode((style & LBS_EXTENDEDSEL)   ? Mode::Extended
             : (style & LBS_MULTIPLESEL) ? Mode::Multiple
                                         : Mode::Single) {}

// With a null view the list still keeps items, selection and caret, but drawing and scroll bar
// updates do nothing and pageRows falls back to m_hiddenRows.
void ListCore::setView(HWND view, bool scrollBar) {
    m_view = view;
    m_scrollBar = scrollBar;
}

// An index outside the list gives an empty string, the same answer as for an item whose text is
// empty; callers that must tell them apart check the index themselves.
std::string ListCore::text(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<size_t>(index)].text : std::string();
}

// Zero stands both for an index outside the list and for an item that carries no data.
ULONG_PTR ListCore::data(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<size_t>(index)].data : 0;
}

// ---------------------------------------------------------------- measuring

void ListCore::measure() {
    // The font's line height is the row height of a plain list and the proposal an owner-drawn
    // list sends to its parent.
    m_itemHeight = TextMeasure(drawingFont(m_owner)).lineHeight();
    if (!ownerDrawn())
        return;
    MEASUREITEMSTRUCT item{};
    item.CtlType = m_controlType;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(m_owner));
    item.itemID = 0;
    item.itemWidth = static_cast<UINT>(std::max(0, clientWidth()));
    item.itemHeight = static_cast<UINT>(m_itemHeight);
    // The send returns only after the parent has answered, so it can write its height into this
    // local structure.
    SendMessageA(GetParent(m_owner), WM_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    // A height of 0 keeps the font's line height, and larger answers are cut to 255, the limit
    // LB_SETITEMHEIGHT also keeps: 300 becomes 255.
    if (item.itemHeight > 0)
        m_itemHeight = static_cast<int>(std::min<UINT>(item.itemHeight, 255));
}

void ListCore::fontChanged() {
    if (ownerDrawn())
        return; // the owner chose the height
    m_itemHeight = TextMeasure(drawingFont(m_owner)).lineHeight();
    // A new row height changes how many rows fit, so the top index and the scroll bar have to be
    // worked out again before the repaint.
    sizeChanged();
    invalidate();
}

// Only the caret's row looks different with and without the focus, so that row alone is redrawn.
// The flag is set first because itemState reads it while drawing.
void ListCore::setFocused(bool focused) {
    if (m_focused == focused)
        return;
    m_focused = focused;
    if (count() > 0)
        redrawItem(m_caret, ODA_FOCUS);
}

// ---------------------------------------------------------------- items

int ListCore::sortedIndex(const Item& item) const {
    // upper_bound puts a new item after those that compare equal: "APPLE" added to "apple", "Bear"
    // lands at 1. The binary search relies on the items already being in this order.
    if (hasStrings()) {
        auto at = std::upper_bound(m_items.begin(), m_items.end(), item, [](const Item& a, const Item& b) {
            return compareNoCase(a.text, b.text) < 0;
        });
        return static_cast<int>(at - m_items.begin());
    }
    // Items without strings are ordered by the parent (WM_COMPAREITEM).
    COMPAREITEMSTRUCT compare{};
    compare.CtlType = m_controlType;
    compare.CtlID = static_cast<UINT>(GetDlgCtrlID(m_owner));
    compare.hwndItem = m_owner;
    // The new item has no index yet, so -1 stands in its place and the parent has to compare by
    // itemData1.
    compare.itemID1 = static_cast<UINT>(-1);
    compare.itemData1 = item.data;
    for (int i = 0; i < count(); ++i) {
        compare.itemID2 = static_cast<UINT>(i);
        compare.itemData2 = m_items[static_cast<size_t>(i)].data;
        const auto order = static_cast<int>(SendMessageA(GetParent(m_owner), WM_COMPAREITEM, compare.CtlID,
                                                         reinterpret_cast<LPARAM>(&compare)));
        // The first item the new one must precede gives the position. Equal items are passed over,
        // so here too the new item follows its equals; if none is greater it goes to the end.
        if (order < 0)
            return i;
    }
    return count();
}

// The value is a text pointer in a list with strings and the item's data otherwise. The text is
// copied, so the caller's buffer need not outlive the call.
int ListCore::insert(int index, LPARAM value, bool sorted) {
    Item item;
    if (hasStrings())
        item.text = value ? reinterpret_cast<LPCSTR>(value) : "";
    else
        item.data = static_cast<ULONG_PTR>(value);
    // Sorting overrides the index given; without it a negative index means the end.
    if (sorted)
        index = sortedIndex(item);
    else if (index < 0)
        index = count();
    // An index equal to the count is still valid and appends.
    if (index > count())
        return LB_ERR;
    m_items.insert(m_items.begin() + index, std::move(item));
    // Keeps the selection on the same item: with item 2 selected, an insertion at 1 makes it 3,
    // one at 3 leaves it. A selection of -1 never shifts, as index is not negative here.
    if (m_selection >= index)
        ++m_selection;
    // The count already includes the new item. In a list that was empty the caret is 0 and must
    // stay there; without this test the first insertion would move it to 1, past the end.
    if (count() > 1 && m_caret >= index)
        ++m_caret;
    // The anchor follows the same rule as the caret, so a later Shift range still starts at the
    // same item.
    if (count() > 1 && m_anchor >= index)
        ++m_anchor;
    updateScrollBar();
    invalidate();
    return index;
}

// Sent while the item is still in the list. A plain list tells the parent only about items with
// nonzero data, since others leave nothing for it to free; an owner-drawn list reports each one.
void ListCore::sendDeleteItem(int index) const {
    const Item& item = m_items[static_cast<size_t>(index)];
    if (!ownerDrawn() && item.data == 0)
        return;
    DELETEITEMSTRUCT deleted{};
    deleted.CtlType = m_controlType;
    deleted.CtlID = static_cast<UINT>(GetDlgCtrlID(m_owner));
    deleted.itemID = static_cast<UINT>(index);
    deleted.hwndItem = m_owner;
    deleted.itemData = item.data;
    SendMessageA(GetParent(m_owner), WM_DELETEITEM, deleted.CtlID, reinterpret_cast<LPARAM>(&deleted));
}

bool ListCore::remove(int index) {
    if (index < 0 || index >= count())
        return false;
    // The parent's handler runs inside this call and may change the list, so the index is checked
    // again before the erase.
    sendDeleteItem(index);
    if (index >= count()) // the parent removed items meanwhile
        return false;
    m_items.erase(m_items.begin() + index);
    // Removing the selected item leaves nothing selected; the selection does not pass to a
    // neighbour. An item further down moves up one, and its index with it.
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    // A caret on the removed item keeps its index and so lands on the item that moves up into its
    // place.
    if (m_caret > index)
        --m_caret;
    if (m_anchor > index)
        --m_anchor;
    // Needed when the last item goes: with three items and the caret at 2, removing item 2 brings
    // it to 1. An empty list keeps caret and anchor at 0.
    m_caret = std::clamp(m_caret, 0, std::max(0, count() - 1));
    m_anchor = std::clamp(m_anchor, 0, std::max(0, count() - 1));
    // With fewer items the old top may lie too low: ten items and four rows allow a top of 6, nine
    // items only 5.
    setTopIndex(m_top);
    // Called here as well because setTopIndex returns early when the top stays put, while the
    // range has changed in any case.
    updateScrollBar();
    invalidate();
    return true;
}

// The parent hears of the items while they can still be read, then the list returns to its initial
// state. Row height and tab stops are kept.
void ListCore::reset() {
    for (int i = 0; i < count(); ++i)
        sendDeleteItem(i);
    m_items.clear();
    m_selection = -1;
    m_caret = m_anchor = m_top = 0;
    updateScrollBar();
    invalidate();
}

// The variant for a window being destroyed: the parent is told about the items, but nothing is
// repainted, and dropping the view turns later drawing calls into no-ops.
void ListCore::deleteAll() {
    for (int i = 0; i < count(); ++i)
        sendDeleteItem(i);
    m_items.clear();
    m_view = nullptr;
}

// Searches from the item after start, wraps round at the end and tries start itself last. With
// five items and start 3 the order is 4, 0, 1, 2, 3.
int ListCore::find(int start, LPCSTR text, bool exact) const {
    const int n = count();
    if (n == 0)
        return LB_ERR;
    // Treated as -1, so that the search begins at item 0.
    if (start < -1 || start >= n)
        start = -1;
    // In a list without strings the argument is a data value dressed as a pointer; it must not be
    // read as text, only compared as a number below. A null text counts as an empty one.
    const std::string wanted = text && hasStrings() ? text : "";
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const Item& item = m_items[static_cast<size_t>(i)];
        if (!hasStrings()) {
            if (item.data == reinterpret_cast<ULONG_PTR>(text))
                return i;
        } else if (exact ? compareNoCase(item.text, wanted) == 0 : startsWithNoCase(item.text, wanted)) {
            return i;
        }
    }
    return LB_ERR;
}

// Answers the length without the terminating zero. The buffer must hold one byte more than that,
// as its size is not passed and cannot be checked; with a null buffer only the length is returned.
LRESULT ListCore::getText(int index, LPSTR buffer) const {
    if (index < 0 || index >= count())
        return LB_ERR;
    const Item& item = m_items[static_cast<size_t>(index)];
    if (!hasStrings()) { // a list without strings answers the item's data
        if (buffer)
            std::memcpy(buffer, &item.data, sizeof item.data);
        return sizeof item.data;
    }
    if (buffer) {
        std::memcpy(buffer, item.text.data(), item.text.size());
        buffer[item.text.size()] = 0;
    }
    return static_cast<LRESULT>(item.text.size());
}

// ---------------------------------------------------------------- selection

bool ListCore::isSelected(int index) const {
    if (index < 0 || index >= count())
        return false;
    // A single-selection list keeps one index in m_selection, the other modes a flag in each item.
    // The flags mean nothing in single mode, nor does m_selection in the others.
    return m_mode == Mode::Single ? index == m_selection : m_items[static_cast<size_t>(index)].selected;
}

// A multiple-selection list's item; redrawn when it changes.
bool ListCore::setSelected(int index, bool selected) {
    // The index must be valid, as it is not checked here. The result says whether anything
    // changed, which callers pass up to decide on a notification.
    Item& item = m_items[static_cast<size_t>(index)];
    if (item.selected == selected)
        return false;
    item.selected = selected;
    redrawItem(index, ODA_SELECT);
    return true;
}

// The ends may come in either order, since the anchor can lie below or above the item clicked.
bool ListCore::selectRange(int from, int to, bool clearOthers) {
    if (from > to)
        std::swap(from, to);
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        const bool inside = i >= from && i <= to;
        if (inside || clearOthers)
            changed = setSelected(i, inside) || changed;
    }
    return changed;
}

bool ListCore::select(int index) {
    if (m_mode != Mode::Single)
        return false;
    // An index the list does not have clears the selection; the caret then stays where it was.
    if (index < 0 || index >= count())
        index = -1;
    // The focus leaves the old caret item, the selection moves, then the
    // focus shows on the new item.
    const int old = m_selection, oldCaret = m_caret;
    const bool caretMoves = index >= 0 && index != m_caret;
    if (caretMoves) {
        // The caret is moved before the old row is redrawn, because itemState compares against
        // m_caret: the old row must already be drawn without the focus.
        m_caret = index;
        if (m_focused)
            redrawItem(oldCaret, ODA_FOCUS);
    }
    if (old != index) {
        // Stored before either redraw for the same reason: the old row has to see itself as no
        // longer selected.
        m_selection = index;
        if (old >= 0)
            redrawItem(old, ODA_SELECT);
        if (index >= 0)
            redrawItem(index, ODA_SELECT);
    }
    if (caretMoves && m_focused)
        redrawItem(index, ODA_FOCUS);
    // Does nothing for -1, so clearing the selection does not scroll.
    ensureVisible(index);
    // Reports a change of the selection alone; a caret that moved to an item already selected
    // gives false and thus no notification.
    return old != index;
}

// Neither scrolls nor touches selection or anchor. Callers that want the item in view call
// ensureVisible afterwards.
void ListCore::setCaret(int index) {
    if (index < 0 || index >= count() || index == m_caret)
        return;
    const int old = m_caret;
    m_caret = index;
    if (m_focused) {
        redrawItem(old, ODA_FOCUS);
        redrawItem(index, ODA_FOCUS);
    }
}

// The effect of a click on an item, also used by the keyboard and by typing. True means the
// selection changed.
bool ListCore::press(int index, bool shift, bool control) {
    if (index < 0 || index >= count())
        return false;
    bool changed = false;
    switch (m_mode) {
    case Mode::Single:
        changed = select(index);
        break;
    case Mode::Multiple:
        changed = setSelected(index, !m_items[static_cast<size_t>(index)].selected);
        setCaret(index);
        break;
    case Mode::Extended:
        // The anchor stays put, so the range can be corrected: with the anchor at 2, Shift at 5
        // selects 2 to 5, then Shift at 3 leaves 2 to 3. With Ctrl held too, items outside the
        // range keep their state.
        if (shift) {
            changed = selectRange(m_anchor, index, !control);
        } else if (control) {
            changed = setSelected(index, !m_items[static_cast<size_t>(index)].selected);
            m_anchor = index;
        } else {
            // A range of one item that clears the others; it also becomes the start of the next
            // Shift range.
            changed = selectRange(index, index, true);
            m_anchor = index;
        }
        setCaret(index);
        break;
    }
    ensureVisible(index);
    return changed;
}

// A multiple-selection list moves just its caret here; dragging does not toggle items. In extended
// mode the range runs from the anchor set by press, and shrinks again when the pointer comes back.
bool ListCore::dragTo(int index) {
    if (index < 0 || index >= count())
        return false;
    bool changed = false;
    if (m_mode == Mode::Single)
        changed = select(index);
    else if (m_mode == Mode::Extended)
        changed = selectRange(m_anchor, index, true);
    setCaret(index);
    ensureVisible(index);
    return changed;
}

// True when the selection changed, so that the caller notifies the parent; a caret that moved
// alone gives false.
bool ListCore::key(UINT virtualKey, bool shift, bool control) {
    const int n = count();
    if (n == 0)
        return false;
    // One row less than a page, so that a row of the old page remains in view: with 10 rows the
    // caret moves by 9. At least 1, or paging would stand still in a very low window.
    const int rows = std::max(1, pageRows() - 1);
    int target = m_caret;
    switch (virtualKey) {
    case VK_UP:
        target = m_caret - 1;
        break;
    case VK_DOWN:
        target = m_caret + 1;
        break;
    case VK_PRIOR:
        target = m_caret - rows;
        break;
    case VK_NEXT:
        target = m_caret + rows;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = n - 1;
        break;
    case VK_SPACE:
        if (m_mode == Mode::Multiple)
            return setSelected(m_caret, !m_items[static_cast<size_t>(m_caret)].selected);
        if (m_mode == Mode::Extended)
            return press(m_caret, shift, control);
        return false;
    default:
        return false;
    }
    // With nothing selected the first arrow selects the item the caret is on.
    if (m_mode == Mode::Single && m_selection < 0 && (virtualKey == VK_UP || virtualKey == VK_DOWN))
        target = m_caret;
    // Stops at the ends without wrapping: Up on item 0 gives -1, which becomes 0.
    target = std::clamp(target, 0, n - 1);
    switch (m_mode) {
    case Mode::Single:
        return select(target);
    // Movement and selection are separate in this mode: the keys move the caret and Space toggles
    // the item under it.
    case Mode::Multiple:
        setCaret(target);
        ensureVisible(target);
        return false;
    case Mode::Extended:
        // Ctrl with a movement key moves the caret and keeps the selection, so that Ctrl+Space can
        // then toggle a distant item.
        if (control && !shift) {
            setCaret(target);
            ensureVisible(target);
            return false;
        }
        // With Shift the range grows from the unmoved anchor; without it the target is selected
        // alone and becomes the new anchor.
        return shift ? dragTo(target) : press(target, false, false);
    }
    return false;
}

// Control characters such as Enter, Tab and Backspace also arrive as characters and are refused
// here.
bool ListCore::typeCharacter(char c) {
    if (!hasStrings() || count() == 0 || static_cast<unsigned char>(c) < 0x20)
        return false;
    // The search starts after the caret, so typing the same letter again steps through the items
    // that begin with it. Each character is a search of its own; earlier ones are not remembered.
    const int found = find(m_caret, std::string(1, c).c_str(), false);
    if (found == LB_ERR)
        return false;
    if (m_mode == Mode::Multiple) {
        setCaret(found);
        ensureVisible(found);
        return false;
    }
    return press(found, false, false);
}

// ---------------------------------------------------------------- geometry and scrolling

int ListCore::clientWidth() const {
    // Stays zero without a view, which gives a width of 0.
    RECT r{};
    if (m_view)
        GetClientRect(m_view, &r);
    return r.right;
}

int ListCore::pageRows() const {
    if (!m_view)
        return std::max(1, m_hiddenRows);
    RECT r{};
    GetClientRect(m_view, &r);
    // Counts whole rows: 50 pixels with rows of 16 give 3. Never less than 1, so that scrolling
    // and paging work in a window lower than one row.
    return std::max(1, static_cast<int>(r.bottom) / std::max(1, m_itemHeight));
}

// In client coordinates of the view. With top 3 and height 16, item 5 spans 32 to 48; items above
// the top get negative coordinates.
RECT ListCore::rowRect(int index) const {
    const int top = (index - m_top) * m_itemHeight;
    return {0, top, clientWidth(), top + m_itemHeight};
}

// Gives the nearest item even for a point outside the rows, and reports separately whether it was
// outside. A click uses the flag to ignore such points, a drag uses the nearest item.
int ListCore::itemAt(POINT p, bool* outside) const {
    const int n = count();
    RECT r{};
    if (m_view)
        GetClientRect(m_view, &r);
    // Points above the window need their own case, as integer division would round -5 / 16 to 0.
    // The -1 names the row above the top, which lets a drag upwards scroll.
    const int row = p.y < 0 ? -1 : p.y / std::max(1, m_itemHeight);
    const int index = m_top + row;
    const bool out = n == 0 || p.x < 0 || p.x >= r.right || p.y < 0 || p.y >= r.bottom || index >= n;
    if (outside)
        *outside = out;
    return n == 0 ? -1 : std::clamp(index, 0, n - 1);
}

void ListCore::setTopIndex(int top) {
    // The last page stays full: 20 items and 8 rows allow a top of 12 at most. When all items fit,
    // the top is 0.
    top = std::clamp(top, 0, std::max(0, count() - pageRows()));
    if (top == m_top)
        return;
    m_top = top;
    updateScrollBar();
    invalidate();
}

// Scrolls as little as needed: an item above becomes the first row, one below the last. With top 0
// and 8 rows, item 10 gives top 3 and rows 3 to 10.
void ListCore::ensureVisible(int index) {
    if (index < 0 || index >= count())
        return;
    const int rows = pageRows();
    if (index < m_top)
        setTopIndex(index);
    else if (index >= m_top + rows)
        setTopIndex(index - rows + 1);
}

// The page size goes into the scroll bar too, so the bar is updated even when the top index need
// not move and setTopIndex returns early.
void ListCore::sizeChanged() {
    setTopIndex(m_top);
    updateScrollBar();
}

// Targets beyond the ends are left to setTopIndex to clamp.
void ListCore::scroll(WPARAM code) {
    const int rows = pageRows();
    switch (LOWORD(code)) {
    case SB_LINEUP:
        setTopIndex(m_top - 1);
        break;
    case SB_LINEDOWN:
        setTopIndex(m_top + 1);
        break;
    case SB_PAGEUP:
        setTopIndex(m_top - rows);
        break;
    case SB_PAGEDOWN:
        setTopIndex(m_top + rows);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        setTopIndex(static_cast<SHORT>(HIWORD(code)));
        break;
    case SB_TOP:
        setTopIndex(0);
        break;
    case SB_BOTTOM:
        // Past the end on purpose; the clamp turns it into the top of the last full page.
        setTopIndex(count());
        break;
    default:
        break;
    }
}

void ListCore::updateScrollBar() {
    if (!m_view || !m_scrollBar)
        return;
    RECT r{};
    GetClientRect(m_view, &r);
    if (r.bottom <= 0)
        return; // nothing shows yet; the bar stays as made
    // The maximum is the last index, inclusive. The bar's highest position is then maximum - page
    // + 1, which agrees with the clamp in setTopIndex: 20 items and 8 rows give 19 - 8 + 1 = 12.
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, count() - 1),
                    static_cast<UINT>(pageRows()),
                    m_top,
                    0};
    SetScrollInfo(m_view, SB_VERT, &info, TRUE);
}

// ---------------------------------------------------------------- drawing

void ListCore::invalidate() const {
    if (m_view)
        InvalidateRect(m_view, nullptr, TRUE);
}

// Read from the list's current members, so whoever changes selection, caret or focus must store
// the new value before asking for a redraw.
UINT ListCore::itemState(int index) const {
    UINT state = 0;
    if (isSelected(index))
        state |= ODS_SELECTED;
    if (m_focused && index == m_caret)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(m_owner))
        state |= ODS_DISABLED;
    return state;
}

// The enabled state, id and hwndItem belong to the owner, while the DC and the rectangle belong to
// the view; for a list shown in another window these differ.
void ListCore::drawItem(HDC hdc, int index, UINT action, const RECT& rect) const {
    DRAWITEMSTRUCT item{};
    item.CtlType = m_controlType;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(m_owner));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = action;
    item.itemState = itemState(index);
    item.hwndItem = m_owner;
    item.hDC = hdc;
    item.rcItem = rect;
    item.itemData = data(index);
    SendMessageA(GetParent(m_owner), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// A change of one item shows at once in an owner-drawn list (the parent
// draws just that change); a plain list paints the row again.
void ListCore::redrawItem(int index, UINT action) const {
    if (!m_view || index < 0 || index >= count())
        return;
    const RECT row = rowRect(index);
    if (!ownerDrawn()) {
        InvalidateRect(m_view, &row, TRUE);
        return;
    }
    // The extra row is the one cut off at the bottom edge, which is partly visible and not counted
    // by pageRows. Drawing outside WM_PAINT also requires that the window can show the result now.
    if (index < m_top || index >= m_top + pageRows() + 1 || !canDrawNow(m_view))
        return;
    HDC hdc = GetDC(m_view);
    drawItem(hdc, index, action, row);
    ReleaseDC(m_view, hdc);
}

// The list's font must already be selected into the DC, as the units are derived from its letter
// widths.
std::vector<int> ListCore::tabStopPixels(HDC hdc) const {
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SIZE letters{0, 0};
    GetTextExtentPoint32A(hdc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    // The width over 26 is twice the average letter, and adding 1 before halving rounds up: 338
    // pixels give 13, then 7. The lower bound keeps the unit from becoming 0.
    const int baseX = std::max<int>(1, (letters.cx / 26 + 1) / 2);
    std::vector<int> stops;
    // TabbedTextOutA repeats a single stop at equal distances, so one entry serves the whole row.
    // A unit is a quarter of the base: with base 7, 32 * 7 / 4 = 56 pixels.
    if (m_tabStops.empty())
        stops.push_back(DefaultTabStop * baseX / 4);
    for (int units : m_tabStops)
        stops.push_back(units * baseX / 4);
    return stops;
}

// More than a query: while answering, the parent may set text and background colours on this DC,
// and paint depends on that.
HBRUSH ListCore::brush(HDC hdc) const {
    auto chosen = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(m_owner), WM_CTLCOLORLISTBOX,
                                                        reinterpret_cast<WPARAM>(hdc),
                                                        reinterpret_cast<LPARAM>(m_view)));
    if (!chosen)
        chosen = reinterpret_cast<HBRUSH>(DefWindowProcA(
            m_view, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_view)));
    return chosen;
}

void ListCore::erase(HDC hdc) const {
    if (!m_view)
        return;
    RECT client{};
    GetClientRect(m_view, &client);
    FillRect(hdc, &client, brush(hdc));
}

// The rows only: what lies below the last row was erased with the
// background (a window that erases its own background keeps it there).
void ListCore::paint(HDC hdc) {
    if (!m_view)
        return;
    // Has to come before GetTextColor below, which reads the colour the parent may have set during
    // this call.
    HBRUSH background = brush(hdc);
    const bool enabled = IsWindowEnabled(m_owner) != FALSE;
    const COLORREF textColor = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    // One row more than fit completely, so that the row cut off at the bottom edge is painted as
    // well.
    const int last = std::min(count(), m_top + pageRows() + 1);
    if (ownerDrawn()) {
        for (int i = m_top; i < last; ++i)
            drawItem(hdc, i, ODA_DRAWENTIRE, rowRect(i));
        return;
    }
    HGDIOBJ oldFont = SelectObject(hdc, drawingFont(m_owner));
    // The row is filled first, and an opaque text background would cover the highlight behind the
    // letters.
    SetBkMode(hdc, TRANSPARENT);
    // Measured after the font is selected, otherwise the stops would fit the DC's previous font.
    const std::vector<int> stops = tabStopPixels(hdc);
    for (int i = m_top; i < last; ++i) {
        const RECT row = rowRect(i);
        const bool selected = isSelected(i);
        FillRect(hdc, &row, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
        const std::string& text = m_items[static_cast<size_t>(i)].text;
        if (m_style & LBS_USETABSTOPS)
            TabbedTextOutA(hdc, row.left + TextIndent, row.top, text.c_str(), static_cast<int>(text.size()),
                           static_cast<int>(stops.size()), stops.data(), row.left + TextIndent);
        else
            TextOutA(hdc, row.left + TextIndent, row.top, text.c_str(), static_cast<int>(text.size()));
        // Drawn last, over the freshly filled row. DrawFocusRect inverts pixels, so on a row that
        // still showed the rectangle it would remove it.
        if (m_focused && i == m_caret)
            DrawFocusRect(hdc, &row);
    }
    // The font belongs to the control or the system and must not stay selected when the DC is
    // handed back.
    SelectObject(hdc, oldFont);
}

// ---------------------------------------------------------------- messages

bool ListCore::viewMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    // Set for the messages below that answer 0. On false the caller goes on to its own handling.
    result = 0;
    switch (msg) {
    case WM_SIZE:
        sizeChanged();
        return true;
    case WM_VSCROLL:
        scroll(wParam);
        return true;
    case WM_ERASEBKGND:
        erase(reinterpret_cast<HDC>(wParam));
        // Tells BeginPaint that the background is done, so it does not leave the erasing to paint.
        result = 1;
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_view, &ps);
        paint(hdc);
        EndPaint(m_view, &ps);
        return true;
    }
    default:
        return false;
    }
}

// True means the message was a list message and result holds its answer, LB_ERR included. No
// selection notification is sent from here: the parent hears LBN_SELCHANGE for what the user does,
// not for what a program sets by message.
bool ListCore::handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const int index = indexOf(wParam);
    auto valid = [this](int i) { return i >= 0 && i < count(); };
    switch (msg) {
    case LB_ADDSTRING:
        result = insert(-1, lParam, (m_style & LBS_SORT) != 0);
        return true;
    case LB_INSERTSTRING:
        // Inserts at the given place even in a list with the sort style; -1 appends.
        result = insert(index, lParam, false);
        return true;
    case LB_DELETESTRING:
        // Answers how many items remain.
        result = remove(index) ? count() : LB_ERR;
        return true;
    case LB_RESETCONTENT:
        reset();
        result = 0;
        return true;
    case LB_GETCOUNT:
        result = count();
        return true;
    case LB_GETTEXT:
        result = getText(index, reinterpret_cast<LPSTR>(lParam));
        return true;
    case LB_GETTEXTLEN:
        // Agrees with getText: a list without strings reports the size of the data it would copy.
        result = valid(index) ? (hasStrings() ? static_cast<LRESULT>(text(index).size()) : sizeof(ULONG_PTR))
                              : LB_ERR;
        return true;
    case LB_GETITEMDATA:
        result = valid(index) ? static_cast<LRESULT>(data(index)) : LB_ERR;
        return true;
    case LB_SETITEMDATA:
        if (!valid(index)) {
            result = LB_ERR;
            return true;
        }
        m_items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        result = TRUE;
        return true;
    case LB_GETCURSEL:
        result =
            m_mode == Mode::Single ? (m_selection >= 0 ? m_selection : LB_ERR) : (count() ? m_caret : LB_ERR);
        return true;
    case LB_SETCURSEL:
        // -1, or any index the list does not have, clears the selection.
        if (m_mode != Mode::Single) {
            result = LB_ERR;
            return true;
        }
        select(valid(index) ? index : -1);
        // Clearing with -1 therefore answers LB_ERR although the selection was cleared.
        result = valid(index) ? index : LB_ERR;
        return true;
    case LB_GETSEL:
        result = valid(index) ? (isSelected(index) ? 1 : 0) : LB_ERR;
        return true;
    case LB_SETSEL: {
        // The arguments are the other way round than in most list messages: the index is in lParam
        // and the new state in wParam. An index of -1 means all items.
        const int which = static_cast<int>(lParam);
        if (m_mode == Mode::Single || (which != -1 && !valid(which))) {
            result = LB_ERR;
            return true;
        }
        if (which != -1)
            setSelected(which, wParam != 0);
        else
            for (int i = 0; i < count(); ++i)
                setSelected(i, wParam != 0);
        result = 0;
        return true;
    }
    case LB_GETSELCOUNT:
        result = m_mode == Mode::Single ? LB_ERR
                                        : std::count_if(m_items.begin(), m_items.end(),
                                                        [](const Item& item) { return item.selected; });
        return true;
    case LB_GETSELITEMS: {
        if (m_mode == Mode::Single) {
            result = LB_ERR;
            return true;
        }
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // Here wParam is the number of entries the caller's array holds, not an index; the copy
        // stops when it is full. A null array gives 0.
        for (int i = 0; i < count() && n < index; ++i)
            if (m_items[static_cast<size_t>(i)].selected && out)
                out[n++] = i;
        result = n;
        return true;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        result = find(index, reinterpret_cast<LPCSTR>(lParam), msg == LB_FINDSTRINGEXACT);
        return true;
    case LB_SELECTSTRING: {
        const int found = find(index, reinterpret_cast<LPCSTR>(lParam), false);
        // In the multiple modes the item is found and returned but not selected.
        if (found != LB_ERR && m_mode == Mode::Single)
            select(found);
        result = found;
        return true;
    }
    case LB_GETTOPINDEX:
        result = m_top;
        return true;
    case LB_SETTOPINDEX:
        if (!valid(index)) {
            result = LB_ERR;
            return true;
        }
        // Near the end the item cannot become the first row, as the last page stays full; it is
        // then shown further down.
        setTopIndex(index);
        result = 0;
        return true;
    case LB_GETITEMRECT:
        if (!valid(index) || !lParam) {
            result = LB_ERR;
            return true;
        }
        *reinterpret_cast<RECT*>(lParam) = rowRect(index);
        result = 1;
        return true;
    case LB_ITEMFROMPOINT: {
        bool outside = true;
        const int at =
            itemAt({static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}, &outside);
        // The low word is the nearest item and the high word 1 when the point was outside. An
        // empty list gives item 0, marked as outside.
        result = MAKELONG(at < 0 ? 0 : at, outside ? 1 : 0);
        return true;
    }
    case LB_SETCARETINDEX:
        if (!valid(index)) {
            result = LB_ERR;
            return true;
        }
        setCaret(index);
        ensureVisible(index);
        result = 0;
        return true;
    case LB_GETCARETINDEX:
        result = m_caret;
        return true;
    case LB_SETITEMHEIGHT: {
        // The one height applies to all rows, so wParam is not looked at.
        const int height = LOWORD(lParam);
        if (height <= 0 || height > 255) {
            result = LB_ERR;
            return true;
        }
        m_itemHeight = height;
        sizeChanged();
        invalidate();
        result = 0;
        return true;
    }
    case LB_GETITEMHEIGHT:
        result = m_itemHeight;
        return true;
    case LB_SETTABSTOPS: {
        // Here wParam is the number of stops, copied in dialog units and converted to pixels at
        // each paint. With none given, the default distance applies again.
        const auto* stops = reinterpret_cast<const int*>(lParam);
        m_tabStops.clear();
        if (stops)
            m_tabStops.assign(stops, stops + std::max(0, index));
        invalidate();
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- the list box

namespace {

struct ListBoxState {
    // The style is read once, at creation; a later change of the selection or sort style does not
    // reach the list engine.
    explicit ListBoxState(HWND hwnd) : list(hwnd, ODT_LISTBOX, styleOf(hwnd)) {}
    ListCore list;
    bool tracking = false;
};

std::map<HWND, std::shared_ptr<ListBoxState>>& listBoxes() {
    static std::map<HWND, std::shared_ptr<ListBoxState>> map;
    return map;
}

// Hands out a share of the state, so that the caller can keep it alive after the map entry is
// gone.
std::shared_ptr<ListBoxState> listBoxOf(HWND hwnd) {
    auto it = listBoxes().find(hwnd);
    return it == listBoxes().end() ? nullptr : it->second;
}

// What the user changed reaches the parent when the list notifies.
void notifyList(HWND hwnd, WORD code) {
    if (styleOf(hwnd) & LBS_NOTIFY)
        notifyParent(hwnd, code);
}

void keyDown(HWND hwnd, ListBoxState& s, WPARAM key) {
    if (styleOf(hwnd) & LBS_WANTKEYBOARDINPUT) {
        // The parent sees the key first: -2 it handled it, -1 the list does
        // its default, an index moves the caret there first.
        const auto answer = static_cast<int>(SendMessageA(
            GetParent(hwnd), WM_VKEYTOITEM, MAKEWPARAM(key, s.list.caret()), reinterpret_cast<LPARAM>(hwnd)));
        // The window may have been destroyed while the parent answered, and then nothing more may
        // be done with it.
        if (!IsWindow(hwnd) || answer == -2)
            return;
        // An index the list does not have is ignored by setCaret. The key then acts from the new
        // caret: an answer of 5 to Down leads to 6.
        if (answer >= 0)
            s.list.setCaret(answer);
    }
    // A negative key state has the high bit set, which means the key is held down.
    if (s.list.key(static_cast<UINT>(key), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0))
        notifyList(hwnd, LBN_SELCHANGE);
}

} // namespace

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto made = std::make_shared<ListBoxState>(hwnd);
        listBoxes()[hwnd] = made;
        // The list box is both owner and view of its list; the state must be in the map before
        // later messages look for it.
        made->list.setView(hwnd, (styleOf(hwnd) & WS_VSCROLL) != 0);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // Held until the procedure returns, since a notification below may destroy the window and with
    // it the map's entry.
    auto state = listBoxOf(hwnd);
    if (!state)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    ListBoxState& s = *state;
    LRESULT result = 0;
    // The list engine goes first, so painting, erasing, scrolling and sizing do not reach the
    // switch below.
    if (s.list.handle(msg, wParam, lParam, result) || s.list.viewMessage(msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_CREATE:
        s.list.measure();
        return 0;
    case WM_DESTROY:
        // Done while the window still exists, because the messages to the parent carry its handle
        // and id.
        s.list.deleteAll();
        return 0;
    case WM_NCDESTROY:
        // Drops the map's share; the local one keeps s valid up to the return.
        listBoxes().erase(hwnd);
        forgetFont(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        rememberFont(hwnd, reinterpret_cast<HFONT>(wParam));
        s.list.fontChanged();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rememberedFont(hwnd));
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        s.list.setFocused(true);
        notifyList(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // A press that moved the focus elsewhere (a double-click that opens
        // a window) ends here: the mouse is given back, not kept captured.
        endTracking(hwnd, s.tracking);
        s.list.setFocused(false);
        notifyList(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        // In a dialog this brings arrows and characters to the list, while Tab and Enter stay with
        // the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        keyDown(hwnd, s, wParam);
        return 0;
    case WM_CHAR:
        if (s.list.typeCharacter(static_cast<char>(wParam)))
            notifyList(hwnd, LBN_SELCHANGE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Moving the focus runs handlers of other windows, and one of them may destroy this list;
        // hence the check that follows.
        if (!hasFocus(hwnd))
            SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        bool outside = true;
        const int at = s.list.itemAt(pointOf(lParam), &outside);
        // A click beside or below the items keeps the focus just taken but selects nothing and
        // starts no drag.
        if (outside)
            return 0;
        // Set before any notification goes out: if the parent moves the focus in response,
        // WM_KILLFOCUS finds the drag already under way and can end it.
        s.tracking = true;
        SetCapture(hwnd);
        if (s.list.press(at, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0))
            notifyList(hwnd, LBN_SELCHANGE);
        // The second press is handled as a click first, so a change of selection is announced
        // before the double click. The window may be gone after that.
        if (msg == WM_LBUTTONDBLCLK && IsWindow(hwnd))
            notifyList(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE:
        // The nearest item is wanted here, so dragging past the upper or lower edge moves on to
        // items out of view and scrolls to them. Moves within the same row change nothing and send
        // no notification.
        if (s.tracking && GetCapture() == hwnd && s.list.dragTo(s.list.itemAt(pointOf(lParam), nullptr)))
            notifyList(hwnd, LBN_SELCHANGE);
        return 0;
    case WM_LBUTTONUP:
        endTracking(hwnd, s.tracking);
        return 0;
    case WM_CAPTURECHANGED:
        // The capture has already gone elsewhere, so just the flag is cleared; later mouse moves
        // then no longer select.
        s.tracking = false;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win32::user::controls
