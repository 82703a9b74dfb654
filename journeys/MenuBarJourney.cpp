// The menu bar worked with the pointer and the keys: a menu closed with
// Escape leaves the bar ready for the next click, which opens the menu
// clicked.

#include "journeys/Journey.h"

namespace journeys {
namespace {

class MenuBarJourney : public Journey {};

TEST_F(MenuBarJourney, AClickAfterEscapeOpensTheMenuClicked) {
    start();
    const Screen main = describe();
    const Shown* file = main.withText("menubar", "File");
    const Shown* tools = main.withText("menubar", "Tools");
    ASSERT_TRUE(file && tools) << main.texts();

    click(*file);
    ASSERT_EQ(waitForMenus(1).size(), 1u);
    key("Escape");
    ASSERT_TRUE(waitForMenus(0).empty());
    // One click on another menu opens it.
    click(*tools);
    const auto popups = waitForMenus(1);
    ASSERT_EQ(popups.size(), 1u) << "the click on Tools was swallowed; " << screenshot("tools").string();
    const auto menu = describe(popups[0]);
    EXPECT_TRUE(menu.withText("menuitem", "Memo Pad")) << menu.texts();
    EXPECT_NEAR(popups[0].x, tools->left, 2);
    key("Escape");
    key("Escape");
    EXPECT_TRUE(waitForMenus(0).empty());
    expectAnswering();
}

} // namespace
} // namespace journeys
