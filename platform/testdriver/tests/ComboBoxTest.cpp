// The combo box as a user and its parent meet it: the list that drops down
// (opened with the mouse or the keys, chosen from, or left alone), the
// editable field, the simple box, owner-drawn fields and items, and what
// the parent hears.

#include "ControlHost.h"

#include "platform/testdriver/Clipboard.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;
using controltest::LineHeight;

// Works a combo box by input and by messages, then compares its state and the codes its parent
// received. makeCombo fills the box, lets it settle and clears the notifications, so a list of
// codes holds what the test itself caused, in exact order. In the drop-down styles the list is a
// separate window that exists just while it is open, so its handle must be fetched again after
// each opening. The last test puts the box into a modal dialog, where the open list and the
// default button compete for Enter.
constexpr int ComboId = 31;
constexpr int FieldHeight = LineHeight + 2 + 6; // the item height of the field and the edge
// A box 150 wide and 120 high. For the drop-down styles the height covers field and list together,
// so the closed window is much lower than this.
constexpr RECT Box{10, 10, 160, 130};

class ComboBoxTest : public controltest::ControlTest {
protected:
    // Clears the notifications but not the measured and drawn lists, which still hold what
    // creation brought; the owner-drawn test relies on that.
    HWND makeCombo(DWORD style, std::initializer_list<const char*> items = {}, RECT r = Box) {
        HWND combo = host->add("ComboBox", "", style | WS_TABSTOP | WS_VSCROLL, r, ComboId);
        for (const char* item : items)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        runUntilIdle();
        host->notifications.clear();
        return combo;
    }
    // Narrows the result to int, which suits indexes and CB_ERR. A result that holds a pointer
    // would be cut on a 64-bit build, so item data is read with SendMessageA directly.
    static int send(HWND combo, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return static_cast<int>(SendMessageA(combo, msg, wParam, lParam));
    }
};

TEST_F(ComboBoxTest, ChoosingFromTheDroppedListReportsEachStep) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, {"red", "green", "blue"});
    // The window shrinks to the field, though it was asked to be 120 high.
    EXPECT_EQ(inspect(combo).windowRect.bottom - inspect(combo).windowRect.top, FieldHeight);

    clickComboButton(combo);
    ComboBoxState state = comboBoxState(combo);
    ASSERT_TRUE(state.dropped);
    ASSERT_NE(state.list, nullptr);
    EXPECT_EQ(focusWindow(), combo); // the list never takes the focus
    EXPECT_EQ(activeWindow(), host->hwnd);
    // The click on the drop button gives the box the focus before the list opens, and the parent
    // hears of both in that order.
    EXPECT_EQ(host->codes(ComboId), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
    host->notifications.clear();

    clickListItem(state.list, 1);
    state = comboBoxState(combo);
    EXPECT_FALSE(state.dropped);
    EXPECT_EQ(state.list, nullptr);
    EXPECT_EQ(state.selection, 1);
    EXPECT_EQ(state.text, "green");
    // With the mouse, the choice is accepted and the list closed before the change is reported.
    // With the keys in an open list the change comes first, as the keyboard test shows.
    EXPECT_EQ(host->codes(ComboId), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // The host is the one window expected to remain, so a list that was hidden but not destroyed
    // would be found here.
    EXPECT_TRUE(windowLeaks({host->hwnd}).empty());
}

TEST_F(ComboBoxTest, TheDroppedListIsATopmostPopUpBelowTheBoxAndAtLeastAsWide) {
    HWND combo =
        makeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    const WindowInfo box = inspect(combo);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    WindowInfo list = inspect(comboBoxState(combo).list);
    EXPECT_TRUE(list.style & WS_POPUP);
    EXPECT_TRUE(list.exStyle & WS_EX_TOPMOST);
    // A child window cannot own a pop-up, so the owner is the top-level window that holds the box.
    EXPECT_EQ(list.owner, host->hwnd);
    EXPECT_EQ(list.windowRect.left, box.windowRect.left);
    EXPECT_EQ(list.windowRect.top, box.windowRect.bottom);
    EXPECT_EQ(list.windowRect.right - list.windowRect.left, 150);
    // The height the box was given holds the field and the list.
    EXPECT_EQ(list.windowRect.bottom - list.windowRect.top, 120 - FieldHeight);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(comboBoxState(combo).list, nullptr);

    EXPECT_EQ(send(combo, CB_GETDROPPEDWIDTH), 150); // never narrower than the box
    // Sets a width above the box's 150, which takes effect at the next opening.
    send(combo, CB_SETDROPPEDWIDTH, 260);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    list = inspect(comboBoxState(combo).list);
    EXPECT_EQ(list.windowRect.right - list.windowRect.left, 260);
    // Opening and closing by message still reaches the parent, but without CBN_SELENDOK, since
    // nothing was chosen.
    EXPECT_EQ(host->codes(ComboId), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_DROPDOWN}));
}

