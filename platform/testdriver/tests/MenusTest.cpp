// Menus: loading, reading, editing by command (into pop-ups at any depth)
// and by position, menu bars, choosing from them as a user does, and pop-up
// menus with scripted choices.

#include "platform/testdriver/Menus.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/Menus.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testdriver;

// File: Open 11, Save 12 (grey), -, Exit 13. Help: Topics 21, More > (Deep >
// (Anchor 31, Last 32), Tips 33).
constexpr MENUITEMTEMPLATE deepMenu[] = {
    {MF_STRING, 31, "&Anchor", nullptr, 0},
    {MF_STRING, 32, "&Last", nullptr, 0},
};
// A pop-up's last two fields are its entries and their number, which must match the array. The
// inner arrays are defined first so that the outer ones can point to them.
constexpr MENUITEMTEMPLATE moreMenu[] = {
    {MF_POPUP, 0, "&Deep", deepMenu, 2},
    {MF_STRING, 33, "&Tips\tCtrl+K", nullptr, 0},
};
// Save is at position 1 and the separator takes position 2, which makes Exit number 3. Tests that
// go by position depend on this order.
constexpr MENUITEMTEMPLATE fileMenu[] = {
    {MF_STRING, 11, "&Open...\tCtrl+O", nullptr, 0},
    {MF_STRING | MF_GRAYED, 12, "&Save", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, 13, "E&xit", nullptr, 0},
};
constexpr MENUITEMTEMPLATE helpMenu[] = {
    {MF_STRING, 21, "&Topics", nullptr, 0},
    {MF_POPUP, 0, "&More", moreMenu, 2},
};
// File is at position 0 and Help at position 1, the numbers the tests pass to GetSubMenu.
constexpr MENUITEMTEMPLATE bar[] = {
    {MF_POPUP, 0, "&File", fileMenu, 4},
    {MF_POPUP, 0, "&Help", helpMenu, 2},
};
constexpr MENUTEMPLATE testMenu{bar, 2};

// Command numbers in the order in which frameProc got them. It is global because a window
// procedure is a plain function without access to the fixture, so SetUp has to empty it for each
// test.
std::vector<UINT> commandsSeen;

// Notes commands and greys Topics, then passes these messages on to the default handling like the
// rest.
LRESULT frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
        commandsSeen.push_back(LOWORD(wParam));
    // wParam is the pop-up being opened. In one without entry 21, such as File, the call finds
    // nothing and changes nothing.
    if (msg == WM_INITMENUPOPUP)
        // The program greys Topics whenever the Help menu opens.
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 21, MF_BYCOMMAND | MF_GRAYED);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Registers the template as menu resource 7 and a window class whose frames use frameProc.
class MenusTest : public SessionTest {
protected:
    void SetUp() override {
        commandsSeen.clear();
        // The resource is given as an address, so the template has to outlive the test. It does,
        // being a constant at namespace scope.
        win32::registerResource(nullptr, RT_MENU, MAKEINTRESOURCE(7), &testMenu, sizeof testMenu);
        // The class names no menu of its own, so a frame has a menu bar only if one is passed in
        // or set later.
        WNDCLASSA wc{0,       frameProc, 0,          0, nullptr, nullptr, LoadCursorA(nullptr, IDC_ARROW),
                     nullptr, nullptr,   "MenuFrame"};
        RegisterClassA(&wc);
    }

    // Makes a new menu on each call, so edits in one test do not reach another. The test then
    // destroys it or gives it to a frame.
    HMENU load() { return LoadMenuA(nullptr, MAKEINTRESOURCE(7)); }

    // A null menu gives a frame without a menu bar. The messages of creation are handled before
    // returning, so a spy set up afterwards starts with a quiet window.
    HWND frameWith(HMENU menu) {
        HWND frame = CreateWindowExA(0, "MenuFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400,
                                     300, nullptr, menu, nullptr, nullptr);
        runUntilIdle();
        return frame;
    }

