// The list box as a user and its parent meet it: items sorted and found
// without regard to case, one slot of data per item, the selection set by
// the program (silently) and by the user (reported), scrolling, lists with
// several selected items, owner-drawn rows, and the keys the parent sees
// first.

#include "ControlHost.h"

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Files.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;
using controltest::LineHeight;

// Both lists of a test made by makeList share this id, so the notifications of one cannot be told
// from the other's by id.
constexpr int ListId = 21;
// LBS_NOTIFY is left out on purpose: a test that expects the parent to hear of selections adds it.
constexpr DWORD Plain = WS_BORDER | WS_VSCROLL | WS_TABSTOP;
// Four rows show: a client area 4 x 13 pixels high inside the border.
constexpr RECT FourRows{10, 10, 210, 10 + 4 * LineHeight + 2};

class ListBoxTest : public controltest::ControlTest {
protected:
    // Items are added through LB_ADDSTRING, so with LBS_SORT they land in sorted order and not in
    // the order given here.
    HWND makeList(DWORD style, std::initializer_list<const char*> items = {}, RECT r = FourRows) {
        HWND list = host->add("ListBox", "", style, r, ListId);
        for (const char* item : items)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        runUntilIdle();
        return list;
    }

    // The answer is cut to an int, which suits counts, indexes and LB_ERR. Item data that holds a
    // pointer would lose its upper half, so such tests call SendMessageA directly.
    static int send(HWND list, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return static_cast<int>(SendMessageA(list, msg, wParam, lParam));
    }
    static LPARAM text(const char* s) { return reinterpret_cast<LPARAM>(s); }
};

TEST_F(ListBoxTest, ASortedListOrdersAndFindsWithoutRegardToCase) {
    HWND list = makeList(Plain | LBS_SORT, {"pear", "Apple", "banana", "apple pie"});
    EXPECT_EQ(listBoxState(list).items, (std::vector<std::string>{"Apple", "apple pie", "banana", "pear"}));

    struct Case {
        // Either LB_FINDSTRING, which matches the beginning of an item, or LB_FINDSTRINGEXACT,
        // which needs the whole of it.
        UINT message;
        int start;
        const char* text;
        int found;
    };
    // The search begins after `start` and goes round to the top; -1 searches from the first item.
    // "apple" after 0 therefore finds "apple pie" at 1, while "APPLE" after 3 comes round to 0.
    const Case cases[] = {
        {LB_FINDSTRING, -1, "BA", 2},
        {LB_FINDSTRING, 0, "apple", 1}, // after the start
        {LB_FINDSTRING, 3, "APPLE", 0},
        {LB_FINDSTRINGEXACT, 0, "APPLE", 0}, // round to the top
        {LB_FINDSTRINGEXACT, -1, "pea", LB_ERR},
        {LB_FINDSTRING, -1, "kiwi", LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(list, c.message, static_cast<WPARAM>(c.start), text(c.text)), c.found) << c.text;

    // Inserting at a place keeps that place, even in a sorted list.
    EXPECT_EQ(send(list, LB_INSERTSTRING, 1, text("zebra")), 1);
    // An index of -1 appends without sorting: five items are there by now, so the new one gets
    // index 5.
    EXPECT_EQ(send(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), text("aardvark")), 5);
    // An index past the end inserts nothing and answers LB_ERR.
    EXPECT_EQ(send(list, LB_INSERTSTRING, 9, text("nowhere")), LB_ERR);
    EXPECT_EQ(listBoxState(list).items[1], "zebra");
}

