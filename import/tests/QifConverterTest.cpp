// The QIF side of the Quicken converter: dates and amounts as finance
// programs write them, the totals of the tax-related categories of the
// year (per payer where the return keeps payers apart, per account on
// Schedule B), files as finance programs export them whole (account list,
// category and class lists, memorized transactions, investment accounts),
// what is left out and named, and what is refused; the converted file as
// the Quicken import reads it; and the binding's names for its codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <dlfcn.h>

#include "ImportTestSupport.h"
#include "import/importers/QW2MVDLL.h"
#include "import/importers/Quicken200xImporter.h"
#include "import/importers/TxfImporter.h"
#include "import/standins/QifConverter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"

namespace {

const qif::Date kFirstOf2006{1, 1, 2006};
const qif::Date kLastOf2006{31, 12, 2006};

TEST(QifConverterTest, DatesAndAmountsAreReadAsFinanceProgramsWriteThem) {
    struct DateCase {
        const char* text;
        bool ok;
        long key;
    };
    const DateCase dates[] = {{"01/31'06", true, 20060131}, {"6/30/2006", true, 20060630},
                              {"12/29/05", true, 20051229}, {" 1/ 2'06", true, 20060102},
                              {"6/ 1'06", true, 20060601},  {"1/2", false, 0},
                              {"13/01/2006", false, 0},     {"2006-01-31", false, 0}};
    for (const DateCase& c : dates) {
        qif::Date date;
        EXPECT_EQ(qif::parseDate(c.text, date), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(date.key(), c.key) << c.text;
        }
    }
    struct AmountCase {
        const char* text;
        bool ok;
        std::int64_t cents;
    };
    const AmountCase amounts[] = {{"1,020.10", true, 102010},  {"-84", true, -8400}, {"12.4", true, 1240},
                                  {"0.999", true, 99},         {"12a", false, 0},    {"", false, 0},
                                  {"99999999999999", false, 0}};
    for (const AmountCase& c : amounts) {
        std::int64_t cents = 0;
        EXPECT_EQ(qif::parseAmount(c.text, cents), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(cents, c.cents) << c.text;
        }
    }
}

TEST(QifConverterTest, TheTaxRelatedCategoriesOfTheYearAreTotalledByTheirTaxLineAndPayer) {
    std::istringstream in(
        "!Type:Cat\r\nNInterest Inc\r\nT\r\nI\r\nR287\r\n^\r\nNMortgage Int\r\nT\r\nE\r\nR283\r\n^\r\n"
        "NGroceries\r\nE\r\n^\r\nNGifts\r\nI\r\nR999\r\n^\r\n"
        "NDiv Income\r\nDDividends\r\nT\r\nI\r\nR286\r\n^\r\n"
        "NSalary\r\nT\r\nI\r\nR460\r\n^\r\nNBonus\r\nT\r\nI\r\nR460\r\n^\r\n"
        "NDoctor\r\nT\r\nE\r\nR484\r\n^\r\nNPharmacy\r\nT\r\nE\r\nR273\r\n^\r\n"
        "NTuition\r\nT\r\nE\r\n^\r\n"
        "!Type:Bank\r\n"
        // One payee: the line is named by it (the 2005 deposit's payee is
        // outside the year).
        "D1/31'06\r\nT12.40\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
        "D6/30/2006\r\nT1,020.10\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
        "D12/31/2005\r\nT500\r\nPOld Bank\r\nLInterest Inc\r\n^\r\n"
        // A split's tax-related part counts; the groceries part is no tax
        // line. A line that keeps no payers is named by its category.
        "D3/1/2006\r\nT-900.00\r\nPHome Loans\r\nSMortgage Int/House\r\n$-700.00\r\nSGroceries\r\n$-200."
        "00\r\n^\r\n"
        // Two payers of dividends: a row each, in the order they come (a tab
        // would end the converted line early).
        "D3/15/2006\r\nT100\r\nPIndex\tFund\r\nLDiv Income\r\n^\r\n"
        "D9/15/2006\r\nT50\r\nPBond Fund\r\nLDiv Income\r\n^\r\n"
        // Two employers: a W-2 each, numbered as they come.
        "D3/31/2006\r\nT1,500.00\r\nPCorner Bakery\r\nLSalary\r\n^\r\n"
        "D12/20/2006\r\nT200\r\nPCity Market\r\nLBonus\r\n^\r\n"
        "D3/2/2006\r\nT50\r\nLGifts\r\n^\r\n"
        "D3/3/2006\r\nT-20\r\nL[Savings]\r\n^\r\n"
        // Two medical lines, one of them half of a split.
        "D5/2/2006\r\nT-300\r\nPClinic\r\nSDoctor\r\n$-200\r\nSGroceries\r\n$-100\r\n^\r\n"
        "D5/3/2006\r\nT-45.50\r\nPDrugstore\r\nLPharmacy\r\n^\r\n"
        // Tax-related, but naming no tax line.
        "D8/1/2006\r\nT-2,000\r\nPState College\r\nLTuition\r\n^\r\n");
    qif::Conversion conversion;
    ASSERT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion), qif::Ok);
    const std::vector<qif::Total>& totals = conversion.totals;
    // The lines that keep no payers keep each transaction, by its date and
    // payee (the file lists no account).
    EXPECT_EQ(totals, (std::vector<qif::Total>{{273, 1, 1, 4550, "05/03/2006 Drugstore", "05/03/2006"},
                                               {283, 1, 1, 70000, "03/01/2006 Home Loans", "03/01/2006"},
                                               {286, 1, 1, 10000, "Index Fund"},
                                               {286, 1, 2, 5000, "Bond Fund"},
                                               {287, 1, 1, 103250, "First Savings Bank"},
                                               {460, 1, 1, 150000, "Corner Bakery"},
                                               {460, 2, 1, 20000, "City Market"},
                                               {484, 1, 1, 20000, "05/02/2006 Clinic", "05/02/2006"}}));
    EXPECT_EQ(conversion.notes,
              (std::vector<qif::Note>{{"Tuition", "its category is tax-related but names no tax line"}}));

    std::ostringstream txf;
    ASSERT_TRUE(qif::writeTxf(txf, {{totals[0], totals[2], totals[3], totals[6]}, {}}, {10, 2, 2007}));
    EXPECT_EQ(txf.str(), "V042\r\nAMavlet QIF converter\r\nD 02/10/2007\r\n^\r\n"
                         "TD\r\nN273\r\nC1\r\nL1\r\nD05/03/2006\r\n$45.50\r\nX05/03/2006 Drugstore\r\n^\r\n"
                         "TS\r\nN286\r\nC1\r\nL1\r\n$100.00\r\nPIndex Fund\r\nXIndex Fund\r\n^\r\n"
                         "TS\r\nN286\r\nC1\r\nL2\r\n$50.00\r\nPBond Fund\r\nXBond Fund\r\n^\r\n"
                         "TS\r\nN460\r\nC2\r\nL1\r\n$200.00\r\nPCity Market\r\nXCity Market\r\n^\r\n");
}