    // The buffer starts as a valid string, so a lookup that writes nothing still gives something
    // to compare, and "?" matches none of the expected texts.
    static std::string text(HMENU menu, UINT item, UINT flags) {
        char buffer[64] = "?";
        GetMenuStringA(menu, item, buffer, sizeof buffer, flags);
        return buffer;
    }
};

TEST_F(MenusTest, ALoadedMenuReadsBackAsWritten) {
    HMENU menu = load();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    // The same answer stands for a pop-up and for a position that does not exist, so the number
    // alone cannot tell them apart. A separator answers 0.
    EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFFFFFFu); // a pop-up
    EXPECT_EQ(GetMenuItemID(file, 2), 0u);          // a separator
    EXPECT_EQ(GetMenuItemID(file, 3), 13u);
    EXPECT_EQ(GetMenuItemID(file, 9), 0xFFFFFFFFu); // no such position
    EXPECT_EQ(GetSubMenu(file, 0), nullptr);
    EXPECT_EQ(text(file, 0, MF_BYPOSITION), "&Open...\tCtrl+O");
    // Without a buffer the call answers the length of the text: "&Open...", the tab and "Ctrl+O"
    // are 8 + 1 + 6 = 15 characters, not counting the ending zero.
    EXPECT_EQ(GetMenuStringA(file, 11, nullptr, 0, MF_BYCOMMAND), 15);
    char small[4];
    // Four bytes hold three characters and the ending zero, and the answer counts the characters
    // copied.
    EXPECT_EQ(GetMenuStringA(file, 11, small, sizeof small, MF_BYCOMMAND), 3);
    EXPECT_STREQ(small, "&Op");
    EXPECT_EQ(GetMenuStringA(file, 99, small, sizeof small, MF_BYCOMMAND), 0);
    // A handle that is no menu answers -1, which keeps it apart from an empty menu.
    EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x1234))), -1);
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(8)), nullptr);
    DestroyMenu(menu);
}

// By command an entry is found in the menu and in its pop-ups at any depth;
// by position only in the menu itself.
TEST_F(MenusTest, EditingByCommandReachesIntoPopUpsAndByPositionStaysInTheMenu) {
    HMENU menu = load();
    HMENU help = GetSubMenu(menu, 1);
    // Help holds More at position 1, and More holds Deep at position 0. The handle is kept to
    // check edits that are made through the top menu.
    HMENU deep = GetSubMenu(GetSubMenu(help, 1), 0);

    EXPECT_TRUE(ModifyMenuA(menu, 32, MF_BYCOMMAND | MF_STRING, 32, "Renamed"));
    EXPECT_EQ(text(deep, 1, MF_BYPOSITION), "Renamed");
    // The new entry goes in front of the one named, so 40 takes position 0 and Anchor moves to 1.
    EXPECT_TRUE(InsertMenuA(menu, 31, MF_BYCOMMAND | MF_STRING, 40, "Before anchor"));
    EXPECT_EQ(GetMenuItemID(deep, 0), 40u);
    EXPECT_EQ(GetMenuItemID(deep, 1), 31u);
    // Tips was the second entry of More, so only Deep is left there.
    EXPECT_TRUE(DeleteMenu(menu, 33, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(help, 1)), 1);

    EXPECT_FALSE(InsertMenuA(menu, 99, MF_BYCOMMAND | MF_STRING, 41, "Nowhere"));
    EXPECT_FALSE(DeleteMenu(menu, 5, MF_BYPOSITION));
    // The position 0xFFFFFFFF means the end. Help had Topics and More, so the new entry is at 2
    // and the separator appended next is at 3.
    EXPECT_TRUE(InsertMenuA(help, 0xFFFFFFFF, MF_BYPOSITION | MF_STRING, 42, "At the end"));
    EXPECT_EQ(GetMenuItemID(help, 2), 42u);
    EXPECT_TRUE(AppendMenuA(help, MF_SEPARATOR, 0, nullptr));
    EXPECT_EQ(GetMenuItemID(help, 3), 0u);

    // Deleting a pop-up's entry destroys the pop-up.
    HMENU more = GetSubMenu(help, 1);
    EXPECT_TRUE(DeleteMenu(help, 1, MF_BYPOSITION));
    // Both handles were taken before the deletion, as there is no way to reach them through the
    // menu afterwards. Deep goes too, being inside More.
    EXPECT_FALSE(win32::user::isMenu(more));
    EXPECT_FALSE(win32::user::isMenu(deep));
    DestroyMenu(menu);
    EXPECT_FALSE(win32::user::isMenu(help));
}

