// Help as a person reads it: Help Central from the Help menu, a topic
// followed from its contents and back; and a pop-up explanation opened
// from an interview page's link, then closed with its close box.

#include "journeys/Journey.h"

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

constexpr int FederalTab = 5502, IncomeStep = 5545;

class HelpJourney : public Journey {};

TEST_F(HelpJourney, HelpCentralFollowsATopicFromItsContents) {
    start();
    menu({"Help", "How To Use Mavlet"});
    const auto help = waitForWindow("Help Central");
    ASSERT_TRUE(help);
    const auto wages =
        waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Wages"; }, *help);
    ASSERT_TRUE(wages) << describe(*help).texts();
    screenshot("contents");
    click(*wages);
    const auto topic = waitForShown(
        [](const Shown& s) { return s.kind == "element" && s.klass == "h1" && s.text != "Mavlet Help"; },
        *help);
    ASSERT_TRUE(topic) << describe(*help).texts();
    EXPECT_THAT(topic->text, HasSubstr("Wages"));
    screenshot("topic");
    x().closeWindow(help->id);
    EXPECT_TRUE(waitForWindowGone("Help Central"));
    expectAnswering();
}

TEST_F(HelpJourney, APopUpExplanationOpensFromAPageAndCloses) {
    start();
    openTheReturnForWork();
    goToStep(FederalTab, IncomeStep);
    const auto link = waitForShown([](const Shown& s) { return s.kind == "element" && s.id == "w2video"; });
    ASSERT_TRUE(link) << pageHeading() << "\n" << describe().texts();
    click(*link);
    const auto popup = waitForWindow("Mavlet 2006 -");
    ASSERT_TRUE(popup);
    screenshot("pop-up");
    x().closeWindow(popup->id);
    EXPECT_TRUE(waitForWindowGone("Mavlet 2006 -"));
    expectAnswering();
}

} // namespace
} // namespace journeys
