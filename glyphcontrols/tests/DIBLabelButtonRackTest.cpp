// Button racks: typed pools of labelled buttons lent to the places a page
// asks for, the left, middle and right groups of a row, highlighting and
// focus, and clicks that reach the pool's window as commands.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "glyphs/compilers/CompiledButtonInfo.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/DIBLabelButton.h"
#include "toolkit/controls/win/WinDIBLabelButtonImp.h"
#include "glyphcontrols/ButtonRackDescriptor.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "glyphcontrols/RackButtonLayoutMgr.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::DIBLabelButtonRack;
using GlyphMgmt::CompiledButtonInfo;

constexpr int Gap = 13;
constexpr int Middle = 0;
constexpr int Left = 1;
constexpr int Right = 2;

// The width a label button takes in the rack with the fixed font metrics:
// 8 pixels a character plus a space, the two caps of the "taskbtn" strip
// (14 + 14) and the rack's gap.
int rackWidth(const std::string& label) {
    return 8 * static_cast<int>(label.size() + 1) + 28 + Gap;
}

CompiledButtonInfo button(const std::string& label, int kind, int style, short itemId = 0,
                          const std::string& command = "") {
    return CompiledButtonInfo(label, command.empty() ? label : command, itemId, -1, kind, style);
}

COLORREF poolColor(int id) {
    return GraphicsMgmtImp::toColorRef(GraphicsMgmt::Color(id));
}

// A rack of six places with a gap of 13 in a pane with a window of its own,
// at (10, 20) and 580 by 40 there, with pools of task buttons (type 0, ids
// 5050-5052), back buttons (1, 5001-5002) and two kinds of right-hand
// buttons (2, 5008-5009; 3, 5011-5012).
class DIBLabelButtonRackTest : public StandardControlsTest {
protected:
    void SetUp() override {
        StandardControlsTest::SetUp();
        useFixedFontMetrics(8, 10, 3);
        pane = addChild(*root, new TestViewport, 7000);
        pane->createPeer(root, false);
        pane->setBounds(0, 0, 600, 200);
        rack = addChild(*pane, new DIBLabelButtonRack(6, Gap, pane), 6011);
        rack->createButtonPool(5050, 3, 0, pane, "taskbtn", 14, 46, 60, GraphicsMgmt::FontId_ActionBtnFont);
        rack->createButtonPool(5001, 2, 1, pane, "taskbtn", 14, 46, 60, GraphicsMgmt::FontId_NavBtnFont);
        rack->createButtonPool(5008, 2, 2, pane, "taskbtn", 14, 46, 60, GraphicsMgmt::FontId_NavBtnFont);
        rack->createButtonPool(5011, 2, 3, pane, "taskbtn", 14, 46, 60, GraphicsMgmt::FontId_NavBtnFont);
        rack->setBounds(10, 20, 580, 40);
    }

    // Hands the page's buttons over, shows them and lays the rack out, as
    // an owner does.
    void showButtons(std::vector<CompiledButtonInfo> buttons) {
        rack->setButtons(static_cast<unsigned short>(buttons.size()), buttons);
        rack->updateButtons();
        rack->validate();
        runUntilIdle();
    }

    HWND paneWindow() { return windowOf(*pane); }
    HWND buttonWindow(int id) { return findControl(paneWindow(), id); }
    // Where the button's window stands in the pane's window.
    POINT placeOf(int id) {
        const RECT button = inspect(buttonWindow(id)).windowRect;
        const RECT client = inspect(paneWindow()).clientRect;
        return POINT{button.left - client.left, button.top - client.top};
    }
    int widthOf(int id) {
        const RECT r = inspect(buttonWindow(id)).windowRect;
        return r.right - r.left;
    }
    bool shows(int id) { return inspect(buttonWindow(id)).visible; }
    // The ids of the buttons the shown places hold, in order.
    std::vector<int> shownIds() {
        std::vector<int> ids;
        for (int i = 0; i < rack->getButtonCount(); ++i)
            ids.push_back(rack->getButtons()[i]->getButtonId());
        return ids;
    }
    ControlMgmtImp::WinDIBLabelButtonImp* imp(int place) {
        return dynamic_cast<ControlMgmtImp::WinDIBLabelButtonImp*>(
            rack->getButtons()[place]->getButton()->getImp());
    }

    TestViewport* pane = nullptr;
    DIBLabelButtonRack* rack = nullptr;
};