TEST(QifConverterTest, WhatIsNoQifFileIsRefusedAsCorrupt) {
    const std::string cases[] = {
        std::string("\x7f"
                    "ELF\x02\x01\x01\x00",
                    8),                              // binary
        "D1/31'06\r\nT12.40\r\n^\r\n",               // no !Type header
        "!Type:Bank\r\nDyesterday\r\nT1\r\n^\r\n",   // a date that is none
        "!Type:Bank\r\nD1/1/2006\r\nTlots\r\n^\r\n", // an amount that is none
        "!Bogus\r\n",                                // an unknown header
        "NChecking\r\nTBank\r\n^\r\n",               // an account before any header
        "",                                          // empty
    };
    for (const std::string& text : cases) {
        std::istringstream in(text);
        qif::Conversion conversion;
        EXPECT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion), qif::Corrupt) << text;
        EXPECT_TRUE(conversion.totals.empty());
        EXPECT_TRUE(conversion.notes.empty());
    }
}

// A whole file as a finance program exports it: its account list in the
// AutoSwitch block, the category list, a class list, memorized
// transactions, securities and their prices, then each account with its
// transactions, the investment accounts among them.
const char kWholeExport[] = "!Option:AutoSwitch\r\n!Account\r\n"
                            "NChecking\r\nTBank\r\n^\r\n"
                            "NSavings\r\nTBank\r\nDFirst Bank savings\r\n$5,000.00\r\n/12/31'06\r\n^\r\n"
                            "NBrokerage\r\nTInvst\r\n^\r\nNOld Brokerage\r\nTInvst\r\n^\r\n"
                            "!Clear:AutoSwitch\r\n"
                            "!Type:Cat\r\n"
                            "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
                            "NSalary\r\nT\r\nI\r\nR460\r\n^\r\n"
                            "NCharity\r\nT\r\nE\r\nR280\r\n^\r\n"
                            "NGym\r\nDHealth club\r\nT\r\nE\r\n^\r\n"
                            "NGroceries\r\nE\r\nB50.00\r\n^\r\n"
                            "!Type:Class\r\nNHouse\r\nDThe house on Elm Street\r\n^\r\n"
                            "!Type:Memorized\r\n"
                            "KC\r\nT-45.00\r\nPCity Market\r\nLGroceries\r\n^\r\n"
                            "KD\r\nU1,500.00\r\nT1,500.00\r\nPCorner Bakery\r\nLSalary\r\n15.75\r\n^\r\n"
                            "!Type:Security\r\nNIndex Fund\r\nSIDXF\r\nTMutual Fund\r\n^\r\n"
                            "!Type:Prices\r\n\"IDXF\",104.5,\" 1/ 2'06\"\r\n^\r\n"
                            "!Account\r\nNChecking\r\nTBank\r\n^\r\n"
                            "!Type:Bank \r\n"
                            "D1/ 3'06\r\nU1,500.00\r\nT1,500.00\r\nPCorner Bakery\r\nLSalary\r\n^\r\n"
                            "D1/31'06\r\nT10.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n"
                            "D2/14'06\r\nT-100.00\r\nPRed Cross\r\nLCharity/House\r\n^\r\n"
                            "D3/ 1'06\r\nT-40.00\r\nPCity Gym\r\nLGym\r\n^\r\n"
                            "D3/ 2'06\r\nT-60.00\r\nLGym\r\n^\r\n"
                            "!Account\r\nNSavings\r\nTBank\r\n^\r\n"
                            "!Type:Bank\r\n"
                            "D6/30'06\r\nT200.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n"
                            "D12/31'06\r\nT5.00\r\nPFIRST  BANK\r\nLInterest Inc\r\n^\r\n"
                            "D12/31'05\r\nT999.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n"
                            "D7/ 1'06\r\nT-200.00\r\nL[Checking]\r\n^\r\n"
                            "!Account\r\nNBrokerage\r\nTInvst\r\n^\r\n"
                            "!Type:Invst\r\n"
                            "D3/15'06\r\nNDiv\r\nYIndex Fund\r\nT120.00\r\n^\r\n"
                            "D9/15'06\r\nNDiv\r\nYIndex Fund\r\nT130.00\r\n^\r\n"
                            "!Account\r\nNOld Brokerage\r\nTInvst\r\n^\r\n"
                            "!Type:Invst\r\n"
                            "D11/ 2'05\r\nNBuy\r\nYIndex Fund\r\nI104.50\r\nQ10\r\nT1,045.00\r\n^\r\n";

