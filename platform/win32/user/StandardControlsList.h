#pragma once

// The items, selection and scrolling of a list, and how it draws: the one
// engine behind list boxes and the lists of combo boxes. It speaks the
// list-box messages (LB_*); the owner (the list box, or the combo box the
// list belongs to) turns what the user does into notifications. Internal to
// the window system.

#include "platform/win32/user/UserTypes.h"

#include <string>
#include <vector>

namespace win32::user::controls {

class ListCore {
public:
    // `owner` is the list box or the combo box; its parent gets the
    // owner-draw messages, which name the owner and its control id.
    // `style` holds the list-box style bits (LBS_*).
    ListCore(HWND owner, UINT controlType, DWORD style);

    HWND owner() const { return m_owner; }
    HWND view() const { return m_view; }
    // The window that shows the rows (NULL while none does); `scrollBar`
    // when it shows a vertical scroll bar as the rows need.
    void setView(HWND view, bool scrollBar);
    // The rows a page holds while no window shows them.
    void setHiddenPageRows(int rows) { m_hiddenRows = rows > 0 ? rows : 1; }

    // The LB_ messages about items, selection and scrolling; false for
    // other messages.
    bool handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The row height: asked of the parent for an owner-drawn list
    // (WM_MEASUREITEM, item 0), else the height of the font.
    void measure();
    void fontChanged();
    void setFocused(bool focused);

    int count() const { return static_cast<int>(m_items.size()); }
    int selection() const { return m_selection; }
    int caret() const { return m_caret; }
    int itemHeight() const { return m_itemHeight; }
    std::string text(int index) const;
    ULONG_PTR data(int index) const;
    bool ownerDrawn() const { return (m_style & LBS_OWNERDRAWFIXED) != 0; }
    bool hasStrings() const { return !ownerDrawn() || (m_style & LBS_HASSTRINGS); }

    // What the user does. Each answers whether the selection changed.
    bool press(int index, bool shift, bool control);
    bool dragTo(int index);
    bool key(UINT virtualKey, bool shift, bool control);
    bool typeCharacter(char c);
    // A single-selection list selects `index` (or nothing for -1) and shows it.
    bool select(int index);
    void setCaret(int index);

    // The item under a point of the view (the nearest one when outside the
    // items; `outside` tells); -1 for an empty list.
    int itemAt(POINT client, bool* outside) const;

    // The messages of the window that shows the rows: its size, its scroll
    // bar, erasing (the parent's brush, WM_CTLCOLORLISTBOX) and painting the
    // rows; false for others.
    bool viewMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void erase(HDC hdc) const;
    void paint(HDC hdc);
    void scroll(WPARAM code);
    void ensureVisible(int index);
    void sizeChanged();
    // WM_DELETEITEM for every item, as the list goes away.
    void deleteAll();
    // The owner-draw request for one item, on the DC of the view.
    void drawItem(HDC hdc, int index, UINT action, const RECT& rect) const;
    UINT itemState(int index) const;

private:
    struct Item {
        std::string text;
        ULONG_PTR data = 0;
        bool selected = false; // lists with more than one selection
    };
    enum class Mode { Single, Multiple, Extended };

    int insert(int index, LPARAM value, bool sorted);
    int sortedIndex(const Item& item) const;
    bool remove(int index);
    void reset();
    int find(int start, LPCSTR text, bool exact) const;
    LRESULT getText(int index, LPSTR buffer) const;
    bool isSelected(int index) const;
    bool setSelected(int index, bool selected);
    bool selectRange(int from, int to, bool clearOthers);
    void setTopIndex(int top);
    int pageRows() const;
    RECT rowRect(int index) const;
    int clientWidth() const;
    void updateScrollBar();
    void invalidate() const;
    HBRUSH brush(HDC hdc) const;
    void redrawItem(int index, UINT action) const;
    void sendDeleteItem(int index) const;
    std::vector<int> tabStopPixels(HDC hdc) const;

    HWND m_owner;
    HWND m_view = nullptr;
    UINT m_controlType;
    DWORD m_style;
    Mode m_mode;
    bool m_scrollBar = false;
    bool m_focused = false;
    std::vector<Item> m_items;
    int m_selection = -1; // single selection
    int m_caret = 0;
    int m_anchor = 0; // where an extended selection started
    int m_top = 0;
    int m_itemHeight = 16;
    int m_hiddenRows = 1;
    std::vector<int> m_tabStops; // dialog units; empty: every 32
};

} // namespace win32::user::controls
