// The main window's resources as the user meets them: a frame made from
// resource 100 has the program's title, its menu bar and its accelerator
// keys; the context menus of forms and fields; the application's name.

#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testdriver;

// Enables every command of the program's range and records those it runs.
class RecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;

    // Stands in for the program's command handlers. Ids from 1024 to 1283 count as handled here;
    // others, such as the framework's own, go to the base class.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nID < 1024 || nID > 1283)
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // The framework greys menu items that have no handler, and a greyed item sends no command,
        // so every item in the range is enabled.
        if (nCode == CN_UPDATE_COMMAND_UI)
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        else if (nCode == CN_COMMAND && !pHandlerInfo)
            commands.push_back(nID);
        // A CN_COMMAND with handler information only asks whether a handler exists. It gets TRUE
        // too but is not recorded, so commands holds just those really run.
        return TRUE;
    }
};

class MainFrameResourcesTest : public SessionTest {
protected:
    void SetUp() override {
        resources::registerProgramResources();
        // A frame window deletes its object when its window is destroyed, so TearDown destroys the
        // window and there is no delete.
        frame = new RecordingFrame;
        ASSERT_TRUE(frame->LoadFrame(resources::MainFrame));
        hwnd = frame->m_hWnd;
        frame->ShowWindow(SW_SHOW);
        runUntilIdle();
    }
    void TearDown() override {
        // hwnd is still null when LoadFrame failed, and a test may have closed the window already;
        // IsWindow covers both.
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }

    // Reduces a menu to its command ids so that a whole menu can be compared in one line. A
    // separator appears as 0 and an item that opens a submenu as -1.
    static std::vector<UINT> ids(const std::vector<MenuItem>& items) {
        std::vector<UINT> result;
        for (const MenuItem& item : items)
            result.push_back(item.id);
        return result;
    }

