#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/reports/ReportBuilder.h"

namespace {

using namespace DataMgmt;
using namespace DataMgmt::Calculation;
using Primitives::MVImmutableFormIdentifier;

TEST(CalculationTaxTest, TheTaxTableBelow100000AndTheRateSchedulesAbove) {
    struct Case {
        FilingStatus status;
        long taxable;
        long tax;
    } cases[] = {
        // Single: the table's first rows, then one income in every bracket.
        {kSingle, 0, 0},
        {kSingle, 4, 0},
        {kSingle, 5, 1},           // row 5-15 taxed at 10
        {kSingle, 15, 2},          // row 15-25 at 20
        {kSingle, 25, 4},          // row 25-50 at 37.50: 3.75
        {kSingle, 2990, 299},      // row 2,975-3,000 at 2,987.50
        {kSingle, 3000, 303},      // row 3,000-3,050 at 3,025: 302.50
        {kSingle, 7000, 703},      // 10%: 702.50
        {kSingle, 30000, 4126},    // 15%: 755 + 15% of 22,475
        {kSingle, 50000, 9064},    // 25%: 4,220 + 25% of 19,375
        {kSingle, 99990, 22325},   // 28% still from the table: 15,107.50 + 28% of 25,775
        {kSingle, 100000, 22332},  // the schedule: 15,107.50 + 28% of 25,800
        {kSingle, 200000, 52592},  // 33%: 37,675.50 + 33% of 45,200
        {kSingle, 400000, 119861}, // 35%: 97,653 + 35% of 63,450
        // Married filing jointly and qualifying widow(er).
        {kMarriedFilingJointly, 20000, 2249},
        {kMarriedFilingJointly, 100000, 18115},
        {kQualifyingWidow, 100000, 18115},
        {kMarriedFilingJointly, 150000, 31404},
        {kMarriedFilingJointly, 250000, 62482},
        {kMarriedFilingJointly, 400000, 113251},
        // Married filing separately.
        {kMarriedFilingSeparately, 80000, 17109},
        {kMarriedFilingSeparately, 120000, 29591},
        {kMarriedFilingSeparately, 200000, 56625},
        // Head of household.
        {kHeadOfHousehold, 10000, 1003},
        {kHeadOfHousehold, 40000, 5466},
        {kHeadOfHousehold, 100000, 20358},
        {kHeadOfHousehold, 150000, 34178},
        {kHeadOfHousehold, 200000, 49595},
        {kHeadOfHousehold, 350000, 99364},
    };
    for (const Case& c : cases)
        EXPECT_EQ(incomeTax(c.taxable, c.status), c.tax) << "status " << c.status << ", " << c.taxable;
}

TEST(CalculationTaxTest, QualifiedDividendsAndGainsAreTaxedAtTheirRates) {
    // 30,000 at the table (4,126), 650 at 5% (32.50) and 9,350 at 15%
    // (1,402.50), each line of the worksheet rounded to whole dollars: 33 +
    // 1,403 + 4,126.
    EXPECT_EQ(incomeTax(40000, 10000, 0, kSingle), 5562);
    // 30,000 at the table (3,749), 20,000 at 5%.
    EXPECT_EQ(incomeTax(50000, 0, 20000, kMarriedFilingJointly), 4749);
    // A loss is no gain; without either the ordinary tax stands.
    EXPECT_EQ(incomeTax(40000, 0, -3000, kSingle), incomeTax(40000, kSingle));
}

TEST(CalculationDeductionTest, StandardDeductionExemptionsAndItemizedDeductions) {
    struct Standard {
        FilingStatus status;
        int boxes;
        long deduction;
    } standard[] = {
        {kSingle, 0, 5150},
        {kSingle, 2, 7650},
        {kMarriedFilingJointly, 3, 13300},
        {kHeadOfHousehold, 1, 8800},
        {kMarriedFilingSeparately, 1, 6150},
        {kQualifyingWidow, 2, 12300},
    };
    for (const Standard& c : standard)
        EXPECT_EQ(standardDeduction(c.status, c.boxes), c.deduction) << c.status << " " << c.boxes;

    struct Exemption {
        FilingStatus status;
        long agi;
        int count;
        long deduction;
    } exemptions[] = {
        {kSingle, 150500, 1, 3300},                  // at the threshold
        {kSingle, 160000, 1, 3124},                  // 4 steps: 8% of 3,300, two thirds of it
        {kMarriedFilingJointly, 300000, 4, 7920},    // 30 steps: 60% of 13,200, two thirds
        {kMarriedFilingSeparately, 200000, 1, 1100}, // all of it, two thirds
        {kSingle, 400000, 2, 2200},
        {kHeadOfHousehold, 50000, 0, 0},
    };
    for (const Exemption& c : exemptions)
        EXPECT_EQ(exemptionDeduction(c.agi, c.count, c.status), c.deduction) << c.status << " " << c.agi;
}

TEST(CalculationTaxTest, SelfEmploymentTaxAndTheCaliforniaRateSchedules) {
    struct SelfEmployed {
        long netEarnings, socialSecurityWages, tax;
    } selfEmployed[] = {
        {399, 0, 0},          // under 400: no tax
        {400, 0, 61},         // 15.3% of 400: 61.20
        {36940, 0, 5652},     // 15.3% of 36,940: 5,651.82
        {100000, 0, 14581},   // 2.9% of 100,000 plus 11,680.80
        {20000, 90000, 1101}, // 12.4% of the 4,200 left of the base: 520.80, and 2.9%: 580
        {20000, 94200, 580},  // the wages used the base up: Medicare tax only
    };
    for (const SelfEmployed& c : selfEmployed)
        EXPECT_EQ(selfEmploymentTax(c.netEarnings, c.socialSecurityWages), c.tax) << c.netEarnings;

    struct California {
        FilingStatus status;
        long taxable, tax;
    } california[] = {
        // Schedule X: 1% to 6,622 (66.22), 2% to 15,698 (247.74), 4% to 24,776
        // (610.86), 6% to 34,394 (1,187.94), 8% to 43,467 (1,913.78), 9.3% above.
        {kSingle, 5000, 50},
        {kSingle, 20000, 420},  // 247.74 + 4% of 4,302 (172.08) = 419.82
        {kSingle, 50000, 2521}, // 1,913.78 + 9.3% of 6,533 (607.57) = 2,521.35
        {kMarriedFilingSeparately, 50000, 2521},
        // Schedule Y: 1% to 13,244, 2% to 31,396, 4% to 49,552, 6% to 68,788
        // (2,375.88), 8% to 86,934.
        {kMarriedFilingJointly, 70000, 2473}, // 2,375.88 + 8% of 1,212 (96.96) = 2,472.84
        {kQualifyingWidow, 70000, 2473},
        // Schedule Z: 1% to 13,251, 2% to 31,397, 4% to 40,473 (858.47), 6% to 50,090.
        {kHeadOfHousehold, 45000, 1130}, // 858.47 + 6% of 4,527 (271.62) = 1,130.09
    };
    for (const California& c : california)
        EXPECT_EQ(californiaTax(c.taxable, c.status), c.tax) << c.status << " " << c.taxable;
}

// Whole returns typed in as a user would, checked line by line.
class CalculationReturnTest : public datatiertest::InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        startReturn();
    }

    void startReturn() {
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }

    void enter(int form, int copy, int field, const std::string& value) {
        federal.setFieldValue(MVImmutableFormIdentifier(form, false), field, copy, value, false);
    }
    long line(int field) const {
        return federal.getFieldValue(MVImmutableFormIdentifier(1, false), 1, field);
    }
    std::string text(int field) const {
        return federal.getFieldAsString(MVImmutableFormIdentifier(1, false), 1, field);
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(CalculationReturnTest, HandWorkedReturnsGiveTheirRefundOrBalanceDue) {
    struct Case {
        const char* name;
        std::map<int, std::string> taxpayer;              // form 92
        std::vector<std::pair<long, long>> w2s;           // wages, withholding
        std::map<std::pair<int, int>, std::string> other; // (form, field) of copy 1
        std::map<int, long> lines;                        // Form 1040 lines expected
        long balance;
    } cases[] = {
        {"single with interest",
         {{30, "1"}},
         {{40000, 5000}},
         {{{7, 39}, "500"}},
         {{2070, 40000},
          {2081, 500},
          {100, 40500},
          {119, 40500},
          {128, 5150},
          {132, 5150},
          {2064, 1},
          {352, 3300},
          {136, 32050},
          {597, 4576},
          {2630, 4576},
          {168, 5000},
          {2720, 5000},
          {183, 424},
          {186, 0}},
         -424},
        {"married filing jointly, two W-2s, two dependents",
         {{30, "2"}, {35, "2"}},
         {{60000, 4000}, {30000, 2000}},
         {},
         {{2070, 90000},
          {119, 90000},
          {128, 10300},
          {2065, 2},
          {2064, 4},
          {352, 13200},
          {136, 66500},
          {597, 9746},
          {168, 6000},
          {183, 0},
          {186, 3746}},
         3746},
        {"head of household",
         {{30, "4"}, {35, "1"}},
         {{45000, 3000}},
         {},
         {{128, 7550}, {352, 6600}, {136, 30850}, {597, 4094}, {186, 1094}},
         1094},
        {"single, 65 or older and blind",
         {{30, "1"}, {31, "X"}, {32, "X"}},
         {{20000, 2500}},
         {},
         {{2391, 2}, {128, 7650}, {136, 9050}, {597, 984}, {183, 1516}},
         -1516},
        {"married filing jointly, both 65 or older",
         {{30, "2"}, {31, "X"}, {33, "X"}},
         {{30000, 0}},
         {},
         {{2391, 2}, {128, 12300}, {352, 6600}, {136, 11100}, {597, 1113}, {186, 1113}},
         1113},
        {"single, the 33% bracket, itemized and limited",
         {{30, "1"}},
         {{250000, 70000}},
         {{{2, 257}, "20000"}, {{2, 2052}, "10000"}},
         {{119, 250000},
          {128, 5150},
          {129, 28010},
          {132, 28010},
          {352, 1540},
          {136, 220450},
          {597, 59340},
          {183, 10660}},
         -10660},
        {"no filing status yet counts as single",
         {},
         {{10000, 0}},
         {},
         {{128, 5150}, {136, 1550}, {597, 156}, {186, 156}},
         156},
    };
    for (const Case& c : cases) {
        startReturn();
        for (const auto& [field, value] : c.taxpayer)
            enter(92, 1, field, value);
        for (std::size_t i = 0; i < c.w2s.size(); ++i) {
            enter(52, static_cast<int>(i) + 1, 10, std::to_string(c.w2s[i].first));
            enter(52, static_cast<int>(i) + 1, 11, std::to_string(c.w2s[i].second));
        }
        for (const auto& [where, value] : c.other)
            enter(where.first, 1, where.second, value);
        store.recalc(true, true);
        for (const auto& [field, expected] : c.lines)
            EXPECT_EQ(line(field), expected) << c.name << ", field " << field;
        EXPECT_EQ(federal.taxBalance(), c.balance) << c.name;
        EXPECT_FALSE(store.isCalcNeeded()) << c.name;
    }
}

TEST_F(CalculationReturnTest, TheUsersOwnValuesOfCalculatedLinesCountFurtherOn) {
    enter(92, 1, 30, "1");
    enter(52, 1, 10, "40000");
    enter(52, 1, 11, "5000");
    enter(7, 1, 39, "500");
    FormField& selfEmployment =
        federal.getTaxForm(MVImmutableFormIdentifier(1, false), 1).getFormField(157).body("test");
    selfEmployment.overridden = true;
    selfEmployment.setValue("1000");
    FormField& estimates =
        federal.getTaxForm(MVImmutableFormIdentifier(1, false), 1).getFormField(169).body("test");
    estimates.itemized = true;
    estimates.listCarried = true;
    estimates.setValue("2000");
    store.recalc(false, false);
    EXPECT_EQ(line(157), 1000);
    EXPECT_EQ(line(2630), 5576); // 4,576 + 1,000
    EXPECT_EQ(line(2720), 7000); // 5,000 + 2,000
    EXPECT_EQ(line(183), 1424);
    EXPECT_EQ(text(186), ""); // a calculated 0 leaves the line empty
}

// The worksheets are figured once the return holds them: whether the
// return must be filed (the 2006 threshold of the status and age against
// the gross income) and the standard deduction chart of line 40.
TEST_F(CalculationReturnTest, TheWorksheetsFollowStatusAgeAndIncome) {
    federal.getOrCreateForm(MVImmutableFormIdentifier(104, false), 1);
    federal.getOrCreateForm(MVImmutableFormIdentifier(59, false), 1);
    const auto sheet = [this](int form, int field) {
        return federal.getFieldAsString(MVImmutableFormIdentifier(form, false), 1, field);
    };
    struct Case {
        std::string status;
        bool youOld, spouseOld;
        std::string wages;
        std::string threshold, mustFile;
        std::string boxes, perBox, deduction;
        // Filing separately: the spouse had no income and is nobody's
        // dependent, so line 6b claims the spouse.
        bool spouseClaimed = false;
    } cases[] = {
        {"1", false, false, "8449", "8,450", "No", "", "1,250", "5,150"},
        {"1", false, false, "8450", "8,450", "Yes", "", "1,250", "5,150"},
        {"1", true, false, "9000", "9,700", "No", "1", "1,250", "6,400"},
        {"2", false, false, "16900", "16,900", "Yes", "", "1,000", "10,300"},
        {"2", true, false, "17000", "17,900", "No", "1", "1,000", "11,300"},
        {"2", true, true, "18900", "18,900", "Yes", "2", "1,000", "12,300"},
        // The spouse's boxes count on 39a where line 6b claims the spouse.
        {"3", true, true, "3300", "3,300", "Yes", "1", "1,000", "6,150"},
        {"3", true, true, "3300", "3,300", "Yes", "2", "1,000", "7,150", true},
        {"4", true, false, "12000", "12,100", "No", "1", "1,250", "8,800"},
        {"5", true, false, "14600", "14,600", "Yes", "1", "1,000", "11,300"},
        {"", false, false, "60450", "8,450", "Yes", "", "1,250", "5,150"}, // no status yet: single
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + c.status + " wages " + c.wages);
        enter(92, 1, 30, c.status);
        enter(92, 1, 31, c.youOld ? "X" : "");
        enter(92, 1, 33, c.spouseOld ? "X" : "");
        enter(92, 1, 38, c.spouseClaimed ? "X" : "");
        enter(52, 1, 10, c.wages);
        store.recalc(false, false);
        EXPECT_EQ(sheet(104, 4), sheet(1, 100)) << "gross income is line 22";
        EXPECT_EQ(sheet(104, 5), c.threshold);
        EXPECT_EQ(sheet(104, 6), c.mustFile);
        EXPECT_EQ(sheet(59, 2), c.boxes);
        EXPECT_EQ(sheet(59, 4), c.perBox);
        EXPECT_EQ(sheet(59, 6), c.deduction);
        EXPECT_EQ(sheet(59, 6), sheet(1, 128)) << "the chart agrees with line 40a";
    }
}

