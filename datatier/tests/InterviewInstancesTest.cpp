#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterviewTestSupport.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/UserEvents.h"

namespace {

using datatiertest::InterviewTest;
using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

// The user events ADD, EDIT and DELETE (TopicMgmt::kUserEvent_*).
constexpr int kAdd = 4, kEdit = 5, kDelete = 6;

class InterviewInstancesTest : public InterviewTest {
protected:
    void SetUp() override {
        InterviewTest::SetUp();
        manager().startInterview(store);
    }

    std::vector<std::string> titles() {
        std::vector<std::string> result;
        for (const TopicMgmt::TopicHandle& instance : instances())
            result.push_back((instance.isPlaceHolder() ? "+" : "") + instance.getTitle());
        return result;
    }

    bool enabled(const Primitives::MVImmutableIdentifier& event) {
        return manager().isPageButtonEnabled(store, event);
    }

    // Adds a W-2 from the list page and fills it in; back on the list.
    void addW2(const std::string& employer, const std::string& wages) {
        onInstance(kAdd, 0);
        const int copy = federal.getFormCount(MVImmutableFormIdentifier(52, false));
        EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;" + std::to_string(copy) + "#");
        enter(52, copy, 62, employer);
        enter(52, copy, 10, wages);
        next();
        EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1#");
    }
};

// The W-2s are copies of form 52: adding one makes the next copy and shows
// it; the list names each by its employer; deleting one removes its copy,
// the later copies move down, and the list is shown again.
TEST_F(InterviewInstancesTest, W2sAreAddedEditedAndDeletedThroughTheList) {
    ASSERT_TRUE(manager().showTopicById(store, 121));
    EXPECT_EQ(titles(), std::vector<std::string>{"+Add a W-2"});
    EXPECT_TRUE(enabled(TopicMgmt::kUserEvent_ADD));
    EXPECT_FALSE(enabled(TopicMgmt::kUserEvent_EDIT)) << "nothing to edit yet";
    EXPECT_FALSE(enabled(TopicMgmt::kUserEvent_DELETE));

    addW2("Acme Tools", "40000");
    EXPECT_EQ(value(52, 1, 1), "X") << "a new W-2 is the taxpayer's";
    addW2("Bolt & Nut", "20450");
    EXPECT_EQ(titles(), (std::vector<std::string>{"+Add a W-2", "W-2: Acme Tools", "W-2: Bolt & Nut"}));
    EXPECT_EQ(value(1, 1, 2070), "60450") << "both W-2s count";
    EXPECT_TRUE(enabled(TopicMgmt::kUserEvent_DELETE));

    onInstance(kEdit, 2);
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;2#");
    EXPECT_EQ(recorder->shown.back().topic.getFormCopyNumber(), 2);
    EXPECT_EQ(recorder->shown.back().topic.getTitle(), "W-2: Bolt & Nut");
    back();
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1#") << "BACK on a W-2 goes back to the list too";

    recorder->ids.clear();
    recorder->shown.clear();
    onInstance(kDelete, 1);
    EXPECT_EQ(recorder->ids, (std::vector<short>{1174, 1201, 1268}));
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1#");
    EXPECT_TRUE(recorder->shown[0].pathModified) << "the list's page is shown again";
    EXPECT_TRUE(recorder->shown[0].hierarchyModified) << "an instance went away";
    EXPECT_EQ(titles(), (std::vector<std::string>{"+Add a W-2", "W-2: Bolt & Nut"}));
    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 1);
    EXPECT_EQ(value(1, 1, 2070), "20450");

    // The place-holder cannot be deleted or edited; ADD on any entry adds.
    onInstance(kDelete, 0);
    onInstance(kEdit, 0);
    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 1);
    onInstance(kAdd, 1);
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;2#");
}

TEST_F(InterviewInstancesTest, AListThatIsFullOffersNoPlaceHolder) {
    ASSERT_TRUE(manager().showTopicById(store, 121));
    for (int copy = 1; copy <= 30; ++copy)
        federal.getOrCreateForm(MVImmutableFormIdentifier(52, false), copy);
    EXPECT_FALSE(enabled(TopicMgmt::kUserEvent_ADD));
    const std::vector<TopicMgmt::TopicHandle> list = instances();
    ASSERT_EQ(list.size(), 30u);
    EXPECT_FALSE(list[0].isPlaceHolder());
    EXPECT_EQ(list[0].getTitle(), "W-2 1") << "a W-2 without an employer is titled by its number";

    event(kAdd);
    EXPECT_EQ(ui.shown.back(), "You already have the maximum number of copies of this form.");
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1#");
}

// The dependents are the rows of line 6c of Form 1040: instance n of the
// dependent's page is row n, its fields lie 10 ids apart; deleting one
// moves the rows after it up. The named dependents count as exemptions.
TEST_F(InterviewInstancesTest, DependentsAreRowsOfForm1040) {
    ASSERT_TRUE(manager().showTopicById(store, 110));
    EXPECT_EQ(path(), "/Federal;1/Dependents;1#");
    EXPECT_EQ(titles(), std::vector<std::string>{"+Add a dependent"});

    const char* names[] = {"Ann", "Ben", "Cal"};
    for (int row = 1; row <= 3; ++row) {
        onInstance(kAdd, 0);
        ASSERT_EQ(path(), "/Federal;1/Dependents;1/Dependent;" + std::to_string(row) + "#");
        const TopicMgmt::TopicHandle dependent = recorder->shown.back().topic;
        EXPECT_EQ(dependent.getFormCopyNumber(), 1);
        int copy = 0, line = 0;
        dependent.mapInstanceToFormCopyAndLine(row, copy, line);
        EXPECT_EQ(copy, 1);
        EXPECT_EQ(line, row);
        // What the page binds as "1.4011" is the row's own field.
        int mappedCopy = 1;
        Primitives::MVImmutableIdentifier mapped;
        federal.mapFormField(MVImmutableFormIdentifier(1, false), row, 4011, mappedCopy, mapped);
        EXPECT_EQ(mappedCopy, 1);
        EXPECT_EQ(mapped.getImmutableID(), 4001 + 10 * row);
        enter(1, 1, mapped.getImmutableID(), names[row - 1]);
        next();
    }
    EXPECT_EQ(titles(), (std::vector<std::string>{"+Add a dependent", "Dependent: Ann", "Dependent: Ben",
                                                  "Dependent: Cal"}));
    EXPECT_EQ(value(1, 1, 2064), "4") << "you and three dependents";

    onInstance(kDelete, 1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"+Add a dependent", "Dependent: Ben", "Dependent: Cal"}));
    EXPECT_EQ(value(1, 1, 4011), "Ben");
    EXPECT_EQ(value(1, 1, 4031), "") << "the last row is emptied";
    EXPECT_EQ(value(1, 1, 2064), "3");

    onInstance(kEdit, 2);
    EXPECT_EQ(path(), "/Federal;1/Dependents;1/Dependent;2#");
    EXPECT_EQ(recorder->shown.back().title, "Dependent: Cal");
}

} // namespace
