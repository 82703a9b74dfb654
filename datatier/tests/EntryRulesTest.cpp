#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxFormHandle.h"

namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

// Entries typed in one after another, as a person fills a W-2, Form 1040
// and Schedule A: each is stored, or refused with the reason shown and the
// line left as it was.
class EntryRulesTest : public datatiertest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }

    FormFieldHandle field(int form, int fieldId) {
        return federal.getOrCreateForm(MVImmutableFormIdentifier(form, false), 1).getFormField(fieldId);
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(EntryRulesTest, AnEntryThatBreaksItsLinesRulesIsRefusedWithTheReason) {
    constexpr int W2 = 52, F1040 = 1, SchA = 2;
    struct Step {
        int form, field;
        const char* text;
        const char* refusal; // "" when stored
    } steps[] = {
        // Amounts that cannot be negative; a loss can be.
        {W2, 10, "-500", "Box 1 (Wages, tips, other compensation) cannot be negative."},
        {W2, 10, "500", ""},
        {SchA, 2060, "-1", "Line 6 (Real estate taxes) cannot be negative."},
        {F1040, 2130, "-3000", ""}, // a capital loss
        // Box 2 not above box 1, whichever is typed last.
        {W2, 11, "600", "The federal income tax withheld (box 2) cannot be more than the wages (box 1)."},
        {W2, 10, "40000", ""},
        {W2, 11, "6000", ""},
        {W2, 10, "5000", "The federal income tax withheld (box 2) cannot be more than the wages (box 1)."},
        // Social security and Medicare taxes at most 6.2% and 1.45% of their
        // wages, give or take the dollar the rounding to whole dollars can add.
        {W2, 12, "40000", ""},
        {W2, 13, "2482",
         "The social security tax withheld (box 4) cannot be more than 6.2% of the social "
         "security wages (box 3)."},
        {W2, 13, "2480", ""},
        {W2, 14, "40000", ""},
        {W2, 15, "580", ""},
        {W2, 15, "582",
         "The Medicare tax withheld (box 6) cannot be more than 1.45% of the Medicare wages and "
         "tips (box 5)."},
        // The 2006 social security wage base.
        {W2, 16, "54201",
         "Social security wages and tips (boxes 3 and 7) cannot be more than $94,200 for 2006."},
        {W2, 16, "54200", ""},
        // State tax not above state wages.
        {W2, 53, "1000", ""},
        {W2, 54, "1001", "The state income tax (box 17) cannot be more than the state wages (box 16)."},
        // Qualified dividends within the ordinary dividends (none yet).
        {F1040, 2092, "100",
         "Qualified dividends (line 9b) cannot be more than the ordinary dividends of line 9a."},
        // A child tax credit only for a child under 17 at the end of 2006.
        {F1040, 4015, "05/01/1989", ""},
        {F1040, 4014, "X",
         "A child born before 1990 was 17 or older at the end of 2006 and is not a qualifying "
         "child for the child tax credit."},
        {F1040, 4015, "01/01/1990", ""},
        {F1040, 4014, "X", ""},
        {F1040, 4015, "12/31/1989",
         "A child born before 1990 was 17 or older at the end of 2006 and is not a "
         "qualifying child for the child tax credit."},
        {F1040, 4025, "01/02/2007", "A dependent's date of birth cannot be after 2006."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.form) + "." + std::to_string(step.field) + " = " + step.text);
        const std::string before = *field(step.form, step.field).getData(true);
        ui.shown.clear();
        manager().editFormField(field(step.form, step.field), step.text);
        const std::string after = *field(step.form, step.field).getData(true);
        if (*step.refusal == '\0') {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
            EXPECT_NE(after, before);
        } else {
            EXPECT_EQ(ui.shown, std::vector<std::string>{step.refusal});
            EXPECT_EQ(after, before);
        }
    }
}