TEST_F(CalculationReturnTest, AnAcceptedEditRecalculatesAndWritesOnlyCalculatedFields) {
    enter(92, 1, 1, "Pat");
    enter(92, 1, 30, "2");
    store.createTaxReturn(5);
    federal.getOrCreateForm(MVImmutableFormIdentifier(52, false), 1);
    datatiertest::MessageRecorder recorder({1169, 1201});
    // A page showing itself again on the edit's report reads the totals the
    // edit gave, not those before it.
    struct TotalsOnEdit : MvcMgmt::MvcObserver {
        std::function<long()> taxable;
        long seen = -1;
        void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override { seen = taxable(); }
    } onEdit;
    onEdit.taxable = [this] { return line(136); };
    const MvcMgmt::MvcMessagePtr edits(new MvcMgmt::MvcMessage(1169));
    TaxDataMgrHandle::getInstance().attach(&onEdit, edits);
    const FormFieldHandle wages =
        federal.getTaxForm(MVImmutableFormIdentifier(52, false), 1).getFormField(10);
    TaxDataMgrHandle::getInstance().editFormField(wages, "40,500");
    TaxDataMgrHandle::getInstance().detach(&onEdit, edits);
    EXPECT_EQ(recorder.ids(), (std::vector<short>{1169, 1201}));
    EXPECT_EQ(onEdit.seen, 40500 - 10300 - 6600);
    EXPECT_EQ(line(2070), 40500);
    EXPECT_EQ(text(1), "Pat");  // carried from the taxpayer information
    EXPECT_EQ(text(2020), "X"); // married filing jointly
    EXPECT_EQ(text(2010), "");
    EXPECT_EQ(line(136), 40500 - 10300 - 6600);

    // California: 40,500 less the standard deduction of 6,820 is 33,680, taxed
    // 586.84 by schedule Y (495.48 to 31,396, 4% of 2,284); less the joint
    // exemption credit of 182: 405, less the 300 of W-2 box 17.
    TaxReturnHandle state = store.getTaxReturn(5);
    federal.setFieldValue(MVImmutableFormIdentifier(52, false), 54, 1, "300", false);
    TaxDataMgrHandle::getInstance().recalc(store, true, false);
    EXPECT_EQ(state.getFieldValue(MVImmutableFormIdentifier(10297, false), 1, 1), 40500);
    EXPECT_EQ(state.getFieldValue(MVImmutableFormIdentifier(10297, false), 1, 2), 300);
    EXPECT_EQ(state.getFieldValue(MVImmutableFormIdentifier(10297, false), 1, 3), 105);
    EXPECT_EQ(state.taxBalance(), 105);

    // Every field the calculation filled is one the installation marks calculated.
    for (TaxFormHandleIter forms = federal.getTaxForms(); !forms.atEOL(); forms.next())
        for (FormFieldHandleIter fields = forms.getTaxFormHandle().getFields(); !fields.atEOL();
             fields.next()) {
            const FormFieldHandle& field = fields.getFormFieldHandle();
            if (forms.getTaxFormHandle().getID().getImmutableID() == 1 && !field.getData(true)->empty())
                EXPECT_TRUE(field.isCalculated()) << "field " << field.getID().getImmutableID();
        }
}

