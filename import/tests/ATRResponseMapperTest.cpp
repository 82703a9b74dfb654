// The Auto Entry response written into the return through the import
// writer: each record kind lands where its amounts belong, each payer's or
// lender's amounts in a home of their own beside what is there; the same
// forms imported again replace their own amounts only; a response with an
// amount that is not a number changes nothing at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "datatier/import/ATRResponseMapper.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "import/writer/ImportWriter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Session.h"

namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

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

class ATRResponseMapperTest : public ::testing::Test {
protected:
    ATRResponseMapperTest() {
        testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }
    ~ATRResponseMapperTest() override { TaxDataMgr::freeInstance(); }

    // A mapper as an Auto Entry import gets one, with the program's writer.
    ImportMgmt::ATRResponseMapper newMapper() {
        return ImportMgmt::ATRResponseMapper(store, new ImportMgmt::ImportWriter());
    }
    std::string field(int form, int copy, int field) const {
        const MVImmutableFormIdentifier id(form, false);
        return federal.formExists(id, copy) ? federal.getFieldAsString(id, copy, field) : std::string();
    }
    long amount(int form, int field) const {
        const MVImmutableFormIdentifier id(form, false);
        return federal.formExists(id, 1) ? federal.getFieldValue(id, 1, field) : 0;
    }

    // Each amount as the return holds it, in whole dollars.
    struct Expected {
        int form;
        int field;
        long amount;
    };
    void expectAmounts(std::initializer_list<Expected> expected) const {
        for (const Expected& e : expected)
            EXPECT_EQ(amount(e.form, e.field), e.amount) << e.form << "." << e.field;
    }
    // A field's itemized list as "title=cents" texts.
    std::vector<std::string> listOf(int form, int field) {
        const FormField& body = federal.getTaxForm(MVImmutableFormIdentifier(form, false), 1)
                                    .getFormField(Primitives::MVImmutableIdentifier(field))
                                    .body("test");
        std::vector<std::string> result;
        for (const ItemizedItem& item : body.items)
            result.push_back(item.getTitle() + "=" + std::to_string(item.getValue()));
        return result;
    }
    // The notes of the import report.
    std::vector<std::string> notes() {
        std::vector<std::string> result;
        TaxDataStore& body = *store.getBody();
        for (EntryListIter it = body.getEntryList(kEntryListImport).getIterator(); !it.atEOL(); it.next())
            if (it.getEntryItem()->getFormatCode() == kEntryItemNote)
                result.push_back(body.getStringPool().findString(it.getEntryItem()->getEntryStringId()));
        return result;
    }

    // The import report's lines of a form: "description: value".
    std::vector<std::string> reportLines(int form) {
        std::vector<std::string> result;
        TaxDataStore& body = *store.getBody();
        for (EntryListIter it = body.getEntryList(kEntryListImport).getIterator(); !it.atEOL(); it.next())
            if (it.getEntryItem()->getFormId().getImmutableID() == form)
                result.push_back(
                    body.getStringPool().findString(it.getEntryItem()->getDescriptionStringId()) + ": " +
                    body.getStringPool().findString(it.getEntryItem()->getEntryStringId()));
        return result;
    }
    bool isImported(int form, int copy, int field) {
        return federal.getTaxForm(MVImmutableFormIdentifier(form, false), copy)
            .getFormField(Primitives::MVImmutableIdentifier(field))
            .body("test")
            .imported;
    }
    static std::string w2Of(const std::string& employer, const std::string& ein, const std::string& wages,
                            const std::string& more = "") {
        return "<TAXW2_V200><EMPLOYER><NAME1>" + employer + "</NAME1>" +
               (ein.empty() ? std::string() : "<FEDIDNUMBER>" + ein + "</FEDIDNUMBER>") +
               "</EMPLOYER><WAGES>" + wages + "</WAGES>" + more + "</TAXW2_V200>";
    }

