#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/efile/EFileTransmission.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"

namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

// The page macros read the return's own data: its name, the taxpayer on form
// 92, the refund on Form 1040 and the count of W-2s; and the installation's
// tax year.
class PageMacrosTest : public datatiertest::InstalledTest {
protected:
    PageMacrosTest() : store(TaxDataStorePtr(new TaxDataStore(catalog()))) {
        federal = store.createTaxReturn(kFederalReturn);
        state = store.createTaxReturn(5);
    }

    static FormCatalogPtr catalog() {
        std::istringstream text(R"(return|1|us|Federal|1
return|5|ca|California|1
form|92|1|1|N|Info|Info
field|1|30|20|1||1|First name
form|1|1|1|N|1040|1040
field|183|F|8|1|C|73|Refund
field|186|F|8|2|C|76|Amount you owe
field|119|F|10|3|C|37|Adjusted gross income
field|2630|F|10|4|C|63|Total tax
form|52|1|30||W-2|W-2
field|10|F|10|1||1|Wages
form|10297|5|1|N|540|540
field|1|F|10|1||17|AGI
)");
        return FormCatalog::read(text, "macros");
    }

    std::string macro(const TaxReturnHandle& taxReturn, int number) {
        TaxDataMgrHandle& manager = TaxDataMgrHandle::getInstance();
        const std::string text = *manager.getDynamicText(taxReturn, number);
        EXPECT_EQ(*manager.getMacroText(taxReturn, number), text) << "macro " << number;
        return text;
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
    TaxReturnHandle state;
};

const char* const NotSentToCalifornia =
    "Your California return has not been sent: Mavlet does not prepare it for filing. Copy its figures onto "
    "the state's own form and file that by its due date (California's is April 16, 2007), as its filing "
    "checklist says.";

TEST_F(PageMacrosTest, MacrosGiveTheReturnsCurrentTexts) {
    const MVImmutableFormIdentifier taxpayer(92, false), form1040(1, false), w2(52, false);
    federal.setFieldValue(taxpayer, 1, 1, "Pat", false);
    federal.getOrCreateForm(w2, 2);
    struct Case {
        int number;
        const char* federalText;
        const char* stateText;
    } cases[] = {
        {1, "Pat", "Pat"},
        {2, "Federal", "California"},
        {3, "Refund: $0", "Refund: $0"},
        {4, "2006", "2006"},
        {5, "Untitled", "Untitled"},
        {6, "2", "2"},
        {7, ", Pat", ", Pat"},
        {0, "", ""},
        {8, "Your federal return has not been sent.", "Your federal return has not been sent."},
        {9, NotSentToCalifornia, NotSentToCalifornia},
        {10, "California return", "California return"},
        {11, "$0", "$0"},
        {14, "$0", "$0"},
        {15, "", ""},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(macro(federal, c.number), c.federalText) << "macro " << c.number;
        EXPECT_EQ(macro(state, c.number), c.stateText) << "macro " << c.number;
    }

    federal.setFieldValue(form1040, 183, 1, "1234", false);
    EXPECT_EQ(macro(federal, 3), "Refund: $1,234");
    federal.setFieldValue(form1040, 183, 1, "", false);
    federal.setFieldValue(form1040, 186, 1, "56789", false);
    EXPECT_EQ(macro(federal, 3), "Amount you owe: $56,789");
    EXPECT_EQ(macro(federal, 14), "$56,789");
    EXPECT_EQ(macro(federal, 13), "$0");
}

// The planning pages show the year's figures as money.
TEST_F(PageMacrosTest, TheFiguresOfForm1040ReadAsMoney) {
    const MVImmutableFormIdentifier form1040(1, false);
    const struct {
        int field;
        const char* value;
        int number;
        const char* text;
    } cases[] = {
        {119, "38000", 11, "$38,000"}, {119, "-2500", 11, "-$2,500"},      {2630, "2044", 12, "$2,044"},
        {183, "1456", 13, "$1,456"},   {186, "1234567", 14, "$1,234,567"},
    };
    for (const auto& c : cases) {
        federal.setFieldValue(form1040, c.field, 1, c.value, false);
        EXPECT_EQ(macro(federal, c.number), c.text) << c.value;
        EXPECT_EQ(macro(state, c.number), c.text) << "a state return shows the federal figures";
    }
}

// A new return has no name yet: the greeting leaves no lone comma behind.
TEST_F(PageMacrosTest, TheGreetingIsEmptyBeforeTheNameIsKnown) {
    EXPECT_EQ(macro(federal, 1), "");
    EXPECT_EQ(macro(federal, 7), "");
    federal.setFieldValue(MVImmutableFormIdentifier(92, false), 1, 1, "Pat", false);
    EXPECT_EQ(macro(federal, 7), ", Pat");
}

// The e-file status page says what became of what was filed: never
// "accepted" or "not rejected" of what was not sent.
TEST_F(PageMacrosTest, TheEFileStatusSaysWhatBecameOfWhatWasFiled) {
    struct Case {
        int filingType, transmission, answer, extensionTransmission, extensionAnswer;
        const char* said;
    } cases[] = {
        {0, 0, 0, 0, 0, "Your federal return has not been sent."},
        {2, 0, 0, 0, 0, "Your federal return has not been sent."},
        {2, 1, 0, 0, 0,
         "Your federal return was sent. The electronic filing service has not answered yet: check its status "
         "later."},
        {2, 0, 1, 0, 0,
         "Your federal return was sent. The electronic filing service has not answered yet: check its status "
         "later."},
        {2, 0, 2, 0, 0,
         "Your federal return was rejected for the reasons listed above: correct them and send it "
         "again."},
        {2, 0, 3, 0, 0, "Your federal return was accepted for electronic filing."},
        {1, 0, 3, 0, 0, "Your extension request (Form 4868) has not been sent."},
        {1, 0, 0, 1, 0,
         "Your extension request (Form 4868) was sent. The electronic filing service has not answered yet: "
         "check its status later."},
        {1, 0, 0, 0, 3, "Your extension request (Form 4868) was accepted for electronic filing."},
    };
    for (const Case& c : cases) {
        federal.setMVInt8Property(EFileMgmt::EFileState::FilingType, static_cast<std::int8_t>(c.filingType));
        federal.setMVInt8Property(EFileMgmt::EFileState::FedTransStatus,
                                  static_cast<std::int8_t>(c.transmission));
        federal.setMVInt8Property(EFileMgmt::EFileState::FedReturnStatus, static_cast<std::int8_t>(c.answer));
        federal.setMVInt8Property(EFileMgmt::EFileState::ExtTransStatus,
                                  static_cast<std::int8_t>(c.extensionTransmission));
        federal.setMVInt8Property(EFileMgmt::EFileState::ExtStatus,
                                  static_cast<std::int8_t>(c.extensionAnswer));
        EXPECT_EQ(macro(federal, 8), c.said) << c.filingType << " " << c.transmission << " " << c.answer;
    }
}

// The state return has a status of its own, under its own heading: what
// the service answered when it went along with the federal return, else
// that it was not sent.
TEST_F(PageMacrosTest, TheStateReturnHasAnEFileStatusOfItsOwn) {
    struct Case {
        int transmission, answer;
        const char* said;
    } cases[] = {
        {0, 0, NotSentToCalifornia},
        {1, 0,
         "Your California return was sent with your federal return. The state has not answered yet: check "
         "its "
         "status later."},
        {0, 1,
         "Your California return was sent with your federal return. The state has not answered yet: check "
         "its "
         "status later."},
        {0, 2,
         "Your California return was rejected for the reasons listed above: correct them and send it again."},
        {0, 3, "Your California return was accepted for electronic filing."},
    };
    for (const Case& c : cases) {
        federal.setMVInt8Property(EFileMgmt::EFileState::StateTransStatus,
                                  static_cast<std::int8_t>(c.transmission));
        federal.setMVInt8Property(EFileMgmt::EFileState::StateReturnStatus,
                                  static_cast<std::int8_t>(c.answer));
        EXPECT_EQ(macro(federal, 9), c.said) << c.transmission << " " << c.answer;
        EXPECT_EQ(macro(federal, 8), "Your federal return has not been sent.")
            << "the federal status is its own";
    }
    TaxDataStoreHandle federalOnly(TaxDataStorePtr(new TaxDataStore(catalog())));
    EXPECT_EQ(macro(federalOnly.createTaxReturn(kFederalReturn), 9), "You have not prepared a state return.");
}

TEST_F(PageMacrosTest, AnEmptyReturnThrows) {
    EXPECT_THROW(TaxDataMgrHandle::getInstance().getDynamicText(TaxReturnHandle(), 1),
                 Exceptions::MavletException);
}

} // namespace
