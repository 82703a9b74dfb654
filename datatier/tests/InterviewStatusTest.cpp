#include <gtest/gtest.h>

#include <string>

#include "InterviewTestSupport.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"

namespace {

using datatiertest::InterviewTest;
using namespace DataMgmt;
using TopicMgmt::TopicStatus;

class InterviewStatusTest : public InterviewTest {
protected:
    // The status the navigator shows for a topic (by its name and instance).
    int status(const std::string& name, int instance = 1) {
        for (TopicMgmt::TopicHandleIter it = manager().getNavigableTopics(store); !it.atEOL(); it.next()) {
            const TopicMgmt::TopicHandle& topic = it.getTopicHandle();
            if (topic.getName() == name && (topic.getInstanceNumber() == instance || topic.isRoot()))
                return topic.getStatus();
        }
        ADD_FAILURE() << "the navigator does not list " << name << ";" << instance;
        return -1;
    }
    int rootInstance(const std::string& name) {
        for (TopicMgmt::TopicHandleIter it = manager().getNavigableTopics(store); !it.atEOL(); it.next())
            if (it.getTopicHandle().getName() == name)
                return it.getTopicHandle().getInstanceNumber();
        return 0;
    }
};

// Statuses follow the answers, but only when they are evaluated again: when
// a page is left, after a recalculation that asks for it, or when a topic
// asks its tab to be reset.
TEST_F(InterviewStatusTest, StatusesFollowTheAnswersWhenEvaluatedAgain) {
    manager().startInterview(store);
    EXPECT_EQ(status("Name"), TopicMgmt::kTopicStatus_NotStarted);
    EXPECT_EQ(status("Spouse"), TopicMgmt::kTopicStatus_NotApplicable) << "no spouse on a single return";
    EXPECT_EQ(status("Home"), TopicMgmt::kTopicStatus_Complete) << "a page without questions, seen";

    enter(92, 1, 1, "Pat");
    EXPECT_EQ(status("Name"), TopicMgmt::kTopicStatus_NotStarted) << "not evaluated yet";
    store.recalc(false, false);
    EXPECT_EQ(status("Name"), TopicMgmt::kTopicStatus_NotStarted) << "a recalculation without the topics";
    store.recalc(false, true);
    EXPECT_EQ(status("Name"), TopicMgmt::kTopicStatus_InProgress) << "one answer of three";
    EXPECT_EQ(status("Personal"), TopicMgmt::kTopicStatus_InProgress);
    EXPECT_EQ(rootInstance("Federal"), -1) << "a tab with a topic under way is marked";

    enter(92, 1, 3, "Doe");
    enter(92, 1, 7, "123-45-6789");
    ASSERT_TRUE(manager().showTopicById(store, 101));
    recorder->shown.back().topic.resetTopicsIfNecessary(false);
    EXPECT_EQ(status("Name"), TopicMgmt::kTopicStatus_Complete);

    // A page seen without its answer is in progress; leaving it evaluates it.
    ASSERT_TRUE(manager().showTopicById(store, 103));
    EXPECT_EQ(status("FilingStatus"), TopicMgmt::kTopicStatus_InProgress);
    enter(92, 1, 30, "2");
    EXPECT_EQ(status("Spouse"), TopicMgmt::kTopicStatus_NotApplicable) << "not evaluated yet";
    next();
    EXPECT_EQ(path(), "/Federal;1/Personal;1/Spouse;1#");
    EXPECT_EQ(status("FilingStatus"), TopicMgmt::kTopicStatus_Complete);
    EXPECT_EQ(status("Spouse"), TopicMgmt::kTopicStatus_InProgress) << "a joint return's spouse, seen";
}

// Leaving a page brings every topic's status up to date, not only its own:
// a W-2 whose withholding is more than the tax makes the direct deposit of
// the refund needed. Wages 40,000 - 5,150 - 3,300 = 31,550 taxable: 4,451
// of tax, 6,000 withheld, a refund of 1,549.
TEST_F(InterviewStatusTest, LeavingAPageBringsTheTopicsItsAnswersBearOnUpToDate) {
    manager().startInterview(store);
    EXPECT_EQ(status("DirectDeposit"), TopicMgmt::kTopicStatus_NotApplicable) << "no refund";
    ASSERT_TRUE(manager().showTopicById(store, 123)); // the interest page
    federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), 1);
    enter(52, 1, 10, "40000");
    enter(52, 1, 11, "6000");
    ASSERT_EQ(value(1, 1, 183), "1549");
    next();
    EXPECT_EQ(status("DirectDeposit"), TopicMgmt::kTopicStatus_NotStarted) << "a refund to deposit";
}