TEST_F(DIBLabelButtonRackTest, LaysOutTheLeftCentredMiddleAndRightGroupsOfThePage) {
    rack->setButtons(4, {button("Back", Left, 1, 11, "GoBack"), button("Continue", Middle, 0, 12),
                         button("Help", Middle, 0, 13), button("Done", Right, 2, 14)});
    // Nothing shows before the owner asks for it.
    for (int id : {5001, 5050, 5051, 5008})
        EXPECT_FALSE(shows(id)) << id;
    rack->updateButtons();
    rack->validate();
    runUntilIdle();

    EXPECT_EQ(rack->getButtonCount(), 4);
    EXPECT_EQ(shownIds(), (std::vector<int>{5001, 5050, 5051, 5008}));
    // Buttons 22 pixels high, centred in the rack's 40: y = 20 + 9. The
    // right group ends at the right edge (590 - (81 + 13)); the middle group
    // (113 + 13 + 81 + 13 wide) is centred: 10 + (580 - 220) / 2.
    const struct {
        int id;
        std::string text;
        POINT place;
    } expected[] = {
        {5001, "Back", {10, 29}},
        {5050, "Continue", {190, 29}},
        {5051, "Help", {190 + rackWidth("Continue") + Gap, 29}},
        {5008, "Done", {496, 29}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        EXPECT_TRUE(shows(e.id));
        EXPECT_EQ(inspect(buttonWindow(e.id)).text, e.text);
        EXPECT_EQ(placeOf(e.id).x, e.place.x);
        EXPECT_EQ(placeOf(e.id).y, e.place.y);
        EXPECT_EQ(widthOf(e.id), rackWidth(e.text));
    }
    EXPECT_EQ(rack->getWidth(), 81 + 113 + 81 + 81 + 4 * Gap);
    EXPECT_EQ(rack->getHeight(), 22);
    EXPECT_EQ(rack->getPreferredSize().width, rack->getWidth());
    EXPECT_EQ(rack->getMaximumSize().height, 22);

    // What a controller asks about a button id.
    EXPECT_EQ(rack->getButtonLabel(5001), "Back");
    EXPECT_EQ(rack->getButtonCommand(5001), "GoBack");
    EXPECT_EQ(rack->getButtonItemId(5008), 14);
    EXPECT_EQ(rack->getButtonLabel(5052), "");
    EXPECT_EQ(rack->getButtonCommand(5052), "");
    EXPECT_EQ(rack->getButtonItemId(5052), -1);
    // Places are counted from 0.
    EXPECT_EQ(rack->getLabelAt(0), "Back");
    EXPECT_EQ(rack->getLabelAt(3), "Done");
    EXPECT_EQ(rack->getLabelAt(4), "Empty");
    EXPECT_EQ(rack->getLabelAt(6), "");
    savePng(paneWindow(), "button_rack");
}

TEST_F(DIBLabelButtonRackTest, AClickReachesThePoolsWindowAsTheButtonsCommand) {
    showButtons({button("Back", Left, 1), button("Continue", Middle, 0, 0, "next topic")});
    click(buttonWindow(5050));
    click(buttonWindow(5001));
    EXPECT_EQ(pane->commands, (std::vector<unsigned>{5050, 5001}));
    EXPECT_EQ(rack->getButtonCommand(5050), "next topic");
}

TEST_F(DIBLabelButtonRackTest, EachPoolTypeHasItsBitmapFontAndLabelColours) {
    rack->createButtonPool(6080, 1, 5, pane, "wbackbtn", 10, 79, 89, GraphicsMgmt::FontId_NavBtnFont);
    showButtons({button("Back", Left, 1), button("Task", Middle, 0), button("Close", Right, 5)});
    // The pool's strip gives the height.
    EXPECT_EQ(inspect(buttonWindow(5050)).windowRect.bottom - inspect(buttonWindow(5050)).windowRect.top, 22);
    EXPECT_EQ(inspect(buttonWindow(6080)).windowRect.bottom - inspect(buttonWindow(6080)).windowRect.top, 26);
    EXPECT_EQ(rack->getHeight(), 26);
    // Task buttons and navigation buttons have their own label colours,
    // in every state but disabled.
    for (int place : {0, 1, 2}) {
        SCOPED_TRACE(place);
        const int label = place == 1 ? GraphicsMgmt::ColorId_TaskButtons : GraphicsMgmt::ColorId_NavButtons;
        for (int state : {0, 1, 2, 4})
            EXPECT_EQ(imp(place)->getTextColor(state), poolColor(label)) << state;
        EXPECT_EQ(imp(place)->getTextColor(3), poolColor(GraphicsMgmt::ColorId_DisabledGray));
    }

    try {
        rack->createButtonPool(7000, 1, 5, pane, "taskbtn", 14, 46, 60, GraphicsMgmt::FontId_NavBtnFont);
        FAIL() << "a second pool of one type";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "A button pool with type 5 already exists.");
        EXPECT_EQ(e.getClassName(), "DIBLabelButtonRack");
        EXPECT_EQ(e.getMethodName(), "createButtonPool");
    }
    EXPECT_EQ(findControl(paneWindow(), 7000), nullptr);
}

