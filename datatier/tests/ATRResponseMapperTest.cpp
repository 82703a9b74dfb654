// The Auto Entry response written into the return: each record kind lands
// where its amounts belong, added to what is there; a response with an
// amount that is not a number changes nothing at all.

#include <gtest/gtest.h>

#include <string>

#include "DataTierTest.h"
#include "datatier/import/ATRResponseMapper.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"

namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

// One record of each kind the test covers. Some amounts carry cents, so that the expected values
// also show the rounding to whole dollars, and the employer's name holds an escaped ampersand.
const char* const Response =
    "<SIGNONMSGSRSV1><STATUS><CODE>0</CODE></STATUS></SIGNONMSGSRSV1>"
    "<TAXW2_V200><EMPLOYER><NAME1>Acme Tools &amp; "
    "Dies</NAME1><FEDIDNUMBER>12-3456789</FEDIDNUMBER></EMPLOYER>"
    "<EMPLOYEE><SSN>123-45-6789</SSN></EMPLOYEE><WAGES>52000.00</WAGES><FEDTAXWH>6100.40</FEDTAXWH></"
    "TAXW2_V200>"
    "<TAX1099INT_V100><INTINCOME>100.25</INTINCOME></TAX1099INT_V100>"
    "<TAX1099OID_V100><OTHERPERINT>20.00</OTHERPERINT></TAX1099OID_V100>"
    "<TAX1099DIV_V100><ORDDIV>300</ORDDIV><QUALIFIEDDIV>200</QUALIFIEDDIV></TAX1099DIV_V100>"
    "<TAX1099B_V100><EXTDBINFO_V100><PROCDET_V100><COSTBASIS>1000</COSTBASIS><SALESPR>1500</SALESPR>"
    "</PROCDET_V100></EXTDBINFO_V100></TAX1099B_V100>"
    "<TAX1099R_V100><GROSSDIST>4000</GROSSDIST><TAXAMT>3500</TAXAMT></TAX1099R_V100>"
    "<TAX1099MISC_V100><OTHERINCOME>750</OTHERINCOME></TAX1099MISC_V100>"
    "<TAX1098_V100><MORTGAGEINTEREST>8200.10</MORTGAGEINTEREST></TAX1098_V100>";

// Gives each test a new data store with an empty federal return in it, so that counts and amounts
// start from nothing.
class ATRResponseMapperTest : public datatiertest::InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }
    // Gives "" for a copy that does not exist as well as for an empty field, so tests that depend
    // on the copy check the form count too. Copies count from 1.
    std::string field(int form, int copy, int field) const {
        const MVImmutableFormIdentifier id(form, false);
        return federal.formExists(id, copy) ? federal.getFieldAsString(id, copy, field) : std::string();
    }
    // Reads the first copy and gives 0 when there is none, which lets a test expect 0 without
    // knowing whether the form was created.
    long amount(int form, int field) const {
        const MVImmutableFormIdentifier id(form, false);
        return federal.formExists(id, 1) ? federal.getFieldValue(id, 1, field) : 0;
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(ATRResponseMapperTest, EveryRecordKindLandsInTheReturn) {
    // An amount already in the return shows that imported interest is added to it: 50 + 100.25 +
    // 20.00 is 170.25, expected below as 170.
    federal.setFieldValue(MVImmutableFormIdentifier(7, false), 39, 1, "50", false);
    ImportMgmt::ATRResponseMapper mapper(store);
    ASSERT_TRUE(mapper.mapResponse(Response));

    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 1);
    EXPECT_EQ(field(52, 1, 62), "Acme Tools & Dies");
    EXPECT_EQ(field(52, 1, 61), "12-3456789");
    // Most rows are amounts taken from one record. Field 2130 of form 1 is a difference, the sales
    // price less the cost basis: 1500 - 1000 = 500.
    const struct {
        int form;
        int field;
        long expected;
    } amounts[] =
        {
            {52, 10, 52000}, {52, 11, 6100}, {7, 39, 170},     {7, 57, 300},
            {1, 2092, 200},  {1, 2130, 500}, {1, 2161, 4000},  {1, 2162, 3500},
            {1, 2210, 750},  {2, 257, 8200}, {1, 2070, 52000}, // the W-2 reaches the calculation
        };
    for (const auto& a : amounts)
        EXPECT_EQ(amount(a.form, a.field), a.expected) << a.form << "." << a.field;
}