// An imported W-2 is reviewed once its page was seen; until then it and its
// list are in progress.
TEST_F(InterviewStatusTest, AnImportedInstanceIsReviewedOnceSeen) {
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    federal.setFieldValue(w2, 10, 1, "52000", false);
    federal.setFieldValue(w2, 62, 1, "Acme", false);
    federal.getTaxForm(w2, 1).getClientProperties()->setMVInt8Property("formprop_import_source", 3);
    manager().startInterview(store);
    store.recalc(false, true);
    EXPECT_EQ(status("W2", 1), TopicMgmt::kTopicStatus_Complete) << "its answers are there";
    EXPECT_EQ(status("W2List"), TopicMgmt::kTopicStatus_InProgress) << "the list was not seen";

    ASSERT_TRUE(manager().showTopicById(store, 121));
    manager().changeInstanceState(store, TopicMgmt::kUserEvent_EDIT, instances()[1]);
    EXPECT_EQ(status("W2", 1), TopicMgmt::kTopicStatus_Reviewed);
    next();
    EXPECT_EQ(status("W2List"), TopicMgmt::kTopicStatus_Complete);
    EXPECT_EQ(instances()[1].getStatus(), TopicMgmt::kTopicStatus_Reviewed)
        << "the list's instance says so too";
}

// Answers a topic needs only in some returns: the spouse's date of birth on
// a joint return; Schedule B's Part III (Yes or No to lines 7a and 8, the
// country of a foreign account) where the return files Schedule B; and
// whether a dependent under 17 who lived with the person is a qualifying
// child for the child tax credit. The topic is not complete while one is
// missing, and neither is the step above it.
TEST_F(InterviewStatusTest, ATopicIsCompleteOnlyWithTheAnswersItsReturnNeeds) {
    manager().startInterview(store);
    federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(7, false), 1);
    struct Step {
        int form, field;
        const char* text;
        const char* topic;
        int instance;
        TopicStatus status;
    } steps[] = {
        {92, 30, "2", "Spouse", 1, TopicMgmt::kTopicStatus_NotStarted},
        {92, 2, "Ruth", "Spouse", 1, TopicMgmt::kTopicStatus_InProgress},
        {92, 4, "Elder", "Spouse", 1, TopicMgmt::kTopicStatus_InProgress},
        {92, 8, "400-33-4444", "Spouse", 1, TopicMgmt::kTopicStatus_InProgress},
        {92, 10, "07/22/1950", "Spouse", 1, TopicMgmt::kTopicStatus_Complete},
        {92, 10, "", "Spouse", 1, TopicMgmt::kTopicStatus_InProgress},
        {92, 30, "3", "Spouse", 1, TopicMgmt::kTopicStatus_Complete}, // separately: not asked

        // A qualifying widow(er) gives the year the spouse died.
        {92, 30, "5", "FilingStatus", 1, TopicMgmt::kTopicStatus_InProgress},
        {92, 40, "2005", "FilingStatus", 1, TopicMgmt::kTopicStatus_Complete},
        {92, 30, "3", "FilingStatus", 1, TopicMgmt::kTopicStatus_Complete},

        // Interest from two banks, 1,200 and 800: over 1,500, Schedule B is
        // filed and Part III asked.
        {7, 39, "1200", "ForeignAccounts", 1, TopicMgmt::kTopicStatus_NotApplicable},
        {7, 1202, "800", "ForeignAccounts", 1, TopicMgmt::kTopicStatus_NotStarted},
        {7, 1472, "X", "ForeignAccounts", 1, TopicMgmt::kTopicStatus_InProgress},
        {7, 1482, "X", "ForeignAccounts", 1, TopicMgmt::kTopicStatus_Complete},
        {7, 1471, "X", "ForeignAccounts", 1, TopicMgmt::kTopicStatus_InProgress}, // the country is asked
        {7, 1473, "Canada", "ForeignAccounts", 1, TopicMgmt::kTopicStatus_Complete},
        {7, 1473, "", "Income", 1, TopicMgmt::kTopicStatus_InProgress},
        {7, 1472, "X", "ForeignAccounts", 1, TopicMgmt::kTopicStatus_Complete},

        // A son born in 2000 who lived with the person.
        {1, 4011, "Sam Elder", "Dependent", 1, TopicMgmt::kTopicStatus_InProgress},
        {1, 4012, "400-55-6666", "Dependent", 1, TopicMgmt::kTopicStatus_InProgress},
        {1, 4013, "Son", "Dependent", 1, TopicMgmt::kTopicStatus_Complete}, // no date of birth yet
        {1, 4015, "05/14/2000", "Dependent", 1, TopicMgmt::kTopicStatus_InProgress},
        {1, 4015, "05/14/2000", "Dependents", 1, TopicMgmt::kTopicStatus_InProgress},
        {1, 4014, "X", "Dependent", 1, TopicMgmt::kTopicStatus_Complete},
        {1, 4017, "X", "Dependent", 1, TopicMgmt::kTopicStatus_Complete},
        {1, 4017, "", "Dependent", 1, TopicMgmt::kTopicStatus_InProgress},
        {1, 4016, "X", "Dependent", 1, TopicMgmt::kTopicStatus_Complete}, // lived apart: not asked
        {1, 4016, "", "Dependent", 1, TopicMgmt::kTopicStatus_InProgress},
        {1, 4015, "12/31/1989", "Dependent", 1, TopicMgmt::kTopicStatus_Complete}, // 17 at the end of 2006
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.form) + "." + std::to_string(step.field) + " = " + step.text);
        enter(step.form, 1, step.field, step.text);
        store.recalc(false, true);
        EXPECT_EQ(status(step.topic, step.instance), step.status) << step.topic;
    }
}