    RecordingFrame* frame = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(MainFrameResourcesTest, TheFrameShowsTheProgramsTitleAndMenuBar) {
    char title[64];
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Mavlet 2006");
    std::vector<std::string> shown;
    for (const MenuItem& item : menuBar(hwnd))
        shown.push_back(item.text);
    // Exact texts in order, with the & that marks each menu's access key.
    EXPECT_EQ(shown, (std::vector<std::string>{"&File", "&Edit", "Fo&rms", "Re&ports", "&Tools", "&Help"}));

    const auto bar = menuBar(hwnd);
    EXPECT_EQ(ids(bar[0].items),
              (std::vector<UINT>{1190, 1191, 0,    1186, 1183, 0,    1214, 1213, 1280, 1241, 1166, 0,
                                 1195, 0,    1200, 1198, 0,    1251, 1260, 0,    1025, 0,    1176}));
    EXPECT_EQ(ids(bar[1].items), (std::vector<UINT>{1173, 1170, 1196, 0, 1164, 1194, 1189, 0, 1187, 1175}));
    EXPECT_EQ(ids(bar[2].items), (std::vector<UINT>{1193, 1174, 0, 1182, 0, 1184}));
    EXPECT_EQ(ids(bar[3].items),
              (std::vector<UINT>{1205, 1206, 1203, 1204, 1207, 1208, 1209, 0, 1210, 0, 1211, 1212}));
    EXPECT_EQ(ids(bar[4].items),
              (std::vector<UINT>{1228, 1215, 0, 1159, 0, 1188, 1167, 0, 1201, 0, 1218, 1177}));
    // ids holds unsigned values, so the -1 of a submenu has to be converted before it can be
    // compared.
    const UINT Popup = static_cast<UINT>(-1);
    EXPECT_EQ(ids(bar[5].items), (std::vector<UINT>{1043, 1044, 1045, 1233, 1046, 0, Popup, 1042, 0, Popup,
                                                    Popup, Popup, 0, Popup, 0, 1163}));
    // Separators count in these indexes: five commands and a separator come first, so the first
    // submenu of Help is item 6. The others are at 9, 10, 11 and 13.
    EXPECT_EQ(ids(bar[5].items[6].items),
              (std::vector<UINT>{1037, 1038, 1039, 1040, 1049, 1041, 1048, 1047}));
    EXPECT_EQ(ids(bar[5].items[9].items), (std::vector<UINT>{1029, 1030}));
    EXPECT_EQ(ids(bar[5].items[10].items), (std::vector<UINT>{1033, 1034, 1035}));
    EXPECT_EQ(ids(bar[5].items[11].items), (std::vector<UINT>{1050, 1036}));
    // The professional review, where its pages tell the user to find it.
    EXPECT_EQ(bar[5].items[13].text, "&Professional Review");
    EXPECT_EQ(ids(bar[5].items[13].items), (std::vector<UINT>{1254}));
    EXPECT_EQ(bar[5].items[13].items[0].text, "&Request a Review");
    // The text after the tab is what the menu shows as its key. It does not make the key work; the
    // accelerator table does, and the test of the keys below checks that Ctrl+N sends 1190, this
    // item's id.
    EXPECT_EQ(bar[0].items[0].text, "Create &New Return\tCtrl+N");
    EXPECT_EQ(bar[5].items[0].text, "(Help Here)\tF1");
    EXPECT_EQ(bar[5].items[6].text, "Tax &Help");
}

TEST_F(MainFrameResourcesTest, MenuCommandsReachTheFrame) {
    // The path gives the texts without their & marks. The three choices cover a command directly
    // in a menu and commands one submenu deeper: 1040 is the fourth item of Tax Help, 1036 the
    // second of Find a Tax Office.
    chooseMenu(hwnd, {"File", "Exit"});
    chooseMenu(hwnd, {"Help", "Tax Help", "Explain This Form"});
    chooseMenu(hwnd, {"Help", "Find a Tax Office", "Office Locator"});
    EXPECT_EQ(frame->commands, (std::vector<UINT>{1176, 1040, 1036}));
}

TEST_F(MainFrameResourcesTest, EveryAcceleratorKeySendsItsCommand) {
    // Some commands have two keys, the Ctrl+letter and the older one: 1170 has Ctrl+C and
    // Ctrl+Insert, 1196 has Ctrl+V and Shift+Insert, 1173 has Ctrl+X and Shift+Delete. Both are
    // listed, as each is an entry of its own.
    struct Case {
        int key;
        unsigned modifiers;
        UINT command;
    } const cases[] = {
        {'C', Control, 1170},
        {'V', Control, 1196},
        {VK_DELETE, Shift, 1173},
        {VK_INSERT, Control, 1170},
        {VK_INSERT, Shift, 1196},
        {VK_F3, Shift, 1233},
        {VK_F1, NoModifiers, 1043},
        {'X', Control, 1173},
        {'N', Control, 1190},
        {'O', Control, 1191},
        {'S', Control, 1214},
        {'P', Control, 1198},
        {'A', Control, 1164},
        {'D', Control, 1187},
        {'F', Control, 1193},
        {'J', Control, 1184},
        {'E', Control, 1228},
        {'H', Control, 1215},
        {'M', Control, 1188},
        {'R', Control, 1201},
        {'K', Control, 1037},
        {'T', Control, 1038},
        {'I', Control, 1039},
        {'L', Control, 1040},
        {'F', Control | Shift | Alt, 1243},
        {'O', Alt, 1175}, // as Edit > Override... shows it
    };
    for (const Case& c : cases) {
        // Emptied before each key, so that the comparison fails both when the key sends nothing
        // and when it sends more than its one command.
        frame->commands.clear();
        pressKey(c.key, c.modifiers);
        EXPECT_EQ(frame->commands, std::vector<UINT>{c.command})
            << "key " << c.key << " modifiers " << c.modifiers;
    }
    // Keys outside the table, or with other modifiers, give no command.
    frame->commands.clear();
    // Each is near a key that exists, which shows that modifiers must match exactly: C lacks Ctrl,
    // Ctrl+Shift+F lies between Ctrl+F and Ctrl+Shift+Alt+F, and Ctrl+Alt+O joins Ctrl+O and
    // Alt+O.
    pressKey('C');
    pressKey('F', Control | Shift);
    pressKey('O', Control | Alt);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MainFrameResourcesTest, TheContextMenusHoldTheFormAndFieldCommands) {
    // This menu is not attached to a window, so no window destroys it and the test has to do so at
    // its end.
    HMENU context = LoadMenuA(win32::programInstance(), MAKEINTRESOURCE(resources::ContextMenus));
    ASSERT_NE(context, nullptr);
    const auto popups = readMenu(context);
    // The number is asserted because the lines below index both pop-ups. Their positions matter: 0
    // is the form's menu and 1 the field's.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0].text, "Form");
    EXPECT_EQ(popups[1].text, "Field");
    EXPECT_EQ(ids(popups[0].items), (std::vector<UINT>{1174, 0, 1182, 0, 1037, 1038, 1040}));
    // The first ten entries are the same as the Edit menu's, so a change to one of these lists
    // probably belongs in the other as well. Item 9 is therefore 1175, the command that Alt+O
    // sends.
    EXPECT_EQ(ids(popups[1].items), (std::vector<UINT>{1173, 1170, 1196, 0, 1164, 1194, 1189, 0, 1187, 1175,
                                                       0, 1184, 0, 1037, 1038, 1040}));
    EXPECT_EQ(popups[0].items[0].text, "&Delete Copy");
    EXPECT_EQ(popups[1].items[9].text, "&Override...\tAlt+O");
    DestroyMenu(context);
}

TEST_F(MainFrameResourcesTest, TheApplicationIsNamedMavlet2006) {
    // Starts out empty, so a string that is not found fails the comparison instead of comparing
    // unset memory.
    char text[64] = "";
    LoadStringA(win32::programInstance(), resources::ApplicationTitleString, text, sizeof text);
    EXPECT_STREQ(text, "Mavlet 2006");
    // Made without a name, the application object has to take its name from the string resource.
    CWinApp app;
    EXPECT_STREQ(app.m_pszAppName, "Mavlet 2006");
}

} // namespace
