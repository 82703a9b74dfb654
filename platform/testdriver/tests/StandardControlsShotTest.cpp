// A dialog holding one of each standard control, painted and kept as a
// picture ("standard-controls.png" and, with a combo box's list dropped,
// "standard-controls-dropped.png", in the test's working folder) for a
// person to look at; the test checks the few pixels that show the state.

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace testdriver;

// These numbers tie together the item table, the dialog procedure and the checks. They start at
// 100 to stay clear of IDOK and IDCANCEL, which are 1 and 2.
enum Ids {
    NameLabel = 100,
    Name,
    Notes,
    Password,
    Group,
    Radio1,
    Radio2,
    Check,
    List,
    DropList,
    Editable,
    Simple,
    Drawn,
    Icon,
};

// The last four numbers of a row are position and size in dialog units, not pixels. The order
// matters: WS_GROUP on Radio1 opens a group and WS_GROUP on Check ends it, so the two radio
// buttons between them exclude each other. A control put among them, or a lost WS_GROUP, would
// change that.
const DLGITEMTEMPLATE items[] = {
    {"Static", NameLabel, "&Name:", WS_VISIBLE, 0, 7, 9, 30, 8},
    {"Edit", Name, "Mary Smith", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 40, 7, 90, 12},
    {"Edit", Notes, "First line\r\nSecond line",
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE, 0, 7, 24, 123, 30},
    {"Edit", Password, "secret", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 0, 7, 58, 60, 12},
    {"Button", Group, "Filing status", WS_VISIBLE | BS_GROUPBOX, 0, 7, 74, 123, 42},
    {"Button", Radio1, "Single", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 14, 86, 60, 10},
    {"Button", Radio2, "Married", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 14, 100, 60, 10},
    {"Button", Check, "Itemize", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0, 7, 120, 60, 10},
    {"ListBox", List, "", WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0, 140, 7, 80, 50},
    {"ComboBox", DropList, "", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0,
     140, 62, 80, 60},
    {"ComboBox", Editable, "", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_HASSTRINGS, 0, 140,
     80, 80, 60},
    {"ComboBox", Simple, "", WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE | CBS_HASSTRINGS, 0, 230, 7, 70, 60},
    {"Button", Drawn, "Drawn", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 230, 74, 70, 14},
    {"Static", Icon, "", WS_VISIBLE | SS_ICON, 0, 230, 94, 20, 20},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 190, 122, 50, 14},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 250, 122, 50, 14},
};

// DS_SETFONT makes the font name and size count, and the dialog units are derived from that font,
// so another font would change the size of every control. The item count is taken from the table
// and follows it when rows are added.
const DLGTEMPLATE dialogTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT,
                                 0,
                                 20,
                                 20,
                                 310,
                                 142,
                                 "Standard controls",
                                 "MS Sans Serif",
                                 8,
                                 items,
                                 static_cast<WORD>(std::size(items))};

// List boxes and combo boxes add strings with different messages, so the caller passes the right
// one: LB_ADDSTRING or CB_ADDSTRING.
void fill(HWND dialog, int id, std::initializer_list<const char*> entries, UINT add) {
    for (const char* entry : entries)
        SendDlgItemMessageA(dialog, id, add, 0, reinterpret_cast<LPARAM>(entry));
}

// Runs while the dialog is being created, to fill the controls, and later whenever the owner-drawn
// button has to be painted. TRUE means that the message was handled; FALSE leaves it to the
// dialog's default handling.
INT_PTR dialogProc(HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        fill(dialog, List, {"Wages", "Interest", "Dividends", "Pensions", "Other"}, LB_ADDSTRING);
        // Positions count from 0, so 1 selects "Interest". The lists have no sort style, so the
        // entries keep the order in which they were added.
        SendDlgItemMessageA(dialog, List, LB_SETCURSEL, 1, 0);
        fill(dialog, DropList, {"Alabama", "Alaska", "Arizona", "Arkansas", "California"}, CB_ADDSTRING);
        // Position 3 is "Arkansas", the text that the test expects in the closed box.
        SendDlgItemMessageA(dialog, DropList, CB_SETCURSEL, 3, 0);
        fill(dialog, Editable, {"2005", "2006"}, CB_ADDSTRING);
        SetDlgItemTextA(dialog, Editable, "2006");
        fill(dialog, Simple, {"One", "Two", "Three"}, CB_ADDSTRING);
        SendDlgItemMessageA(dialog, Simple, CB_SETCURSEL, 0, 0);
        // This sets one button and does not clear its neighbour; Radio1 is simply never checked.
        CheckDlgButton(dialog, Radio2, BST_CHECKED);
        CheckDlgButton(dialog, Check, BST_CHECKED);
        // The icon belongs to the system and is shared, so nobody here destroys it.
        SendDlgItemMessageA(dialog, Icon, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_APPLICATION)), 0);
        return TRUE;
    }
    if (msg == WM_DRAWITEM) { // the owner-drawn button: a green face with its text
        // The button's control id is not looked at, because the dialog has just one owner-drawn
        // control.
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        HBRUSH green = CreateSolidBrush(RGB(0, 128, 64));
        FillRect(item->hDC, &item->rcItem, green);
        // The brush was never selected into the device context, so it can be deleted as soon as
        // the fill is done.
        DeleteObject(green);
        // Without this the text would be drawn on a box of the background colour and cover part of
        // the green.
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, RGB(255, 255, 255));
        DrawTextA(item->hDC, "Drawn", 5, &item->rcItem, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return TRUE;
    }
    return FALSE;
}

class StandardControlsShotTest : public SessionTest {};

TEST_F(StandardControlsShotTest, ADialogWithOneOfEachControl) {
    HWND dialog = CreateDialogIndirectParamA(nullptr, &dialogTemplate, nullptr, dialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    // The controls paint in answer to messages, so these must be worked off before a picture is
    // taken or a pixel is read.
    runUntilIdle();
    const std::string picture = (std::filesystem::current_path() / "standard-controls.png").string();
    ASSERT_TRUE(saveWindowPng(dialog, picture));
    // Only a rough guard against an empty or broken picture; what it shows is left to the eye.
    EXPECT_GT(std::filesystem::file_size(picture), 1000U);

    // A point near the corner, away from the centred white text, so it shows the fill.
    EXPECT_EQ(windowPixel(GetDlgItem(dialog, Drawn), {2, 2}), RGB(0, 128, 64));
    // The checked radio button's dot shows through the group box around it.
    EXPECT_EQ(windowPixel(GetDlgItem(dialog, Radio2), {6, 7}), GetSysColor(COLOR_WINDOWTEXT));
    // The row is asked for by its position, the one selected in dialogProc. The point near its
    // right edge lies past the short text, so it has the highlight colour and not that of a
    // letter.
    RECT row{};
    HWND list = GetDlgItem(dialog, List);
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(windowPixel(list, {row.right - 2, row.top + 1}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(comboBoxState(GetDlgItem(dialog, DropList)).text, "Arkansas");
    EXPECT_EQ(comboBoxState(GetDlgItem(dialog, Editable)).text, "2006");

    HWND combo = GetDlgItem(dialog, DropList);
    // The first click opens the list, and its window is then reported by comboBoxState; the second
    // click below closes it again before the dialog is destroyed.
    clickComboButton(combo);
    HWND dropped = comboBoxState(combo).list;
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(
        saveWindowPng(dropped, (std::filesystem::current_path() / "standard-controls-dropped.png").string()));
    clickComboButton(combo);
    DestroyWindow(dialog);
}

} // namespace