    testdriver::Session session;
    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

// Records that name no payer are known by the form they are; the interest
// the user typed on Schedule B's first row stays there.
TEST_F(ATRResponseMapperTest, EveryRecordKindLandsInTheReturn) {
    federal.setFieldValue(MVImmutableFormIdentifier(7, false), 39, 1, "50", false);
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    ASSERT_TRUE(mapper.mapResponse(Response));

    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 1);
    EXPECT_EQ(field(52, 1, 62), "Acme Tools & Dies");
    EXPECT_EQ(field(52, 1, 61), "12-3456789");
    EXPECT_EQ(field(7, 1, 1102), "Form 1099-INT");
    EXPECT_EQ(field(7, 1, 1103), "Form 1099-OID");
    EXPECT_EQ(field(7, 1, 1301), "Form 1099-DIV");
    expectAmounts({
        {52, 10, 52000},
        {52, 11, 6100},
        {7, 39, 50},
        {7, 1202, 100},
        {7, 1203, 20},
        {7, 1220, 170},
        {7, 57, 300},
        {1, 2092, 200},
        {1, 2130, 500},
        {1, 2161, 4000},
        {1, 2162, 3500},
        {1, 2210, 750},
        {2, 257, 8200},
        {1, 2070, 52000}, // the W-2 reaches the calculation
    });
    EXPECT_EQ(listOf(2, 257), std::vector<std::string>{"Imported from Form 1098=820000"});
}