// The interview makes a schedule when its page shows; nobody filled it in,
// so it holds no data (and is neither printed nor charted) until a line is
// entered, which brings the names and number to its head.
TEST_F(CalculationReturnTest, ASchedulesHeadFollowsItsEntries) {
    enter(92, 1, 1, "Pat");
    enter(92, 1, 3, "Doe");
    enter(92, 1, 7, "400-00-1234");
    for (int form : {2, 3, 7})
        federal.getOrCreateForm(MVImmutableFormIdentifier(form, false), 1);
    store.recalc(true, false);
    for (int form : {2, 3, 7})
        EXPECT_FALSE(federal.getTaxForm(MVImmutableFormIdentifier(form, false), 1).isDataEntered()) << form;

    enter(3, 1, 2010, "1000");
    enter(7, 1, 39, "10");
    store.recalc(true, false);
    EXPECT_EQ(federal.getFieldAsString(MVImmutableFormIdentifier(3, false), 1, 1), "Pat Doe");
    EXPECT_EQ(federal.getFieldAsString(MVImmutableFormIdentifier(3, false), 1, 2), "400-00-1234");
    EXPECT_EQ(federal.getFieldAsString(MVImmutableFormIdentifier(7, false), 1, 1), "Pat Doe");
    EXPECT_FALSE(federal.getTaxForm(MVImmutableFormIdentifier(2, false), 1).isDataEntered());
}