TEST_F(ComboBoxTest, KeysChooseInAClosedListAndInADroppedOne) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, {"one", "two", "three", "four"});
    SetFocus(combo);
    // Drops the CBN_SETFOCUS that taking the focus has just caused.
    host->notifications.clear();

    pressKey(VK_DOWN); // closed: each step is a choice
    // Nothing was selected, so the first Down lands on item 0.
    EXPECT_EQ(comboBoxState(combo).text, "one");
    pressKey(VK_DOWN);
    type("f");
    EXPECT_EQ(comboBoxState(combo).text, "four");
    // Three changes: from nothing to one, then to two, and then the letter jumps past three to
    // four, the item that begins with it.
    EXPECT_EQ(host->codes(ComboId), std::vector<int>(3, CBN_SELCHANGE));
    host->notifications.clear();

    pressKey(VK_F4);
    pressKey(VK_UP);
    pressKey(VK_RETURN);
    EXPECT_FALSE(comboBoxState(combo).dropped);
    EXPECT_EQ(comboBoxState(combo).text, "three");
    // In the open list, Up reports its move from four to three at once; Enter then accepts and
    // closes without a second change.
    EXPECT_EQ(host->codes(ComboId),
              (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    host->notifications.clear();

    pressKey(VK_DOWN, Alt);
    EXPECT_TRUE(comboBoxState(combo).dropped);
    pressKey(VK_ESCAPE);
    EXPECT_FALSE(comboBoxState(combo).dropped);
    // Alt with Down opens the list without moving the selection, and Escape closes it without
    // CBN_SELENDOK, so index 2 stays.
    EXPECT_EQ(comboBoxState(combo).selection, 2);
    EXPECT_EQ(host->codes(ComboId), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, PointingAtItemsAndPressingOutsideChangesNothing) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, {"one", "two", "three"});
    send(combo, CB_SETCURSEL, 0);
    clickComboButton(combo);
    HWND list = comboBoxState(combo).list;
    const RECT row = listItemRect(list, 2);
    moveMouse(list, POINT{row.left + 5, row.top + 3});
    EXPECT_EQ(listBoxState(list).selection, 2); // the pointer shows where a click would choose
    host->notifications.clear();

    click(host->hwnd, POINT{400, 300});
    const ComboBoxState state = comboBoxState(combo);
    EXPECT_FALSE(state.dropped);
    // Pointing moved the highlight in the list to row 2, but the box keeps its own selection until
    // a click accepts one. Closing from outside drops the highlight.
    EXPECT_EQ(state.selection, 0);
    EXPECT_EQ(state.text, "one");
    EXPECT_EQ(host->codes(ComboId), std::vector<int>{CBN_CLOSEUP});
}

TEST_F(ComboBoxTest, TheProgramsChoicesAreSilent) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, {"one", "two"});
    EXPECT_EQ(send(combo, CB_SETCURSEL, 1), 1);
    EXPECT_EQ(comboBoxState(combo).text, "two");
    // An index past the end is an error and also clears the selection, which is why the text is
    // empty next.
    EXPECT_EQ(send(combo, CB_SETCURSEL, 65535), CB_ERR);
    EXPECT_EQ(comboBoxState(combo).text, "");
    // A start of -1 searches from the top. CB_SELECTSTRING matches the beginning of an item and
    // ignores case, so T finds two at index 1, while CB_FINDSTRINGEXACT needs the whole text.
    EXPECT_EQ(send(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("T")), 1);
    EXPECT_EQ(send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ONE")), 0);
    EXPECT_EQ(send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("three")),
              CB_ERR);
    // The field of a list shows one of its items, or nothing.
    EXPECT_EQ(send(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one")), TRUE);
    EXPECT_EQ(comboBoxState(combo).selection, 0);
    EXPECT_EQ(send(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("other")), CB_ERR);
    // A box without an edit field has no selection to report. Both values start at 7, so their sum
    // of 0 shows that both were overwritten.
    DWORD start = 7, end = 7;
    EXPECT_EQ(
        SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
        0);
    EXPECT_EQ(start + end, 0U);
    int data = 0;
    send(combo, CB_SETITEMDATA, 1, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), reinterpret_cast<LRESULT>(&data));
    send(combo, CB_RESETCONTENT);
    EXPECT_EQ(send(combo, CB_GETCOUNT), 0);
    EXPECT_EQ(send(combo, CB_GETCURSEL), CB_ERR);
    EXPECT_TRUE(host->notifications.empty());
}