TEST_F(ATRResponseMapperTest, AResponseWithABadAmountChangesNothing) {
    // The first response puts a bad amount after a full set of good records, so it would show any
    // record written before the whole response was checked. The last two hold no record to import,
    // and mapResponse is expected to return false for them too.
    const std::string bad[] = {
        std::string(Response) + "<TAX1099INT_V100><INTINCOME>12x</INTINCOME></TAX1099INT_V100>",
        "<TAXW2_V200><WAGES>lots</WAGES></TAXW2_V200>",
        "<NOTHING/>",
        "",
    };
    ImportMgmt::ATRResponseMapper mapper(store);
    // All four responses go to the same store, so anything one of them left behind would also fail
    // the checks of the next.
    for (const std::string& response : bad) {
        EXPECT_FALSE(mapper.mapResponse(response)) << response;
        EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 0);
        EXPECT_EQ(amount(7, 39), 0);
        EXPECT_EQ(amount(2, 257), 0);
    }
}

TEST_F(ATRResponseMapperTest, EachW2IsANewCopy) {
    ImportMgmt::ATRResponseMapper mapper(store);
    const std::string twoW2s =
        "<TAXW2_V200><WAGES>1000</WAGES></TAXW2_V200><TAXW2_V200><WAGES>2000</WAGES></TAXW2_V200>";
    ASSERT_TRUE(mapper.mapResponse(twoW2s));
    // The same response again must add two more copies: these W-2s name no employer and no partner
    // is set, so none takes the place of another.
    ASSERT_TRUE(mapper.mapResponse(twoW2s));
    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 4);
    // Copies 2 and 4 both come from the second W-2 of the response, so their wages must be equal.
    EXPECT_EQ(field(52, 4, 10), federal.getFieldAsString(MVImmutableFormIdentifier(52, false), 2, 10));
}

// A W-2 keeps the partner it came from; the same partner's W-2 for the same
// employer comes again in place of the one before (a corrected W-2, or
// Auto Entry run again), while another employer's, or one of another
// partner, is a W-2 of its own.
TEST_F(ATRResponseMapperTest, AW2KeepsItsPartnerAndComesAgainInItsOwnPlace) {
    const MVImmutableFormIdentifier w2(52, false);
    // The last argument is markup put in after the wages, such as tips that only some of the W-2s
    // have.
    const auto w2Of = [](const std::string& ein, const std::string& wages, const std::string& more) {
        return "<TAXW2_V200><EMPLOYER><NAME1>Employer " + ein + "</NAME1><FEDIDNUMBER>" + ein +
               "</FEDIDNUMBER></EMPLOYER><WAGES>" + wages + "</WAGES>" + more + "</TAXW2_V200>";
    };
    ImportMgmt::ATRResponseMapper mapper(store);
    mapper.setPartnerId(1);
    ASSERT_TRUE(mapper.mapResponse(w2Of("12-3456789", "50000", "<SSTIPS>300</SSTIPS>")));
    ASSERT_EQ(federal.getFormCount(w2), 1);
    // Field 180 of the W-2 holds the partner's id.
    EXPECT_EQ(field(52, 1, 180), "1");

    // The steps build on each other and must run in this order. In each, copies is the number of
    // W-2s after the step, and copy is the one whose wages, tips and partner are checked.
    const struct {
        const char* what;
        long partner;
        std::string response;
        int copies;
        int copy;
        const char* wages;
        const char* tips;
    } steps[] = {
        {"the same partner and employer again", 1, w2Of("12-3456789", "52000", ""), 1, 1, "52,000", ""},
        {"another employer of the partner", 1, w2Of("98-7654321", "7000", ""), 2, 2, "7,000", ""},
        {"the same employer from another partner", 4, w2Of("12-3456789", "1000", ""), 3, 3, "1,000", ""},
        {"twice in one answer", 1,
         w2Of("98-7654321", "7100", "") + w2Of("98-7654321", "300", "<SSTIPS>30</SSTIPS>"), 4, 4, "300",
         "30"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        mapper.setPartnerId(step.partner);
        ASSERT_TRUE(mapper.mapResponse(step.response));
        EXPECT_EQ(federal.getFormCount(w2), step.copies);
        EXPECT_EQ(field(52, step.copy, 10), step.wages);
        EXPECT_EQ(field(52, step.copy, 16), step.tips);
        EXPECT_EQ(field(52, step.copy, 180), std::to_string(step.partner));
    }
    // The first W-2 was replaced as a whole: its tips are gone.
    EXPECT_EQ(field(52, 1, 16), "");
    // Copy 2 held 7,000 until the last step, whose first W-2 took its place.
    EXPECT_EQ(field(52, 2, 10), "7,100");
    // Without a partner a W-2 is always a new one and names none.
    mapper.setPartnerId(-1);
    // Copies 1 and 3 have this employer number, yet neither is replaced, and the W-2 becomes the
    // fifth.
    ASSERT_TRUE(mapper.mapResponse(w2Of("12-3456789", "1", "")));
    EXPECT_EQ(federal.getFormCount(w2), 5);
    EXPECT_EQ(field(52, 5, 180), "");
}

} // namespace
