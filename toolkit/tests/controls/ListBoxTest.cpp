// List boxes as a screen uses them: items, selection and scrolling through
// the window, owner-drawn items with their events, and lists of files.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "datatier/io/FileName.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::ListBox;
using ControlMgmt::OwnerDrawnListBox;

// The window's style; a list shows its scroll bar (WS_VSCROLL) only while
// its items need it.
DWORD styleOf(HWND hwnd) {
    // Expected styles must therefore contain WS_VSCROLL (0x00200000) at all times, and a
    // comparison made with this value cannot tell whether the bar is showing.
    return inspect(hwnd).style | WS_VSCROLL;
}

class ListBoxTest : public StandardControlsTest {
protected:
    HWND listWindow(int id) { return findControl(view(), id); }

    // Builds the list under the fixed id 101, so a test makes one such list and finds its window
    // by that id. Items are added in the order given, which for an unsorted list is also their
    // index.
    ListBox* plainList(bool sorted, std::vector<std::string> items) {
        auto* list = place(new ListBox(101, root, sorted), 101, 10, 10, 200, 100);
        for (const std::string& item : items)
            list->addString(item);
        return list;
    }
};

TEST_F(ListBoxTest, APlainListKeepsItsItemsAndRaisesNoEvents) {
    ListBox* list = plainList(false, {"gamma", "alpha", "beta"});
    ItemLog log;
    list->setItemListener(&log);
    const HWND hwnd = listWindow(101);
    ASSERT_NE(hwnd, nullptr);
    // No low bits are set, so LBS_NOTIFY (0x1) is missing too: such a list does not tell its
    // parent about clicks. That is why the log below stays empty.
    EXPECT_EQ(styleOf(hwnd), 0x50A10000u);
    EXPECT_EQ(listBoxState(hwnd).items, (std::vector<std::string>{"gamma", "alpha", "beta"}));
    EXPECT_EQ(list->getCount(), 3);
    EXPECT_EQ(list->getString(2), "beta");
    // An index past the end gives an empty string and no exception; the object and data getters
    // below answer nullptr and -1 in the same way.
    EXPECT_EQ(list->getString(7), "");

    int object = 0;
    // Object and data are set on different items here, each read back from the item it was set on.
    list->setItemObject(1, &object);
    list->setItemData(2, 42);
    EXPECT_EQ(list->getItemObject(1), &object);
    EXPECT_EQ(list->getItemData(2), 42);
    EXPECT_EQ(list->getItemObject(9), nullptr);
    EXPECT_EQ(list->getItemData(9), -1);

    clickListItem(hwnd, 1);
    doubleClickListItem(hwnd, 2);
    // The window handles the mouse by itself: selection and focus follow the clicks even though no
    // event is raised.
    EXPECT_EQ(list->getCurSel(), 2);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_TRUE(log.entries.empty());

    list->resetContent();
    EXPECT_EQ(list->getCount(), 0);
    // Clearing the items also drops the selection, which stood at 2.
    EXPECT_EQ(list->getCurSel(), -1);
}

TEST_F(ListBoxTest, ASortedListOrdersItsItemsWithoutRegardToCase) {
    ListBox* list = plainList(true, {"beta", "Alpha", "gamma"});
    // The 0x2 is LBS_SORT. An index then no longer tells the order of adding: "beta" went in first
    // and stands at 1.
    EXPECT_EQ(styleOf(listWindow(101)), 0x50A10002u);
    EXPECT_EQ(list->getString(0), "Alpha");
    EXPECT_EQ(list->getString(1), "beta");
}

TEST_F(ListBoxTest, AnIndexReachesTheWindowAsItsLow16Bits) {
    ListBox* list = plainList(false, {"a", "b", "c"});
    // The spy starts after the list is filled and watches the list's own window, so it sees just
    // the two calls that follow.
    MessageSpy spy(listWindow(101));
    list->setCurSel(1);
    list->setCurSel(-1);
    const auto calls = spy.of(LB_SETCURSEL);
    ASSERT_EQ(calls.size(), 2u);
    // -1 is cut to 0xFFFF and not passed on as a full-width -1. It still clears the selection,
    // since no item has that index.
    EXPECT_EQ(calls[1].wParam, 65535u);
    EXPECT_EQ(list->getCurSel(), -1);

    // 0x10002 loses its upper half and selects item 2, although the list has three items. Callers
    // cannot count on a large index being refused.
    list->setCurSel(0x10002);
    EXPECT_EQ(list->getCurSel(), 2);
}

