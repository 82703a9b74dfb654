#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterviewTestSupport.h"
#include "datatier/cmd/InterviewCmds.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/UserEvents.h"

namespace {

using datatiertest::InterviewTest;
using namespace DataMgmt;

// A single filer with one W-2 walks the whole interview with NEXT, from the
// welcome page to the end of the Plan tab, and gets the refund of the 2006
// tax table.
TEST_F(InterviewTest, WalksFromWelcomeToTheRefundAndOn) {
    manager().startInterview(store);
    ASSERT_EQ(path(), "/Welcome;1/Home;1#");
    EXPECT_FALSE(manager().isPageButtonEnabled(store, TopicMgmt::kUserEvent_BACK))
        << "nothing before the first page";

    std::vector<std::string> walked{path()};
    for (int pages = 0; pages < 80; ++pages) {
        const std::string at = path();
        if (at == "/Federal;1/Personal;1/Name;1#") {
            enter(92, 1, 1, "Pat");
            enter(92, 1, 3, "Doe");
            enter(92, 1, 7, "123-45-6789");
        } else if (at == "/Federal;1/Personal;1/FilingStatus;1#") {
            enter(92, 1, 30, "1");
        } else if (at == "/Federal;1/Income;1/W2List;1#" &&
                   federal.getFormCount(Primitives::MVImmutableFormIdentifier(52, false)) == 0) {
            ASSERT_EQ(instances().size(), 1u) << "only the place-holder";
            onInstance(TopicMgmt::kUserEvent_ADD.getImmutableID(), 0);
            ASSERT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;1#");
            enter(52, 1, 62, "Acme Tools");
            enter(52, 1, 10, "60,450");
            enter(52, 1, 11, "10000");
            walked.push_back(path());
        }
        if (!manager().isPageButtonEnabled(store, TopicMgmt::kUserEvent_NEXT))
            break;
        const std::string from = path();
        next();
        ASSERT_NE(path(), from) << "NEXT moved nowhere from " << from;
        walked.push_back(path());
    }

    const std::vector<std::string> expected{
        "/Welcome;1/Home;1#",
        "/Welcome;1/LLY;1#",
        "/Welcome;1/GTKY;1#",
        "/Welcome;1/GTKYEZ;1#",
        "/Welcome;1/Extension;1#",
        "/Federal;1/Personal;1/Name;1#",
        "/Federal;1/Personal;1/Address;1#",
        "/Federal;1/Personal;1/FilingStatus;1#", // a single filer has no spouse page
        "/Federal;1/Dependents;1#",
        "/Federal;1/Income;1/W2List;1#",
        "/Federal;1/Income;1/W2List;1/W2;1#",
        "/Federal;1/Income;1/W2List;1#", // NEXT on a W-2 goes back to the list
        "/Federal;1/Income;1/Interest;1#",
        "/Federal;1/Income;1/Dividends;1#",
        "/Federal;1/Income;1/Pensions;1#",
        "/Federal;1/Income;1/SocialSecurity;1#",
        "/Federal;1/Income;1/OtherIncome;1#",
        "/Federal;1/Income;1/ScheduleC;1#", // no business expenses to chart
        "/Federal;1/Adjustments;1#",
        "/Federal;1/Deductions;1/Itemized;1#",
        "/Federal;1/Deductions;1/OtherDeductions;1#",
        "/Federal;1/Deductions;1/DeductionChoice;1#",
        "/Federal;1/Credits;1#",
        "/Federal;1/Taxes;1#",
        "/Federal;1/Payments;1#",
        "/Federal;1/Finish;1/Refund;1#",
        "/Federal;1/Finish;1/DirectDeposit;1#", // there is a refund to deposit
        "/Federal;1/Finish;1/WhereItWent;1#",
        "/Federal;1/Finish;1/TaxSavings;1#",
        "/Federal;1/Finish;1/FederalDone;1#",
        "/State;1/PrepareState;1#",
        "/File;1/FileReturn;1#",
        "/File;1/EFile;1#",
        "/File;1/EFile;1/EFileStatus;1#",
        "/File;1/PaperFile;1#",
        "/File;1/WrapUp;1#",
        "/File;1/FileDone;1#",
        "/Plan;1/PlanIntro;1#",
        "/Plan;1/TaxPlan;1#",
        "/Plan;1/TaxPlan;1/TaxProjection;1#",
        "/Plan;1/Retirement;1#",
        "/Plan;1/Education;1#",
        "/Plan;1/PlanDone;1#",
    };
    EXPECT_EQ(walked, expected);

    // The figures of the 2006 return: 60,450 - 5,150 - 3,300 = 52,000.
    struct Line {
        int field;
        const char* amount;
    } lines[] = {{2070, "60450"}, {119, "60450"}, {128, "5150"}, {352, "3300"}, {136, "52000"},
                 {597, "9564"},   {168, "10000"}, {183, "436"},  {186, ""}};
    for (const Line& line : lines)
        EXPECT_EQ(value(1, 1, line.field), line.amount) << "Form 1040 field " << line.field;
    EXPECT_EQ(federal.taxBalance(), -436);
    EXPECT_EQ(*manager().getMacroText(federal, 3), "Refund: $436");

    // The page that closes the federal return hands over its summary for printing.
    recorder->ids.clear();
    ASSERT_TRUE(manager().showTopicById(store, 183));
    EXPECT_EQ(recorder->ids, (std::vector<short>{1268, 1258}));
    const auto* summary =
        dynamic_cast<const CmdMgmt::OpenSpecialFormatReportCmd*>(recorder->messages.back().get());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->getReportType(), 8);
    EXPECT_NE(summary->getStringContent().find("Taxable income: $52,000<br>Tax: $9,564<br>"),
              std::string::npos)
        << summary->getStringContent();
    EXPECT_NE(summary->getStringContent().find("Refund: $436<br>"), std::string::npos);