// Bad input on a page gets the field's own reason; nothing is stored and
// the interview stays where it was.
TEST_F(InterviewStatusTest, BadEntriesAreRefusedWithTheFieldsReason) {
    manager().startInterview(store);
    ASSERT_TRUE(manager().showTopicById(store, 101));
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    federal.getOrCreateForm(w2, 1);
    struct Case {
        int form, field;
        const char* text;
        const char* reason;
    } cases[] = {
        {92, 7, "12A-45-6789", "Blank or invalid SSN"},
        {92, 9, "13/45/2006", "There is no date 13/45/2006: the months are 01 to 12."},
        {92, 9, "2/3/1940", "Please enter a date as MM/DD/YYYY."},
        {92, 9, "02/30/2006", "There is no date 02/30/2006: the days of February 2006 are 01 to 28."},
        {52, 10, "1000000000000000", "Please enter an amount of at most 9,999,999,999."},
        {52, 10, "10,000,000,000", "Please enter an amount of at most 9,999,999,999."},
        {52, 10, "12x", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {92, 24, "9021", "Please enter a zip code."},
    };
    for (const Case& c : cases) {
        recorder->ids.clear();
        ui.shown.clear();
        enter(c.form, 1, c.field, c.text);
        EXPECT_EQ(ui.shown, std::vector<std::string>{c.reason}) << c.text;
        EXPECT_EQ(value(c.form, 1, c.field), "") << c.text << " was stored";
        EXPECT_EQ(recorder->ids, std::vector<short>{1169}) << "refused: no recalculation, no new page";
    }
    EXPECT_EQ(path(), "/Federal;1/Personal;1/Name;1#");

    ui.shown.clear();
    enter(52, 1, 10, "9,999,999,999");
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(value(52, 1, 10), "9999999999") << "the largest amount is taken";
    EXPECT_EQ(federal.taxBalance(), 2147483647) << "a tax too large for the meter's balance is its largest";
}

} // namespace
