// The QIF side of the Quicken converter: dates and amounts as finance
// programs write them, the totals of the tax-related categories of the
// year (per payer where the return keeps payers apart), and what is
// refused; and the binding's names for its codes.

#include <gtest/gtest.h>

#include <sstream>

#include "import/importers/QW2MVDLL.h"
#include "import/standins/QifConverter.h"

namespace {

TEST(QifConverterTest, DatesAndAmountsAreReadAsFinanceProgramsWriteThem) {
    struct DateCase {
        const char* text;
        bool ok;
        long key;
    };
    const DateCase dates[] = {{"01/31'06", true, 20060131}, {"6/30/2006", true, 20060630},
                              {"12/29/05", true, 20051229}, {" 1/ 2'06", false, 0},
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
    std::vector<qif::Total> totals;
    ASSERT_EQ(qif::readTotals(in, {1, 1, 2006}, {31, 12, 2006}, totals), qif::Ok);
    EXPECT_EQ(totals, (std::vector<qif::Total>{{0, 1, 1, 200000, "Tuition"},
                                               {273, 1, 1, 4550, "Pharmacy"},
                                               {283, 1, 1, 70000, "Mortgage Int"},
                                               {286, 1, 1, 10000, "Index Fund"},
                                               {286, 1, 2, 5000, "Bond Fund"},
                                               {287, 1, 1, 103250, "First Savings Bank"},
                                               {460, 1, 1, 150000, "Corner Bakery"},
                                               {460, 2, 1, 20000, "City Market"},
                                               {484, 1, 1, 20000, "Doctor"}}));

    std::ostringstream txf;
    ASSERT_TRUE(qif::writeTxf(txf, {totals[3], totals[4], totals[7]}, {10, 2, 2007}));
    EXPECT_EQ(txf.str(), "V042\r\nAMavlet QIF converter\r\nD 02/10/2007\r\n^\r\n"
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
        "",                                          // empty
    };
    for (const std::string& text : cases) {
        std::istringstream in(text);
        std::vector<qif::Total> totals;
        EXPECT_EQ(qif::readTotals(in, {1, 1, 2006}, {31, 12, 2006}, totals), qif::Corrupt) << text;
        EXPECT_TRUE(totals.empty());
    }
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
