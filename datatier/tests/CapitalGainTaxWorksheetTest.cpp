// The Qualified Dividends and Capital Gain Tax Worksheet of Form 1040, line
// 44: its lines worked by hand from the 2006 worksheet and Tax Table (the
// table taxes the middle of its $50 row), and the worksheet as a return
// holds it, prints it and names it behind line 44.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DataTierTest.h"
#include "EnteredForms.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"

namespace {

using namespace DataMgmt;
using namespace DataMgmt::Calculation;
using Primitives::MVImmutableFormIdentifier;

struct WorksheetCase {
    const char* name;
    FilingStatus status;
    long taxable, qualifiedDividends, capitalGain;
    long line[20]; // lines 1 to 19 (index 0 unused); 0 for a line left blank
    bool line9Yes, line12Yes;
};

// Each household's lines, worked by hand.
const WorksheetCase kCases[] = {
    // Single, wages 40,000, ordinary dividends 3,000 of which 2,000
    // qualified: total income 43,000 - 5,150 - 3,300 = 34,550 taxable.
    // Line 7 32,550 is past line 8's 30,650: Yes, lines 9 to 11 skipped.
    // Line 12 (line 10 blank, not line 6's 2,000): 2,000; line 13 -0-;
    // line 15 15% of 2,000 = 300. Line 16 the table at 32,575: 755 + 3,465
    // + 25% of 1,925 = 4,701.25; line 18 at 34,575: 4,220 + 25% of 3,925 =
    // 5,201.25. Line 19 300 + 4,701 = 5,001.
    {"qualified dividends above the 15% bracket",
     kSingle,
     34550,
     2000,
     0,
     {0, 34550, 2000, 0, 2000, 0, 2000, 32550, 30650, 0, 0, 0, 2000, 0, 2000, 300, 4701, 5001, 5201, 5001},
     true,
     false},
    // Single, wages 20,000, dividends 3,000 all qualified: 23,000 - 8,450
    // = 14,550 taxable, all in the 15% bracket. Line 9 11,550, line 10
    // 3,000 = line 6: Yes, lines 12 to 15 skipped; line 11 5% of 3,000 =
    // 150. Line 16 at 11,575: 755 + 15% of 4,025 = 1,358.75; line 18 at
    // 14,575: 755 + 15% of 7,025 = 1,808.75. Line 19 150 + 1,359 = 1,509.
    {"qualified dividends only, within the 15% bracket",
     kSingle,
     14550,
     3000,
     0,
     {0, 14550, 3000, 0, 3000, 0, 3000, 11550, 14550, 11550, 3000, 150, 0, 0, 0, 0, 1359, 1509, 1809, 1509},
     false,
     true},
    // Single, wages 36,000, dividends 1,000 of which 800 qualified, capital
    // gain distributions 5,000 (line 13): 42,000 - 8,450 = 33,550 taxable.
    // Line 6 5,800; line 7 27,750; line 10 30,650 - 27,750 = 2,900 at 5%
    // = 145; line 12 5,800, line 14 5,800 - 2,900 = 2,900 at 15% = 435.
    // Line 16 at 27,775: 755 + 15% of 20,225 = 3,788.75; line 18 at 33,575:
    // 4,220 + 25% of 2,925 = 4,951.25. Line 19 145 + 435 + 3,789 = 4,369.
    {"capital gain distributions across the top of the 15% bracket",
     kSingle,
     33550,
     800,
     5000,
     {0,    33550, 800,  5000, 5800, 0,   5800, 27750, 30650, 27750,
      2900, 145,   5800, 2900, 2900, 435, 3789, 4369,  4951,  4369},
     false,
     false},
    // Married filing jointly, wages 90,000, dividends 6,000 of which 4,000
    // qualified, capital gain distributions 2,500: 98,500 - 10,300 - 6,600
    // = 81,600 taxable. Line 7 75,100 is past 61,300: Yes; line 12 6,500 at
    // 15% = 975. Line 16 at 75,125: 1,510 + 6,930 + 25% of 13,825 =
    // 11,896.25; line 18 at 81,625: 1,510 + 6,930 + 25% of 20,325 =
    // 13,521.25. Line 19 975 + 11,896 = 12,871.
    {"a joint return above the 15% bracket",
     kMarriedFilingJointly,
     81600,
     4000,
     2500,
     {0, 81600, 4000, 2500, 6500, 0,   6500,  75100, 61300, 0,
      0, 0,     6500, 0,    6500, 975, 11896, 12871, 13521, 12871},
     true,
     false},
    // Single, 40,000 taxable with 10,000 qualified dividends: line 10 650
    // at 5% = 32.50, rounded to 33; line 14 9,350 at 15% = 1,402.50 ->
    // 1,403; line 16 at 30,025: 755 + 15% of 22,475 = 4,126.25. Line 19
    // 33 + 1,403 + 4,126 = 5,562 (line 18 at 40,025: 6,563.75).
    {"half dollars rounded up line by line",
     kSingle,
     40000,
     10000,
     0,
     {0,   40000, 10000, 0,   10000, 0,    10000, 30000, 30650, 30000,
      650, 33,    10000, 650, 9350,  1403, 4126,  5562,  6564,  5562},
     false,
     false},
};

TEST(CapitalGainTaxWorksheetTest, EveryLineComesOutAsWorkedByHand) {
    for (const WorksheetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const CapitalGainTaxLines lines =
            capitalGainTaxLines(c.taxable, c.qualifiedDividends, c.capitalGain, c.status);
        ASSERT_TRUE(lines.applies);
        for (int n = 1; n <= 19; ++n)
            EXPECT_EQ(lines.line[n], c.line[n]) << "line " << n;
        EXPECT_EQ(lines.line7AtLeastLine8, c.line9Yes);
        EXPECT_EQ(lines.line6SameAsLine10, c.line12Yes);
        EXPECT_EQ(incomeTax(c.taxable, c.qualifiedDividends, c.capitalGain, c.status), c.line[19]);
    }
}

TEST(CapitalGainTaxWorksheetTest, WithoutDividendsOrAGainOrTaxableIncomeItDoesNotApply) {
    // A capital loss on line 13 is no gain; no taxable income, no tax.
    for (const auto& [taxable, dividends, gain] :
         std::vector<std::tuple<long, long, long>>{{40000, 0, 0}, {40000, 0, -3000}, {0, 2000, 0}}) {
        const CapitalGainTaxLines lines = capitalGainTaxLines(taxable, dividends, gain, kSingle);
        EXPECT_FALSE(lines.applies) << taxable << " " << dividends << " " << gain;
        EXPECT_EQ(lines.line[19], 0);
        EXPECT_EQ(incomeTax(taxable, dividends, gain, kSingle), incomeTax(taxable, kSingle));
    }
}

// The worksheet in a return, typed in as a person would.
class CapitalGainTaxWorksheetReturnTest : public datatiertest::InstalledTest {
protected:
    static constexpr int Info = 92, F1040 = 1, W2 = 52, SchB = 7, QDCG = 44;