TEST(QifConverterTest, AWholeExportIsReadAccountByAccountAndWhatItLeavesOutIsNamed) {
    std::istringstream in(kWholeExport);
    qif::Conversion conversion;
    ASSERT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion), qif::Ok);
    // The lists hold no transaction; the memorized pay is none of the
    // year's. First Bank pays interest to two accounts: a row for each,
    // named with its account (its name however the register spells it);
    // 2005's interest and the transfer are not the year's income.
    EXPECT_EQ(conversion.totals,
              (std::vector<qif::Total>{{280, 1, 1, 10000, "02/14/2006 Red Cross (Checking)", "02/14/2006"},
                                       {287, 1, 1, 1000, "First Bank (Checking)"},
                                       {287, 1, 2, 20500, "First Bank (Savings)"},
                                       {460, 1, 1, 150000, "Corner Bakery"}}));
    // The investment account of the year is named; the one with no
    // transaction of the year is not.
    EXPECT_EQ(conversion.notes, (std::vector<qif::Note>{
                                    {"Health club", "its category is tax-related but names no tax line"},
                                    {"Brokerage", "an investment account's transactions are not imported"}}));
}

TEST(QifConverterTest, TheAccountListIsReadInOrOutOfTheAutoSwitchBlock) {
    const std::string body =
        "!Type:Cat\r\nNInterest Inc\r\nT\r\nI\r\nR287\r\n^\r\n"
        "!Account\r\nNSavings\r\nTBank\r\n^\r\n"
        "!Type:Bank\r\nD1/31'06\r\nT12.40\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n";
    const struct {
        const char* name;
        std::string list;
    } cases[] = {
        {"in the AutoSwitch block",
         "!Option:AutoSwitch\r\n!Account\r\nNChecking\r\nTBank\r\n^\r\nNSavings\r\nTBank\r\n^\r\n"
         "!Clear:AutoSwitch\r\n"},
        {"out of it", "!Account\r\nNChecking\r\nTBank\r\n^\r\nNSavings\r\nTBank\r\n^\r\n"},
        {"spelt otherwise",
         "!option:autoswitch \r\n!ACCOUNT \r\nNChecking\r\nTBank\r\n^\r\n!clear:autoswitch\r\n"},
        {"none", ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.list + body);
        qif::Conversion conversion;
        ASSERT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion), qif::Ok) << c.name;
        EXPECT_EQ(conversion.totals, (std::vector<qif::Total>{{287, 1, 1, 1240, "First Savings Bank"}}))
            << c.name;
        EXPECT_TRUE(conversion.notes.empty()) << c.name;
    }
}