    // The pages with a chart hand it over as a display list for the report
    // pane: the chart alone, by its name. Business expenses are charted once
    // Schedule C has some.
    EXPECT_FALSE(manager().showTopicById(store, 126));
    enter(3, 1, 2080, "1000");
    const struct {
        int topic;
        const char* chart;
    } charts[] = {{184, "chtwhereitwent"}, {461, "chttaxprojection"}, {126, "chtbusinessexpenses"}};
    for (const auto& page : charts) {
        recorder->ids.clear();
        recorder->messages.clear();
        ASSERT_TRUE(manager().showTopicById(store, page.topic));
        ASSERT_EQ(recorder->ids, (std::vector<short>{1268, 1258})) << page.chart;
        const auto* chart =
            dynamic_cast<const CmdMgmt::OpenSpecialFormatReportCmd*>(recorder->messages.back().get());
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->getReportType(), 7);
        ASSERT_FALSE(chart->getDLContent().isNull());
        std::vector<std::string> items;
        for (int i = 0; i < chart->getDLContent()->getItemCount(); ++i) {
            const DisplayItemPtr item = chart->getDLContent()->getItem(i);
            items.push_back(std::string(1, static_cast<char>(item->getOpcode())) +
                            (item->getOpcode() == 'g' ? item->getText(4) : ""));
        }
        EXPECT_EQ(items, (std::vector<std::string>{"P", std::string("g") + page.chart}));
    }

    // BACK retraces the way.
    manager().showTopicById(store, 181);
    ASSERT_EQ(path(), "/Federal;1/Finish;1/Refund;1#");
    back();
    EXPECT_EQ(path(), "/Federal;1/Payments;1#");
    back();
    EXPECT_EQ(path(), "/Federal;1/Taxes;1#");
}

// About Your 2006 Return asks whether the year had wages (W-2) and interest
// or dividends (1099-INT, 1099-DIV): the interview leaves out the pages of
// what was left unchecked while the other box is checked, unless they hold
// entries already; with neither checked it asks about each.
TEST_F(InterviewTest, AboutYourReturnLeavesOutThePagesOfWhatWasLeftUnchecked) {
    const struct Case {
        const char* name;
        bool wages, interest;
        const char* w2Wages;        // a W-2 already in the return, "" for none
        const char* interestAmount; // Schedule B's first payer, "" for none
        std::vector<std::string> pages;
    } cases[] = {
        {"neither checked", false, false, "", "", {"W2List", "Interest", "Dividends"}},
        {"wages only", true, false, "", "", {"W2List"}},
        {"interest and dividends only", false, true, "", "", {"Interest", "Dividends"}},
        {"both", true, true, "", "", {"W2List", "Interest", "Dividends"}},
        {"wages only, interest entered before", true, false, "", "250", {"W2List", "Interest"}},
        {"interest only, a W-2 entered before",
         false,
         true,
         "48,250",
         "",
         {"W2List", "Interest", "Dividends"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.w2Wages != '\0') {
            federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), 1);
            enter(52, 1, 10, c.w2Wages);
        }
        if (*c.interestAmount != '\0') {
            federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(7, false), 1);
            enter(7, 1, 1101, "First Savings Bank");
            enter(7, 1, 39, c.interestAmount);
            ASSERT_FALSE(value(7, 1, 39).empty()) << "the interest was not taken";
        }
        manager().startInterview(store);
        ASSERT_TRUE(manager().showTopicById(store, 14));
        ASSERT_EQ(path(), "/Welcome;1/GTKYEZ;1#");
        enter(92, 1, 1085, c.wages ? "X" : "");
        enter(92, 1, 1086, c.interest ? "X" : "");
        // The Income step's pages NEXT passes through, by their topics' names.
        std::vector<std::string> income;
        const std::string under = "/Federal;1/Income;1/";
        for (int pages = 0; pages < 40 && path() != under + "Pensions;1#"; ++pages) {
            next();
            if (path().rfind(under, 0) == 0 && path() != under + "Pensions;1#")
                income.push_back(path().substr(under.size(), path().find(';', under.size()) - under.size()));
        }
        EXPECT_EQ(income, c.pages);
        TearDown();
        SetUp();
    }
}

} // namespace
