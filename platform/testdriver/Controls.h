#pragma once

// The standard controls as a test sees them: what an edit box, a list box, a
// combo box or a button holds and shows, and choosing items the way a user
// does (clicking rows, opening a combo box's list).

#include "platform/testdriver/Input.h"
#include "platform/win32/user/UserTypes.h"

#include <string>
#include <vector>

namespace testdriver {

struct EditState {
    std::string text;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool modified = false;
    int limit = 0;
    bool readOnly = false;
    bool canUndo = false;
};
EditState editState(HWND edit);

struct ListBoxState {
    std::vector<std::string> items;
    std::vector<ULONG_PTR> data;
    int selection = -1;        // LB_GETCURSEL (the caret for lists with several selected)
    std::vector<int> selected; // every selected item
    int caret = 0;
    int topIndex = 0;
    int itemHeight = 0;
};
ListBoxState listBoxState(HWND list);

struct ComboBoxState {
    std::vector<std::string> items;
    std::vector<ULONG_PTR> data;
    std::string text; // the window text: the edit field's, or the chosen item's
    int selection = -1;
    bool dropped = false;
    int droppedWidth = 0;
    int fieldItemHeight = 0; // CB_GETITEMHEIGHT -1
    int itemHeight = 0;      // CB_GETITEMHEIGHT 0
    HWND edit = nullptr;     // the edit field of an editable box
    HWND list = nullptr;     // the list while it is down, or a simple box's list
};
ComboBoxState comboBoxState(HWND combo);

// BST_UNCHECKED or BST_CHECKED.
UINT buttonCheck(HWND button);

// The row of an item in a list box or a combo box's list, in the list's
// client coordinates; the list is scrolled with its scroll bar first when
// the row does not show. Fails the test for an item the list does not have.
RECT listItemRect(HWND list, int index);
void clickListItem(HWND list, int index, unsigned modifiers = NoModifiers);
void doubleClickListItem(HWND list, int index);
// Clicks a combo box's drop button (opening or closing its list).
void clickComboButton(HWND combo);
// Opens the list when it is up and clicks the item in it.
void chooseComboItem(HWND combo, int index);

} // namespace testdriver