TEST_F(DIBLabelButtonRackTest, APlaceKeepsItsButtonWhileItsTypeStaysAndSwapsItOtherwise) {
    showButtons({button("Back", Left, 1), button("One", Middle, 0), button("Two", Middle, 0)});
    EXPECT_EQ(shownIds(), (std::vector<int>{5001, 5050, 5051}));

    // The next page: same types in the first two places, new labels.
    showButtons({button("Back", Left, 1), button("Three", Middle, 0), button("Next", Right, 3)});
    EXPECT_EQ(shownIds(), (std::vector<int>{5001, 5050, 5011}));
    EXPECT_EQ(inspect(buttonWindow(5050)).text, "Three");
    // The task button the third place gave back is hidden and free again.
    EXPECT_FALSE(shows(5051));
    EXPECT_EQ(rack->getButtonLabel(5051), "");

    // A changed type takes the lowest free button of the new pool.
    showButtons({button("Four", Middle, 0), button("Five", Middle, 0), button("Six", Middle, 0)});
    EXPECT_EQ(shownIds(), (std::vector<int>{5051, 5050, 5052}));
    EXPECT_FALSE(shows(5001));
    EXPECT_FALSE(shows(5011));
}

TEST_F(DIBLabelButtonRackTest, NoButtonsEmptiesEveryPlaceAndClearsTheHighlight) {
    rack->setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Red));
    showButtons({button("Back", Left, 1), button("Continue", Middle, 0)});
    rack->highlightButton("Continue", true);
    EXPECT_EQ(imp(1)->getTextColor(0), poolColor(GraphicsMgmt::ColorId_Red));
    ControlMgmtImp::WinDIBLabelButtonImp* continueButton = imp(1);

    showButtons({});
    EXPECT_EQ(rack->getButtonCount(), 0);
    for (int place = 0; place < 6; ++place) {
        EXPECT_EQ(rack->getButtons()[place]->getLabel(), "Empty");
        EXPECT_EQ(rack->getButtons()[place]->getAltLabel(), "Empty");
        EXPECT_EQ(rack->getButtons()[place]->getButton(), nullptr);
    }
    EXPECT_FALSE(shows(5001));
    EXPECT_FALSE(shows(5050));
    EXPECT_EQ(rack->getButtonLabel(5050), "");
    // The highlight's colours went back to the task buttons' own.
    EXPECT_EQ(continueButton->getTextColor(0), poolColor(GraphicsMgmt::ColorId_TaskButtons));
    EXPECT_EQ(rack->getWidth(), 0);
    EXPECT_EQ(rack->getHeight(), 0);
}

TEST_F(DIBLabelButtonRackTest, HighlightingColoursTheButtonAndFocusesItUnlessAskedNotTo) {
    rack->setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Red));
    showButtons({button("Back", Left, 1), button("Continue", Middle, 0), button("Skip", Middle, 0)});

    rack->highlightButton("CONTINUE", true);
    EXPECT_EQ(imp(1)->getTextColor(0), poolColor(GraphicsMgmt::ColorId_Red));
    EXPECT_EQ(imp(1)->getTextColor(1), poolColor(GraphicsMgmt::ColorId_Red));
    EXPECT_EQ(imp(1)->getTextColor(2), poolColor(GraphicsMgmt::ColorId_White));
    EXPECT_EQ(imp(1)->getTextColor(3), poolColor(GraphicsMgmt::ColorId_DisabledGray));
    EXPECT_EQ(imp(1)->getTextColor(4), poolColor(GraphicsMgmt::ColorId_Red));
    EXPECT_NE(focusWindow(), buttonWindow(5050));

    // A navigation button takes the navigation colour, hot in dark blue; the
    // earlier highlight keeps its colours.
    rack->highlightButton("back", false);
    EXPECT_EQ(imp(0)->getTextColor(0), poolColor(GraphicsMgmt::ColorId_NavButtons));
    EXPECT_EQ(imp(0)->getTextColor(2), poolColor(GraphicsMgmt::ColorId_DarkBlue));
    EXPECT_EQ(imp(1)->getTextColor(0), poolColor(GraphicsMgmt::ColorId_Red));
    EXPECT_EQ(focusWindow(), buttonWindow(5001));

    // An empty label means the second place.
    rack->highlightButton("", false);
    EXPECT_EQ(focusWindow(), buttonWindow(5050));
}