// The gifts the donation forms list (the Charitable Contributions Worksheet's
// cash gifts, each Noncash Contribution's fair market value) reach Schedule A
// lines 15 and 16 with the person's other gifts, and from there the
// deduction. A single filer with the sample's W-2 (wages 60,450, withheld
// 10,000) who also paid 4,000 of mortgage interest and 1,000 of real estate
// taxes (5,000, short of the 5,150 standard deduction). Worked by hand from
// the 2006 Schedule A and Form 1040; the tax table taxes the middle of its
// $50 row (4,220 + 25% of the amount over 30,650):
//   none:     standard 5,150; taxable 60,450 - 5,150 - 3,300 = 52,000:
//             row 52,000-52,050, 9,563.75 -> 9,564; refund 436
//   cash:     250 + 126 + 1,000 = 1,376; line 28 6,376; taxable 50,774:
//             row 50,750-50,800, 9,251.25 -> 9,251; refund 749
//   noncash:  185 + 340 = 525; line 28 5,525; taxable 51,625:
//             row 51,600-51,650, 9,463.75 -> 9,464; refund 536
//   both:     line 18 1,901, line 28 6,901; taxable 50,249:
//             row 50,200-50,250, 9,113.75 -> 9,114; refund 886
//   others:   both, with 100 more in cash and 75 of property typed: line 15
//             1,476, line 16 600, line 18 2,076, line 28 7,076; taxable
//             50,074: row 50,050-50,100, 9,076.25 -> 9,076; refund 924
//   override: both, line 15 overridden with 1,000: line 18 1,525, line 28
//             6,525; taxable 50,625: row 50,600-50,650, 9,213.75 -> 9,214;
//             refund 786
// Without the mortgage and taxes the return has no Schedule A:
//   below:    both (1,901) stay below 5,150: no schedule, refund 436
//   above:    one cash gift of 6,000 brings the schedule; line 28 6,000;
//             taxable 51,150: row 51,150-51,200, 9,351.25 -> 9,351; refund 649
TEST_F(CalculationReturnTest, TheDonationFormsGiftsReachScheduleAAndTheDeduction) {
    constexpr int ScheduleA = 2, Worksheet = 152, Noncash = 208;
    struct Gifts {
        std::vector<const char*> cash, property; // worksheet rows, noncash forms
        const char* otherCash = "";
        const char* otherProperty = "";
        const char* cashOverride = "";
    };
    const Gifts listed{{"250", "126", "1000"}, {"185", "340"}};
    const Gifts withOthers{listed.cash, listed.property, "100", "75"};
    const Gifts overridden{listed.cash, listed.property, "", "", "1000"};
    struct ScheduleAFigures {
        long line15a, line15, line16a, line16, line18, line28;
    };
    struct Form1040Figures {
        long line40, line43, line44, refund;
    };
    struct Case {
        const char* name;
        bool otherDeductions;
        Gifts gifts;
        bool scheduleA;
        ScheduleAFigures a;
        Form1040Figures f;
    } cases[] = {
        {"none", true, {}, true, {0, 0, 0, 0, 0, 5000}, {5150, 52000, 9564, 436}},
        {"cash", true, {listed.cash, {}}, true, {1376, 1376, 0, 0, 1376, 6376}, {6376, 50774, 9251, 749}},
        {"noncash", true, {{}, listed.property}, true, {0, 0, 525, 525, 525, 5525}, {5525, 51625, 9464, 536}},
        {"both", true, listed, true, {1376, 1376, 525, 525, 1901, 6901}, {6901, 50249, 9114, 886}},
        {"others", true, withOthers, true, {1376, 1476, 525, 600, 2076, 7076}, {7076, 50074, 9076, 924}},
        {"override", true, overridden, true, {1376, 1000, 525, 525, 1525, 6525}, {6525, 50625, 9214, 786}},
        {"below", false, listed, false, {}, {5150, 52000, 9564, 436}},
        {"above", false, {{"6000"}, {}}, true, {6000, 6000, 0, 0, 6000, 6000}, {6000, 51150, 9351, 649}},
    };
    for (const Case& c : cases) {
        startReturn();
        enter(92, 1, 30, "1");
        enter(52, 1, 10, "60450");
        enter(52, 1, 11, "10000");
        if (c.otherDeductions) {
            enter(ScheduleA, 1, 257, "4000");
            enter(ScheduleA, 1, 2060, "1000");
        }
        if (*c.gifts.otherCash)
            enter(ScheduleA, 1, 2152, c.gifts.otherCash);
        if (*c.gifts.otherProperty)
            enter(ScheduleA, 1, 2162, c.gifts.otherProperty);
        if (*c.gifts.cashOverride) {
            FormField& line15 = federal.getOrCreateForm(MVImmutableFormIdentifier(ScheduleA, false), 1)
                                    .getFormField(170)
                                    .body("test");
            line15.overridden = true;
            line15.setValue(c.gifts.cashOverride);
        }
        for (std::size_t row = 0; row < c.gifts.cash.size(); ++row) {
            federal.getOrCreateForm(MVImmutableFormIdentifier(Worksheet, false), 1);
            enter(Worksheet, 1, 12 + 3 * static_cast<int>(row), c.gifts.cash[row]);
        }
        for (std::size_t gift = 0; gift < c.gifts.property.size(); ++gift) {
            const int copy = static_cast<int>(gift) + 1;
            federal.getOrCreateForm(MVImmutableFormIdentifier(Noncash, false), copy);
            enter(Noncash, copy, 4, c.gifts.property[gift]);
        }
        store.recalc(true, true);

        const MVImmutableFormIdentifier scheduleA(ScheduleA, false);
        ASSERT_EQ(federal.formExists(scheduleA, 1), c.scheduleA) << c.name;
        if (c.scheduleA) {
            const std::pair<int, long> lines[] = {{2151, c.a.line15a}, {170, c.a.line15},
                                                  {2161, c.a.line16a}, {2160, c.a.line16},
                                                  {2180, c.a.line18},  {2280, c.a.line28}};
            for (const auto& [field, expected] : lines)
                EXPECT_EQ(federal.getFieldValue(scheduleA, 1, field), expected)
                    << c.name << ", field " << field;
        }
        EXPECT_EQ(line(132), c.f.line40) << c.name;
        EXPECT_EQ(line(136), c.f.line43) << c.name;
        EXPECT_EQ(line(597), c.f.line44) << c.name;
        EXPECT_EQ(line(183), c.f.refund) << c.name;
        EXPECT_FALSE(store.isCalcNeeded()) << c.name;
    }
}

