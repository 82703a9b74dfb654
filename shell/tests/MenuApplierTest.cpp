// Menu states applied to the main menu: texts, inserted, deleted, removed
// by text and moved entries, and states whose menu calls find nothing.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/DynamicMenuItemState.h"
#include "platform/mfc/CMenu.h"
#include "platform/testdriver/Menus.h"
#include "shell/MavletRetailWin.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using testdriver::MenuItem;

constexpr int NoAction = -1;
constexpr int FileMenu = 0;
constexpr int HelpMenu = 5;

// A state whose update answers a fixed action and text.
class FixedState : public UIMgmt::DynamicMenuItemState {
public:
    FixedState(short id, short anchor, int action, std::string text, int position = -1,
               std::string ownText = "")
        : DynamicMenuItemState(id, anchor, position, std::move(ownText)), m_action(action),
          m_text(std::move(text)) {}

    void update(UIMgmt::MenuPresentationModel*, int* action, std::string* text) override {
        if (m_action != NoAction)
            *action = m_action;
        *text = m_text;
    }

private:
    int m_action;
    std::string m_text;
};

// The main menu (resource 100) and the states applied to it.
class MenuApplierTest : public controlstest::ControlsTest {
protected:
    MenuApplierTest() { EXPECT_TRUE(menu.LoadMenu(100)); }

    void apply(std::vector<std::unique_ptr<UIMgmt::DynamicMenuItemState>> states) {
        std::vector<UIMgmt::DynamicMenuItemState*> list;
        for (auto& state : states)
            list.push_back(state.get());
        MavletRetailWin::applyDynamicMenuStates(UIMgmt::DynamicMenuItemStateIter(list), &menu, nullptr);
    }
    template <class... States> void applyStates(States... states) {
        std::vector<std::unique_ptr<UIMgmt::DynamicMenuItemState>> list;
        (list.emplace_back(states), ...);
        apply(std::move(list));
    }

    // "id text" for each entry of a drop-down; "-" for a separator.
    std::vector<std::string> dropDown(int position) {
        std::vector<std::string> lines;
        const std::vector<MenuItem> bar = testdriver::readMenu(menu.m_hMenu);
        for (const MenuItem& item : bar[static_cast<std::size_t>(position)].items)
            lines.push_back(item.separator ? "-"
                                           : std::to_string(static_cast<int>(item.id)) + " " + item.text);
        return lines;
    }
    std::vector<std::string> tail(int position, std::size_t count) {
        std::vector<std::string> lines = dropDown(position);
        return std::vector<std::string>(lines.end() - static_cast<long>(count), lines.end());
    }

    CMenu menu;
};

TEST_F(MenuApplierTest, ChangesInsertsAndDeletesEntriesByCommand) {
    applyStates(new FixedState(1043, 0, 0, "Federal Help\tF1"), new FixedState(2000, 1176, 1, "Return 2"),
                new FixedState(1241, 0, 2, ""));
    EXPECT_EQ(dropDown(HelpMenu)[0], "1043 Federal Help\tF1");
    EXPECT_EQ(tail(FileMenu, 4),
              (std::vector<std::string>{"1025 Re&cent File", "-", "2000 Return 2", "1176 E&xit"}));
    for (const std::string& line : dropDown(FileMenu))
        EXPECT_NE(line.rfind("1241 ", 0), 0u) << line;
}

TEST_F(MenuApplierTest, RemovesEntriesShowingTheTextEachWithTheSeparatorAfterIt) {
    // Two returns listed under "Re&cent"-style names before Exit.
    applyStates(new FixedState(1025, 0, 0, "Re&cent"), new FixedState(2001, 1176, 1, "Rec&ent"),
                new FixedState(2002, 1176, 1, "Other"));
    applyStates(new FixedState(0, 0, 3, "ignored", FileMenu, "Recent"));
    EXPECT_EQ(tail(FileMenu, 5), (std::vector<std::string>{"1251 F&iling Options", "1260 Chec&k Status", "-",
                                                           "2002 Other", "1176 E&xit"}));
}

TEST_F(MenuApplierTest, StatesWhoseMenuCallsFindNothingChangeNothing) {
    const auto before = testdriver::readMenu(menu.m_hMenu);
    struct Case {
        const char* what;
        FixedState* state;
    };
    const Case cases[] = {
        {"removal without text", new FixedState(0, 0, 3, "", FileMenu, "")},
        {"removal at no position", new FixedState(0, 0, 3, "", -1, "Recent File")},
        {"removal in a position without drop-down", new FixedState(0, 0, 3, "", 40, "Recent File")},
        {"insertion before an unknown anchor", new FixedState(2003, 3999, 1, "Lost")},
        {"an action outside the table", new FixedState(1176, 0, 7, "Gone")},
        {"no action set", new FixedState(1176, 0, NoAction, "Gone")},
    };
    for (const Case& c : cases) {
        applyStates(c.state);
        EXPECT_EQ(testdriver::readMenu(menu.m_hMenu).size(), before.size()) << c.what;
        EXPECT_EQ(dropDown(FileMenu).size(), before[FileMenu].items.size()) << c.what;
        EXPECT_EQ(tail(FileMenu, 1), std::vector<std::string>{"1176 E&xit"}) << c.what;
    }
    applyStates();
    EXPECT_EQ(dropDown(HelpMenu).size(), before[HelpMenu].items.size());
}

TEST_F(MenuApplierTest, MovesAnEntryBehindItsAnchorUnlessTheAnchorIsNested) {
    applyStates(new FixedState(1176, 1190, 4, "E&xit"));
    const std::vector<std::string> file = dropDown(FileMenu);
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file[0], "1190 Create &New Return\tCtrl+N");
    EXPECT_EQ(file[1], "1176 E&xit");
    EXPECT_EQ(file[2], "1191 &Open Saved Return...\tCtrl+O");

    // 1037 sits in the Tax Help submenu of Help: the moved entry is gone.
    applyStates(new FixedState(1163, 1037, 4, "&About Mavlet"));
    for (const std::string& line : dropDown(HelpMenu))
        EXPECT_NE(line.rfind("1163 ", 0), 0u) << line;
}

} // namespace