TEST_F(DIBLabelButtonRackTest, AnUnknownLabelHighlightsNothingButLaysTheRackOut) {
    showButtons({button("Back", Left, 1), button("Continue", Middle, 0)});
    rack->highlightButton("Continue", true);
    rack->setBounds(10, 100, 580, 40);
    rack->highlightButton("Elsewhere", false);
    runUntilIdle();
    EXPECT_EQ(placeOf(5001).y, 109);
    EXPECT_NE(focusWindow(), buttonWindow(5050));
    // Continue is still the highlighted one: it is the default focus.
    rack->focusDefaultButton();
    EXPECT_EQ(focusWindow(), buttonWindow(5050));
}

TEST_F(DIBLabelButtonRackTest, HighlightingARightButtonExchangesItForOneOfPoolType3) {
    showButtons({button("Back", Left, 1), button("Next", Right, 2)});
    EXPECT_EQ(shownIds(), (std::vector<int>{5001, 5008}));
    rack->highlightButton("Next", true);
    runUntilIdle();
    EXPECT_EQ(shownIds(), (std::vector<int>{5001, 5011}));
    // Shown at once, as wide as its label plus 2 instead of the gap.
    EXPECT_TRUE(shows(5011));
    EXPECT_EQ(inspect(buttonWindow(5011)).text, "Next");
    EXPECT_EQ(widthOf(5011), rackWidth("Next") - Gap + 2);
    EXPECT_FALSE(shows(5008));
    EXPECT_EQ(rack->getButtonLabel(5008), "");
    EXPECT_EQ(rack->getButtonLabel(5011), "Next");
    EXPECT_EQ(imp(1)->getTextColor(0), poolColor(GraphicsMgmt::ColorId_NavButtons));
}

TEST_F(DIBLabelButtonRackTest, TheFocusWalksTheShownButtonsAndLeavesAtEitherEnd) {
    showButtons({button("A", Middle, 0), button("B", Middle, 0), button("C", Middle, 0)});
    rack->focusDefaultButton(); // nothing highlighted: the last one
    EXPECT_EQ(focusWindow(), buttonWindow(5052));
    EXPECT_FALSE(rack->focusNextButton());
    EXPECT_TRUE(rack->focusNextButton());
    EXPECT_EQ(focusWindow(), buttonWindow(5050));
    EXPECT_TRUE(rack->focusNextButton());
    EXPECT_EQ(focusWindow(), buttonWindow(5051));
    EXPECT_TRUE(rack->focusPreviousButton());
    EXPECT_EQ(focusWindow(), buttonWindow(5050));
    EXPECT_FALSE(rack->focusPreviousButton());
    EXPECT_TRUE(rack->focusPreviousButton());
    EXPECT_EQ(focusWindow(), buttonWindow(5052));
}

TEST_F(DIBLabelButtonRackTest, TheRackShowsHidesAndEnablesItsButtonsButKeepsItsOwnFlags) {
    showButtons({button("Back", Left, 1), button("Continue", Middle, 0)});
    rack->setVisible(false);
    EXPECT_FALSE(shows(5001));
    EXPECT_FALSE(shows(5050));
    EXPECT_TRUE(rack->isVisible());
    rack->setVisible(true);
    rack->setEnabled(false);
    EXPECT_FALSE(inspect(buttonWindow(5001)).enabled);
    EXPECT_FALSE(inspect(buttonWindow(5050)).enabled);
    EXPECT_TRUE(rack->isEnabled());
    rack->setEnabled(true);
    rack->setButtonEnabled("continue", false);
    EXPECT_TRUE(inspect(buttonWindow(5001)).enabled);
    EXPECT_FALSE(inspect(buttonWindow(5050)).enabled);
}