// A return saved while lines 15 and 16 were typed straight on: its amounts
// are the person's other gifts and still count, figured again and again.
TEST_F(CalculationReturnTest, GiftsTypedOnLines15And16OfAnOlderReturnStillCount) {
    constexpr int ScheduleA = 2;
    startReturn();
    enter(92, 1, 30, "1");
    enter(52, 1, 10, "60450");
    enter(52, 1, 11, "10000");
    enter(ScheduleA, 1, 257, "4000");
    enter(ScheduleA, 1, 2060, "1000");
    TaxFormHandle schedule = federal.getOrCreateForm(MVImmutableFormIdentifier(ScheduleA, false), 1);
    schedule.getFormField(170).body("test").setValue("800");
    schedule.getFormField(2160).body("test").setValue("300");
    const MVImmutableFormIdentifier scheduleA(ScheduleA, false);
    for (int pass = 1; pass <= 2; ++pass) {
        store.recalc(true, true);
        // 15b 800, 15 800; 16b 300, 16 300; 18 1,100; 28 1,000 + 4,000 + 1,100.
        const std::pair<int, long> lines[] = {{2152, 800}, {170, 800},   {2162, 300},
                                              {2160, 300}, {2180, 1100}, {2280, 6100}};
        for (const auto& [field, expected] : lines)
            EXPECT_EQ(federal.getFieldValue(scheduleA, 1, field), expected)
                << "pass " << pass << ", field " << field;
        // Form 1040: 60,450 - 6,100 - 3,300 = 51,050; the table's row
        // 51,050-51,100 gives 9,326; the refund 10,000 - 9,326.
        EXPECT_EQ(line(132), 6100);
        EXPECT_EQ(line(136), 51050);
        EXPECT_EQ(line(597), 9326);
        EXPECT_EQ(line(183), 674);
    }
}

