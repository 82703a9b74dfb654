// The class library's control classes: the owner-draw and key messages a
// parent gets about a control reach the control's own object, and the
// members speak to the control as the class library's callers expect.

#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CStatic.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/win32/user/Clipboard.h"

#include <string>
#include <vector>

namespace {

using mfctest::MfcTest;

LPCSTR plainClass() {
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)));
}

// A parent that notes what reached it of its children's owner-draw messages.
class Parent : public CWnd {
public:
    int drawsSeen = 0;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item) override {
        ++drawsSeen;
        CWnd::OnDrawItem(id, item);
    }
};

class DrawnList : public CListBox {
public:
    std::vector<std::string> log;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override {
        log.push_back("measure " + std::to_string(static_cast<int>(item->itemID)));
        item->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        log.push_back("draw " + std::to_string(item->itemID) +
                      (item->itemAction == ODA_DRAWENTIRE ? "" : " change"));
    }
    void DeleteItem(LPDELETEITEMSTRUCT item) override {
        log.push_back("delete " + std::to_string(item->itemID) + " data " + std::to_string(item->itemData));
    }
    int VKeyToItem(UINT key, UINT caret) override {
        log.push_back("key " + std::to_string(key) + " at " + std::to_string(caret));
        return key == VK_RETURN ? -2 : CListBox::VKeyToItem(key, caret);
    }
};

class DrawnCombo : public CComboBox {
public:
    std::vector<int> measured;
    std::vector<int> drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override {
        measured.push_back(static_cast<int>(item->itemID));
        item->itemHeight = 11;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(static_cast<int>(item->itemID)); }
};

class DrawnButton : public CButton {
public:
    std::vector<UINT> states;
    void DrawItem(LPDRAWITEMSTRUCT item) override { states.push_back(item->itemState); }
};

class ControlClassesTest : public MfcTest {
protected:
    void SetUp() override {
        MfcTest::SetUp();
        win32::user::resetClipboard();
        parent.CreateEx(0, plainClass(), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        pump();
    }
    void TearDown() override {
        parent.DestroyWindow();
        win32::user::resetClipboard();
        MfcTest::TearDown();
    }

    Parent parent;
};

TEST_F(ControlClassesTest, AnOwnerDrawnListDrawsMeasuresForgetsAndSeesKeysInItsObject) {
    DrawnList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                                LBS_WANTKEYBOARDINPUT,
                            CRect(10, 10, 200, 110), &parent, 40));
    EXPECT_EQ(list.GetItemHeight(0), 20);
    list.AddString("one");
    list.AddString("two");
    list.SetItemData(1, 22);
    pump();
    list.SetFocus();
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    EXPECT_EQ(list.GetCurSel(), 0);
    list.DeleteString(1);
    EXPECT_EQ(list.log,
              (std::vector<std::string>{"measure 0", "draw 0", "draw 1", "draw 0 change", "key 40 at 0",
                                        "draw 0 change", "key 13 at 0", "delete 1 data 22"}));
    EXPECT_EQ(parent.drawsSeen, 4); // it passed each on to the list
}

TEST_F(ControlClassesTest, AnOwnerDrawnComboMeasuresFieldAndItemsInItsObject) {
    DrawnCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 10, 150, 110), &parent, 41));
    pump();
    EXPECT_EQ(combo.measured, (std::vector<int>{-1, 0}));
    EXPECT_EQ(combo.GetItemHeight(-1), 11);
    EXPECT_EQ(combo.drawn, std::vector<int>{-1});
    EXPECT_EQ(combo.AddString("first"), 0);
    EXPECT_EQ(combo.InsertString(0, "zeroth"), 0);
    combo.SetItemData(1, 7);
    EXPECT_EQ(combo.GetItemData(1), 7U);
    EXPECT_EQ(combo.FindStringExact(-1, "FIRST"), 1);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    char text[16] = "";
    EXPECT_EQ(combo.GetLBText(1, text), 5);
    EXPECT_STREQ(text, "first");
    combo.SetDroppedWidth(300);
    EXPECT_EQ(combo.GetDroppedWidth(), 300);
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_EQ(combo.GetEditSel(), 0U);
    EXPECT_EQ(combo.DeleteString(0), 1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlClassesTest, ButtonsAndStatics) {
    DrawnButton drawn;
    drawn.Create("picture", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &parent, 42);
    pump();
    EXPECT_EQ(drawn.states, std::vector<UINT>{0});
    drawn.EnableWindow(FALSE);
    pump();
    EXPECT_EQ(drawn.states.back(), ODS_DISABLED);

    CButton check;
    check.Create("check", WS_VISIBLE | BS_CHECKBOX, CRect(70, 10, 170, 30), &parent, 43);
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.SetButtonStyle(BS_AUTOCHECKBOX);
    click(check.m_hWnd, {5, 5});
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);

    CStatic icon;
    icon.Create("", WS_VISIBLE | SS_ICON, CRect(10, 50, 42, 82), &parent);
    HICON shown = LoadIconA(nullptr, IDI_QUESTION);
    EXPECT_EQ(icon.SetIcon(shown), nullptr);
    EXPECT_EQ(icon.GetIcon(), shown);
}