TEST_F(MenusTest, EnablingAndCheckingAnswerThePreviousState) {
    HMENU menu = load();
    // Save is grey in the template, so the first call answers MF_GRAYED and the second finds it
    // enabled. MF_ENABLED is 0, which is why a missing entry answers -1.
    EXPECT_EQ(EnableMenuItem(menu, 12, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 12, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(menu, 31, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 31, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    // A modified entry takes the state its flags give.
    ModifyMenuA(menu, 12, MF_BYCOMMAND | MF_STRING, 12, "&Save");
    // Items[1] of the first menu is Save. It was greyed again above, and the change without
    // MF_GRAYED enabled it.
    EXPECT_FALSE(readMenu(menu)[0].items[1].grayed);
    DestroyMenu(menu);
}

TEST_F(MenusTest, AMenuBarTakesARowOfTheFrameAndGoesWithItsWindow) {
    HWND frame = frameWith(nullptr);
    RECT before, after;
    GetClientRect(frame, &before);
    HMENU menu = load();
    ASSERT_TRUE(SetMenu(frame, menu));
    GetClientRect(frame, &after);
    // A client area starts at 0, so bottom is its height, and the difference is the row the menu
    // bar took.
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(GetMenu(frame), menu);
    EXPECT_EQ(menuBar(frame).size(), 2u);

    // The test does not destroy the menu itself: once set as a menu bar, it belongs to the window.
    DestroyWindow(frame);
    runUntilIdle();
    DestroyMenu(load()); // the next menu made finds the bar's window gone
    EXPECT_FALSE(win32::user::isMenu(menu));
}

TEST_F(MenusTest, ChoosingFromTheMenuBarOpensEachMenuOnTheWayAndPostsTheCommand) {
    HWND frame = frameWith(load());
    MessageSpy spy(frame);
    // Entries are named by their shown text, with or without the mnemonic sign. Help, More and
    // Deep open on the way, hence three WM_INITMENUPOPUP after a single WM_INITMENU.
    chooseMenu(frame, {"Help", "More", "Deep", "&Last"});
    EXPECT_EQ(
        spy.ids({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}),
        (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_INITMENUPOPUP, WM_INITMENUPOPUP, WM_COMMAND}));
    const auto popups = spy.of(WM_INITMENUPOPUP);
    EXPECT_EQ(popups[0].wParam, reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(frame), 1)));
    // The low word is the pop-up's position in its parent, and Help is at 1 in the bar.
    EXPECT_EQ(LOWORD(popups[0].lParam), 1);
    EXPECT_EQ(commandsSeen, std::vector<UINT>{32});
    const auto command = spy.of(WM_COMMAND).front();
    // A zero high word and a zero lParam mark a command from a menu, as opposed to one from a
    // control or an accelerator.
    EXPECT_EQ(command.wParam, MAKEWPARAM(32, 0));
    EXPECT_EQ(command.lParam, 0);
}

TEST_F(MenusTest, AGreyEntryCannotBeChosen) {
    HWND frame = frameWith(load());
    // The macro passes only if the statement causes exactly one non-fatal failure with this text,
    // so the driver's own complaint is what is tested.
    EXPECT_NONFATAL_FAILURE(chooseMenu(frame, {"File", "Save"}), "is grey");
    // Greyed by the program as the menu opens.
    EXPECT_TRUE(lookAtMenu(frame, {"Help", "Topics"}).grayed);
    // Topics is enabled in the template. It is grey here because frameProc greys it while Help
    // opens, so the driver must look at the entry after that message.
    EXPECT_NONFATAL_FAILURE(chooseMenu(frame, {"Help", "Topics"}), "is grey");
    EXPECT_NONFATAL_FAILURE(chooseMenu(frame, {"Help", "Missing"}), "no entry");
    EXPECT_TRUE(commandsSeen.empty());
}