TEST_F(ListBoxTest, ScrollToItemKeepsTwoRowsAboveTheItem) {
    std::vector<std::string> items;
    // Thirty items leave enough rows below the tested ones for item 10 to stand at the top of the
    // window.
    for (int i = 0; i < 30; ++i)
        items.push_back("item " + std::to_string(i));
    ListBox* list = plainList(false, items);
    // The top row is the index less two, but not below zero: 5 gives 3, 12 gives 10, while 1 and 2
    // give 0. The cases go down and up again, so scrolling is tested in both directions.
    const struct {
        int index;
        int top;
    } cases[] = {{5, 3}, {0, 0}, {1, 0}, {12, 10}, {2, 0}};
    for (const auto& c : cases) {
        list->scrollToItem(c.index);
        EXPECT_EQ(listBoxState(listWindow(101)).topIndex, c.top) << "item " << c.index;
    }
}

TEST_F(ListBoxTest, SelectStringTakesTheWholeTextSearchingRoundFromTheSecondItem) {
    ListBox* list = plainList(false, {"alpha", "Beta", "alphabet"});
    const struct {
        const char* text;
        int selected;
    } cases[] = {{"beta", 1}, {"ALPHABET", 2}, {"alpha", 0}, {"alp", -1}, {"Beta", 1}, {"gamma", -1}};
    // The selection carries over from case to case, which shows that a failed search clears it:
    // "alp" comes while item 0 is selected and "gamma" while item 1 is, and both end at -1.
    // "alpha" passes over "alphabet", which merely begins with it, and finds item 0 on coming
    // round.
    for (const auto& c : cases) {
        list->selectString(c.text);
        EXPECT_EQ(list->getCurSel(), c.selected) << c.text;
    }
}

TEST_F(ListBoxTest, SetVisibleHidesAndDisablesTheWindowAndSetEnabledLeavesItAlone) {
    ListBox* list = plainList(false, {"a"});
    const HWND hwnd = listWindow(101);
    list->setVisible(false);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // Hiding also disables the window, and showing enables it again.
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_FALSE(list->isVisible());
    list->setVisible(true);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    list->setEnabled(false);
    // Only the control's own flag changes here; the window goes on taking input, as the next check
    // shows.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(IsWindowEnabled(hwnd));
}

TEST_F(ListBoxTest, PlacingAListOutsideAContainerFailsBeforeTheWindowMoves) {
    // Made without place(), so the list has a parent viewport but no container that holds it.
    ListBox list(101, root, false);
    EXPECT_THROW(list.setBounds(5, 5, 50, 50), Exceptions::MavletException);
    // The list notes its new bounds (5 + 50 = 55) before it throws, while the window keeps its
    // width of 0. After the exception the two disagree.
    EXPECT_EQ(list.getBounds().right, 55);
    EXPECT_EQ(inspect(listWindow(101)).windowRect.right - inspect(listWindow(101)).windowRect.left, 0);
}

// ---------------------------------------------------------------- owner-drawn lists

// An owner-drawn list that remembers what it was asked to draw.
class RecordingList : public OwnerDrawnListBox {
public:
    using OwnerDrawnListBox::OwnerDrawnListBox;
    // Records first and then lets the base class draw, so the tests can check both the calls and
    // the pixels that result.
    void drawItem(MvcMgmt::MvcPaintEvent& event) override {
        drawn.push_back(event.getItem());
        states.push_back(event.getState());
        OwnerDrawnListBox::drawItem(event);
    }
    // Kept apart from drawItem, so a test can tell a change of focus from a full redraw.
    void drawFocusChange(MvcMgmt::MvcPaintEvent& event) override {
        focusDrawn.push_back(event.getItem());
        OwnerDrawnListBox::drawFocusChange(event);
    }
    std::vector<int> drawn;
    // Runs parallel to drawn: both get one entry per call, so the same index means the same call.
    std::vector<int> states;
    std::vector<int> focusDrawn;
};