    void SetUp() override {
        InstalledTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }

    void enter(const std::vector<datatiertest::Entry>& entries) {
        for (const datatiertest::Entry& entry : entries)
            datatiertest::enterInto(federal, entry);
        store.recalc(true, true);
    }
    long value(int form, int field) const {
        return federal.getFieldValue(MVImmutableFormIdentifier(form, false), 1, field);
    }
    std::string text(int form, int field) const {
        return federal.getFieldAsString(MVImmutableFormIdentifier(form, false), 1, field);
    }
    std::set<int> listed(int contents) const {
        std::set<int> forms;
        for (auto list = DataPrintMgmt::getFormsToPrint(federal, true, contents); !list.atEOL(); list.next())
            forms.insert(list.getTaxFormDescriptorHandle().getID().getImmutableID());
        return forms;
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(CapitalGainTaxWorksheetReturnTest,
       LineFortyFourIsTheWorksheetsLineNineteenAndItPrintsAsASupportingForm) {
    // The first household of the table: John Sample, single.
    enter({{Info, 1, 1, "John"},
           {Info, 1, 3, "Sample"},
           {Info, 1, 7, "123-45-6789"},
           {Info, 1, 30, "1"},
           {W2, 1, 1, "X"},
           {W2, 1, 10, "40000"},
           {W2, 1, 11, "4000"},
           {SchB, 1, 1301, "Big Fund"},
           {SchB, 1, 57, "3000"},
           {F1040, 1, 2092, "2000"}});
    const MVImmutableFormIdentifier worksheet(QDCG, false);
    ASSERT_TRUE(federal.formExists(worksheet, 1));
    EXPECT_EQ(value(F1040, 136), 34550);
    EXPECT_EQ(value(QDCG, 10), 34550);
    EXPECT_EQ(value(QDCG, 20), 2000);
    EXPECT_EQ(text(QDCG, 30), "");  // no line 13
    EXPECT_EQ(text(QDCG, 50), "0"); // no Form 4952: -0-
    EXPECT_EQ(text(QDCG, 91), "X"); // line 9: Yes
    EXPECT_EQ(text(QDCG, 92), "");
    EXPECT_EQ(text(QDCG, 90), "");   // lines 9 to 11 skipped
    EXPECT_EQ(text(QDCG, 122), "X"); // line 12: No
    EXPECT_EQ(value(QDCG, 120), 2000);
    EXPECT_EQ(text(QDCG, 130), "0"); // line 10 blank: -0-
    EXPECT_EQ(value(QDCG, 150), 300);
    EXPECT_EQ(value(QDCG, 160), 4701);
    EXPECT_EQ(value(QDCG, 180), 5201);
    EXPECT_EQ(value(QDCG, 190), 5001);
    EXPECT_EQ(value(F1040, 597), 5001);
    EXPECT_EQ(text(QDCG, 1), "John Sample");
    EXPECT_EQ(text(QDCG, 2), "123-45-6789");

    // It prints with the supporting forms, not with the forms filed, and
    // line 44 names it where its value comes from.
    EXPECT_EQ(listed(DataPrintMgmt::kSupportingForms).count(QDCG), 1u);
    EXPECT_EQ(listed(DataPrintMgmt::kFormsToFile).count(QDCG), 0u);
    std::vector<std::string> sources;
    for (FormFieldDescHandleIter from = federal.getTaxForm(MVImmutableFormIdentifier(F1040, false), 1)
                                            .getFormField(597)
                                            .getCarriedFromFields();
         !from.atEOL(); from.next())
        sources.push_back(from.getFormFieldDescriptorHandle().getLineNumber());
    EXPECT_EQ(sources,
              (std::vector<std::string>{"Form 1040, line 43",
                                        "Qualified Dividends and Capital Gain Tax Worksheet, line 19"}));

    // Without the qualified dividends the tax is the table's (34,550 at the
    // ordinary rates: 5,201) and the worksheet, emptied, prints nowhere.
    enter({{F1040, 1, 2092, ""}});
    EXPECT_EQ(value(F1040, 597), 5201);
    EXPECT_FALSE(federal.getTaxForm(worksheet, 1).isDataEntered());
    EXPECT_EQ(listed(DataPrintMgmt::kSupportingForms).count(QDCG), 0u);
}

TEST_F(CapitalGainTaxWorksheetReturnTest, AReturnWithoutDividendsOrGainsIsNotGivenTheWorksheet) {
    enter({{Info, 1, 30, "1"}, {W2, 1, 1, "X"}, {W2, 1, 10, "40000"}, {W2, 1, 11, "4000"}});
    EXPECT_FALSE(federal.formExists(MVImmutableFormIdentifier(QDCG, false), 1));
    // 40,000 - 8,450 = 31,550: the table at 31,575, 4,220 + 25% of 925.
    EXPECT_EQ(value(F1040, 597), 4451);
}

} // namespace