TEST_F(MenusTest, APopUpMenuTellsItsOwnerThenPostsTheScriptedChoice) {
    HWND frame = frameWith(nullptr);
    HMENU menu = load();
    HMENU help = GetSubMenu(menu, 1);
    MessageSpy spy(frame);

    // The answer is set beforehand because TrackPopupMenu does not return until the choice is
    // made. Entry 33 is inside More, so choices are also found in nested pop-ups.
    answerPopupMenu(33);
    EXPECT_TRUE(TrackPopupMenu(help, TPM_RIGHTBUTTON, 100, 120, 0, frame, nullptr));
    EXPECT_TRUE(commandsSeen.empty()); // posted, not sent
    runUntilIdle();
    EXPECT_EQ(commandsSeen, std::vector<UINT>{33});
    EXPECT_EQ(spy.ids({WM_INITMENUPOPUP, WM_COMMAND}), (std::vector<UINT>{WM_INITMENUPOPUP, WM_COMMAND}));

    ASSERT_EQ(popupMenus().size(), 1u);
    const PopupMenuRecord& record = popupMenus().front();
    EXPECT_EQ(record.owner, frame);
    EXPECT_EQ(record.at.x, 100);
    EXPECT_EQ(record.at.y, 120);
    // Counts the entries of Help itself, Topics and More, without those nested in More.
    ASSERT_EQ(record.items.size(), 2u);
    EXPECT_TRUE(record.items[0].grayed); // as the owner left it
    EXPECT_EQ(record.answer, 33u);

    answerPopupMenu(33);
    // With TPM_RETURNCMD the choice is the return value and no command is posted. The answer 0
    // stands for closing the menu without choosing. So commandsSeen still holds just the first 33
    // at the end.
    EXPECT_EQ(TrackPopupMenu(help, TPM_RETURNCMD, 0, 0, 0, frame, nullptr), 33);
    answerPopupMenu(0);
    EXPECT_EQ(TrackPopupMenu(help, 0, 0, 0, 0, frame, nullptr), FALSE);
    runUntilIdle();
    EXPECT_EQ(commandsSeen, std::vector<UINT>{33});
    DestroyMenu(menu);
}

TEST_F(MenusTest, APopUpMenuWithoutAUsableAnswerFailsTheTestAndIsDismissed) {
    HWND frame = frameWith(nullptr);
    HMENU menu = load();
    HMENU file = GetSubMenu(menu, 0);
    // Starts as TRUE, so the check below shows that the call really answered FALSE.
    BOOL result = TRUE;
    EXPECT_NONFATAL_FAILURE(result = TrackPopupMenu(file, 0, 0, 0, 0, frame, nullptr), "no scripted answer");
    EXPECT_FALSE(result);
    answerPopupMenu(12); // grey
    EXPECT_NONFATAL_FAILURE(result = TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, frame, nullptr),
                            "no enabled entry 12");
    EXPECT_FALSE(result);
    // Handles whatever is waiting first, since a wrongly posted command would not show up before
    // that.
    runUntilIdle();
    EXPECT_TRUE(commandsSeen.empty());
    DestroyMenu(menu);
}

// Everything from the tab on is dropped, a single & disappears and a doubled one becomes a plain
// &. So "Fish && &Chips" keeps one of its three signs.
TEST(MenuTextTest, TheShownTextDropsMnemonicsAndKeys) {
    EXPECT_EQ(shownText("&Open...\tCtrl+O"), "Open...");
    EXPECT_EQ(shownText("Fish && &Chips"), "Fish & Chips");
    EXPECT_EQ(shownText("Plain"), "Plain");
}

} // namespace
