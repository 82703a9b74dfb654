// This year's return started from last year's: what carries over and what
// does not.

#include <gtest/gtest.h>

#include <string>

#include "InterviewTestSupport.h"
#include "datatier/import/LastYearCarryOver.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxFormHandle.h"

namespace carryovertest {
namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier kForm1040(1, false);
const MVImmutableFormIdentifier kW2(52, false);
const MVImmutableFormIdentifier kScheduleB(7, false);

class LastYearCarryOverTest : public datatiertest::InterviewTest {
protected:
    // Last year's return: the filer, a dependent, two W-2s (one blank) and some interest.
    TaxDataStoreHandle lastYear() {
        TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
        const std::pair<int, std::string> info[] = {
            {1, "Ann"},         {3, "Lee"},    {7, "123-45-6789"}, {9, "06/30/1941"},
            {10, "02/02/1950"}, {13, "Baker"}, {20, "1 Main St"},  {22, "Springfield"},
            {30, "2"},          {33, "X"},     {671, "555-0100"}};
        for (const auto& [field, value] : info)
            federal.setFieldValue(kInfo, MVImmutableIdentifier(field), 1, value, false);
        const std::pair<int, std::string> dependent[] = {
            {4011, "Sam Lee"}, {4012, "987-65-4321"}, {4013, "Son"}, {4014, "X"}, {2070, "60450"}};
        for (const auto& [field, value] : dependent)
            federal.setFieldValue(kForm1040, MVImmutableIdentifier(field), 1, value, false);
        for (int copy : {1, 2, 3})
            federal.getOrCreateForm(kW2, copy);
        federal.setFieldValue(kW2, MVImmutableIdentifier(62), 1, std::string("Acme Tools"), false);
        federal.setFieldValue(kW2, MVImmutableIdentifier(10), 1, std::string("60450"), false);
        federal.setFieldValue(kW2, MVImmutableIdentifier(11), 1, std::string("10000"), false);
        federal.setFieldValue(kW2, MVImmutableIdentifier(62), 3, std::string("Corner Bakery"), false);
        federal.setFieldValue(kW2, MVImmutableIdentifier(10), 3, std::string("1500"), false);
        federal.setFieldValue(kScheduleB, MVImmutableIdentifier(39), 1, std::string("321"), false);
        return store;
    }
};

TEST_F(LastYearCarryOverTest, TheFilerDependentsAndEmployersCarryOverAndNoAmountDoes) {
    TaxDataStoreHandle thisYear(startFromLastYear(*lastYear().getBody()));
    TaxReturnHandle federal = thisYear.getTaxReturn(kFederalReturn);
    const struct {
        MVImmutableFormIdentifier form;
        int copy;
        int field;
        const char* value; // "" for nothing carried
    } fields[] = {
        {kInfo, 1, 1, "Ann"},
        {kInfo, 1, 3, "Lee"},
        {kInfo, 1, 7, "123-45-6789"},
        {kInfo, 1, 13, "Baker"},
        {kInfo, 1, 22, "Springfield"},
        {kInfo, 1, 671, "555-0100"},
        {kInfo, 1, 30, ""}, // the filing status is this year's to choose
        // The dates of birth, and this year's boxes of being 65 or older
        // as they give them (born before January 2, 1942).
        {kInfo, 1, 9, "06/30/1941"},
        {kInfo, 1, 31, "X"},
        {kInfo, 1, 10, "02/02/1950"},
        {kInfo, 1, 33, ""},
        {kForm1040, 1, 4011, "Sam Lee"},
        {kForm1040, 1, 4012, "987-65-4321"},
        {kForm1040, 1, 4013, "Son"},
        {kForm1040, 1, 4014, ""},
        {kForm1040, 1, 2070, ""},
        // The W-2s with an employer, in order; the blank one is left out.
        {kW2, 1, 62, "Acme Tools"},
        {kW2, 1, 10, ""},
        {kW2, 1, 11, ""},
        {kW2, 2, 62, "Corner Bakery"},
        {kW2, 2, 10, ""},
    };
    for (const auto& f : fields)
        EXPECT_EQ(federal.getFieldAsString(f.form, f.copy, MVImmutableIdentifier(f.field)), f.value)
            << f.form.getImmutableID() << "." << f.copy << "." << f.field;
    EXPECT_EQ(federal.getFormCount(kW2), 2);
    EXPECT_FALSE(federal.formExists(kScheduleB, 1) &&
                 !federal.getFieldAsString(kScheduleB, 1, MVImmutableIdentifier(39)).empty());
    // What came over is marked as last year's, on copies loaded from last year.
    EXPECT_TRUE(federal.getTaxForm(kInfo, 1).getFormField(MVImmutableIdentifier(1)).isLLYLoaded());
    EXPECT_FALSE(federal.getTaxForm(kInfo, 1).getFormField(MVImmutableIdentifier(30)).isLLYLoaded());
    EXPECT_EQ(federal.getTaxForm(kW2, 2).getClientProperties()->getMVInt8Property("formprop_import_source"),
              1);
}

} // namespace
} // namespace carryovertest
