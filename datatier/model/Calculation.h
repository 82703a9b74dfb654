#pragma once

#include <cstdint>

namespace DataMgmt {

class TaxDataStore;
class TaxReturn;

// The 2006 calculation of the installed returns: Form 1040 with its
// schedules and worksheets from the taxpayer information and the W-2s, and
// the California return from the federal one, line by line as the 2006
// forms, instructions and worksheets of the IRS and the Franchise Tax Board
// figure them.
namespace Calculation {

enum FilingStatus {
    kSingle = 1,
    kMarriedFilingJointly = 2,
    kMarriedFilingSeparately = 3,
    kHeadOfHousehold = 4,
    kQualifyingWidow = 5
};

// Brings every calculated field of the store's returns up to date. Only
// fields the installation marks calculated are written; one the user
// overrode, whose itemized list gives its value, or that an import filled,
// keeps its value, and that value counts in the lines after it. A result of
// 0 leaves the field empty. A schedule or worksheet a line needs (Schedule
// SE, Form 8812, the Qualified Dividends and Capital Gain Tax, Child Tax
// Credit and Social Security Benefits Worksheets) is added to the return
// when the return first needs it.
void calculate(TaxDataStore& store);

// Tax owed (> 0) or refund (<= 0, negated) of a return in whole dollars, as
// last calculated.
std::int32_t taxBalance(const TaxReturn& taxReturn);

// Form 1040 line 44 for an income taxed at the ordinary rates: the Tax Table
// below 100,000 (the rate schedules applied to the middle of the table's
// row), the Tax Rate Schedules from there on; whole dollars.
long incomeTax(long taxableIncome, FilingStatus status);
// The Qualified Dividends and Capital Gain Tax Worksheet of line 44, line by
// line in whole dollars (the percentages of lines 11 and 15 rounded, as a
// person filling it in rounds them). line[n] is line n; a line the worksheet
// skips holds 0. A return whose taxable income is 0, or that has neither
// qualified dividends nor a capital gain, does not use it (applies false,
// every line 0).
struct CapitalGainTaxLines {
    bool applies = false;
    long line[20] = {};
    // Line 9's question, line 7 equal to or more than line 8: Yes skips
    // lines 9 to 11. Line 12's, lines 6 and 10 the same: Yes skips 12 to 15.
    bool line7AtLeastLine8 = false;
    bool line6SameAsLine10 = false;
};
CapitalGainTaxLines capitalGainTaxLines(long taxableIncome, long qualifiedDividends, long capitalGain,
                                        FilingStatus status);
// Line 44 with qualified dividends and a capital gain taxed at 5% and 15%:
// line 19 of that worksheet where it applies, the ordinary tax elsewhere.
long incomeTax(long taxableIncome, long qualifiedDividends, long capitalGain, FilingStatus status);
// Whether someone born on that day (YYYYMMDD, as Formatter::dayNumber
// gives it) was 65 or older at the end of 2006: born before January 2,
// 1942, since a person is 65 the day before the 65th birthday.
bool sixtyFiveOrOlderIn2006(int birthDay);
// Line 40's standard deduction with its additions for age and blindness
// (boxes: the boxes of line 39a that count). For someone another can claim
// as a dependent the basic amount is the larger of 850 and the earned income
// plus 300, at most the usual amount.
long standardDeduction(FilingStatus status, int boxes);
long dependentStandardDeduction(FilingStatus status, int boxes, long earnedIncome);
// Line 42: the deduction for exemptions, reduced above the 2006 thresholds.
long exemptionDeduction(long adjustedGrossIncome, int exemptions, FilingStatus status);
// Schedule SE line 5: the self-employment tax on net earnings (line 4) of at
// least 400; the social security part only up to what the wages subject to
// social security tax (W-2 boxes 3 and 7) left of the 2006 base of 94,200.
long selfEmploymentTax(long netEarnings, long socialSecurityWages);
// California Form 540's tax on a taxable income, by the 2006 tax rate
// schedules, whole dollars.
long californiaTax(long taxableIncome, FilingStatus status);

} // namespace Calculation

} // namespace DataMgmt
