// Buttons and statics as a user and their parent meet them: clicks and the
// Space bar, check boxes and radio groups that check themselves, a press
// taken back by leaving the button, owner-drawn buttons drawn by their
// parent, statics on the parent's brush, and the font every control keeps.

#include "ControlHost.h"

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;

// Drives controls with simulated mouse and keyboard input and compares two views of the result:
// the state a control reports about itself and what its parent, host, has recorded. The button
// helper lets pending work finish before it returns, so creation and first painting are over when
// a test begins to act. The lists on host grow until a test clears them, so expected lists depend
// on the order of the calls before them. GroupBoxTest adds its controls to host directly, for an
// overlap of controls and for a list box that asks its parent about keys.
class ButtonStaticTest : public controltest::ControlTest {
protected:
    HWND button(DWORD style, int id, RECT r, const char* text = "Button") {
        HWND hwnd = host->add("Button", text, style | WS_TABSTOP, r, id);
        runUntilIdle();
        return hwnd;
    }
};

TEST_F(ButtonStaticTest, AutomaticBoxesCheckThemselvesAndEveryButtonReportsItsClick) {
    HWND automatic = button(BS_AUTOCHECKBOX, 1, {10, 10, 110, 30});
    HWND manual = button(BS_CHECKBOX, 2, {10, 40, 110, 60});
    HWND push = button(BS_PUSHBUTTON, 3, {10, 70, 110, 90});

    click(automatic);
    EXPECT_EQ(buttonCheck(automatic), BST_CHECKED);
    pressKey(VK_SPACE); // the focus came with the click
    EXPECT_EQ(buttonCheck(automatic), BST_UNCHECKED);
    click(manual);
    EXPECT_EQ(buttonCheck(manual), BST_UNCHECKED); // its owner checks it
    SendMessageA(manual, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(buttonCheck(manual), BST_CHECKED);
    click(push);
    SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(buttonCheck(push), BST_UNCHECKED); // a push button keeps no check
    SendMessageA(push, BM_CLICK, 0, 0);

    // The click and the Space bar give the two entries for id 1. Neither BM_SETCHECK adds an
    // entry, while BM_CLICK gives id 3 its second one, just as the mouse gave the first.
    EXPECT_EQ(host->notifications, (std::vector<controltest::Notification>{{1, BN_CLICKED, automatic},
                                                                           {1, BN_CLICKED, automatic},
                                                                           {2, BN_CLICKED, manual},
                                                                           {3, BN_CLICKED, push},
                                                                           {3, BN_CLICKED, push}}));
}

TEST_F(ButtonStaticTest, AnAutomaticRadioButtonClearsTheOthersOfItsGroupOnly) {
    // WS_GROUP opens a group that runs through the controls made after it until the next WS_GROUP,
    // so ids 1 to 3 form one group and id 4 stands alone. The order of creation matters here.
    HWND first = button(BS_AUTORADIOBUTTON | WS_GROUP, 1, {10, 10, 110, 30});
    HWND second = button(BS_AUTORADIOBUTTON, 2, {10, 40, 110, 60});
    HWND third = button(BS_AUTORADIOBUTTON, 3, {10, 70, 110, 90});
    HWND other = button(BS_AUTORADIOBUTTON | WS_GROUP, 4, {120, 10, 220, 30});
    // Checked before the steps begin, so that a clearing that spilled over the group's border
    // would show in the fourth column.
    click(other);
    struct Step {
        HWND clicked;
        std::vector<UINT> checks; // first, second, third, other
    };
    // Clicking third must clear a button made before it, and clicking first must clear one made
    // after it, so both directions from the clicked button are covered.
    const Step steps[] = {
        {second, {BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {third, {BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED, BST_CHECKED}},
        {first, {BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}},
    };
    for (const Step& step : steps) {
        click(step.clicked);
        EXPECT_EQ((std::vector<UINT>{buttonCheck(first), buttonCheck(second), buttonCheck(third),
                                     buttonCheck(other)}),
                  step.checks);
    }
    EXPECT_EQ(SendMessageA(first, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(ButtonStaticTest, APressTakenOffTheButtonIsNoClickAndADoubleClickIsTwo) {
    HWND push = button(BS_PUSHBUTTON, 3, {10, 10, 110, 30});
    // Holds the mouse button down without letting go, so the pushed state can be read in the
    // middle of a click.
    press(push);
    EXPECT_TRUE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The point lies well outside the button's rectangle of 10 to 110 by 10 to 30. The button
    // holds the mouse capture during a press, so it still learns of a move over its parent.
    moveMouse(host->hwnd, POINT{300, 300});
    EXPECT_FALSE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    release(host->hwnd, POINT{300, 300});
    EXPECT_TRUE(host->notifications.empty());

    // Puts a second between the abandoned press and the next one, so the two cannot pair up as a
    // double click.
    advanceClock(1000);
    doubleClick(push);
    // Without BS_NOTIFY a push button treats the second press as an ordinary one, so the parent
    // hears two clicks and no double-click code.
    EXPECT_EQ(host->codes(3), (std::vector<int>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonStaticTest, AnOwnerDrawnButtonIsDrawnByItsParentStateByState) {
    HWND drawn = button(BS_OWNERDRAW, 5, {10, 10, 60, 40});
    ASSERT_FALSE(host->drawn.empty());
    EXPECT_EQ(host->drawn.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(host->drawn.back().itemAction, ODA_DRAWENTIRE);
    // The item rectangle is in the button's own coordinates, so its right edge is 60 - 10 = 50,
    // not 60.
    EXPECT_EQ(host->drawn.back().rcItem.right, 50);
    EXPECT_EQ(SendMessageA(drawn, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);

    // Reduces the collected requests to pairs of action and state and empties the list, so a call
    // reports just what was drawn since the call before.
    auto seen = [this] {
        std::vector<std::pair<UINT, UINT>> list;
        for (const DRAWITEMSTRUCT& item : host->drawn)
            list.push_back({item.itemAction, item.itemState});
        host->drawn.clear();
        return list;
    };
    seen();
    press(drawn);
    // The press brings the focus first and the pushed look second, and the second request still
    // carries ODS_FOCUS because the states add up.
    EXPECT_EQ(seen(), (std::vector<std::pair<UINT, UINT>>{{ODA_FOCUS, ODS_FOCUS},
                                                          {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    release(drawn);
    EXPECT_EQ(seen(), (std::vector<std::pair<UINT, UINT>>{{ODA_SELECT, ODS_FOCUS}}));
    SetFocus(host->hwnd);
    EXPECT_EQ(seen(), (std::vector<std::pair<UINT, UINT>>{{ODA_FOCUS, 0U}}));
    EnableWindow(drawn, FALSE);
    runUntilIdle();
    // Disabling asks for the whole button again rather than for a focus or select change, and the
    // request is looked for after pending painting has run.
    EXPECT_EQ(seen(), (std::vector<std::pair<UINT, UINT>>{{ODA_DRAWENTIRE, ODS_DISABLED}}));
    EXPECT_EQ(host->codes(5), std::vector<int>{BN_CLICKED});
}

TEST_F(ButtonStaticTest, StaticsShowTheirTextOrIconOnTheParentsBrush) {
    // SS_NOPREFIX keeps both ampersands. Without it the pair would be shown as a single one.
    HWND label = host->add("Static", "A && B", SS_NOPREFIX, {10, 10, 200, 30}, 6);
    HWND icon = host->add("Static", "", SS_ICON, {10, 40, 42, 72}, 7);
    auto journal = journalWindow(label);
    // Drops questions asked during creation, so the two expected below are one from each static in
    // this idle run.
    host->colorsAsked.clear();
    runUntilIdle();
    ASSERT_EQ(journal->find("DrawTextA").size(), 1U) << journal->dump();
    EXPECT_EQ(journal->find("DrawTextA")[0]->shownText, "A && B");
    EXPECT_EQ(host->colorsAsked, (std::vector<UINT>{WM_CTLCOLORSTATIC, WM_CTLCOLORSTATIC}));

    HICON shown = LoadIconA(nullptr, IDI_APPLICATION);
    // STM_SETICON returns the icon it replaces, which is null here because the static was made
    // without one.
    EXPECT_EQ(SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(shown), 0), 0);
    EXPECT_EQ(SendMessageA(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(shown));
    auto iconJournal = journalWindow(icon);
    runUntilIdle();
    EXPECT_EQ(iconJournal->count("DrawIcon"), 1) << iconJournal->dump();
    EXPECT_EQ(SendMessageA(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(ButtonStaticTest, EveryControlKeepsTheFontItIsGiven) {
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    for (const char* className : {"Button", "Static", "Edit", "ListBox", "ComboBox"}) {
        // CBS_DROPDOWN gives the combo box an edit field for the check below. Wrapping one side in
        // std::string compares the characters; two plain pointers would compare addresses.
        HWND control = host->add(className, "", className == std::string("ComboBox") ? CBS_DROPDOWN : 0,
                                 {10, 10, 110, 40}, 9);
        EXPECT_EQ(inspect(control).font, nullptr) << className;
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EXPECT_EQ(inspect(control).font, font) << className;
        // The combo box has to hand the font on to its inner field, which is a window with a font
        // of its own.
        if (HWND edit = GetDlgItem(control, ComboBoxEditId)) {
            EXPECT_EQ(inspect(edit).font, font);
        }
        DestroyWindow(control);
    }
    // WM_SETFONT does not pass ownership, so the test deletes the font itself, after the last
    // control using it is gone.
    DeleteObject(font);
}

} // namespace

namespace {

using namespace testdriver;

class GroupBoxTest : public controltest::ControlTest {};

TEST_F(GroupBoxTest, AClickOnARadioButtonInsideAGroupBoxReachesTheButton) {
    // The group box is made first, so it lies above the buttons it frames.
    host->add("Button", "Filing status", BS_GROUPBOX, {5, 5, 200, 100}, 10);
    HWND single =
        host->add("Button", "Single", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {15, 25, 150, 45}, 1);
    HWND joint = host->add("Button", "Joint", BS_AUTORADIOBUTTON, {15, 55, 150, 75}, 2);
    runUntilIdle();

    // The middle of this button also lies inside the group box's rectangle, so the hit test has to
    // pass through the frame for the click to arrive.
    click(joint);
    EXPECT_EQ(buttonCheck(joint), BST_CHECKED);
    EXPECT_EQ(buttonCheck(single), BST_UNCHECKED);
}

TEST_F(GroupBoxTest, AParentThatDoesNotAnswerKeyToItemLeavesTheListBoxToItsOwnKeys) {
    HWND list =
        host->add("ListBox", "", LBS_WANTKEYBOARDINPUT | LBS_NOTIFY | WS_TABSTOP, {10, 10, 150, 100}, 5);
    for (const char* item : {"one", "two", "three"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    // The parent hands the key-to-item question to the default procedure.
    host->vkeyToItem = [this, list](WORD key, WORD caret) {
        // The default procedure answers -1, which tells the list to act on the key itself. An
        // answer of 0 or more would name an item instead.
        return DefWindowProcA(host->hwnd, WM_VKEYTOITEM, MAKEWPARAM(key, caret),
                              reinterpret_cast<LPARAM>(list));
    };
    SetFocus(list);
    runUntilIdle();

    pressKey(VK_DOWN);
    // Down moves the selection from index 1 to 2, which shows that the list handled the key after
    // asking.
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
}

} // namespace
