// The toggle list: items with an on/off mark that the user flips with a
// click on the mark or with the space bar.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "datatier/io/FileName.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ToggleListBox.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::ToggleListBox;

// Drives a toggle list with clicks, keys and program calls, and compares the on/off state it
// reports, the item events its listener logs and the pixels of the drawn marks. The tests start
// from three painted rows, Checking on, Savings and Brokerage off, with no row selected. User
// input goes to the window through its handle, program calls go to the list or its implementation
// object, and only the first way raises events. The listener is attached after the rows are added,
// so filling leaves no entries in the log.
class ToggleListBoxTest : public StandardControlsTest {
protected:
    void SetUp() override {
        StandardControlsTest::SetUp();
        list = place(new ToggleListBox(104, root), 104, 10, 10, 200, 120);
        list->addToggleItem("Checking", 10, true);
        list->addToggleItem("Savings", 20, false);
        list->addToggleItem("Brokerage", 30, false);
        list->setItemListener(&log);
        hwnd = findControl(view(), 104);
        runUntilIdle();
    }

    ControlMgmt::ToggleListBoxImp* imp() {
        return dynamic_cast<ControlMgmt::ToggleListBoxImp*>(list->getImp());
    }
    // A point in the square of the item's mark, or at x on its row.
    POINT onMark(int index) {
        const RECT row = listItemRect(hwnd, index);
        // The mark's square is as wide as the row is high, so half the height is its middle: a row
        // of 16 gives x 8.
        return POINT{(row.bottom - row.top) / 2, row.top + 3};
    }
    POINT onRow(int index, int x) { return POINT{x, listItemRect(hwnd, index).top + 3}; }
    std::vector<bool> toggles() {
        std::vector<bool> result;
        for (int i = 0; i < list->getCount(); ++i)
            result.push_back(list->isItemToggled(i));
        return result;
    }
    // The colour in the middle of an item's mark: the tick's, or the box's.
    COLORREF markCentre(int index) {
        const RECT row = listItemRect(hwnd, index);
        const int size = row.bottom - row.top;
        // The mark is taken as 11 pixels wide and centred in the square. For a row 19 high the
        // offset is (19 - 11) / 2 = 4, so the pixel read is at x 9 and 10 below the row's top. The
        // mask drops the top byte so that the value compares with RGB().
        return windowPixel(hwnd, POINT{(size - 11) / 2 + 5, row.top + (size - 11) / 2 + 6}) & 0xFFFFFF;
    }

    ToggleListBox* list = nullptr;
    HWND hwnd = nullptr;
    ItemLog log;
};