TEST_F(DIBLabelButtonRackTest, PlacesDeleteApartAndRestartsACrowdedMiddleGroup) {
    const struct Case {
        const char* name;
        int rackWidth;
        std::vector<CompiledButtonInfo> buttons;
        std::vector<int> lefts;
    } cases[] = {
        // Middle group 97 + 81 + 2 gaps wide, centred at 10 + (580 - 204) / 2:
        // Delete stands 70 pixels left of where Next starts.
        {"delete", 580, {button("Delete", Middle, 0), button("Next", Middle, 0)}, {198 - 70, 198}},
        // Four middle buttons run into the right group, then the left one:
        // they start after the last button's width (65) plus the spacing
        // (257 - 4 * 57) / 5 = 5 plus 2, and share the room up to the right
        // group.
        {"crowded",
         400,
         {button("Back", Left, 1), button("A", Middle, 0), button("B", Middle, 0), button("C", Middle, 0),
          button("D", Middle, 0), button("Go", Right, 2)},
         {10, 82, 144, 206, 268, 332}},
        // With less room than the middle buttons need, no spacing at all.
        {"no room",
         400,
         {button("Back", Left, 1), button("A", Middle, 0), button("B", Middle, 0),
          button("Next step now", Right, 2)},
         {10, 165, 222, 244}},
    };
    rack->createButtonPool(5060, 3, 6, pane, "taskbtn", 14, 46, 60, GraphicsMgmt::FontId_ActionBtnFont);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CompiledButtonInfo> buttons = c.buttons;
        // Middle buttons beyond the task pool come from a pool of their own.
        int middle = 0;
        for (CompiledButtonInfo& b : buttons)
            if (b.getKind() == Middle && ++middle > 3)
                b = CompiledButtonInfo(b.getLabel(), b.getAltLabel(), 0, -1, Middle, 6);
        rack->setBounds(10, 20, c.rackWidth, 40);
        showButtons(buttons);
        std::vector<int> lefts;
        for (int id : shownIds())
            lefts.push_back(placeOf(id).x);
        EXPECT_EQ(lefts, c.lefts);
    }
}

TEST_F(DIBLabelButtonRackTest, AColumnStacksTheButtonsWhateverTheirKinds) {
    auto* layout = dynamic_cast<ControlMgmt::RackButtonLayoutMgr*>(rack->getLayout());
    ASSERT_NE(layout, nullptr);
    layout->setVertical();
    rack->setVertical();
    showButtons({button("Back", Left, 1), button("Continue", Middle, 0), button("Done", Right, 2)});
    EXPECT_EQ(placeOf(5001).x, 10);
    EXPECT_EQ(placeOf(5001).y, 20);
    EXPECT_EQ(placeOf(5050).x, 10);
    EXPECT_EQ(placeOf(5050).y, 20 + 22 + Gap);
    EXPECT_EQ(placeOf(5008).y, 20 + 2 * (22 + Gap));
    EXPECT_EQ(rack->getHeight(), 3 * (22 + Gap));
    EXPECT_EQ(rack->getWidth(), rackWidth("Continue"));
    EXPECT_EQ(rack->getPreferredSize().height, 3 * (22 + Gap));
}

TEST_F(DIBLabelButtonRackTest, ARequestItCannotServeIsRefusedBeforeAnythingChanges) {
    showButtons({button("Back", Left, 1), button("Continue", Middle, 0)});
    const struct {
        const char* name;
        unsigned short count;
        std::vector<CompiledButtonInfo> buttons;
        std::string error;
    } refused[] = {
        {"a fourth task button",
         4,
         {button("A", Middle, 0), button("B", Middle, 0), button("C", Middle, 0), button("D", Middle, 0)},
         "Not enought buttons in button pool of type 0"},
        {"a type without pool",
         2,
         {button("Back", Left, 1), button("X", Middle, 9)},
         "A button pool with type 9 does not exist."},
        {"more than the places", 7, std::vector<CompiledButtonInfo>(7, button("A", Middle, 0)), ""},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        try {
            rack->setButtons(r.count, r.buttons);
            ADD_FAILURE() << "accepted";
        } catch (const Exceptions::MavletException& e) {
            if (!r.error.empty()) {
                EXPECT_EQ(e.getErrorText(), r.error);
            }
            EXPECT_EQ(e.getClassName(), "DIBLabelButtonRack");
        }
        EXPECT_EQ(rack->getButtonCount(), 2);
        EXPECT_EQ(shownIds(), (std::vector<int>{5001, 5050}));
        EXPECT_EQ(rack->getLabelAt(1), "Continue");
        EXPECT_TRUE(shows(5050));
    }
    // Fewer descriptions than buttons asked for.
    EXPECT_THROW(rack->setButtons(3, {button("A", Middle, 0)}), std::out_of_range);
    EXPECT_EQ(shownIds(), (std::vector<int>{5001, 5050}));

    // Every pooled button can still be lent out. The first place gives its
    // back button back and takes the lowest task button the second place
    // does not hold.
    showButtons({button("A", Middle, 0), button("B", Middle, 0), button("C", Middle, 0),
                 button("Back", Left, 1), button("Back2", Left, 1)});
    EXPECT_EQ(shownIds(), (std::vector<int>{5051, 5050, 5052, 5001, 5002}));
}

} // namespace
