#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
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
        {8, "", ""},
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
}

// A new return has no name yet: the greeting leaves no lone comma behind.
TEST_F(PageMacrosTest, TheGreetingIsEmptyBeforeTheNameIsKnown) {
    EXPECT_EQ(macro(federal, 1), "");
    EXPECT_EQ(macro(federal, 7), "");
    federal.setFieldValue(MVImmutableFormIdentifier(92, false), 1, 1, "Pat", false);
    EXPECT_EQ(macro(federal, 7), ", Pat");
}

TEST_F(PageMacrosTest, AnEmptyReturnThrows) {
    EXPECT_THROW(TaxDataMgrHandle::getInstance().getDynamicText(TaxReturnHandle(), 1),
                 Exceptions::MavletException);
}

} // namespace