TEST(QifConverterTest, APayersRowsKeepTheirAccountsNamesWithinSchedulesPayerColumn) {
    // Schedule B's payer column holds 30 characters: past them, two rows of
    // one bank would read alike and be taken for one.
    std::istringstream in("!Type:Cat\r\nNInt\r\nT\r\nI\r\nR287\r\n^\r\n"
                          "!Account\r\nNChecking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                          "D1/31'06\r\nT1.00\r\nPFirst National Bank of Springfield\r\nLInt\r\n^\r\n"
                          "!Account\r\nNMoney Market Savings\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                          "D1/31'06\r\nT2.00\r\nPFirst National Bank of Springfield\r\nLInt\r\n^\r\n");
    qif::Conversion conversion;
    ASSERT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion), qif::Ok);
    EXPECT_EQ(conversion.totals,
              (std::vector<qif::Total>{{287, 1, 1, 100, "First National Bank (Checking)"},
                                       {287, 1, 2, 200, "First Nationa (Money Market S)"}}));
}

// A bank's own text of the transaction names no payer: the account the
// interest was paid into does. Credit union downloads write "INTEREST
// CREDIT" or "INTEREST PAID"; a payee that names someone stays the payer.
TEST(QifConverterTest, ABanksTextOfTheTransactionIsNoPayerTheAccountIs) {
    std::istringstream in("!Type:Cat\r\nNInt Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
                          "!Account\r\nNLakeside Savings\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                          "D6/30'06\r\nT40.25\r\nPINTEREST CREDIT\r\nLInt Inc\r\n^\r\n"
                          "D12/31'06\r\nT45.50\r\nPInterest\r\nLInt Inc\r\n^\r\n"
                          "!Account\r\nNLakeside Checking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                          "D12/31'06\r\nT1,012.75\r\nPINTEREST PAID 12/31\r\nLInt Inc\r\n^\r\n"
                          "D12/29'06\r\nT3.10\r\nLInt Inc\r\n^\r\n"
                          "D11/30'06\r\nT7.00\r\nPHarbor Savings\r\nLInt Inc\r\n^\r\n");
    qif::Conversion conversion;
    ASSERT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion), qif::Ok);
    // 40.25 + 45.50 = 85.75; 1,012.75 + 3.10 = 1,015.85
    EXPECT_EQ(conversion.totals, (std::vector<qif::Total>{{287, 1, 1, 8575, "Lakeside Savings"},
                                                          {287, 1, 2, 101585, "Lakeside Checking"},
                                                          {287, 1, 3, 700, "Harbor Savings"}}));
}

// A line longer than any a finance program writes is refused before it is
// kept, wherever it stands; the file is read within the bound.
TEST(QifConverterTest, ALineLongerThanTheBoundIsRefused) {
    const std::string payee(300, 'x');
    const std::string head = "!Type:Cat\r\nNCharity\r\nT\r\nE\r\nR280\r\n^\r\n!Type:Bank\r\n";
    const struct {
        const char* name;
        std::string text;
        qif::Result result;
    } cases[] = {
        {"within", head + "D11/20'06\r\nT-500.00\r\nP" + payee.substr(0, 255) + "\r\nLCharity\r\n^\r\n",
         qif::Ok},
        {"a payee past it", head + "D11/20'06\r\nT-500.00\r\nP" + payee + "\r\nLCharity\r\n^\r\n",
         qif::LineTooLong},
        {"a last line past it", head + "D11/20'06\r\nT-500.00\r\nLCharity\r\n^\r\nM" + payee,
         qif::LineTooLong},
        {"no line end at all", payee, qif::LineTooLong},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        qif::Conversion conversion;
        EXPECT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion, 256), c.result) << c.name;
    }
}

// The converted file as the Quicken import reads it: the records as any
// TXF file's, the notes from its header.
class ConvertedFileTest : public testdriver::SessionTest {};

