#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MainModelTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/TaxReturnType.h"

namespace mainmodeltest {
namespace {

using ::testing::HasSubstr;

struct AppliedState {
    short commandId;
    int action;
    std::string text;
};

// Asks every state of the list for its action and text, as the frame does.
std::vector<AppliedState> apply(UIMgmt::MavletPresentationModel& model,
                                std::unique_ptr<UIMgmt::DynamicMenuItemStateIter> states) {
    std::vector<AppliedState> applied;
    for (; !states->atEOL(); states->next()) {
        UIMgmt::DynamicMenuItemState* state = states->getDynamicMenuItemState();
        int action = -1;
        std::string text;
        state->update(&model, &action, &text);
        applied.push_back({state->getCommandId(), action, text});
    }
    return applied;
}

AppliedState stateOf(const std::vector<AppliedState>& applied, short commandId) {
    for (const AppliedState& state : applied)
        if (state.commandId == commandId)
            return state;
    ADD_FAILURE() << "no state for " << commandId;
    return {commandId, -1, ""};
}

using MenuStatesTest = MainModelTest;

TEST_F(MenuStatesTest, ReadingPastTheLastStateThrows) {
    auto states = model().getMenuItemStates();
    while (!states->atEOL())
        states->next();
    try {
        states->getDynamicMenuItemState();
        FAIL() << "no exception";
    } catch (const Exceptions::MavletException& error) {
        EXPECT_EQ(error.getErrorText(), "Attempt to read past end of iterator.");
        EXPECT_EQ(error.getClassName(), "DynamicMenuItemStateIter");
    }
}

TEST_F(MenuStatesTest, TheMainWindowStartsWithItsCommandFlagsAndDropsTwoReportItems) {
    UIMgmt::MavletPresentationModel& main = model();
    EXPECT_TRUE(main.isCommandEnabled(31000)); // never set
    for (short id : {1025, 1197, 1255, 1260})
        EXPECT_FALSE(main.isCommandEnabled(id)) << id;
    for (short id : {1205, 1043, 1046, 1029, 1035, 1036, 1208, 1209})
        EXPECT_TRUE(main.isCommandEnabled(id)) << id;
    EXPECT_FALSE(main.isCommandEnabled(1212)); // no finance program to take the summary

    const std::vector<AppliedState> once = apply(main, main.getMenuItemStates());
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0].commandId, 1208);
    EXPECT_EQ(once[0].action, UIMgmt::MenuAction_Delete);
    EXPECT_EQ(once[1].commandId, 1209);
    EXPECT_EQ(once[1].action, UIMgmt::MenuAction_Delete);
}

TEST_F(MenuStatesTest, WithoutRecentReturnsTheFileMenuShowsADisabledRecentItem) {
    UIMgmt::MavletPresentationModel& main = model();
    const std::vector<AppliedState> applied = apply(main, main.getDynamicMenuItemStates());
    const AppliedState first = stateOf(applied, 1025);
    EXPECT_EQ(first.action, UIMgmt::MenuAction_SetText);
    EXPECT_EQ(first.text, "Recent");
    EXPECT_FALSE(main.isCommandEnabled(1025));
    for (short id : {1026, 1027, 1028})
        EXPECT_EQ(stateOf(applied, id).action, UIMgmt::MenuAction_Delete) << id;
}

TEST_F(MenuStatesTest, TwoRecentReturnsAreNumberedAndTheRestStayHidden) {
    saveReturnFile("Older");
    saveReturnFile("Newer");
    UIMgmt::MavletPresentationModel& main = model();
    const std::vector<AppliedState> applied = apply(main, main.getDynamicMenuItemStates());

    const AppliedState first = stateOf(applied, 1025);
    EXPECT_EQ(first.action, UIMgmt::MenuAction_SetText);
    EXPECT_EQ(first.text.rfind("&1 ", 0), 0u) << first.text;
    EXPECT_THAT(first.text, HasSubstr("Newer"));
    EXPECT_TRUE(main.isCommandEnabled(1025));
    const AppliedState second = stateOf(applied, 1026);
    EXPECT_EQ(second.action, UIMgmt::MenuAction_MoveAfterAnchor);
    EXPECT_EQ(second.text.rfind("&2 ", 0), 0u) << second.text;
    EXPECT_THAT(second.text, HasSubstr("Older"));
    EXPECT_EQ(stateOf(applied, 1027).action, UIMgmt::MenuAction_Delete);
    EXPECT_EQ(stateOf(applied, 1028).action, UIMgmt::MenuAction_Delete);
}

TEST_F(MenuStatesTest, TabHelpNamesTheCurrentTab) {
    viewport.tabName = "Deductions";
    UIMgmt::MavletPresentationModel& main = model();
    const AppliedState tabHelp = stateOf(apply(main, main.getDynamicMenuItemStates()), 1043);
    EXPECT_EQ(tabHelp.action, UIMgmt::MenuAction_SetText);
    EXPECT_EQ(tabHelp.text, "Deductions &Tab Help\tF1");
}

TEST_F(MenuStatesTest, TheHomePageDisablesTheReturnCommandsButNotPasswordOrReviewStates) {
    UIMgmt::MavletPresentationModel& main = model();
    DataMgmt::TaxReturnHandle federal = main.getCurrentReturn();
    federal.setMVInt8Property("ui_review_requested", 1);

    // Past the home page the return is open for work.
    federal.setStringProperty("CURRENT_TOPIC_PATH", "/Federal;1/Personal;1/Name;1#");
    main.getDynamicMenuItemStates();
    for (short id : {1183, 1228, 1159, 1201})
        EXPECT_TRUE(main.isCommandEnabled(id)) << id;
    EXPECT_FALSE(main.isCommandEnabled(1210)) << "nothing was rejected";
    EXPECT_FALSE(main.isCommandEnabled(1195)); // never saved
    EXPECT_TRUE(main.isCommandEnabled(1255));

    federal.setStringProperty("CURRENT_TOPIC_PATH", "/Welcome;1/Home;1#Start");
    main.getDynamicMenuItemStates();
    for (short id : {1183, 1214, 1213, 1280, 1166, 1198, 1251, 1260, 1193, 1174, 1182, 1184, 1205,
                     1206, 1203, 1204, 1207, 1208, 1209, 1210, 1211, 1228, 1215, 1159, 1201, 1212})
        EXPECT_FALSE(main.isCommandEnabled(id)) << id;
    EXPECT_TRUE(main.isCommandEnabled(1255));
}

TEST_F(MenuStatesTest, PasswordNeedsASavedReturn) {
    saveReturnFile("Saved");
    UIMgmt::MavletPresentationModel& main = model();
    main.getDynamicMenuItemStates();
    EXPECT_TRUE(main.isCommandEnabled(1195));
}

} // namespace
} // namespace mainmodeltest
