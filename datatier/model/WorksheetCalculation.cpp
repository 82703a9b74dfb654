// The worksheets of Form 1040's instructions that the installation carries:
// the Qualified Dividends and Capital Gain Tax Worksheet, the Child Tax
// Credit Worksheet and Form 8812, the Social Security Benefits
// Worksheet, whether a return must be filed, the standard deduction chart
// of people 65 or older or blind, and the Federal Income Tax Withheld
// Worksheet of line 64.

#include <algorithm>

#include "datatier/model/CalculationSteps.h"
#include "datatier/model/FormLines.h"

namespace DataMgmt::Calculation {

namespace {

using namespace FormLines;

// The form a line needs, added to the return the first time it matters.
FormValues worksheet(TaxReturn& taxReturn, int formId, bool needed) {
    if (needed)
        ensureCopy(taxReturn, formId, 1);
    return FormValues(taxReturn, formId);
}

constexpr long kChildCredit = 1000;
constexpr long kChildCreditThresholds[5] = {75000, 110000, 55000, 75000, 75000};
constexpr long kAdditionalCreditFloor = 11300;

} // namespace

long calculateCapitalGainTaxWorksheet(TaxReturn& taxReturn, long taxableIncome, long qualifiedDividends,
                                      long capitalGain, FilingStatus status, bool& changed) {
    using namespace QDCG;
    const CapitalGainTaxLines figures =
        capitalGainTaxLines(taxableIncome, qualifiedDividends, capitalGain, status);
    FormValues form = worksheet(taxReturn, CapitalGainTaxWorksheet, figures.applies);
    // The lines the instructions say to enter -0- on show it; the lines a
    // Yes skips stay blank.
    const bool linesTwelveOn = figures.applies && !figures.line6SameAsLine10;
    for (int n = 1; n <= Lines; ++n) {
        const bool showsZero = figures.applies && (n == 5 || (n == 13 && linesTwelveOn));
        if (showsZero)
            form.setShowingZero(worksheetLine(n), figures.line[n]);
        else
            form.set(worksheetLine(n), figures.line[n]);
    }
    form.setChecked(Line9Yes, figures.applies && figures.line7AtLeastLine8);
    form.setChecked(Line9No, figures.applies && !figures.line7AtLeastLine8);
    form.setChecked(Line12Yes, figures.applies && figures.line6SameAsLine10);
    form.setChecked(Line12No, linesTwelveOn);
    changed = form.changed() || changed;
    if (!figures.applies)
        return incomeTax(taxableIncome, status);
    // An override of line 19 stands, as on any calculated line.
    return form.exists() ? form.amount(worksheetLine(Lines)) : figures.line[Lines];
}

ChildCreditFigures calculateChildTaxCreditWorksheet(TaxReturn& taxReturn, int children, long agi, long tax,
                                                    long earlierCredits, FilingStatus status, bool& changed) {
    FormValues form = worksheet(taxReturn, ChildTaxCreditWorksheet, children > 0);
    auto line = worksheetLine;
    ChildCreditFigures result;
    result.children = static_cast<int>(form.set(CTC::Children, children));
    // Part 1: 1,000 a child, less 5% of the income above the threshold,
    // that excess first raised to a whole thousand.
    const long full = form.set(line(1), kChildCredit * result.children);
    const long income = form.set(line(2), full > 0 ? agi : 0);
    const long threshold = form.set(line(3), full > 0 ? kChildCreditThresholds[status - 1] : 0);
    const long excess = income > threshold ? (income - threshold + 999) / 1000 * 1000 : 0;
    const long reduction = form.set(line(5), percentOf(form.set(line(4), excess), 500));
    result.beforeTaxLimit = form.set(line(6), std::max(0L, full - reduction));
    // Part 2: no more than the tax the credits before it leave.
    const bool any = result.beforeTaxLimit > 0;
    const long taxLeft =
        std::max(0L, form.set(line(7), any ? tax : 0) - form.set(line(8), any ? earlierCredits : 0));
    form.set(line(9), taxLeft);
    result.credit = form.set(line(10), std::min(result.beforeTaxLimit, taxLeft));
    changed = form.changed() || changed;
    return result;
}

long calculateForm8812(TaxReturn& taxReturn, const AdditionalCreditInputs& in, bool& changed) {
    using namespace F8812;
    const ChildCreditFigures& credit = in.childTaxCredit;
    const long unused = std::max(0L, credit.beforeTaxLimit - credit.credit);
    const long earnedAbove = std::max(0L, in.earnedIncome - kAdditionalCreditFloor);
    const long fifteenPercent = percentOf(earnedAbove, 1500);
    const bool threeOrMore = credit.children >= 3;
    // Part II, for three or more children whose 15% falls short: the
    // social security and Medicare taxes paid less the earned income credit.
    const bool partTwo = unused > 0 && threeOrMore && fifteenPercent < unused;
    const long taxesPaid = in.withheldSocialSecurityAndMedicare + in.halfSelfEmploymentTax + in.tipsTax;
    const long creditsPaid = in.earnedIncomeCredit + in.excessSocialSecurity;
    const long partTwoAmount = std::max(0L, taxesPaid - creditsPaid);
    const long allowed = unused == 0 ? 0
                         : partTwo   ? std::min(unused, std::max(fifteenPercent, partTwoAmount))
                                     : std::min(unused, fifteenPercent);

    FormValues form = worksheet(taxReturn, Form8812, allowed > 0);
    form.set(Line1, unused > 0 ? credit.beforeTaxLimit : 0);
    form.set(Line2, unused > 0 ? credit.credit : 0);
    form.set(Line3, unused);
    form.set(EarnedIncome, unused > 0 ? in.earnedIncome : 0);
    form.set(CombatPay, unused > 0 ? in.combatPay : 0);
    form.set(Line5, unused > 0 ? earnedAbove : 0);
    form.set(Line6, unused > 0 ? fifteenPercent : 0);
    form.set(Line7, partTwo ? in.withheldSocialSecurityAndMedicare : 0);
    form.set(Line8, partTwo ? in.halfSelfEmploymentTax + in.tipsTax : 0);
    form.set(Line9, partTwo ? taxesPaid : 0);
    form.set(Line10, partTwo ? creditsPaid : 0);
    form.set(Line11, partTwo ? partTwoAmount : 0);
    form.set(Line12, partTwo ? std::max(fifteenPercent, partTwoAmount) : 0);
    const long additional = form.set(Line13, allowed);
    changed = form.changed() || changed;
    return additional;
}

long calculateSocialSecurityWorksheet(TaxReturn& taxReturn, const SocialSecurityInputs& in, bool& changed) {
    FormValues form = worksheet(taxReturn, SocialSecurityWorksheet, in.benefits > 0);
    auto line = worksheetLine;
    const bool any = in.benefits > 0;
    const long benefits = form.set(line(1), any ? in.benefits : 0);
    const long half = form.set(line(2), percentOf(benefits, 5000));
    const long income =
        form.set(line(3), any ? in.otherIncome : 0) + form.set(line(4), any ? in.taxExemptInterest : 0);
    const long provisional = form.set(line(5), half + income);
    const long adjustments = form.set(line(6), any ? in.adjustments : 0);
    const long overAdjustments = form.set(line(7), std::max(0L, provisional - adjustments));
    // Married filing separately and living with the spouse: no base amount,
    // 85% of line 7 on line 16.
    const bool livedTogether = in.status == kMarriedFilingSeparately && form.isChecked(SSW::LivedWithSpouse);
    const bool joint = in.status == kMarriedFilingJointly;
    const long base = form.set(line(8), livedTogether || !any ? 0 : joint ? 32000 : 25000);
    const long overBase = form.set(line(9), livedTogether ? 0 : std::max(0L, overAdjustments - base));
    const bool figured = !livedTogether && overBase > 0;
    const long second = form.set(line(10), figured ? (joint ? 12000 : 9000) : 0);
    const long overSecond = form.set(line(11), figured ? std::max(0L, overBase - second) : 0);
    const long smaller = form.set(line(12), figured ? std::min(overBase, second) : 0);
    const long halfOfSmaller = form.set(line(13), percentOf(smaller, 5000));
    const long fromFirst = form.set(line(14), std::min(half, halfOfSmaller));
    const long fromSecond = form.set(line(15), percentOf(overSecond, 8500));
    const long sum =
        form.set(line(16), livedTogether ? percentOf(overAdjustments, 8500) : fromFirst + fromSecond);
    const long most = form.set(line(17), percentOf(benefits, 8500));
    const long taxable = form.set(line(18), std::min(sum, most));
    changed = form.changed() || changed;
    return taxable;
}

long calculateWithholdingWorksheet(TaxReturn& taxReturn, long w2Withholding, bool& changed) {
    using namespace Withholding;
    FormValues form(taxReturn, WithholdingWorksheet);
    const long forms1099 = form.sum(Forms1099);
    // Without a Form 1099's withholding line 64 is the W-2s' alone, and the
    // worksheet, left empty, is not printed with the return.
    const bool any = forms1099 != 0;
    form.set(W2s, any ? w2Withholding : 0);
    // An override of the total stands, as on any calculated line.
    const long total = form.set(Total, any ? w2Withholding + forms1099 : 0);
    changed = form.changed() || changed;
    return any || total != 0 ? total : w2Withholding;
}

} // namespace DataMgmt::Calculation
