#pragma once

#include <cstdint>

namespace DataMgmt {

class TaxDataStore;
class TaxReturn;

// The 2006 calculation of the installed returns: Form 1040 from the
// taxpayer information, the W-2s, Schedules A and B and the form's own
// entries; the state return from the federal adjusted gross income.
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
// overrode, or whose itemized list gives its value, keeps its value, and
// that value counts in the lines after it. A result of 0 leaves the field
// empty.
void calculate(TaxDataStore& store);

// Tax owed (> 0) or refund (<= 0, negated) of a return in whole dollars, as
// last calculated.
std::int32_t taxBalance(const TaxReturn& taxReturn);

// Form 1040 line 44 for an income taxed at the ordinary rates: the Tax Table
// below 100,000 (the rate schedules applied to the middle of the table's
// row), the Tax Rate Schedules from there on; whole dollars.
long incomeTax(long taxableIncome, FilingStatus status);
// Line 44 with qualified dividends and a capital gain taxed at 5% and 15%
// (the Qualified Dividends and Capital Gain Tax Worksheet).
long incomeTax(long taxableIncome, long qualifiedDividends, long capitalGain, FilingStatus status);
// Line 40a: the standard deduction with its additions for age and blindness
// (boxes: the boxes of line 39a that count).
long standardDeduction(FilingStatus status, int boxes);
// Line 42: the deduction for exemptions, reduced above the 2006 thresholds.
long exemptionDeduction(long adjustedGrossIncome, int exemptions, FilingStatus status);
// Schedule A line 29: medical expenses above 7.5% of the adjusted gross
// income plus the other deductions, less the 2006 limit on itemized
// deductions of high incomes.
long itemizedDeductions(long adjustedGrossIncome, long medical, long others, FilingStatus status);

} // namespace Calculation

} // namespace DataMgmt