// A direct deposit's routing and account numbers are refused as they are
// typed when no bank could take them, and line 74b keeps what it held; the
// year a qualifying widow(er)'s spouse died cannot be after 2006.
TEST_F(EntryRulesTest, BankNumbersNoBankTakesAndAYearOfDeathAfter2006AreRefused) {
    constexpr int F1040 = 1, Info = 92;
    struct Step {
        int form, field;
        const char* text;
        const char* refusal; // "" when stored
    } steps[] = {
        {F1040, 2742, "071000013", ""},
        // 3 + 14 + 3 + 12 + 35 + 6 + 21 + 56 + 9 = 159: no multiple of 10.
        {F1040, 2742, "123456789",
         "The routing number (line 74b) 123456789 is not a bank's: its last digit does not check the others. "
         "Copy it again from your check, or ask your bank."},
        {F1040, 2742, "7100001",
         "The routing number (line 74b) must have nine digits. Copy it from your check, or ask your bank."},
        {F1040, 2742, "", ""},
        {F1040, 2744, "20-4455-1", ""},
        {F1040, 2744, "20 4455 1",
         "The account number (line 74d) can have up to 17 letters and numbers, with hyphens; leave out "
         "spaces "
         "and other signs."},
        {Info, 40, "2005", ""},
        {Info, 40, "2007", "The year your spouse died cannot be after 2006."},
        {Info, 40, "2003", ""}, // a fact; the Error Check questions the status
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.form) + "." + std::to_string(step.field) + " = " + step.text);
        const std::string before = *field(step.form, step.field).getData(true);
        ui.shown.clear();
        manager().editFormField(field(step.form, step.field), step.text);
        const std::string after = *field(step.form, step.field).getData(true);
        if (*step.refusal == '\0') {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
            EXPECT_EQ(after, step.text);
        } else {
            EXPECT_EQ(ui.shown, std::vector<std::string>{step.refusal});
            EXPECT_EQ(after, before);
        }
    }
}

// Entries that bring another with them: a date of birth ticks or clears
// the box of being 65 or older at the end of 2006 (born before January 2,
// 1942), which can still be changed or ticked without a date; of the two
// boxes on filing an extension, the one checked clears the other.
TEST_F(EntryRulesTest, ADateOfBirthSetsItsAgeBoxAndTheExtensionBoxesExcludeEachOther) {
    constexpr int Info = 92;
    struct Step {
        int field;
        const char* text;
        int other;         // the field that follows it
        const char* shows; // what that field then holds
    } steps[] = {
        {31, "X", 31, "X"}, // ticked without a date
        {9, "06/15/1950", 31, ""},
        {9, "01/01/1942", 31, "X"}, // 65 on December 31, 2006
        {9, "01/02/1942", 31, ""},  // 65 on January 1, 2007
        {31, "X", 31, "X"},         // the box can still say otherwise
        {9, "", 31, "X"},           // a cleared date leaves the box
        {10, "11/30/1939", 33, "X"},
        {10, "1939", 33, "X"}, // refused: no date, no change
        {1206, "X", 1205, ""},
        {1205, "X", 1206, ""},
        {1206, "X", 1205, ""},
        {1206, "", 1205, ""}, // neither answered
        {1205, "X", 1206, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.field) + " = " + step.text);
        manager().editFormField(field(Info, step.field), step.text);
        EXPECT_EQ(*field(Info, step.other).getData(false), step.shows);
    }
    EXPECT_EQ(*field(Info, 1205).getData(false), "X");
}

// The Yes and No boxes of one question exclude each other: Schedule B's
// lines 7a and 8, and whether a dependent of line 6c is a qualifying child
// for the child tax credit (column 4 Yes, the interview's hidden box No).
// A No on line 7a takes line 7b's country away with it.
TEST_F(EntryRulesTest, TheYesAndNoBoxesOfAQuestionExcludeEachOther) {
    constexpr int SchB = 7, F1040 = 1;
    struct Step {
        int form, field;
        const char* text;
        std::vector<std::pair<int, const char*>> shows; // fields of the same form and what they hold
    } steps[] = {
        {SchB, 1471, "X", {{1471, "X"}, {1472, ""}}},
        {SchB, 1473, "Canada", {{1473, "Canada"}}},
        {SchB, 1481, "X", {{1481, "X"}, {1482, ""}, {1471, "X"}}},
        {SchB, 1472, "X", {{1472, "X"}, {1471, ""}, {1473, ""}, {1481, "X"}}},
        {SchB, 1482, "X", {{1482, "X"}, {1481, ""}, {1472, "X"}}},
        {SchB, 1482, "", {{1482, ""}, {1481, ""}}}, // cleared: neither answered
        {F1040, 4015, "05/14/2000", {}},
        {F1040, 4017, "X", {{4017, "X"}, {4014, ""}}},
        {F1040, 4014, "X", {{4014, "X"}, {4017, ""}}},
        {F1040, 4047, "X", {{4047, "X"}, {4044, ""}, {4014, "X"}}}, // the fourth row is its own
        {F1040, 4044, "X", {{4044, "X"}, {4047, ""}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.form) + "." + std::to_string(step.field) + " = " + step.text);
        manager().editFormField(field(step.form, step.field), step.text);
        for (const auto& [id, value] : step.shows)
            EXPECT_EQ(*field(step.form, id).getData(false), value) << "field " << id;
    }
}

} // namespace