// Line 64 adds to the W-2s' box 2 the federal income tax withheld that the
// Forms 1099 show, through the Federal Income Tax Withheld Worksheet. The
// sample's single filer (wages 60,450, withheld 10,000, tax 9,564).
TEST_F(CalculationReturnTest, Line64AddsTheForms1099sWithholdingToTheW2s) {
    constexpr int Worksheet = 64;
    enter(92, 1, 30, "1");
    enter(52, 1, 10, "60450");
    enter(52, 1, 11, "10000");
    // The interview's pages make the worksheet; with no Form 1099 on it, it
    // stays empty (and is not printed) and line 64 is the W-2's.
    const TaxFormHandle worksheet = federal.getOrCreateForm(MVImmutableFormIdentifier(Worksheet, false), 1);
    const auto sheet = [this](int field) {
        return federal.getFieldAsString(MVImmutableFormIdentifier(Worksheet, false), 1, field);
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> forms1099; // worksheet line field, amount
        const char* w2s;                                    // line 1
        const char* total;                                  // line 8
        long line64, refund, owed;
    } cases[] = {
        {"no Form 1099", {}, "", "", 10000, 436, 0},
        {"a 1099-R", {{20, "500"}}, "10,000", "10,500", 10500, 936, 0},
        {"every kind",
         {{20, "500"}, {30, "300"}, {40, "40"}, {50, "30"}, {60, "20"}, {70, "10"}},
         "10,000",
         "10,900",
         10900,
         1336,
         0},
        {"the 1099s cleared again",
         {{20, ""}, {30, ""}, {40, ""}, {50, ""}, {60, ""}, {70, ""}},
         "",
         "",
         10000,
         436,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [field, amount] : c.forms1099)
            enter(Worksheet, 1, field, amount);
        store.recalc(true, true);
        EXPECT_EQ(sheet(10), c.w2s);
        EXPECT_EQ(sheet(80), c.total);
        EXPECT_EQ(line(168), c.line64);
        EXPECT_EQ(line(183), c.refund);
        EXPECT_EQ(line(186), c.owed);
    }
    EXPECT_FALSE(worksheet.isDataEntered());

    // An override of line 64 (as a person had to make before the Forms 1099
    // had a place) still stands.
    enter(Worksheet, 1, 20, "1500");
    FormField& withheld =
        federal.getTaxForm(MVImmutableFormIdentifier(1, false), 1).getFormField(168).body("test");
    withheld.overridden = true;
    withheld.setValue("11000");
    store.recalc(true, true);
    EXPECT_EQ(line(168), 11000);
    EXPECT_EQ(sheet(80), "11,500");
}

