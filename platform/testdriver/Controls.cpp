/*
 * Reads standard controls mostly through the window messages a program would send, and operates
 * them with simulated mouse input. The state functions gather one snapshot per call, which does
 * not follow later changes. Item clicks first go through listItemRect(), which scrolls the row
 * into view, and then aim at its centre. Choosing in a combo box opens the list if needed and then
 * treats it as an ordinary list box.
 */
#include "platform/testdriver/Controls.h"

#include "platform/win32/user/StandardControls.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testdriver {

namespace {

std::string textOf(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    // One extra character for the terminating NUL, which the resize to the copied length then
    // drops.
    std::string text(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hwnd, text.data(), n + 1)));
    return text;
}

// The items of a list box (LB_ messages) or a combo box (CB_ messages).
void readItems(HWND hwnd, UINT count, UINT textLength, UINT text, UINT data, std::vector<std::string>& items,
               std::vector<ULONG_PTR>& values) {
    const int n = static_cast<int>(SendMessageA(hwnd, count, 0, 0));
    for (int i = 0; i < n; ++i) {
        const int length = static_cast<int>(SendMessageA(hwnd, textLength, static_cast<WPARAM>(i), 0));
        // A list without strings may store the item's ULONG_PTR value here instead of text, so the
        // buffer has room for one beyond the reported length.
        std::string item(static_cast<size_t>(std::max(length, 0)) + sizeof(ULONG_PTR) + 1, '\0');
        const int got = static_cast<int>(
            SendMessageA(hwnd, text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data())));
        // An error result is negative and becomes an empty string, so items and values keep the
        // same indexes.
        item.resize(static_cast<size_t>(std::max(got, 0)));
        items.push_back(item);
        values.push_back(static_cast<ULONG_PTR>(SendMessageA(hwnd, data, static_cast<WPARAM>(i), 0)));
    }
}

RECT clientOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

} // namespace

EditState editState(HWND edit) {
    EditState state;
    state.text = textOf(edit);
    DWORD start = 0, end = 0;
    // The positions are taken through the pointers because the packed return value has only 16
    // bits for each.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    state.selectionStart = static_cast<int>(start);
    state.selectionEnd = static_cast<int>(end);
    state.modified = SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0;
    state.limit = static_cast<int>(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
    state.readOnly = (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0;
    state.canUndo = SendMessageA(edit, EM_CANUNDO, 0, 0) != 0;
    return state;
}

ListBoxState listBoxState(HWND list) {
    ListBoxState state;
    readItems(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETITEMDATA, state.items, state.data);
    state.selection = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    // Asked item by item, which works for single and multiple selection alike. LB_ERR is negative,
    // hence the test for more than 0.
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i)
        if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            state.selected.push_back(i);
    state.caret = static_cast<int>(SendMessageA(list, LB_GETCARETINDEX, 0, 0));
    state.topIndex = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    state.itemHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    return state;
}

ComboBoxState comboBoxState(HWND combo) {
    ComboBoxState state;
    readItems(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETITEMDATA, state.items, state.data);
    state.text = textOf(combo);
    state.selection = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    state.dropped = SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    state.droppedWidth = static_cast<int>(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0));
    // Index -1 asks for the height of the selection field, index 0 for that of a list row.
    state.fieldItemHeight =
        static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    state.itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    // Null when the box has no edit field, since no child then has this id.
    state.edit = GetDlgItem(combo, ComboBoxEditId);
    state.list = win32::user::comboBoxListWindow(combo);
    return state;
}

UINT buttonCheck(HWND button) {
    return static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0));
}

RECT listItemRect(HWND list, int index) {
    RECT row{};
    if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)) ==
        LB_ERR) {
        ADD_FAILURE() << "the list has no item " << index;
        return row;
    }
    // A row that is only partly visible counts as hidden. In a client area 100 high, a row from 90
    // to 106 is scrolled first.
    if (row.top >= 0 && row.bottom <= clientOf(list).bottom)
        return row;
    if (!(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL)) {
        ADD_FAILURE() << "item " << index << " does not show and the list has no scroll bar";
        return row;
    }
    scrollTo(list, SB_VERT, index);
    // Scrolling moved the rows, so the rectangle read before no longer fits.
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    return row;
}

void clickListItem(HWND list, int index, unsigned modifiers) {
    const RECT row = listItemRect(list, index);
    click(list, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2}, MouseButton::Left, modifiers);
}

void doubleClickListItem(HWND list, int index) {
    const RECT row = listItemRect(list, index);
    doubleClick(list, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
}

void clickComboButton(HWND combo) {
    const RECT r = clientOf(combo);
    // Eight pixels in from the right edge, at half height, where the drop button is expected.
    click(combo, POINT{r.right - 8, r.bottom / 2});
}

void chooseComboItem(HWND combo, int index) {
    // Clicking the button while the list is down would close it. A simple combo box has its list
    // window without being dropped, so that is checked as well.
    if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) && win32::user::comboBoxListWindow(combo) == nullptr)
        clickComboButton(combo);
    // Looked up after the click, which may have just brought the list up.
    HWND list = win32::user::comboBoxListWindow(combo);
    if (!list) {
        ADD_FAILURE() << "chooseComboItem: the combo box's list did not open";
        return;
    }
    clickListItem(list, index);
}

} // namespace testdriver
