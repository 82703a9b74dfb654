#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "DataTierTest.h"
#include "EnteredForms.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/reports/ParagraphReports.h"

// Which forms a return sends, worked by hand from the 2006 Form 1040
// instructions and those of its schedules: a schedule goes with the return
// only where the instructions ask for it with the return's figures; one the
// return holds but does not use prints as not for filing. And California
// Form 540, whose lines the meter's state figure comes from, worked by the
// Franchise Tax Board's 2006 rules: never sent, as the program fills part of
// the form only.

// A namespace of its own: the folder's tests are compiled several to a unit.
namespace formsfiledtest {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

constexpr int Info = 92, F1040 = 1, W2 = 52, SchA = 2, SchB = 7, SchC = 3, SchSE = 4, CA = 10297;

using datatiertest::Entry;
using datatiertest::Line;

struct FiledCase {
    const char* name;
    std::vector<Entry> entries;
    // The lines that decide, as worked by hand.
    std::vector<Line> lines;
    std::set<int> filed;
    std::set<int> notForFiling;
    // The forms of the copy for one's records: those filed, and those held
    // with entries of the person's own, not for filing.
    std::set<int> forRecords;
};

// The sample's household: single, one W-2 of 60,450 with 10,000 withheld,
// and 1,800 of California tax in box 17.
std::vector<Entry> household(std::vector<Entry> more) {
    std::vector<Entry> entries = {{Info, 1, 1, "John"}, {Info, 1, 3, "Sample"}, {Info, 1, 7, "123-45-6789"},
                                  {Info, 1, 30, "1"},   {W2, 1, 1, "X"},        {W2, 1, 10, "60450"},
                                  {W2, 1, 11, "10000"}, {W2, 1, 51, "CA"},      {W2, 1, 54, "1800"}};
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

const std::vector<FiledCase>& cases() {
    static const std::vector<FiledCase> all = {
        // The deductions page made Schedule A; it holds only line 5, the
        // W-2's 1,800 (line 28 1,800), under the 5,150 standard deduction,
        // which line 40 takes: Schedule A is not sent.
        {"standard deduction with state tax on the W-2",
         household({{SchA, 1, 2052, ""}}),
         {{SchA, 1, 251, 1800}, {SchA, 1, 2280, 1800}, {F1040, 1, 128, 5150}, {F1040, 1, 132, 5150}},
         {F1040, W2},
         {SchA},
         // Schedule A holds only what the program carried in from the W-2.
         {F1040, W2}},
        // 300 of interest from one bank: Schedule B line 4 300, not over
        // 1,500; Form 1040 line 8a takes it without the schedule.
        {"300 of interest",
         household({{SchA, 1, 2052, ""}, {SchB, 1, 1101, "First Bank"}, {SchB, 1, 39, "300"}}),
         {{SchB, 1, 1240, 300}, {F1040, 1, 2081, 300}, {F1040, 1, 132, 5150}},
         {F1040, W2},
         {SchA, SchB},
         {F1040, W2, SchB}},
        // With 9,200 of mortgage interest line 28 is 1,800 + 9,200 = 11,000,
        // more than 5,150: line 40 takes Schedule A, which goes along.
        {"itemized deductions",
         household({{SchA, 1, 257, "9200"}, {SchB, 1, 39, "300"}}),
         {{SchA, 1, 2280, 11000}, {F1040, 1, 132, 11000}},
         {F1040, W2, SchA},
         {SchB},
         {F1040, W2, SchA, SchB}},
        // Choosing to itemize (line 29) takes Schedule A below the standard deduction.
        {"itemizing by choice",
         household({{SchA, 1, 2290, "X"}}),
         {{SchA, 1, 2280, 1800}, {F1040, 1, 132, 1800}},
         {F1040, W2, SchA},
         {},
         {F1040, W2, SchA}},
        // Taxable interest over 1,500 (line 4 1,501) takes Schedule B; 1,500
        // does not.
        {"interest over 1,500",
         household({{SchB, 1, 39, "1000"}, {SchB, 1, 1202, "501"}}),
         {{SchB, 1, 1240, 1501}},
         {F1040, W2, SchB},
         {},
         {F1040, W2, SchB}},
        {"interest of 1,500",
         household({{SchB, 1, 39, "1500"}}),
         {{SchB, 1, 1240, 1500}},
         {F1040, W2},
         {SchB},
         {F1040, W2, SchB}},
        // Ordinary dividends over 1,500 (line 6 1,600).
        {"dividends over 1,500",
         household({{SchB, 1, 57, "1600"}}),
         {{SchB, 1, 1460, 1600}},
         {F1040, W2, SchB},
         {},
         {F1040, W2, SchB}},
        // Part III, line 7a: a foreign account, whatever the interest;
        // line 8: a foreign trust the same.
        {"a foreign account",
         household({{SchB, 1, 39, "300"}, {SchB, 1, 1471, "X"}}),
         {{SchB, 1, 1240, 300}},
         {F1040, W2, SchB},
         {},
         {F1040, W2, SchB}},
        {"a foreign trust",
         household({{SchB, 1, 39, "300"}, {SchB, 1, 1481, "X"}}),
         {{SchB, 1, 1240, 300}},
         {F1040, W2, SchB},
         {},
         {F1040, W2, SchB}},
        {"both answered No",
         household({{SchB, 1, 39, "300"}, {SchB, 1, 1472, "X"}, {SchB, 1, 1482, "X"}}),
         {{SchB, 1, 1240, 300}},
         {F1040, W2},
         {SchB},
         {F1040, W2, SchB}},
        // Savings bond interest excluded on line 3 (Form 8815): 2,000 less
        // 600 leaves line 4 1,400, yet the exclusion is claimed on the schedule.
        {"excluded savings bond interest",
         household({{SchB, 1, 39, "2000"}, {SchB, 1, 1230, "600"}}),
         {{SchB, 1, 1240, 1400}},
         {F1040, W2, SchB},
         {},
         {F1040, W2, SchB}},
        // A business with a loss: Schedule C line 31 -2,000 (receipts 10,000,
        // office expense 12,000). The Schedule SE the return took in while the
        // receipts stood alone reads line 3 -2,000, line 4 0: under 400, no
        // self-employment tax and no Schedule SE.
        {"a business with a loss",
         household({{SchC, 1, 10, "Bookkeeping"},
                    {SchC, 1, 2010, "10000"},
                    {SchC, 1, 2180, "12000"},
                    {SchSE, 1, 10, ""}}),
         {{SchC, 1, 2310, -2000},
          {SchSE, 1, 30, -2000},
          {SchSE, 1, 40, 0},
          {SchSE, 1, 50, 0},
          {F1040, 1, 2120, -2000}},
         {F1040, W2, SchC},
         {SchSE},
         // Schedule SE holds only the figures the program put in.
         {F1040, W2, SchC}},
        // A profit of 3,000: line 4 3,000 x 92.35% = 2,770.50 -> 2,771,
        // 400 or more; tax 2,771 x 15.3% = 423.96 -> 424.
        {"a business with a profit",
         household({{SchC, 1, 10, "Bookkeeping"}, {SchC, 1, 2010, "3000"}}),
         {{SchSE, 1, 40, 2771}, {SchSE, 1, 50, 424}, {F1040, 1, 157, 424}},
         {F1040, W2, SchC, SchSE},
         {},
         {F1040, W2, SchC, SchSE}},
        // A couple filing jointly, no state tax on the W-2, with 6,400 of
        // mortgage interest, 1,900 of real estate tax and 400 of gifts:
        // Schedule A line 6 1,900, line 10 = 14 6,400, line 15 = 18 400,
        // line 28 8,700, less than the joint standard deduction of 10,300,
        // which line 40 takes. Line 43 60,450 - 10,300 - 2 x 3,300 = 43,550;
        // line 44 tax table row 43,550-43,600, married filing jointly, at
        // 43,575: 1,510 + 15% of (43,575 - 15,100) = 5,781.25 -> 5,781.
        // Schedule A is not sent, and is kept for one's records.
        {"mortgage interest, real estate tax and gifts under the joint standard deduction",
         household({{W2, 1, 54, ""},
                    {Info, 1, 2, "Mary"},
                    {Info, 1, 4, "Sample"},
                    {Info, 1, 8, "234-56-7890"},
                    {Info, 1, 30, "2"},
                    {SchA, 1, 257, "6400"},
                    {SchA, 1, 2060, "1900"},
                    {SchA, 1, 170, "400"}}),
         {{SchA, 1, 2090, 1900},
          {SchA, 1, 2140, 6400},
          {SchA, 1, 2180, 400},
          {SchA, 1, 2280, 8700},
          {F1040, 1, 128, 10300},
          {F1040, 1, 132, 10300},
          {F1040, 1, 136, 43550},
          {F1040, 1, 597, 5781}},
         {F1040, W2},
         {SchA},
         {F1040, W2, SchA}},
    };
    return all;
}

class FormsFiledTest : public datatiertest::InstalledTest, public ::testing::WithParamInterface<FiledCase> {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }

    void enter(TaxReturnHandle& taxReturn, const std::vector<Entry>& entries) {
        for (const Entry& entry : entries)
            datatiertest::enterInto(taxReturn, entry);
        store.recalc(true, true);
    }

    static std::set<int> listed(const TaxReturnHandle& taxReturn, int contents) {
        std::set<int> forms;
        for (auto list = DataPrintMgmt::getFormsToPrint(taxReturn, true, contents); !list.atEOL();
             list.next())
            forms.insert(list.getTaxFormDescriptorHandle().getID().getImmutableID());
        return forms;
    }

    static std::set<int> notForFiling(const TaxReturnHandle& taxReturn) {
        std::set<int> forms;
        for (auto copies = taxReturn.getTaxForms(); !copies.atEOL(); copies.next())
            if (DataPrintMgmt::isNotForFiling(copies.getTaxFormHandle()))
                forms.insert(copies.getTaxFormHandle().getID().getImmutableID());
        return forms;
    }

    static void expectLines(const TaxReturnHandle& taxReturn, const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            const MVImmutableFormIdentifier form(line.form, false);
            ASSERT_TRUE(taxReturn.formExists(form, line.copy)) << "form " << line.form;
            EXPECT_EQ(taxReturn.getFieldValue(form, line.copy, line.field), line.value)
                << "form " << line.form << " field " << line.field;
        }
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_P(FormsFiledTest, TheReturnSendsTheFormsItsFiguresAskFor) {
    const FiledCase& c = GetParam();
    enter(federal, c.entries);
    expectLines(federal, c.lines);
    EXPECT_EQ(listed(federal, DataPrintMgmt::kFormsToFile), c.filed);
    // The taxpayer information supports the return; no form is both sent and supporting.
    EXPECT_EQ(listed(federal, DataPrintMgmt::kSupportingForms), std::set<int>{Info});
    EXPECT_EQ(notForFiling(federal), c.notForFiling);
    EXPECT_EQ(listed(federal, DataPrintMgmt::kFormsForRecords), c.forRecords);
}

INSTANTIATE_TEST_SUITE_P(Returns, FormsFiledTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FiledCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

class FormsFiledCopiesTest : public FormsFiledTest {};

// A W-2 added and left empty holds only its box saying whose it is and the
// employee's name the program puts in: the return sends the first W-2 only,
// and prints nothing of the second.
TEST_F(FormsFiledCopiesTest, AnEmptyCopyIsNeitherSentNorPrinted) {
    enter(federal, household({{W2, 2, 1, "X"}}));
    const MVImmutableFormIdentifier w2(W2, false);
    ASSERT_EQ(federal.getFormCount(w2), 2);
    EXPECT_TRUE(federal.getTaxForm(w2, 2).isDataEntered());
    EXPECT_TRUE(DataPrintMgmt::isFiled(federal.getTaxForm(w2, 1)));
    EXPECT_FALSE(DataPrintMgmt::isFiled(federal.getTaxForm(w2, 2)));
    EXPECT_FALSE(DataPrintMgmt::isPrintedWithReturn(federal.getTaxForm(w2, 2)));
    EXPECT_FALSE(DataPrintMgmt::isNotForFiling(federal.getTaxForm(w2, 2)));
}

// California for the household of the first case: worked by the FTB's 2006
// rules. Line 17 60,450 (nothing for Schedule CA to subtract); line 18 the
// standard deduction 3,410 (the itemized deductions less the state income
// taxes: 1,800 - 1,800 = 0); line 19 57,040; line 31 by rate schedule X:
// 1,913.78 + 9.3% of (57,040 - 43,467) = 1,913.78 + 1,262.29 = 3,176.07 ->
// 3,176; line 32 one personal credit of 91; line 33 3,085; line 62 0 (under
// 1,000,000); line 64 3,085; line 71 the W-2's 1,800 = line 75; line 111
// 3,085 - 1,800 = 1,285 owed; line 115 0. With 3,500 withheld instead, line
// 115 is 3,500 - 3,085 = 415 and line 111 0: the meter's state refund.
TEST_F(FormsFiledCopiesTest, CaliforniaFiguresItsLinesDownToTheRefundAndIsNeverSent) {
    TaxReturnHandle state = store.createTaxReturn(5);
    enter(federal, household({}));
    expectLines(state, {{CA, 1, 1, 60450},
                        {CA, 1, 180, 3410},
                        {CA, 1, 190, 57040},
                        {CA, 1, 310, 3176},
                        {CA, 1, 320, 91},
                        {CA, 1, 330, 3085},
                        {CA, 1, 620, 0},
                        {CA, 1, 4, 3085},
                        {CA, 1, 2, 1800},
                        {CA, 1, 750, 1800},
                        {CA, 1, 3, 1285},
                        {CA, 1, 1150, 0}});
    const MVImmutableFormIdentifier form540(CA, false);
    EXPECT_EQ(state.getFieldAsString(form540, 1, 10), "John Sample");
    EXPECT_EQ(state.getFieldAsString(form540, 1, 11), "123-45-6789");
    EXPECT_EQ(state.taxBalance(), 1285);

    enter(federal, {{W2, 1, 54, "3500"}});
    expectLines(state, {{CA, 1, 2, 3500}, {CA, 1, 750, 3500}, {CA, 1, 3, 0}, {CA, 1, 1150, 415}});
    EXPECT_EQ(state.taxBalance(), -415);

    // The state return offers nothing to send; its form prints with its
    // supporting forms, saying it is not for filing.
    EXPECT_TRUE(listed(state, DataPrintMgmt::kFormsToFile).empty());
    EXPECT_EQ(listed(state, DataPrintMgmt::kSupportingForms), std::set<int>{CA});
    EXPECT_TRUE(listed(state, DataPrintMgmt::kFormsForRecords).empty());
    EXPECT_EQ(notForFiling(state), std::set<int>{CA});

    // The tax summary shows the refund the meter shows.
    std::string summary;
    for (auto reports = TaxDataMgrHandle::getInstance().getTaxSummaryReports(store); !reports.atEOL();
         reports.next())
        if (reports.getTaxSummaryReport()->getReturnType() == 5)
            for (auto paragraphs = reports.getTaxSummaryReport()->getParagraphs(); !paragraphs.atEOL();
                 paragraphs.next())
                summary += paragraphs.getParagraphDescriptor()->getText() + "|";
    EXPECT_NE(summary.find("Total tax (line 64)|$3,085|"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Refund (line 115)|$415|"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Amount you owe (line 111)|$0|"), std::string::npos) << summary;
}

// Alex and Jordan Rivera: Alex's W-2 (marked as the taxpayer's) from Harbor
// Clinic, box 1 52,000, box 2 5,200, box 17 2,000 of California tax; Jordan's
// from Lakeside Schools, 31,000, 2,900, 1,200. The filing status is the one
// entry that follows.
std::vector<Entry> couple(const char* status) {
    return {{Info, 1, 1, "Alex"},
            {Info, 1, 3, "Rivera"},
            {Info, 1, 7, "400-11-2222"},
            {Info, 1, 2, "Jordan"},
            {Info, 1, 4, "Rivera"},
            {Info, 1, 8, "400-33-4444"},
            {W2, 1, 1, "X"},
            {W2, 1, 62, "Harbor Clinic"},
            {W2, 1, 10, "52000"},
            {W2, 1, 11, "5200"},
            {W2, 1, 51, "CA"},
            {W2, 1, 54, "2000"},
            {W2, 2, 62, "Lakeside Schools"},
            {W2, 2, 10, "31000"},
            {W2, 2, 11, "2900"},
            {W2, 2, 51, "CA"},
            {W2, 2, 54, "1200"},
            {Info, 1, 30, status}};
}

// The couple with Jordan's business (10,000 of receipts: net earnings 9,235,
// so Jordan's Schedule SE, copy 2, on the joint return). Filed separately,
// Jordan's W-2, business and Schedule SE are the other taxpayer's: none is
// sent, none prints with the return, and each printed alone says it is not
// for filing; filed jointly again, all are sent.
TEST_F(FormsFiledCopiesTest, ASeparateReturnSendsNoneOfTheOtherTaxpayersForms) {
    std::vector<Entry> entries = couple("2");
    entries.insert(entries.end(),
                   {{SchC, 1, 3, "X"}, {SchC, 1, 12, "Rivera Design"}, {SchC, 1, 2010, "10000"}});
    enter(federal, entries);
    const auto copies = [this](bool (*which)(const TaxFormHandle&)) {
        std::set<std::string> found;
        for (auto forms = federal.getTaxForms(); !forms.atEOL(); forms.next())
            if (which(forms.getTaxFormHandle()))
                found.insert(std::to_string(forms.getTaxFormHandle().getID().getImmutableID()) + "." +
                             std::to_string(forms.getTaxFormHandle().getCopy()));
        return found;
    };
    const std::set<std::string> jointFiled{"1.1", "52.1", "52.2", "3.1", "4.2"};
    const struct {
        const char* status;
        std::set<std::string> filed, notForFiling;
        std::set<int> formsToFile;
    } steps[] = {
        {"2", jointFiled, {}, {F1040, W2, SchC, SchSE}},
        {"3", {"1.1", "52.1"}, {"52.2", "3.1", "4.2"}, {F1040, W2}},
        {"2", jointFiled, {}, {F1040, W2, SchC, SchSE}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("filing status ") + step.status);
        enter(federal, {{Info, 1, 30, step.status}});
        EXPECT_EQ(copies(DataPrintMgmt::isFiled), step.filed);
        EXPECT_EQ(copies(DataPrintMgmt::isNotForFiling), step.notForFiling);
        EXPECT_EQ(copies(DataPrintMgmt::isSupporting), std::set<std::string>{"92.1"});
        // Not even for one's records.
        EXPECT_TRUE(copies(DataPrintMgmt::isHeldForRecords).empty());
        EXPECT_EQ(listed(federal, DataPrintMgmt::kFormsToFile), step.formsToFile);
        // Filed separately, Jordan is named on line 3 and not on the name
        // line of a joint return; Jordan's number stays in its box.
        const bool separate = std::string(step.status) == "3";
        const MVImmutableFormIdentifier form1040(F1040, false);
        EXPECT_EQ(federal.getFieldAsString(form1040, 1, 4), separate ? "" : "Jordan");
        EXPECT_EQ(federal.getFieldAsString(form1040, 1, 5), separate ? "" : "Rivera");
        EXPECT_EQ(federal.getFieldAsString(form1040, 1, 2031), separate ? "Jordan Rivera" : "");
        EXPECT_EQ(federal.getFieldAsString(form1040, 1, 12), "400-33-4444");
    }
}

// California Form 540 of the couple, worked by the FTB's 2006 rules (no
// Schedule A: the standard deduction; no dependents).
//   jointly (schedule Y): line 17 83,000; 18 6,820; 19 76,180; 31 2,375.88
//     + 8% of (76,180 - 68,788) = 2,375.88 + 591.36 = 2,967.24 -> 2,967; 32
//     two personal credits 182; 33 = 64 2,785; 71 both W-2s' box 17 2,000 +
//     1,200 = 3,200 = 75; 115 refund 3,200 - 2,785 = 415
//   Alex, separately (schedule X): 17 52,000; 18 3,410; 19 48,590; 31
//     1,913.78 + 9.3% of (48,590 - 43,467) = 1,913.78 + 476.44 = 2,390.22
//     -> 2,390; 32 one personal credit 91; 33 = 64 2,299; 71 Alex's box 17
//     alone 2,000 = 75; 111 owed 2,299 - 2,000 = 299
TEST_F(FormsFiledCopiesTest, CaliforniaCountsTheStateTaxWithheldOnTheW2sTheReturnCounts) {
    TaxReturnHandle state = store.createTaxReturn(5);
    enter(federal, couple("2"));
    const struct {
        const char* status;
        const char* names;
        long agi, deduction, taxable, tax, credits, totalTax, withheld, owed, refund;
    } steps[] = {
        {"2", "Alex Rivera & Jordan Rivera", 83000, 6820, 76180, 2967, 182, 2785, 3200, 0, 415},
        {"3", "Alex Rivera", 52000, 3410, 48590, 2390, 91, 2299, 2000, 299, 0},
        {"2", "Alex Rivera & Jordan Rivera", 83000, 6820, 76180, 2967, 182, 2785, 3200, 0, 415},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("filing status ") + step.status);
        enter(federal, {{Info, 1, 30, step.status}});
        expectLines(state, {{CA, 1, 1, step.agi},
                            {CA, 1, 180, step.deduction},
                            {CA, 1, 190, step.taxable},
                            {CA, 1, 310, step.tax},
                            {CA, 1, 320, step.credits},
                            {CA, 1, 330, step.totalTax},
                            {CA, 1, 4, step.totalTax},
                            {CA, 1, 2, step.withheld},
                            {CA, 1, 750, step.withheld},
                            {CA, 1, 3, step.owed},
                            {CA, 1, 1150, step.refund}});
        EXPECT_EQ(state.getFieldAsString(MVImmutableFormIdentifier(CA, false), 1, 10), step.names);
        EXPECT_EQ(state.taxBalance(), step.owed - step.refund);
    }
}

} // namespace formsfiledtest