// The taxpayer information counts the dependents line 6c names; a return
// naming none counts the number typed in there for that case (field 35),
// or an override of the count, as dependents not entered above.
TEST_F(CalculationReturnTest, TheNumberOfDependentsIsTheOneLine6cNames) {
    const auto count = [this] {
        return federal.getFieldAsString(MVImmutableFormIdentifier(92, false), 1, 39);
    };
    enter(92, 1, 30, "2");
    enter(52, 1, 10, "50000");
    store.recalc(true, true);
    EXPECT_EQ(count(), "");
    EXPECT_EQ(line(2064), 2);

    enter(1, 1, 4011, "Ann Roe");
    enter(1, 1, 4013, "Daughter");
    enter(1, 1, 4021, "Gus Roe");
    enter(1, 1, 4023, "Parent");
    store.recalc(true, true);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(line(2066), 1);
    EXPECT_EQ(line(2068), 1);
    EXPECT_EQ(line(2064), 4);

    // The typed number counts only while nobody is named.
    enter(92, 1, 35, "3");
    store.recalc(true, true);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(line(2064), 4);
    enter(1, 1, 4011, "");
    enter(1, 1, 4021, "");
    store.recalc(true, true);
    EXPECT_EQ(count(), "3");
    EXPECT_EQ(line(2068), 3);
    EXPECT_EQ(line(2064), 5);

    // An override of the count does the same.
    enter(92, 1, 35, "");
    FormField& overridden =
        federal.getTaxForm(MVImmutableFormIdentifier(92, false), 1).getFormField(39).body("test");
    overridden.overridden = true;
    overridden.setValue("1");
    store.recalc(true, true);
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(line(2068), 1);
    EXPECT_EQ(line(2064), 3);
}

} // namespace