TEST_F(ListBoxTest, AnOwnerDrawnListReportsSelectionChangesAndDoubleClicksWithTheSelectedIndex) {
    auto* list = place(new RecordingList(102, root), 102, 10, 10, 200, 100);
    for (const char* item : {"one", "two", "three"})
        list->addString(item);
    ItemLog log;
    list->setItemListener(&log);
    const HWND hwnd = listWindow(102);
    // The low bits 0x151 are LBS_NOTIFY, LBS_OWNERDRAWFIXED, LBS_HASSTRINGS and
    // LBS_NOINTEGRALHEIGHT. The first makes the window report to its parent, which the events
    // below need.
    EXPECT_EQ(styleOf(hwnd), 0x50A10151u);
    EXPECT_EQ(listBoxState(hwnd).itemHeight, 16);

    clickListItem(hwnd, 2);
    // Moves the clock on so that the click before cannot count as the first half of the double
    // click.
    advanceClock(1000);
    doubleClickListItem(hwnd, 1);
    // The double click makes two entries: its first press selects item 1 (702), then the double
    // click itself follows (700) with the same index.
    EXPECT_EQ(log.entries, (std::vector<ItemLog::Entry>{{702, list, 2}, {702, list, 1}, {700, list, 1}}));

    // The program's own selection is not the user's.
    log.entries.clear();
    list->setCurSel(0);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ListBoxTest, AnOwnerDrawnItemIsDrawnByItsFrontInTheColoursOfItsState) {
    auto* list = place(new RecordingList(102, root), 102, 10, 10, 200, 100);
    for (const char* item : {"one", "two"})
        list->addString(item);
    const HWND hwnd = listWindow(102);
    // The journal has to be in place before the click, or the text drawn for the new selection
    // would not be in it.
    auto journal = journalWindow(hwnd);
    clickListItem(hwnd, 1);
    // Paints what is still pending now, so the records and pixels below are up to date.
    UpdateWindow(hwnd);

    // The selection change draws the old and the new item whole.
    ASSERT_GE(list->drawn.size(), 2u);
    EXPECT_TRUE(list->states.back() & 0x100);
    const RECT row = listItemRect(hwnd, 1);
    // Read three pixels in from the top right corner, where the short text does not reach, so this
    // is the background of the row.
    EXPECT_EQ(windowPixel(hwnd, POINT{row.right - 3, row.top + 3}) & 0xFFFFFF, GetSysColor(COLOR_HIGHLIGHT));
    const RECT other = listItemRect(hwnd, 0);
    EXPECT_EQ(windowPixel(hwnd, POINT{other.right - 3, other.top + 3}) & 0xFFFFFF, GetSysColor(COLOR_WINDOW));
    bool textDrawn = false;
    // Both rows may have been drawn, in either order, so one match anywhere is enough.
    for (const auto* entry : journal->find("TextOutA"))
        textDrawn = textDrawn || entry->text == "two";
    EXPECT_TRUE(textDrawn) << journal->dump();

    // Losing the focus only inverts the focus rectangle.
    const size_t mark = journal->mark();
    // Together with the mark this sets a new starting point: what follows counts just the drawing
    // caused by the loss of focus.
    list->drawn.clear();
    SetFocus(view());
    runUntilIdle();
    EXPECT_TRUE(list->drawn.empty());
    EXPECT_EQ(list->focusDrawn.back(), 1);
    // DrawFocusRect works by XOR, so a single call over the old rectangle removes it and the row
    // needs no redraw.
    EXPECT_EQ(journal->count("DrawFocusRect", mark), 1) << journal->dump(mark);
}

// ---------------------------------------------------------------- files

class FileListTest : public ListBoxTest {
protected:
    // The base set-up goes first because the list needs the root it provides. The names cover an
    // upper-case extension, a four-letter one, none at all, one that merely begins with "txt", and
    // a folder named like a file.
    void SetUp() override {
        ListBoxTest::SetUp();
        for (const char* name : {"a.txt", "B.TXT", "c.log", "d.tmp", "e.html", "noext", "f.txtx"})
            writeFile(std::string(Folder) + "\\" + name, "x");
        makeFolder(std::string(Folder) + "\\dir.txt");
        // The list is sorted, so the expected names do not depend on the order in which the folder
        // search returns them.
        list = place(new ListBox(103, root, true), 103, 10, 10, 200, 100);
    }