// Schedule A's line 10 as the 2006 form has it: home mortgage interest and
// points reported on Form 1098. The person typed one lender's interest; each
// other lender's 1098 is an item of the line's list, the same 1098 again
// replaces its own item, and two loans of one lender are one item.
TEST_F(ATRResponseMapperTest, Each1098IsAnItemOfLine10BesideWhatThePersonTyped) {
    const MVImmutableFormIdentifier scheduleA(2, false);
    federal.setFieldValue(scheduleA, 257, 1, "4200", false);
    const auto response1098 = [](const std::string& lender, const std::string& interest,
                                 const std::string& more = "") {
        return "<TAX1098_V100><LENDERADDR><LENDERNAME>" + lender + "</LENDERNAME></LENDERADDR>" +
               "<MORTGAGEINTEREST>" + interest + "</MORTGAGEINTEREST>" + more + "</TAX1098_V100>";
    };
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    mapper.setPartnerName("Loan Servicing Partner");
    const struct {
        const char* what;
        std::string response;
        long line10;
        std::vector<std::string> items;
    } steps[] = {
        {"another lender's 1098",
         response1098("Home Loans", "6350.00"),
         10550,
         {"Your entry=420000", "Imported from Home Loans=635000"}},
        {"the same 1098 again",
         response1098("Home Loans", "6350.00"),
         10550,
         {"Your entry=420000", "Imported from Home Loans=635000"}},
        {"a corrected 1098 of that lender, with points",
         response1098("Home Loans", "6300", "<POINTS>300</POINTS>"),
         10800,
         {"Your entry=420000", "Imported from Home Loans=660000"}},
        {"two lenders at once, one of them with two loans",
         response1098("Home Loans", "6300", "<POINTS>300</POINTS>") + response1098("City Bank", "1000.40") +
             response1098("City Bank", "99.10"),
         11900,
         {"Your entry=420000", "Imported from Home Loans=660000", "Imported from City Bank=110000"}},
        {"a 1098 that names no lender is the partner's",
         "<TAX1098_V100><MORTGAGEINTEREST>10</MORTGAGEINTEREST></TAX1098_V100>",
         11910,
         {"Your entry=420000", "Imported from Home Loans=660000", "Imported from City Bank=110000",
          "Imported from Loan Servicing Partner=1000"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(mapper.mapResponse(step.response));
        EXPECT_EQ(amount(2, 257), step.line10);
        EXPECT_EQ(listOf(2, 257), step.items);
    }
    // The line is marked imported, and the import report has its lines.
    EXPECT_TRUE(federal.getTaxForm(scheduleA, 1)
                    .getFormField(Primitives::MVImmutableIdentifier(257))
                    .body("test")
                    .imported);
    EXPECT_TRUE(notes().empty());

    // A refund of overpaid interest is not imported, and the report says why.
    ASSERT_TRUE(mapper.mapResponse(
        response1098("Home Loans", "6300", "<POINTS>300</POINTS><OVERPAIDREFUND>120.00</OVERPAIDREFUND>")));
    EXPECT_EQ(amount(2, 257), 11910);
    EXPECT_EQ(amount(1, 2210), 0);
    EXPECT_EQ(notes(),
              std::vector<std::string>{
                  "Not imported: Home Loans (Form 1098): refund of overpaid interest 120.00: it is income "
                  "(Form 1040, line 21) only if you deducted that interest in an earlier year; enter it "
                  "there if you did."});
}

// The payers of 1099s each have their row of Schedule B, beside a payer the
// person typed, and come again to the same row; a payer's amounts for a line
// the return has once are its item of the line's list.
TEST_F(ATRResponseMapperTest, EachPayerOfA1099KeepsItsRowAndItsItems) {
    const MVImmutableFormIdentifier scheduleB(7, false);
    federal.setFieldValue(scheduleB, 1101, 1, "Corner Bank", false);
    federal.setFieldValue(scheduleB, 39, 1, "50", false);
    const auto payer = [](const std::string& name) {
        return "<PAYERADDR><PAYERNAME1>" + name + "</PAYERNAME1></PAYERADDR>";
    };
    const std::string first = "<TAX1099INT_V100>" + payer("FIRST BANK") +
                              "<INTINCOME>100.25</INTINCOME></TAX1099INT_V100>"
                              "<TAX1099DIV_V100>" +
                              payer("Acme Fund") +
                              "<ORDDIV>300.00</ORDDIV><QUALIFIEDDIV>200.00</QUALIFIEDDIV></TAX1099DIV_V100>"
                              "<TAX1099MISC_V100>" +
                              payer("Prize Co") + "<OTHERINCOME>750.00</OTHERINCOME></TAX1099MISC_V100>";
    const std::string second = "<TAX1099INT_V100>" + payer("Bond Co") +
                               "<INTINCOME>20.00</INTINCOME></TAX1099INT_V100>"
                               "<TAX1099MISC_V100>" +
                               payer("Raffle Co") + "<OTHERINCOME>150</OTHERINCOME></TAX1099MISC_V100>";
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    for (const std::string* response : {&first, &second, &first, &second}) {
        ASSERT_TRUE(mapper.mapResponse(*response));
    }
    EXPECT_EQ(field(7, 1, 1101), "Corner Bank");
    EXPECT_EQ(field(7, 1, 1102), "FIRST BANK");
    EXPECT_EQ(field(7, 1, 1103), "Bond Co");
    EXPECT_EQ(field(7, 1, 1301), "Acme Fund");
    expectAmounts({{7, 39, 50},
                   {7, 1202, 100},
                   {7, 1203, 20},
                   {7, 1220, 170},
                   {7, 57, 300},
                   {1, 2092, 200},
                   {1, 2210, 900}});
    EXPECT_EQ(listOf(1, 2210),
              (std::vector<std::string>{"Imported from Prize Co=75000", "Imported from Raffle Co=15000"}));
}

// A partner's 1099 names a bank a file's row already names: the partner's
// payer takes a row of its own and the file's row stays the file's; the
// same forms fetched again replace their amount and their record, which the
// import record keeps once, under the partner's name.
TEST_F(ATRResponseMapperTest, APartnersPayerKeepsARowOfItsOwnBesideAFilesRowAndItsRecordOnce) {
    const MVImmutableFormIdentifier scheduleB(7, false);
    for (const auto& [id, value] : {std::pair{1101, "First Bank"}, std::pair{39, "50"}}) {
        federal.setFieldValue(scheduleB, id, 1, value, false);
        federal.getTaxForm(scheduleB, 1)
            .getFormField(Primitives::MVImmutableIdentifier(id))
            .body("test")
            .imported = true;
    }
    federal.getTaxForm(scheduleB, 1)
        .getClientProperties()
        ->setStringProperty("formprop_import_source_1101", "C:\\Imports\\bank.txf#1");
    const std::string response = "<TAX1099INT_V100><PAYERADDR><PAYERNAME1>First Bank</PAYERNAME1></PAYERADDR>"
                                 "<INTINCOME>100.25</INTINCOME></TAX1099INT_V100>";
    for (int again = 0; again < 2; ++again) {
        ImportMgmt::ATRResponseMapper mapper = newMapper();
        mapper.setPartnerName("Lakeside Partner");
        ASSERT_TRUE(mapper.mapResponse(response));
    }
    EXPECT_EQ(field(7, 1, 1101), "First Bank");
    EXPECT_EQ(field(7, 1, 1102), "First Bank");
    expectAmounts({{7, 39, 50}, {7, 1202, 100}});
    std::vector<std::string> headings;
    TaxDataStore& body = *store.getBody();
    for (EntryListIter it = body.getEntryList(kEntryListImport).getIterator(); !it.atEOL(); it.next())
        if (it.getEntryItem()->getFormatCode() == kEntryItemHeading)
            headings.push_back(body.getStringPool().findString(it.getEntryItem()->getEntryStringId()));
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Auto Entry Financial Data",
                                        "Source: Auto Entry: Lakeside Partner: First Bank (Form 1099-INT)"}));
}

