// What Forms Central lists of a return: its forms in display order, and the
// help links of a form as the help-links pane shows them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace {

using namespace DataMgmt;

class FormListingTest : public datatiertest::InstalledTest {};

TEST_F(FormListingTest, AReturnListsEveryFormOfItsTypeInCatalogOrder) {
    TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
    TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
    std::vector<std::string> names;
    for (TaxFormDescHandleIter forms = federal.getTaxFormDescriptorsInDisplayOrder(); !forms.atEOL();
         forms.next())
        names.push_back(forms.getTaxFormDescriptorHandle().getMenuName());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Taxpayer Information", "Form 1040", "W-2", "Schedule B", "Schedule A", "Schedule C",
                         "Schedule SE", "Form 8812", "-Qualified Dividends and Capital Gain Tax Worksheet",
                         "-Child Tax Credit Worksheet", "-Social Security Benefits Worksheet",
                         "-Federal Income Tax Withheld Worksheet", "Do You Need 1040?",
                         "Standard Deduction Chart", "Charitable Contributions", "Noncash Contribution"}));
}

TEST_F(FormListingTest, HelpLinksAreTheTitleThenEachLinkAndNoneWithoutLinks) {
    std::istringstream in("return|1|us|Federal|1\n"
                          "form|92|1|1|N|Info|Taxpayer information\n"
                          "help|mv:helpfile=a.htm|First question\n"
                          "help|mv:TOPICHELP=Shared,B|Second question\n"
                          "form|52|1|3||W-2|Wages\n");
    const FormCatalogPtr catalog = FormCatalog::read(in, "catalog");
    const DisplayListPtr list = TaxFormDescHandle(catalog->getFormDesc(92)).getVHLDisplayList();
    ASSERT_FALSE(list.isNull());
    std::vector<std::string> items;
    for (int i = 0; i < list->getItemCount(); ++i)
        items.push_back(std::string(1, static_cast<char>(list->getItem(i)->getOpcode())));
    EXPECT_EQ(items, (std::vector<std::string>{"L", "]", "h", "L", "]", "h", "L", "]"}));
    EXPECT_TRUE(TaxFormDescHandle(catalog->getFormDesc(52)).getVHLDisplayList().isNull());

    std::istringstream bad("return|1|us|Federal|1\nhelp|mv:helpfile=a.htm|Too early\n");
    EXPECT_THROW(FormCatalog::read(bad, "catalog"), Exceptions::MavletException);
}

} // namespace