TEST_F(ListBoxTest, EachItemHasOneDataSlotAndBadIndexesAnswerAnError) {
    HWND list = makeList(Plain, {"a", "b"});
    int value = 0;
    // The address of a local fills the slot, which shows that it keeps a value as wide as a
    // pointer.
    EXPECT_EQ(send(list, LB_SETITEMDATA, 1, reinterpret_cast<LPARAM>(&value)), TRUE);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), reinterpret_cast<LRESULT>(&value));
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 0);
    // Index 2 is one past the last item, the nearest wrong index there is.
    for (UINT msg :
         {LB_GETITEMDATA, LB_SETITEMDATA, LB_GETTEXTLEN, LB_DELETESTRING, LB_GETSEL, LB_SETTOPINDEX})
        EXPECT_EQ(send(list, msg, 2), LB_ERR) << std::hex << msg;
    EXPECT_EQ(send(list, LB_GETTEXT, 5, text("")), LB_ERR);

    char buffer[8] = "";
    // The answer is the length without the closing null, so the buffer needs one character more
    // than it.
    EXPECT_EQ(send(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_STREQ(buffer, "b");
    // Deleting answers how many items are left.
    EXPECT_EQ(send(list, LB_DELETESTRING, 0), 1);
    // The data moves with its item: "b" was at index 1 and is now at 0.
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), reinterpret_cast<LRESULT>(&value));
}