TEST_F(ConvertedFileTest, TheNotesRideInTheHeaderWhichTxfReadersPassOver) {
    std::istringstream in(kWholeExport);
    qif::Conversion conversion;
    ASSERT_EQ(qif::readTotals(in, kFirstOf2006, kLastOf2006, conversion), qif::Ok);
    // A tab in what a note names would end its line early.
    conversion.notes.push_back({"Tab\tbed", "reason"});
    std::ostringstream tabbed;
    ASSERT_TRUE(qif::writeTxf(tabbed, conversion, {10, 2, 2007}));

    std::istringstream header(tabbed.str());
    EXPECT_EQ(ImportMgmt::Quicken200xImporter::readConverterNotes(header),
              (std::vector<ImportMgmt::Quicken200xImporter::ConverterNote>{
                  {"Health club", "its category is tax-related but names no tax line"},
                  {"Brokerage", "an investment account's transactions are not imported"},
                  {"Tab bed", "reason"}}));

    importtest::RecordingMapper mapper;
    for (std::int16_t refnum : {280, 287, 460})
        mapper.know(refnum, 1);
    testdriver::writeFile("C:\\Data\\QW2MV.TXF", tabbed.str());
    ImportMgmt::TxfImporter importer;
    importer.setImportMapper(ImportMgmt::ImportMapperPtr(new importtest::RecordingMapper(mapper)));
    ASSERT_TRUE(importer.importTxfFile("C:\\Data\\QW2MV.TXF"));
    const auto* used = static_cast<importtest::RecordingMapper*>(importer.getImportMapper().get());
    std::vector<std::string> records;
    for (const TxfRecord& record : used->records)
        records.push_back(std::to_string(record.refnum) + " " + record.values[0] + " " + record.detail);
    // The gift is a transaction (a detail record); a mapper that keeps no
    // transactions has the line's details added up, after the summaries.
    EXPECT_EQ(records, (std::vector<std::string>{
                           "287 10.00 First Bank (Checking)", "287 205.00 First Bank (Savings)",
                           "460 1500.00 Corner Bakery", "280 100.00 02/14/2006 Red Cross (Checking)"}));
    EXPECT_TRUE(used->skipped.empty());

    // A file without notes (another converter's) has none.
    std::istringstream plain(
        "V042\r\nAQuicken\r\n^\r\nTS\r\nN287\r\n!Not imported: x\r\n!Because: y\r\n^\r\n");
    EXPECT_TRUE(ImportMgmt::Quicken200xImporter::readConverterNotes(plain).empty());
}

// The converter of the installation refuses a file past the bound as it
// opens it, before reading any of it (a sparse file: nothing is written).
TEST_F(ConvertedFileTest, AFileLargerThanTheBoundIsRefusedAsItIsOpened) {
    void* module = dlopen(MAVLET_QW2MV_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Open = int (*)(const char*, int*, const char*);
    using Close = int (*)(int);
    const auto open = reinterpret_cast<Open>(dlsym(module, "Q2TOpen"));
    const auto close = reinterpret_cast<Close>(dlsym(module, "Q2TClose"));
    ASSERT_TRUE(open != nullptr && close != nullptr);
    testdriver::writeFile("C:\\Data\\huge.qif", "!Type:Bank\r\n");
    std::filesystem::resize_file(testdriver::posixPath("C:\\Data\\huge.qif"), qif::kMaxFile + 1);
    testdriver::writeFile("C:\\Data\\small.qif", "!Type:Bank\r\nD1/31'06\r\nT12.40\r\n^\r\n");
    for (const auto& [file, expected] :
         {std::pair{"C:\\Data\\huge.qif", int{qif::FileTooLarge}}, std::pair{"C:\\Data\\small.qif", 0}}) {
        int code = -1;
        const int handle = open(testdriver::posixPath(file).c_str(), &code, "");
        EXPECT_EQ(code, expected) << file;
        if (code == 0)
            close(handle);
    }
    dlclose(module);
}

TEST(QifConverterTest, TheBindingNamesTheConvertersCodes) {
    EXPECT_EQ(ImportMgmt::QW2MVDLL::getErrorMessage(0), "No error occurred.");
    EXPECT_EQ(ImportMgmt::QW2MVDLL::getErrorMessage(9), "The supplied password is invalid.");
    EXPECT_EQ(ImportMgmt::QW2MVDLL::getErrorMessage(10),
              "Cannot create output TXF file. (disk is full or read-only?)");
    for (int code : {1, 13, -1})
        EXPECT_EQ(ImportMgmt::QW2MVDLL::getErrorMessage(code), "An unspecified error occurred.") << code;
}

} // namespace
