#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DataTierTest.h"
#include "datatier/charts/ChartReports.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace {

using namespace DataMgmt;
using namespace ReportMgmt;
using namespace ReportMgmt::ChartReports;
using Primitives::MVImmutableFormIdentifier;

struct Shown {
    std::string title;
    long value;
    std::string valueText;
    std::string detail;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.title << "|" << shown.value << "|" << shown.valueText << "|" << shown.detail;
}

std::vector<Shown> shown(const TaxReviewReportPtr& report) {
    std::vector<Shown> rows;
    for (TaxReviewFieldIter fields = report->getFields(); !fields.atEOL(); fields.next()) {
        const TaxReviewFieldPtr& field = fields.getTaxReviewField();
        rows.push_back(
            {*field->getTitle(), field->getValue(), *field->getValueAsString(), *field->getDetailText()});
    }
    return rows;
}

std::vector<Shown> shown(const TaxProjectionReportPtr& report) {
    std::vector<Shown> rows;
    for (TaxSummaryFieldIter fields = report->getFields(); !fields.atEOL(); fields.next()) {
        const TaxSummaryFieldPtr& field = fields.getTaxSummaryField();
        rows.push_back({*field->getTitle(), field->getValue(), *field->getValueAsString(), ""});
    }
    return rows;
}

// Returns of the sample installation, calculated as the program does.
class ChartReportsTest : public datatiertest::InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }

    long line(int field) const {
        return federal.getFieldValue(MVImmutableFormIdentifier(1, false), 1, field);
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(ChartReportsTest, AReturnWithoutIncomeHasNothingToChart) {
    store.recalc(true, false);
    EXPECT_EQ(createTaxReviewReport(federal)->getFields().size(), 0u);
    // The business report's one line says there is no business, and shares
    // nothing out.
    ASSERT_EQ(createTaxBusinessExpenseReport(federal)->getFields().size(), 1u);
    EXPECT_EQ(shown(createTaxBusinessExpenseReport(federal))[0].value, 0);
    // Without tax every year of the projection is 0, which the chart shows
    // as too little to project.
    for (const Shown& year : shown(createTaxProjectionReport(federal)))
        EXPECT_EQ(year.value, 0) << year;
    EXPECT_EQ(createTaxReviewReport(TaxReturnHandle())->getFields().size(), 0u);
}

TEST_F(ChartReportsTest, TheReviewSharesOutTheTotalIncomeAndTheProjectionGrowsTheTax) {
    const MVImmutableFormIdentifier w2(52, false);
    federal.setFieldValue(w2, 10, 1, "60000", false);
    federal.setFieldValue(w2, 11, 1, "7000", false);
    store.recalc(true, false);
    const long total = line(100);
    const long tax = line(597) - line(155);
    const long others = line(157) + line(603);
    ASSERT_EQ(total, 60000);
    ASSERT_GT(tax, 0);

    // The charts fetch their reports through the data manager's handle.
    const TaxDataMgrHandle& manager = TaxDataMgrHandle::getInstance();
    const std::vector<Shown> review = shown(manager.getTaxReviewReport(federal));
    ASSERT_EQ(review.size(), 4u);
    EXPECT_EQ(review[0].title, "Federal income tax");
    EXPECT_EQ(review[0].value, tax);
    EXPECT_EQ(review[1].value, others);
    EXPECT_EQ(review[2].title, "What you keep");
    EXPECT_EQ(review[2].value, total - tax - others);
    EXPECT_EQ(review[3], (Shown{"Total income", 60000, "$60,000", "100%"}));
    // The last field is the total of the others.
    EXPECT_EQ(review[0].value + review[1].value + review[2].value, review[3].value);

    // Without a business schedule the business report says so, and shares
    // nothing out.
    EXPECT_EQ(shown(manager.getTaxBusinessExpenseReport(federal)),
              (std::vector<Shown>{{ChartReports::NoBusinessScheduleText, 0, "", ""}}));

    const std::vector<Shown> projection = shown(manager.getTaxProjectionReport(federal));
    ASSERT_EQ(projection.size(), 4u);
    const std::vector<std::string> years = {"2006", "2007", "2008", "2009"};
    for (std::size_t i = 0; i < projection.size(); ++i) {
        EXPECT_EQ(projection[i].title, years[i]);
        EXPECT_EQ(projection[i].valueText, ChartReports::formatDollars(projection[i].value));
    }
    EXPECT_EQ(projection[0].value, tax + others);
    EXPECT_GT(projection[3].value, projection[0].value);
}

TEST(ChartReportsFormatTest, DollarsHaveThousandsSeparatorsAndASign) {
    const std::vector<std::pair<long, std::string>> cases = {{0, "$0"},        {999, "$999"},
                                                             {1000, "$1,000"}, {1234567, "$1,234,567"},
                                                             {-5, "-$5"},      {-12345, "-$12,345"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ChartReports::formatDollars(value), text) << value;
}

// Two businesses: the chart shares out their expense lines added up, in
// the order of Schedule C, then their total.
TEST_F(ChartReportsTest, TheBusinessExpensesOfEveryScheduleCByLine) {
    const MVImmutableFormIdentifier scheduleC(3, false);
    federal.getOrCreateForm(scheduleC, 2);
    federal.setFieldValue(scheduleC, 2010, 1, "50000", false); // receipts: no expense
    federal.setFieldValue(scheduleC, 2080, 1, "1000", false);  // advertising
    federal.setFieldValue(scheduleC, 2220, 1, "2500", false);  // supplies
    federal.setFieldValue(scheduleC, 2220, 2, "500", false);
    federal.setFieldValue(scheduleC, 4012, 2, "1000", false); // other expenses of Part V
    federal.setFieldValue(scheduleC, 2300, 2, "1000", false); // business use of the home
    store.recalc(true, false);
    EXPECT_EQ(shown(TaxDataMgrHandle::getInstance().getTaxBusinessExpenseReport(federal)),
              (std::vector<Shown>{{"Advertising", 1000, "$1,000", "17%"},
                                  {"Supplies", 3000, "$3,000", "50%"},
                                  {"Other expenses", 1000, "$1,000", "17%"},
                                  {"Business use of your home", 1000, "$1,000", "17%"},
                                  {"Total expenses", 6000, "$6,000", "100%"}}));

    // A business without expenses has a total of nothing to share out.
    for (int field : {2080, 2220, 4012, 2300})
        for (int copy : {1, 2})
            federal.setFieldValue(scheduleC, field, copy, "", false);
    store.recalc(true, false);
    EXPECT_EQ(shown(createTaxBusinessExpenseReport(federal)),
              (std::vector<Shown>{{"Total expenses", 0, "$0", ""}}));
}

} // namespace