TEST_F(ListBoxTest, TheProgramsSelectionIsSilentAndAnIndexOutOfRangeClearsIt) {
    HWND list = makeList(Plain | LBS_NOTIFY, {"one", "two", "three"});
    EXPECT_EQ(send(list, LB_GETCURSEL), LB_ERR);
    struct Case {
        WPARAM index;
        int answer;
        int selection;
    };
    // Good indexes stand between bad ones, so that 65535 and -1 each have a selection to clear.
    // The last case, 3, equals the number of items and is already out of range.
    const Case cases[] = {{1, 1, 1},
                          {65535, LB_ERR, LB_ERR},
                          {2, 2, 2},
                          {static_cast<WPARAM>(-1), LB_ERR, LB_ERR},
                          {3, LB_ERR, LB_ERR}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(list, LB_SETCURSEL, c.index), c.answer) << c.index;
        EXPECT_EQ(send(list, LB_GETCURSEL), c.selection) << c.index;
    }
    // The search starts after item 0, finds no "o" at the beginning of "two" or "three", and comes
    // round to "one".
    EXPECT_EQ(send(list, LB_SELECTSTRING, 0, text("o")), 0); // round to the top
    EXPECT_EQ(send(list, LB_GETCURSEL), 0);
    // The list was made with LBS_NOTIFY, so silence here is due to the program having made the
    // changes.
    EXPECT_TRUE(host->notifications.empty());

    // Deleting items before the selected one keeps it on its item.
    send(list, LB_SETCURSEL, 2);
    // The selected item "three" moves from index 2 to 1, and the selection follows. The next
    // deletion removes that item itself, which leaves nothing selected.
    send(list, LB_DELETESTRING, 0);
    EXPECT_EQ(send(list, LB_GETCURSEL), 1);
    send(list, LB_DELETESTRING, 1);
    EXPECT_EQ(send(list, LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxTest, ClicksAndKeysSelectAndTheParentHearsOfIt) {
    HWND list = makeList(Plain | LBS_NOTIFY, {"apple", "banana", "cherry", "date", "elder", "fig"});
    clickListItem(list, 2);
    EXPECT_EQ(focusWindow(), list);
    EXPECT_EQ(listBoxState(list).selection, 2);
    EXPECT_EQ(host->codes(ListId), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    host->notifications.clear();

    // Enough time passes that the second click on the item does not make a double-click with the
    // first.
    advanceClock(1000);
    clickListItem(list, 2); // the same item again, a while later, changes nothing
    struct Step {
        int key;
        int selection;
    };
    // The steps build on each other, starting from item 2. Four rows show, and a page moves by one
    // row less: from 0, Page Down goes to 3.
    const Step steps[] = {{VK_DOWN, 3}, {VK_UP, 2}, {VK_END, 5}, {VK_HOME, 0}, {VK_NEXT, 3}, {VK_PRIOR, 0}};
    for (const Step& step : steps) {
        pressKey(step.key);
        EXPECT_EQ(listBoxState(list).selection, step.selection) << step.key;
    }
    type("d");
    EXPECT_EQ(listBoxState(list).selection, 3);
    // Six keys and the typed "d" make seven changes. The repeated click on item 2 added none.
    EXPECT_EQ(host->codes(ListId), std::vector<int>(7, LBN_SELCHANGE));

    host->notifications.clear();
    doubleClickListItem(list, 1);
    EXPECT_EQ(listBoxState(list).selection, 1);
    // The first press moves the selection and reports it; the second reports the double-click.
    EXPECT_EQ(host->codes(ListId), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
}

// A double-click whose answer opens another window moves the focus while
// the button is down: the list gives the mouse back, and the next click
// elsewhere reaches its window.
TEST_F(ListBoxTest, FocusTakenDuringAPressGivesTheMouseBack) {
    HWND list = makeList(Plain | LBS_NOTIFY, {"apple", "banana"});
    constexpr int ButtonId = 22;
    HWND button = host->add("Button", "Other", WS_TABSTOP | BS_PUSHBUTTON, RECT{10, 100, 110, 124}, ButtonId);
    runUntilIdle();
    // The press is not yet released, so the list holds the mouse while the focus moves away.
    press(list, POINT{20, LineHeight / 2});
    EXPECT_EQ(GetCapture(), list);
    SetFocus(button);
    EXPECT_EQ(GetCapture(), nullptr);
    // The button still has to come up, or the click that follows would start with it held down.
    release(list, POINT{20, LineHeight / 2});
    host->notifications.clear();
    click(button);
    EXPECT_EQ(host->codes(ButtonId), (std::vector<int>{BN_CLICKED}));
}

TEST_F(ListBoxTest, AListWithoutNotifySelectsButTellsNobody) {
    HWND list = makeList(Plain, {"one", "two"});
    clickListItem(list, 1);
    pressKey(VK_UP);
    EXPECT_EQ(listBoxState(list).selection, 0);
    // Not even the change of focus is reported without LBS_NOTIFY.
    EXPECT_TRUE(host->notifications.empty());
}

TEST_F(ListBoxTest, TheTopIndexScrollsAsFarAsRowsRemain) {
    HWND list = makeList(Plain | LBS_NOTIFY, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    struct Case {
        int asked;
        int top;
    };
    // Ten items with four rows in view put the last possible top at 10 - 4 = 6. Asking for 8 or 9
    // stops there and still answers 0, not LB_ERR.
    const Case cases[] = {{0, 0}, {3, 3}, {8, 6}, {9, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(list, LB_SETTOPINDEX, static_cast<WPARAM>(c.asked)), 0);
        EXPECT_EQ(send(list, LB_GETTOPINDEX), c.top) << c.asked;
    }
    RECT row{};
    // The top is still 6 from the last case, so item 7 is the second row, from 13 to 26.
    send(list, LB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.top, LineHeight);
    EXPECT_EQ(row.bottom, 2 * LineHeight);
    EXPECT_EQ(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, LineHeight + 1)), MAKELONG(7, 0));
    // The high word is 1 for a point outside the client area, which is 52 pixels high here.
    EXPECT_EQ(HIWORD(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 200))), 1);

    // The scroll bar shows the rows and moves the list.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    // nMax is the last index and not the count. With a page of 4 the bar ends at position 9 - 4 +
    // 1 = 6.
    GetScrollInfo(list, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 9);
    EXPECT_EQ(info.nPage, 4U);
    EXPECT_EQ(info.nPos, 6);
    scrollTo(list, SB_VERT, 2);
    EXPECT_EQ(listBoxState(list).topIndex, 2);

    // The keys bring the selection into view.
    clickListItem(list, 5);
    // Rows 2 to 5 are in view before the two keys. They bring the selection to 7, which becomes
    // the bottom row, so the top is 7 - 3 = 4.
    pressKey(VK_DOWN);
    pressKey(VK_DOWN);
    EXPECT_EQ(listBoxState(list).topIndex, 4);
    pressKey(VK_HOME);
    EXPECT_EQ(listBoxState(list).topIndex, 0);

    // A list whose items all fit shows no scroll bar.
    HWND shortList = makeList(Plain, {"only"}, {220, 10, 320, 80});
    // WS_VSCROLL was asked for in the style; the list takes it off itself while it has nothing to
    // scroll.
    EXPECT_FALSE(inspect(shortList).style & WS_VSCROLL);
}