TEST_F(ATRResponseMapperTest, AResponseWithABadAmountChangesNothing) {
    const std::string bad[] = {
        std::string(Response) + "<TAX1099INT_V100><INTINCOME>12x</INTINCOME></TAX1099INT_V100>",
        "<TAXW2_V200><WAGES>lots</WAGES></TAXW2_V200>",
        "<NOTHING/>",
        "",
    };
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    for (const std::string& response : bad) {
        EXPECT_FALSE(mapper.mapResponse(response)) << response;
        EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 0);
        EXPECT_EQ(amount(7, 39), 0);
        EXPECT_EQ(amount(2, 257), 0);
    }
}

TEST_F(ATRResponseMapperTest, EachW2IsANewCopy) {
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    const std::string twoW2s =
        "<TAXW2_V200><WAGES>1000</WAGES></TAXW2_V200><TAXW2_V200><WAGES>2000</WAGES></TAXW2_V200>";
    ASSERT_TRUE(mapper.mapResponse(twoW2s));
    ASSERT_TRUE(mapper.mapResponse(twoW2s));
    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 4);
    EXPECT_EQ(field(52, 4, 10), federal.getFieldAsString(MVImmutableFormIdentifier(52, false), 2, 10));
}

// A W-2 keeps the partner it came from; the same partner's W-2 for the same
// employer comes again in place of the one before (a corrected W-2, or
// Auto Entry run again), while another employer's, or one of another
// partner, is a W-2 of its own.
TEST_F(ATRResponseMapperTest, AW2KeepsItsPartnerAndComesAgainInItsOwnPlace) {
    const MVImmutableFormIdentifier w2(52, false);
    const auto w2Of = [](const std::string& ein, const std::string& wages, const std::string& more) {
        return "<TAXW2_V200><EMPLOYER><NAME1>Employer " + ein + "</NAME1><FEDIDNUMBER>" + ein +
               "</FEDIDNUMBER></EMPLOYER><WAGES>" + wages + "</WAGES>" + more + "</TAXW2_V200>";
    };
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    mapper.setPartnerId(1);
    ASSERT_TRUE(mapper.mapResponse(w2Of("12-3456789", "50000", "<SSTIPS>300</SSTIPS>")));
    ASSERT_EQ(federal.getFormCount(w2), 1);
    EXPECT_EQ(field(52, 1, 180), "1");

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
    EXPECT_EQ(field(52, 2, 10), "7,100");
    // Without a partner a W-2 is always a new one and names none.
    mapper.setPartnerId(-1);
    ASSERT_TRUE(mapper.mapResponse(w2Of("12-3456789", "1", "")));
    EXPECT_EQ(federal.getFormCount(w2), 5);
    EXPECT_EQ(field(52, 5, 180), "");
}

// A W-2 comes in as an import does: each box marked imported, the copy
// marked as an imported W-2 for the list of W-2s, and each box a line of
// the import report named after the employer; the return figures it.
TEST_F(ATRResponseMapperTest, AW2IsWrittenAsAnImportNamedAfterItsEmployer) {
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    mapper.setPartnerId(1);
    const std::string acme = w2Of("Acme Tools", "12-3456789", "52000.00", "<FEDTAXWH>6100.40</FEDTAXWH>");
    ASSERT_TRUE(mapper.mapResponse(acme));
    for (const int box : {10, 11, 61, 62, 1, 180})
        EXPECT_TRUE(isImported(52, 1, box)) << box;
    EXPECT_EQ(federal.getTaxForm(MVImmutableFormIdentifier(52, false), 1)
                  .getClientProperties()
                  ->getMVInt8Property("formprop_import_source"),
              3);
    const std::vector<std::string> lines = {
        "Acme Tools (Form W-2): Wages, tips, other compensation: 52000",
        "Acme Tools (Form W-2): Federal income tax withheld: 6100",
        "Acme Tools (Form W-2): Employer's name: Acme Tools",
        "Acme Tools (Form W-2): Employer identification number: 12-3456789",
        "Acme Tools (Form W-2): Taxpayer's W-2: X",
        "Acme Tools (Form W-2): Auto Entry partner: 1",
    };
    EXPECT_EQ(reportLines(52), lines);
    // Form 1040 lines 7 and 64, and the same W-2 again changes neither.
    for (int run = 0; run < 2; ++run) {
        expectAmounts({{1, 2070, 52000}, {1, 168, 6100}});
        ASSERT_TRUE(mapper.mapResponse(acme));
    }
    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(52, false)), 1);
}