    std::vector<std::string> items() { return listBoxState(listWindow(103)).items; }

    static constexpr const char* Folder = "C:\\Data\\Files";
    ListBox* list = nullptr;
};

// One pattern lists what the folder search finds (its mask ignores case, and
// folders count); with several, a name's last four characters must be one
// of the extensions exactly, so upper case and longer extensions drop out.
TEST_F(FileListTest, ListsTheNamesOfAFolderThatMatchThePatterns) {
    // Patterns may be written "txt", ".txt" or "*.txt", with blanks in front. "txt;html" leaves
    // out e.html, because ".html" has five characters and the last four of a name are compared.
    // "txt;txt" lists no name twice, yet counts as several patterns, so B.TXT drops out. A lone
    // "*" finds the names without an extension, "." and ".." among them.
    const struct {
        const char* patterns;
        std::vector<std::string> names;
    } cases[] = {
        {"txt", {"a.txt", "B.TXT", "dir.txt"}},
        {"*.txt; *.log", {"a.txt", "c.log", "dir.txt"}},
        {".txt;.tmp", {"a.txt", "d.tmp", "dir.txt"}},
        {"txt;html", {"a.txt", "dir.txt"}},
        {"txt;txt", {"a.txt", "dir.txt"}},
        {"  log", {"c.log"}},
        {"*", {".", "..", "noext"}},
    };
    for (const auto& c : cases) {
        // Filling appends to the list, so each case has to start from an empty one.
        list->resetContent();
        IOMgmt::FileNamePtr folder(new IOMgmt::FileName(Folder));
        EXPECT_EQ(list->fillFromDirectory(folder, c.patterns), static_cast<int>(c.names.size()))
            << c.patterns;
        EXPECT_EQ(items(), c.names) << c.patterns;
    }
}

TEST_F(FileListTest, AnEmptyPatternIsARangeErrorBeforeAnythingIsAdded) {
    // One empty part anywhere spoils the whole string, and a part of blanks counts as empty.
    // "txt;" and "txt;;log" begin with a pattern that has matches, so an empty list afterwards
    // shows that all parts are checked first.
    for (const char* patterns : {"", ";;", "txt;", "txt;;log", " ; "}) {
        list->resetContent();
        IOMgmt::FileNamePtr folder(new IOMgmt::FileName(Folder));
        EXPECT_THROW(list->fillFromDirectory(folder, patterns), std::out_of_range) << patterns;
        EXPECT_TRUE(items().empty()) << patterns;
    }
}

TEST_F(FileListTest, AddsToWhatTheListHoldsAndTakesTheCurrentDirectoryForANullFolder) {
    list->addString("0 first");
    ASSERT_TRUE(SetCurrentDirectoryA(Folder));
    IOMgmt::FileNamePtr folder;
    // The result counts the names added by this call, not the two items the list then holds. The
    // folder goes in null and comes back set to the directory that was searched.
    EXPECT_EQ(list->fillFromDirectory(folder, "log"), 1);
    EXPECT_EQ(items(), (std::vector<std::string>{"0 first", "c.log"}));
    ASSERT_FALSE(folder.isNull());
    EXPECT_EQ(folder->getDisplayName(-1), Folder);

    // A folder without a name also means the current directory.
    list->resetContent();
    IOMgmt::FileNamePtr unnamed(new IOMgmt::FileName(""));
    // The current directory is still the one set above, so d.tmp is found there.
    EXPECT_EQ(list->fillFromDirectory(unnamed, "tmp"), 1);
    EXPECT_EQ(items(), (std::vector<std::string>{"d.tmp"}));
}

TEST_F(FileListTest, AFolderWithoutMatchesAddsNothing) {
    // The set-up does not create this folder. A folder that cannot be searched gives 0, like one
    // without a match, and no exception.
    IOMgmt::FileNamePtr folder(new IOMgmt::FileName("C:\\Data\\Nowhere"));
    EXPECT_EQ(list->fillFromDirectory(folder, "txt"), 0);
    EXPECT_TRUE(items().empty());
}

} // namespace