TEST_F(ListBoxTest, ListsWithSeveralSelectedItems) {
    HWND multiple = makeList(Plain | LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c", "d"});
    // With LBS_MULTIPLESEL a plain click turns one item on or off and leaves the others as they
    // are.
    clickListItem(multiple, 0);
    clickListItem(multiple, 2);
    clickListItem(multiple, 0); // a click takes it out again
    EXPECT_EQ(listBoxState(multiple).selected, std::vector<int>{2});
    // The last click left the caret at 0, so Down brings it to 1. Space then turns that item on
    // beside item 2.
    pressKey(VK_DOWN); // moves the caret only
    pressKey(VK_SPACE);
    EXPECT_EQ(listBoxState(multiple).selected, (std::vector<int>{1, 2}));
    EXPECT_EQ(send(multiple, LB_GETSELCOUNT), 2);
    // LB_SETCURSEL belongs to lists with one selection and is refused here.
    EXPECT_EQ(send(multiple, LB_SETCURSEL, 0), LB_ERR);

    HWND extended = makeList(Plain | LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e"}, {220, 10, 420, 100});
    clickListItem(extended, 1);
    // The plain click set the anchor at 1, and Shift selects from there to 3.
    clickListItem(extended, 3, Shift);
    EXPECT_EQ(listBoxState(extended).selected, (std::vector<int>{1, 2, 3}));
    // Ctrl adds item 0 and keeps the rest, which makes four.
    clickListItem(extended, 0, Control);
    int items[8] = {};
    // The 8 is the room in the array, counted in items; the answer is how many were written.
    EXPECT_EQ(send(extended, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 4);
    // A plain click drops the earlier selection and sets a new anchor, from which Shift+Up extends
    // to 3.
    clickListItem(extended, 4);
    EXPECT_EQ(listBoxState(extended).selected, std::vector<int>{4});
    pressKey(VK_UP, Shift);
    EXPECT_EQ(listBoxState(extended).selected, (std::vector<int>{3, 4}));
    // LB_SETSEL takes the state first and the item second, the other way round from most list
    // messages. Item -1 means all of them.
    send(extended, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(send(extended, LB_GETSELCOUNT), 5);
    send(extended, LB_SETSEL, FALSE, 2);
    EXPECT_EQ(send(extended, LB_GETSEL, 2), 0);
}

TEST_F(ListBoxTest, AnOwnerDrawnListAsksItsParentToMeasureDrawAndForget) {
    // Set before the list is made, because the list asks for the row height while it is being
    // created.
    host->measureHeight = 16;
    // LBS_NOINTEGRALHEIGHT keeps the height asked for. The client area of 52 pixels is no multiple
    // of 16, and the list would otherwise shrink to whole rows.
    HWND list = makeList(Plain | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT);
    ASSERT_EQ(host->measured.size(), 1U); // once, as the list is made
    EXPECT_EQ(host->measured[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(host->measured[0].CtlID, static_cast<UINT>(ListId));
    EXPECT_EQ(send(list, LB_GETITEMHEIGHT), 16);

    for (const char* item : {"one", "two", "three"})
        send(list, LB_ADDSTRING, 0, text(item));
    // A value of its own for "three", by which its later drawing and deletion can be recognised.
    send(list, LB_SETITEMDATA, 2, 333);
    host->drawn.clear();
    runUntilIdle();
    // The drawing is collected into one pass: three rows, each asked for once, though several
    // messages changed the list.
    ASSERT_EQ(host->drawn.size(), 3U);
    for (UINT i = 0; i < 3; ++i) {
        const DRAWITEMSTRUCT& item = host->drawn[i];
        EXPECT_EQ(item.itemID, i);
        EXPECT_EQ(item.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(item.hwndItem, list);
        EXPECT_EQ(item.rcItem.top, static_cast<LONG>(16 * i));
        EXPECT_EQ(item.rcItem.bottom - item.rcItem.top, 16);
    }
    EXPECT_EQ(host->drawn[2].itemData, 333U);

    // Each change is drawn at once, and only the change: the focus moves
    // off the caret item, the selection moves, the focus shows again.
    auto drawn = [this] {
        // Turns the recorded requests into short lines and empties the record, so a call shows
        // what was drawn since the one before. "1 select" without "selected" is a row losing its
        // selection.
        std::vector<std::string> lines;
        for (const DRAWITEMSTRUCT& item : host->drawn)
            lines.push_back(std::to_string(item.itemID) +
                            (item.itemAction == ODA_FOCUS ? " focus" : " select") +
                            ((item.itemState & ODS_SELECTED) ? " selected" : "") +
                            ((item.itemState & ODS_FOCUS) ? " focused" : ""));
        host->drawn.clear();
        return lines;
    };
    host->drawn.clear();
    clickListItem(list, 1);
    // Item 0 appears first because the click brings the focus: the caret item shows it for a
    // moment, then the caret moves to 1.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"0 focus focused", "0 focus", "1 select selected focused",
                                                 "1 focus selected focused"}));
    clickListItem(list, 2);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"1 focus selected", "1 select", "2 select selected focused",
                                                 "2 focus selected focused"}));

    SetFocus(host->hwnd);
    // Losing the focus takes away the focus mark alone; item 2 stays selected.
    EXPECT_EQ(drawn(), std::vector<std::string>{"2 focus selected"});

    send(list, LB_DELETESTRING, 0);
    ASSERT_EQ(host->deleted.size(), 1U);
    EXPECT_EQ(host->deleted[0].itemID, 0U);
    DestroyWindow(list);
    // Destroying the list reports the two items left, which with the one deleted before makes
    // three.
    ASSERT_EQ(host->deleted.size(), 3U);
    // The data is still in place when the parent is told, so a parent that keeps a pointer there
    // can free it at that moment.
    EXPECT_EQ(host->deleted[2].itemData, 333U);
    EXPECT_EQ(host->deleted[2].hwndItem, list);
}

TEST_F(ListBoxTest, AListThatWantsKeysOffersEachToItsParentFirst) {
    HWND list = makeList(Plain | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, {"a", "b", "c", "d", "e", "f"});
    // The parent's answer steers the list: -2 ends the matter, -1 asks for the usual action, and
    // an index moves there first.
    host->vkeyToItem = [](WORD key, WORD) -> LRESULT {
        if (key == VK_RETURN)
            return -2; // handled
        if (key == VK_END)
            return 3; // moves there, then the key's default from there
        return -1;
    };
    clickListItem(list, 0);
    host->keysToItem.clear();
    pressKey(VK_DOWN);
    EXPECT_EQ(listBoxState(list).selection, 1);
    // The parent is told the key in the low word and the caret's item in the high word, as it
    // stood before the key took effect: 0 here, and 1 for the Return below.
    EXPECT_EQ(host->keysToItem.front(), MAKEWPARAM(VK_DOWN, 0));
    pressKey(VK_RETURN);
    EXPECT_EQ(host->keysToItem.back(), MAKEWPARAM(VK_RETURN, 1));
    EXPECT_EQ(listBoxState(list).selection, 1);
    pressKey(VK_END);
    // The parent sent the list to 3, and End went on from there to the last item.
    EXPECT_EQ(listBoxState(list).selection, 5);
}

// A list that erases its own background (the topic list does) keeps that
// background below its rows; the rows paint over it.
WNDPROC listProc = nullptr;

// Stands in front of the list's own procedure and passes on what it does not handle. For
// WM_ERASEBKGND wParam is the DC to paint into, and the 1 tells the system that the background has
// been erased.
LRESULT redBackground(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_ERASEBKGND)
        return CallWindowProcA(listProc, hwnd, msg, wParam, lParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(reinterpret_cast<HDC>(wParam), &client, red);
    DeleteObject(red);
    return 1;
}

TEST_F(ListBoxTest, AListThatErasesItsOwnBackgroundKeepsItBelowTheRows) {
    HWND list = makeList(Plain, {"one"});
    // The previous procedure is kept in listProc, without which redBackground could not pass
    // messages on.
    listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&redBackground)));
    InvalidateRect(list, nullptr, TRUE);
    runUntilIdle();
    // The single row ends at 13, so y = 39 lies below it. The second point is inside the row but
    // to the right of "one", where the row has painted over the red.
    EXPECT_EQ(windowPixel(list, {100, 3 * LineHeight}), RGB(255, 0, 0));
    EXPECT_EQ(windowPixel(list, {100, 1}), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxTest, TabbedTextUsesTheStopsSetInDialogUnits) {
    HWND list = makeList(Plain | LBS_USETABSTOPS, {"a\tb"});
    // Four horizontal dialog units make one average character: 20 / 4 is 5 characters, times 8
    // pixels is 40.
    int stop = 20; // 20 dialog units: 40 pixels with 8-pixel characters
    send(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    auto journal = journalWindow(list);
    InvalidateRect(list, nullptr, TRUE);
    runUntilIdle();
    ASSERT_EQ(journal->count("TabbedTextOutA"), 1) << journal->dump();
    // The row is drawn once and through the tabbed call; plain TextOutA would not expand the tab
    // to the stop.
    EXPECT_EQ(journal->count("TextOutA"), 0);
}

// The masks a list fills itself from a folder with follow the Windows
// rules: "*.txt", "*.t*" (several extensions beginning alike), "*.*" (any)
// and "*." (none).
TEST_F(ListBoxTest, FillingFromAFolderWithTheWindowsMasks) {
    for (const char* name : {"a.txt", "B.TXT", "c.tmp", "d.log", "noext", "e.t"})
        writeFile(std::string("C:\\Folder\\") + name, "x");
    struct Case {
        const char* mask;
        std::vector<std::string> names;
    };
    // "e.t" fits "*.t*" because the last star may stand for nothing. The entries "." and ".."
    // count as names without an extension, so both "*.*" and "*." find them.
    const Case cases[] = {
        {"*.txt", {"a.txt", "B.TXT"}},
        {"*.t*", {"a.txt", "B.TXT", "c.tmp", "e.t"}},
        {"*.*", {".", "..", "a.txt", "B.TXT", "c.tmp", "d.log", "e.t", "noext"}},
        {"*.", {".", "..", "noext"}},
    };
    // Sorting makes the comparison independent of the order in which the search hands out the
    // names.
    HWND list = makeList(Plain | LBS_SORT);
    for (const Case& c : cases) {
        send(list, LB_RESETCONTENT);
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA((std::string("C:\\Folder\\") + c.mask).c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << c.mask;
        // FindFirstFileA has already filled in the first name, so it is added before the next one
        // is asked for.
        do
            send(list, LB_ADDSTRING, 0, text(found.cFileName));
        while (FindNextFileA(search, &found));
        FindClose(search);
        EXPECT_EQ(listBoxState(list).items, c.names) << c.mask;
    }
}

} // namespace