TEST_F(ComboBoxTest, AnEditableBoxReportsTypingButNotItsOwnChanges) {
    HWND combo = makeCombo(CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL, {"alpha", "beta"});
    const ComboBoxState made = comboBoxState(combo);
    ASSERT_NE(made.edit, nullptr);
    EXPECT_EQ(inspect(made.edit).className, "Edit");
    EXPECT_EQ(inspect(made.edit).id, ComboBoxEditId);

    click(made.edit);
    EXPECT_EQ(focusWindow(), made.edit);
    type("ab");
    EXPECT_EQ(comboBoxState(combo).text, "ab");
    // One CBN_SETFOCUS for the click, then a pair for each typed character: CBN_EDITUPDATE before
    // the new text is shown and CBN_EDITCHANGE after it.
    EXPECT_EQ(host->codes(ComboId), (std::vector<int>{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE,
                                                      CBN_EDITUPDATE, CBN_EDITCHANGE}));
    host->notifications.clear();

    send(combo, CB_SETCURSEL, 1);
    EXPECT_EQ(comboBoxState(combo).text, "beta");
    SetWindowTextA(combo, "typed by the program");
    EXPECT_EQ(editState(made.edit).text, "typed by the program");
    EXPECT_TRUE(host->notifications.empty());

    // The clipboard and the selection act on the field.
    SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 5));
    // With null pointers the answer is packed into the result, start in the low word and end in
    // the high word. Here 0 to 5 covers the word typed, which is copied next.
    EXPECT_EQ(static_cast<DWORD>(SendMessageA(combo, CB_GETEDITSEL, 0, 0)),
              static_cast<DWORD>(MAKELONG(0, 5)));
    SendMessageA(combo, WM_COPY, 0, 0);
    EXPECT_EQ(clipboardText(), "typed");

    // Down in the field chooses from the list.
    pressKey(VK_DOWN);
    // The selection was already on the last item, index 1, so Down changes nothing and sends
    // nothing. Up then moves to alpha and accounts for the single change expected below.
    EXPECT_EQ(comboBoxState(combo).selection, 1);
    pressKey(VK_UP);
    EXPECT_EQ(comboBoxState(combo).text, "alpha");
    EXPECT_EQ(host->codes(ComboId), std::vector<int>{CBN_SELCHANGE});

    // Pressing the drop button moves no focus back and forth.
    host->notifications.clear();
    clickComboButton(combo);
    EXPECT_EQ(host->codes(ComboId), std::vector<int>{CBN_DROPDOWN});
    SetFocus(host->hwnd);
    EXPECT_FALSE(comboBoxState(combo).dropped);
    // The list was not cleared after the opening, so CBN_DROPDOWN comes first. Losing the focus
    // closes the list before CBN_KILLFOCUS is sent.
    EXPECT_EQ(host->codes(ComboId), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(ComboBoxTest, ASimpleBoxShowsItsListBelowTheField) {
    HWND combo = makeCombo(CBS_SIMPLE | CBS_HASSTRINGS, {"one", "two", "three"});
    const ComboBoxState made = comboBoxState(combo);
    ASSERT_NE(made.list, nullptr);
    EXPECT_TRUE(inspect(made.list).style & WS_CHILD);
    // The list is part of a simple box and stays visible, so the window keeps its full height of
    // 120.
    EXPECT_EQ(inspect(combo).windowRect.bottom - inspect(combo).windowRect.top, 120);

    clickListItem(made.list, 2);
    EXPECT_EQ(comboBoxState(combo).text, "three");
    // The field takes the focus even though the list was clicked, so typing can go on there.
    EXPECT_EQ(focusWindow(), made.edit);
    host->notifications.clear();
    doubleClickListItem(made.list, 1);
    // The first press moves the selection from 2 to 1 and reports it; the second press of the pair
    // gives CBN_DBLCLK.
    EXPECT_EQ(host->codes(ComboId), (std::vector<int>{CBN_SELCHANGE, CBN_DBLCLK}));
}

TEST_F(ComboBoxTest, AnOwnerDrawnBoxHasItsFieldAndItemsMeasuredAndDrawn) {
    // Must be set before the box is made, because the parent is asked for the heights during
    // creation.
    host->measureHeight = 11;
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT);
    // The parent is asked once for the field, as item -1, and once for the items. The fixed style
    // gives them a common height, so one answer serves the whole list.
    ASSERT_EQ(host->measured.size(), 2U);
    EXPECT_EQ(host->measured[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(host->measured[1].itemID, 0U);
    EXPECT_EQ(host->measured[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 11);
    EXPECT_EQ(send(combo, CB_GETITEMHEIGHT, 0), 11);
    EXPECT_EQ(inspect(combo).windowRect.bottom - inspect(combo).windowRect.top, 11 + 6);

    // With nothing in the list the field is still asked for, as item -1.
    ASSERT_FALSE(host->drawn.empty());
    EXPECT_EQ(host->drawn.back().itemID, static_cast<UINT>(-1));
    EXPECT_TRUE(host->drawn.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(host->drawn.back().hwndItem, combo);

    send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
    send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("second"));
    send(combo, CB_SETCURSEL, 1);
    host->drawn.clear();
    runUntilIdle();
    // The closed box draws its field alone, now showing the selected item 1 in place of -1.
    ASSERT_EQ(host->drawn.size(), 1U);
    EXPECT_EQ(host->drawn[0].itemID, 1U);

    host->drawn.clear();
    clickComboButton(combo);
    runUntilIdle();
    std::vector<UINT> items;
    // Opening the list can also redraw the field, so those requests are filtered out to leave the
    // rows of the list.
    for (const DRAWITEMSTRUCT& item : host->drawn) {
        if (!(item.itemState & ODS_COMBOBOXEDIT))
            items.push_back(item.itemID);
    }
    EXPECT_EQ(items, (std::vector<UINT>{0, 1}));
    // The parent is given the box as the item's window, not the list, so it can find the control
    // it knows.
    EXPECT_EQ(host->drawn.back().hwndItem, combo);
    EXPECT_EQ(host->drawn.back().CtlType, ODT_COMBOBOX);

    SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
    // The new field height changes the window at once: 20 for the field and 6 for the edge.
    EXPECT_EQ(inspect(combo).windowRect.bottom - inspect(combo).windowRect.top, 26);
}

TEST_F(ComboBoxTest, InADialogEnterClosesTheDroppedListInsteadOfPressingTheDefaultButton) {
    const DLGITEMTEMPLATE items[] = {
        {"ComboBox", 10, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, 5,
         5, 80, 60},
        {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 80, 50, 14},
    };
    const DLGTEMPLATE dialog{
        WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 100, 100, "Choose", "MS Sans Serif", 8, items, 2};
    auto proc = [](HWND dlg, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG) {
            for (const char* item : {"one", "two"})
                SendDlgItemMessageA(dlg, 10, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            // TRUE lets the dialog set the focus to its first tab stop, the combo box, where the
            // keys pressed below must arrive.
            return TRUE;
        }
        if (msg == WM_COMMAND && LOWORD(wParam) == IDOK)
            EndDialog(dlg, IDOK);
        return FALSE;
    };
    std::string chosen;
    // Starts true, so the test also fails if the answer below is not run.
    bool openAfterEnter = true;
    // Registered before the dialog is opened, because DialogBoxIndirectParamA does not return
    // until the dialog has ended. The captured variables outlive that call.
    answerDialog([&](HWND dlg) {
        pressKey(VK_F4);
        pressKey(VK_DOWN);
        // The open list takes this Enter, so the dialog must still be visible afterwards. The
        // second Enter finds the list closed and presses the default button, which ends the dialog
        // with IDOK.
        pressKey(VK_RETURN);
        openAfterEnter = comboBoxState(GetDlgItem(dlg, 10)).dropped;
        chosen = comboBoxState(GetDlgItem(dlg, 10)).text;
        EXPECT_TRUE(IsWindowVisible(dlg));
        pressKey(VK_RETURN);
    });
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &dialog, host->hwnd, proc, 0), IDOK);
    EXPECT_FALSE(openAfterEnter);
    EXPECT_EQ(chosen, "one");
}

} // namespace