TEST_F(ToggleListBoxTest, AClickOnAMarkFlipsItAndTellsTheList) {
    // Or-ing in WS_VSCROLL makes the comparison hold whether or not the window has its scroll bar
    // at the moment.
    EXPECT_EQ(inspect(hwnd).style | WS_VSCROLL, 0x50A10050u);
    click(hwnd, onMark(1));
    EXPECT_EQ(toggles(), (std::vector<bool>{true, true, false}));
    // A second of pause keeps the next click from counting as the second half of a double click.
    advanceClock(1000);
    click(hwnd, onMark(0));
    EXPECT_EQ(toggles(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log.entries, (std::vector<ItemLog::Entry>{{703, list, 1}, {703, list, 0}}));
    // The mark's click selects nothing.
    EXPECT_EQ(list->getCurSel(), -1);
    EXPECT_EQ(markCentre(1), RGB(0, 0, 0));
    EXPECT_EQ(markCentre(0), RGB(255, 255, 255));
}

TEST_F(ToggleListBoxTest, AClickOnTheTextSelectsTheRowAndSpaceFlipsTheSelectedMark) {
    click(hwnd, onRow(2, 80));
    EXPECT_EQ(list->getCurSel(), 2);
    EXPECT_TRUE(log.entries.empty());

    pressKey(VK_SPACE);
    EXPECT_EQ(toggles(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(log.entries, (std::vector<ItemLog::Entry>{{703, list, 2}}));
    EXPECT_EQ(markCentre(2), RGB(0, 0, 0));

    // Other characters pick rows by their first letter, as in any list.
    type("s");
    EXPECT_EQ(list->getCurSel(), 1);
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(ToggleListBoxTest, AClickOnTheLeftmostColumnDoesNothing) {
    click(hwnd, onRow(1, 0));
    EXPECT_EQ(toggles(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(list->getCurSel(), -1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ToggleListBoxTest, TheProgramsOwnTogglingRaisesNoEvent) {
    list->setItemToggled(2, true);
    imp()->toggleItem(0);
    EXPECT_EQ(toggles(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log.entries.empty());
    // The changed marks are drawn when messages run, so their pixels are read only after this.
    runUntilIdle();
    EXPECT_EQ(markCentre(2), RGB(0, 0, 0));
    EXPECT_EQ(markCentre(0), RGB(255, 255, 255));
    EXPECT_EQ(list->getItemValue(1), 20);
}

TEST_F(ToggleListBoxTest, ItemsComeOnlyWithAMarkButTheWindowsOwnItemsAreOff) {
    try {
        list->addString("plain");
        FAIL() << "addString must throw";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_NE(std::string(e.what()).find("don't call this function.  Call addToggleItem instead."),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(list->getCount(), 3);

    // The insertions build on each other: "plain" is appended as row 3 and "last" goes behind it
    // as row 4, since -1 means the end; inserting "first" at 0 then moves them to rows 4 and 5.
    imp()->addString("plain");
    imp()->insertToggleItem(-1, "last", 50, true);
    imp()->insertToggleItem(0, "first", 5, false);
    EXPECT_EQ(listBoxState(hwnd).items,
              (std::vector<std::string>{"first", "Checking", "Savings", "Brokerage", "plain", "last"}));
    EXPECT_EQ(list->getItemValue(4), 0);
    EXPECT_FALSE(list->isItemToggled(4));
    // Both calls are ignored for an item without a mark, and neither throws.
    list->setItemToggled(4, true);
    imp()->toggleItem(4);
    EXPECT_FALSE(list->isItemToggled(4));
    EXPECT_EQ(list->getItemValue(5), 50);
    EXPECT_TRUE(list->isItemToggled(5));
    // An item whose data the program set otherwise has no mark either.
    list->setItemData(2, 12345);
    EXPECT_EQ(list->getItemValue(2), 0);
    EXPECT_FALSE(list->isItemToggled(2));
}

TEST_F(ToggleListBoxTest, ScrollToItemMakesTheItemTheTopRow) {
    // Twenty more rows make 23, enough to scroll; row 5 could not become the top row of a list
    // that fits its window.
    for (int i = 0; i < 20; ++i)
        list->addToggleItem("more " + std::to_string(i), i, false);
    list->scrollToItem(5);
    EXPECT_EQ(listBoxState(hwnd).topIndex, 5);
}

TEST_F(ToggleListBoxTest, AClickBeforeAnyRowWasDrawnTakesTheWindowsRowHeight) {
    // A second list is needed because SetUp() has already painted the fixture's one. place() runs
    // the messages too, but while this one is still empty.
    auto* fresh = place(new ToggleListBox(105, root), 105, 220, 10, 200, 120);
    const HWND freshWindow = findControl(view(), 105);
    fresh->addToggleItem("Checking", 10, false);
    fresh->addToggleItem("Savings", 20, false);
    // No paint has run since the items came.
    const int rowHeight = static_cast<int>(SendMessageA(freshWindow, LB_GETITEMHEIGHT, 0, 0));
    // SendMessageA calls the window procedure directly, so no paint slips in before the click.
    // With a row height of 16 the point is (8, 18), on the mark of row 1.
    SendMessageA(freshWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rowHeight / 2, rowHeight + 2));
    EXPECT_FALSE(fresh->isItemToggled(0));
    EXPECT_TRUE(fresh->isItemToggled(1));
}

TEST_F(ToggleListBoxTest, ListsTheNamesOfOneExtension) {
    for (const char* name : {"a.txt", "B.TXT", "c.log"})
        writeFile(std::string("C:\\Data\\") + name, "x");
    testdriver::makeFolder("C:\\Data\\old.txt");
    list->resetContent();
    IOMgmt::FileNamePtr folder(new IOMgmt::FileName("C:\\Data"));
    // The match ignores case and takes the folder old.txt along with the two files, which gives 3.
    EXPECT_EQ(imp()->fillFromDirectory(folder, "txt"), 3);
    EXPECT_EQ(listBoxState(hwnd).items, (std::vector<std::string>{"a.txt", "B.TXT", "old.txt"}));
    EXPECT_FALSE(list->isItemToggled(0));

    // A null folder means the current directory and stays null.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Data"));
    IOMgmt::FileNamePtr none;
    EXPECT_EQ(imp()->fillFromDirectory(none, "log"), 1);
    EXPECT_TRUE(none.isNull());
}

} // namespace