// A married couple's joint return moved to married filing separately and
// back: the other taxpayer's forms (Jordan's W-2, business and Schedule SE)
// leave the figures and stay listed as the other taxpayer's, and come back.
// Alex: W-2 box 1 52,000, box 2 5,200, box 17 2,000; Jordan: 31,000, 2,900,
// 1,200. One child (6c, under 17, lived with them). Schedule A: real estate
// taxes 3,000, mortgage interest 9,500. Worked by hand from the 2006 Form
// 1040, Schedule A, the Child Tax Credit Worksheet and the tax table:
//   joint:     line 7 83,000; Schedule A line 5 3,200, line 28 15,700 (no
//              limit below 150,500); 6d 3, line 42 9,900; line 43 83,000 -
//              15,700 - 9,900 = 57,400: row 57,400-57,450, 1,510 + 15% of
//              42,325 = 7,858.75 -> 7,859; child tax credit 1,000 (below
//              110,000); line 63 6,859; line 64 8,100: refund 1,241
//   separate:  line 7 52,000; line 5 2,000, line 28 14,500 (no limit below
//              75,250); 6b unchecked, 6d 2, line 42 6,600; line 43 52,000 -
//              14,500 - 6,600 = 30,900: row 30,900-30,950, 4,220 + 25% of
//              275 = 4,288.75 -> 4,289; credit 1,000 (below 55,000); line
//              63 3,289; line 64 5,200: refund 1,911
// With 4,000 of interest the separate return's credit is phased out:
//   joint:     line 37 87,000, line 43 61,400: 8,440 + 25% of 125 =
//              8,471.25 -> 8,471; credit 1,000; refund 8,100 - 7,471 = 629
//   separate:  line 37 56,000, line 43 34,900: 4,220 + 25% of 4,275 =
//              5,288.75 -> 5,289; worksheet line 4 1,000 above 55,000, line
//              5 50, credit 950; line 63 4,339; refund 5,200 - 4,339 = 861
TEST_F(CalculationReturnTest, TheOtherTaxpayersFormsLeaveASeparateReturnsFiguresAndComeBack) {
    const std::pair<int, const char*> household[] = {{1, "Alex"},   {3, "Rivera"}, {7, "400-11-2222"},
                                                     {2, "Jordan"}, {4, "Rivera"}, {8, "400-33-4444"}};
    for (const auto& [field, value] : household)
        enter(92, 1, field, value);
    const struct {
        int copy;
        const char *wages, *withheld, *stateTax, *taxpayers;
    } w2s[] = {{1, "52000", "5200", "2000", "X"}, {2, "31000", "2900", "1200", ""}};
    for (const auto& w2 : w2s) {
        enter(52, w2.copy, 10, w2.wages);
        enter(52, w2.copy, 11, w2.withheld);
        enter(52, w2.copy, 54, w2.stateTax);
        enter(52, w2.copy, 1, w2.taxpayers);
        enter(52, w2.copy, 62, w2.copy == 1 ? "Harbor Clinic" : "Lakeside Schools");
    }
    const std::pair<int, const char*> child[] = {
        {4011, "Sam Rivera"}, {4012, "400-55-6666"}, {4013, "Son"}, {4014, "X"}, {4015, "05/14/2000"}};
    for (const auto& [field, value] : child)
        enter(1, 1, field, value);
    enter(2, 1, 2060, "3000");
    enter(2, 1, 257, "9500");

    const auto schedule = [this](int form, int field) {
        return federal.getFieldValue(MVImmutableFormIdentifier(form, false), 1, field);
    };
    const auto otherTaxpayersForms = [this] {
        std::vector<std::string> listed;
        for (EntryListIter i = ReportMgmt::collectOtherTaxpayerForms(federal).getIterator(); !i.atEOL();
             i.next())
            listed.push_back(std::to_string(i.getEntryItem()->getFormId().getImmutableID()) + "." +
                             std::to_string(i.getEntryItem()->getCopyNumber()) + " " +
                             store.idToString(i.getEntryItem()->getDescriptionStringId()));
        return listed;
    };
    struct Step {
        const char* status;
        const char* interest;
        long wages, withheld, exemptions, stateTaxes, itemized, taxable, tax, childCredit, totalTax, refund;
        std::vector<std::string> listed;
    } steps[] = {
        {"2", "", 83000, 8100, 3, 3200, 15700, 57400, 7859, 1000, 6859, 1241, {}},
        {"3",
         "",
         52000,
         5200,
         2,
         2000,
         14500,
         30900,
         4289,
         1000,
         3289,
         1911,
         {"52.2 spouse's W-2 from Lakeside Schools"}},
        {"2", "", 83000, 8100, 3, 3200, 15700, 57400, 7859, 1000, 6859, 1241, {}},
        {"2", "4000", 83000, 8100, 3, 3200, 15700, 61400, 8471, 1000, 7471, 629, {}},
        {"3",
         "4000",
         52000,
         5200,
         2,
         2000,
         14500,
         34900,
         5289,
         950,
         4339,
         861,
         {"52.2 spouse's W-2 from Lakeside Schools"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("status ") + step.status + ", interest " + step.interest);
        enter(92, 1, 30, step.status);
        enter(7, 1, 39, step.interest);
        store.recalc(false, false);
        EXPECT_EQ(line(2070), step.wages);
        EXPECT_EQ(line(168), step.withheld);
        EXPECT_EQ(line(2064), step.exemptions);
        EXPECT_EQ(schedule(2, 2051), step.stateTaxes);
        EXPECT_EQ(line(129), step.itemized);
        EXPECT_EQ(line(132), step.itemized);
        EXPECT_EQ(line(136), step.taxable);
        EXPECT_EQ(line(597), step.tax);
        EXPECT_EQ(line(2530), step.childCredit);
        EXPECT_EQ(line(2630), step.totalTax);
        EXPECT_EQ(line(183), step.refund);
        EXPECT_EQ(otherTaxpayersForms(), step.listed);
        // Jordan's W-2 names Jordan whichever return it stands in.
        EXPECT_EQ(federal.getFieldAsString(MVImmutableFormIdentifier(52, false), 2, 66), "Jordan");
        EXPECT_EQ(federal.getFieldAsString(MVImmutableFormIdentifier(52, false), 2, 60), "400-33-4444");
    }

    // Jordan's business (a net profit of 10,000) with its Schedule SE: 10,000
    // x 92.35% = 9,235 x 15.3% = 1,412.96 -> 1,413 of tax, half of it 707 on
    // line 27, on the joint return; none of it on the separate one.
    enter(92, 1, 30, "2");
    enter(7, 1, 39, "");
    enter(3, 1, 3, "X");
    enter(3, 1, 12, "Rivera Design");
    enter(3, 1, 2010, "10000");
    for (const char* status : {"2", "3", "2"}) {
        SCOPED_TRACE(std::string("with the business, status ") + status);
        enter(92, 1, 30, status);
        store.recalc(false, false);
        const bool joint = std::string(status) == "2";
        EXPECT_EQ(line(2120), joint ? 10000 : 0);
        EXPECT_EQ(line(157), joint ? 1413 : 0);
        EXPECT_EQ(line(2270), joint ? 707 : 0);
        EXPECT_EQ(federal.getFieldValue(MVImmutableFormIdentifier(4, false), 2, 50), 1413)
            << "the spouse's own schedule keeps its figures";
        const std::vector<std::string> listed = {"52.2 spouse's W-2 from Lakeside Schools",
                                                 "3.1 spouse's business Rivera Design",
                                                 "4.2 spouse's self-employment tax"};
        EXPECT_EQ(otherTaxpayersForms(), joint ? std::vector<std::string>() : listed);
    }
}

// A W-2 not marked as the taxpayer's is the spouse's only where there is a
// spouse: a single filer who never named one keeps every W-2 in the return,
// and so does a return whose filing status is not chosen yet.
TEST_F(CalculationReturnTest, AReturnWithoutASpouseKeepsEveryW2) {
    enter(92, 1, 2, "Jordan");
    enter(52, 1, 10, "30000");
    enter(52, 2, 10, "12000");
    enter(52, 2, 1, "X");
    store.recalc(false, false);
    EXPECT_EQ(line(2070), 42000) << "no status chosen yet";
    enter(92, 1, 2, "");
    enter(92, 1, 30, "1");
    store.recalc(false, false);
    EXPECT_EQ(line(2070), 42000);
    EXPECT_TRUE(ReportMgmt::collectOtherTaxpayerForms(federal).getIterator().atEOL());
    // Once a spouse is named (moving from a joint return), the unmarked W-2
    // is the spouse's and leaves the single return's figures.
    enter(92, 1, 2, "Jordan");
    store.recalc(false, false);
    EXPECT_EQ(line(2070), 12000);
}