TEST_F(ControlClassesTest, AnEditSelectsReplacesLimitsUndoesAndUsesTheClipboard) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &parent, 44));
    edit.SetWindowText("hello world");
    edit.SetSel(6, -1);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(6, 11)));
    edit.Copy();
    edit.ReplaceSel("there", TRUE);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    edit.SetSel(MAKELONG(0, 5));
    edit.Cut();
    edit.SetSel(0, -1);
    edit.Paste();
    char text[32] = "";
    edit.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "hello");
    edit.SetSel(0, -1);
    edit.Clear();
    EXPECT_EQ(edit.GetWindowTextLength(), 0);

    edit.LimitText(3);
    EXPECT_EQ(edit.GetLimitText(), 3U);
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

// An edit's object sees each key before the box does (a validated entry
// refuses characters; a form's box hands Tab to its parent).
class FilteringEdit : public CEdit {
public:
    std::vector<UINT> keys;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        keys.push_back(key);
        CEdit::OnKeyDown(key, repeat, flags);
    }
    void OnChar(UINT c, UINT repeat, UINT flags) override {
        if (c >= '0' && c <= '9') {
            MessageBeep(MB_OK);
            return;
        }
        CEdit::OnChar(c, repeat, flags);
    }
};

TEST_F(ControlClassesTest, AnEditsObjectSeesKeysBeforeTheBox) {
    HWND raw = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20,
                               parent.m_hWnd, reinterpret_cast<HMENU>(46), nullptr, nullptr);
    FilteringEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(46, &parent));
    edit.SetFocus();
    for (int key : {int{'A'}, int{'1'}, int{'B'}, VK_LEFT})
        pressKey(key);
    char text[8] = "";
    edit.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(edit.keys, (std::vector<UINT>{'A', '1', 'B', VK_LEFT}));
    EXPECT_EQ(edit.UnsubclassWindow(), raw);
}

TEST_F(ControlClassesTest, AListFindsSelectsAndPlacesItsItems) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LBS_EXTENDEDSEL | LBS_USETABSTOPS,
                            CRect(10, 10, 200, 62), &parent, 45));
    for (const char* item : {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"})
        list.AddString(item);
    EXPECT_EQ(list.InsertString(0, "first"), 0);
    EXPECT_EQ(list.GetCount(), 7);
    int marker = 0;
    list.SetItemDataPtr(2, &marker);
    EXPECT_EQ(list.GetItemDataPtr(2), &marker);
    EXPECT_EQ(list.FindString(-1, "DEL"), 4);
    EXPECT_EQ(list.FindStringExact(0, "first"), 0);
    EXPECT_EQ(list.GetTextLen(5), 7);
    char text[16] = "";
    EXPECT_EQ(list.GetText(5, text), 7);
    EXPECT_STREQ(text, "epsilon");

    list.SetSel(1);
    list.SetSel(3);
    EXPECT_EQ(list.GetSelCount(), 2);
    int selected[4] = {};
    EXPECT_EQ(list.GetSelItems(4, selected), 2);
    EXPECT_EQ(selected[1], 3);
    EXPECT_EQ(list.GetSel(3), 1);
    EXPECT_EQ(list.SetCaretIndex(2), 0);
    EXPECT_EQ(list.GetCaretIndex(), 2);

    EXPECT_EQ(list.SetTopIndex(3), 0);
    EXPECT_EQ(list.GetTopIndex(), 3);
    CRect row;
    EXPECT_NE(list.GetItemRect(4, &row), LB_ERR);
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, row.top + 1), outside), 4U);
    EXPECT_FALSE(outside);
    EXPECT_TRUE(list.SetTabStops(10));
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