// The request asked for the W-2s of the person whose W-2 the run was
// started from: a W-2 that comes as a new copy is that person's, while one
// that comes again keeps whose it was.
TEST_F(ATRResponseMapperTest, AW2IsThePersonsWhoseW2TheRunStartedFrom) {
    const MVImmutableFormIdentifier w2(52, false);
    federal.setFieldValue(MVImmutableFormIdentifier(92, false), 30, 1, "2", false);
    // The taxpayer's W-2 and the spouse's, each carried over from last
    // year with the payroll partner that sent it.
    for (const auto& [copy, whose, ein] :
         {std::tuple{1, "X", "11-1111111"}, std::tuple{2, "", "22-2222222"}}) {
        federal.setFieldValue(w2, 1, copy, whose, false);
        federal.setFieldValue(w2, 61, copy, ein, false);
        federal.setFieldValue(w2, 180, copy, "1", false);
    }
    const struct {
        const char* what;
        int startedFrom;
        std::string response;
        int copy;
        const char* whose;
        int copies;
    } steps[] = {
        {"the spouse's W-2 of last year's employer", 2, w2Of("Spouse Employer", "22-2222222", "30000"), 2, "",
         2},
        {"another W-2 of the spouse's", 2, w2Of("Second Job", "33-3333333", "4000"), 3, "", 3},
        {"another W-2 of the taxpayer's", 1, w2Of("Evening Job", "44-4444444", "5000"), 4, "X", 4},
        {"the spouse's W-2 again, from the taxpayer's", 1, w2Of("Second Job", "33-3333333", "4100"), 3, "",
         4},
        {"no W-2 shown: the taxpayer's", 0, w2Of("Weekend Job", "55-5555555", "600"), 5, "X", 5},
    };
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    mapper.setPartnerId(1);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        mapper.setW2Copy(step.startedFrom);
        ASSERT_TRUE(mapper.mapResponse(step.response));
        EXPECT_EQ(federal.getFormCount(w2), step.copies);
        EXPECT_EQ(field(52, step.copy, 1), step.whose);
    }
    EXPECT_EQ(field(52, 1, 10), "");
    EXPECT_EQ(field(52, 2, 10), "30,000");
    EXPECT_EQ(field(52, 3, 10), "4,100");
}

// The W-2s the person typed: one of an employer the partner does not serve
// stays as it was beside the imported one; boxes typed into last year's W-2
// of the partner's employer are replaced by the W-2's own, and a box the
// W-2 does not carry stays as typed. A W-2 that names no employer's number
// is known again by the employer's name.
TEST_F(ATRResponseMapperTest, AW2ThePersonTypedStaysAndTheSameW2IsReplacedNotDoubled) {
    const MVImmutableFormIdentifier w2(52, false);
    const std::pair<int, const char*> typed[] = {{1, "X"}, {62, "Springfield Widget Works"}, {10, "60450"}};
    for (const auto& [box, text] : typed)
        federal.setFieldValue(w2, box, 1, text, false);
    const std::pair<int, const char*> carried[] = {{1, "X"},   {62, "Acme Tools"}, {61, "12-3456789"},
                                                   {180, "1"}, {10, "50000"},      {54, "900"}};
    for (const auto& [box, text] : carried)
        federal.setFieldValue(w2, box, 2, text, false);
    ImportMgmt::ATRResponseMapper mapper = newMapper();
    mapper.setPartnerId(1);
    mapper.setW2Copy(2);
    ASSERT_TRUE(mapper.mapResponse(w2Of("Acme Tools", "12-3456789", "52000")));
    ASSERT_TRUE(mapper.mapResponse(w2Of("Blue Harbor Foods", "", "3000")));
    ASSERT_TRUE(mapper.mapResponse(w2Of("BLUE  HARBOR FOODS", "", "3100")));
    EXPECT_EQ(federal.getFormCount(w2), 3);
    EXPECT_EQ(field(52, 1, 10), "60,450");
    EXPECT_FALSE(isImported(52, 1, 10));
    EXPECT_EQ(field(52, 2, 10), "52,000");
    EXPECT_TRUE(isImported(52, 2, 10));
    EXPECT_EQ(field(52, 2, 54), "900");
    EXPECT_EQ(field(52, 3, 62), "BLUE  HARBOR FOODS");
    EXPECT_EQ(field(52, 3, 10), "3,100");
    expectAmounts({{1, 2070, 60450 + 52000 + 3100}});
}

} // namespace
