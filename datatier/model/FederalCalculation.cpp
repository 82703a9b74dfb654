// Form 1040, line by line, taking in its schedules and worksheets as it
// reaches them; then the Tools worksheets that read it.

#include <algorithm>
#include <cctype>
#include <string>

#include "datatier/model/CalculationSteps.h"
#include "datatier/model/FormLines.h"

namespace DataMgmt::Calculation {

namespace {

using namespace FormLines;

// Form 1040 fields carried from the taxpayer information: (1040 field, form 92 field).
constexpr int kCarried[][2] = {
    {1, 1},   {411, 477}, {2, 3},   {3, 5},   {11, 7},  {4, 2},    {412, 478}, {5, 4},   {6, 6},   {12, 8},
    {20, 20}, {21, 21},   {22, 22}, {23, 23}, {24, 24}, {25, 493}, {26, 494},  {13, 13}, {14, 14}, {671, 671},
};

// The relationships of line 6c that make a dependent one of your children
// there (a qualifying child: a son, daughter, stepchild, foster child,
// brother, sister or a descendant of one of them).
constexpr const char* kChildRelationships[] = {
    "son",         "daughter",      "stepson",    "stepdaughter", "foster child",
    "grandson",    "granddaughter", "brother",    "sister",       "half brother",
    "half sister", "stepbrother",   "stepsister", "nephew",       "niece",
};

bool isChildRelationship(std::string relationship) {
    for (char& c : relationship)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* child : kChildRelationships)
        if (relationship == child)
            return true;
    return false;
}

// Under 17 at the end of 2006: born after December 31, 1989 (an unknown
// date of birth counts as under 17).
bool under17(const std::string& birthDate) {
    if (birthDate.size() < 4)
        return true;
    const std::string year = birthDate.substr(birthDate.size() - 4);
    return year.find_first_not_of("0123456789") != std::string::npos || std::stoi(year) >= 1990;
}

struct DependentCounts {
    long childrenWithYou = 0;
    long childrenApart = 0;
    long others = 0;
    int childTaxCreditChildren = 0;
    int named = 0;
};

// Line 6c: the rows named, by relationship and where they lived.
DependentCounts countDependents(const FormValues& form) {
    using namespace F1040;
    DependentCounts counts;
    for (int row = 0; row < DependentRows; ++row) {
        const int base = FirstDependent + row * DependentStride;
        if (form.isEmpty(base + DependentName))
            continue;
        ++counts.named;
        if (!isChildRelationship(form.text(base + DependentRelationship)))
            ++counts.others;
        else if (form.isChecked(base + DependentLivedApart))
            ++counts.childrenApart;
        else
            ++counts.childrenWithYou;
        if (form.isChecked(base + DependentChildCredit) && under17(form.text(base + DependentBirthDate)))
            ++counts.childTaxCreditChildren;
    }
    return counts;
}

// The taxpayer information's number of dependents: those line 6c names. A
// return whose rows are empty counts the number typed in there for that
// case (or an override of the count), as dependents on 6c not entered
// above.
void countListedDependents(TaxReturn& taxReturn, DependentCounts& counts, bool& changed) {
    FormValues info(taxReturn, TaxpayerForm);
    const long number = info.set(Taxpayer::DependentCount,
                                 counts.named > 0 ? counts.named : info.amount(Taxpayer::Dependents));
    if (counts.named == 0)
        counts.others = number;
    changed = info.changed() || changed;
}

// 2006 gross income at which a return must be filed, by filing status, for
// none, one and two of the taxpayer and spouse 65 or older.
constexpr long kFilingThresholds[5][3] = {
    {8450, 9700, 9700},    {16900, 17900, 18900}, {3300, 3300, 3300},
    {10850, 12100, 12100}, {13600, 14600, 14600},
};
constexpr const char* kStatusNames[5] = {"Single", "Married filing jointly", "Married filing separately",
                                         "Head of household", "Qualifying widow(er)"};

// Do You Need 1040? (Tools): whether the return must be filed at all.
bool calculateFilingRequirement(const TaxReturn& taxReturn) {
    constexpr int kStatus = 1, kYouOld = 2, kSpouseOld = 3, kGrossIncome = 4, kThreshold = 5, kMustFile = 6,
                  kWithheld = 7;
    FormValues form(taxReturn, FilingRequirement);
    if (!form.exists())
        return false;
    const FormValues info(taxReturn, TaxpayerForm);
    const FormValues form1040(taxReturn, Form1040);
    const FilingStatus status = filingStatusOf(taxReturn);
    const bool youOld = wasSixtyFiveOrOlder(info, false);
    const bool spouseOld = status == kMarriedFilingJointly && wasSixtyFiveOrOlder(info, true);
    form.setText(kStatus, kStatusNames[status - 1]);
    form.setChecked(kYouOld, youOld);
    form.setChecked(kSpouseOld, spouseOld);
    const long gross = form.set(kGrossIncome, form1040.amount(F1040::TotalIncome));
    const long threshold =
        form.set(kThreshold, kFilingThresholds[status - 1][(youOld ? 1 : 0) + (spouseOld ? 1 : 0)]);
    form.setText(kMustFile, gross >= threshold ? "Yes" : "No");
    form.set(kWithheld, form1040.amount(F1040::Withheld));
    return form.changed();
}

// The standard deduction chart of line 40 for people 65 or older or blind.
bool calculateDeductionChart(const TaxReturn& taxReturn) {
    constexpr int kStatus = 1, kBoxes = 2, kBasic = 3, kPerBox = 4, kAdditional = 5, kDeduction = 6;
    FormValues form(taxReturn, DeductionChart);
    if (!form.exists())
        return false;
    const FilingStatus status = filingStatusOf(taxReturn);
    const long boxes = FormValues(taxReturn, Form1040).amount(F1040::BoxTotal);
    form.setText(kStatus, kStatusNames[status - 1]);
    form.set(kBoxes, boxes);
    const long basic = form.set(kBasic, standardDeduction(status, 0));
    const long perBox = form.set(kPerBox, standardDeduction(status, 1) - basic);
    const long additional = form.set(kAdditional, perBox * boxes);
    form.set(kDeduction, basic + additional);
    return form.changed();
}

} // namespace

bool calculateForm1040(TaxReturn& taxReturn) {
    using namespace F1040;
    bool changed = false;
    FormValues form(taxReturn, Form1040);
    if (!form.exists())
        return fillHeaders(taxReturn);
    const FormValues info(taxReturn, TaxpayerForm);
    const FilingStatus status = filingStatusOf(taxReturn);
    const bool spousesFormsCount = countsSpousesForms(taxReturn);

    for (const auto& carried : kCarried)
        form.setText(carried[0], info.text(carried[1]));
    // A separate return names the spouse on line 3 (the spouse's number
    // stays in its box, as the line asks); the name line under yours and the
    // spouse's campaign box are a joint return's.
    std::string spouseName;
    if (status == kMarriedFilingSeparately) {
        for (int field : {Taxpayer::SpouseFirstName, Taxpayer::SpouseMiddleInitial, Taxpayer::SpouseLastName,
                          Taxpayer::SpouseSuffix})
            if (!info.text(field).empty())
                spouseName += (spouseName.empty() ? "" : " ") + info.text(field);
        for (int field : JointSpouseFields)
            form.setText(field, "");
    }
    form.setText(SeparateSpouseName, spouseName);
    for (int i = 0; i < 5; ++i)
        form.setChecked(StatusBoxes[i], i == status - 1);

    // Exemptions. 6a: yourself, unless someone can claim you; 6b: your
    // spouse on a joint return unless someone can claim your spouse, or on a
    // separate return (or as head of household) a spouse without income who
    // is nobody's dependent.
    const bool yourself = !info.isChecked(Taxpayer::YouClaimable);
    const bool spouse = (status == kMarriedFilingJointly && !info.isChecked(Taxpayer::SpouseClaimable)) ||
                        ((status == kMarriedFilingSeparately || status == kHeadOfHousehold) &&
                         info.isChecked(Taxpayer::SpouseExemptionApart));
    form.setChecked(Yourself, yourself);
    form.setChecked(Spouse, spouse);
    const long boxes = form.set(BoxesChecked, (yourself ? 1 : 0) + (spouse ? 1 : 0));
    DependentCounts dependents = countDependents(form);
    countListedDependents(taxReturn, dependents, changed);
    const long exemptionCount =
        form.set(Exemptions, boxes + form.set(ChildrenWithYou, dependents.childrenWithYou) +
                                 form.set(ChildrenApart, dependents.childrenApart) +
                                 form.set(OtherDependents, dependents.others));

    // Income: the W-2s, Schedules B and C, and the Social Security Benefits
    // Worksheet; of the W-2s and businesses only those of the persons this
    // return is for (the other taxpayer's count in none of its figures).
    const long wages = form.set(Wages, sumOfCountedCopies(taxReturn, W2Form, W2::Wages));
    const InterestAndDividends investments = calculateScheduleB(taxReturn, changed);
    const long interest = form.set(TaxableInterest, investments.taxableInterest);
    const long dividends = form.set(OrdinaryDividends, investments.ordinaryDividends);
    const BusinessProfits profits = calculateScheduleC(taxReturn, changed);
    const long business = form.set(Business, profits.yours + (spousesFormsCount ? profits.spouses : 0));
    const SelfEmployment selfEmployment = calculateScheduleSE(taxReturn, profits, changed);
    form.set(HalfSelfEmploymentTax, selfEmployment.deduction);
    const long incomeBeforeBenefits = wages + interest + dividends + business + form.sum(OtherIncomeLines);
    SocialSecurityInputs benefits;
    benefits.benefits = form.amount(SocialSecurity);
    benefits.otherIncome = incomeBeforeBenefits;
    benefits.taxExemptInterest = form.amount(TaxExemptInterest);
    // Lines 23 to 32: the adjustments but student loan interest (33), jury
    // duty pay (34) and the domestic production activities deduction (35).
    benefits.adjustments = form.sum(AdjustmentLines) - form.amount(StudentLoanInterest) -
                           form.amount(JuryDutyPay) - form.amount(DomesticProduction);
    benefits.status = status;
    const long taxableBenefits =
        form.set(SocialSecurityTaxable, calculateSocialSecurityWorksheet(taxReturn, benefits, changed));
    const long totalIncome = form.set(TotalIncome, incomeBeforeBenefits + taxableBenefits);
    const long adjustments = form.set(Adjustments, form.sum(AdjustmentLines));
    const long agi = form.set(Agi, totalIncome - adjustments);
    form.set(AgiAgain, agi);

    // Deductions: the standard deduction or Schedule A.
    // Line 39a: the boxes of age follow the dates of birth entered; the
    // spouse's count where line 6b claims the spouse.
    const bool ageBlind[] = {wasSixtyFiveOrOlder(info, false), info.isChecked(Taxpayer::YouBlind),
                             wasSixtyFiveOrOlder(info, true), info.isChecked(Taxpayer::SpouseBlind)};
    int boxTotal = 0;
    for (int i = 0; i < 4; ++i) {
        const bool checked = (i < 2 || spouse) && ageBlind[i];
        form.setChecked(AgeBlindBoxes[i], checked);
        boxTotal += checked ? 1 : 0;
    }
    boxTotal = static_cast<int>(form.set(BoxTotal, boxTotal));
    const long earnedIncome = std::max(0L, wages + selfEmployment.netProfit - selfEmployment.deduction);
    const bool mustItemize = form.isChecked(SpouseItemizes);
    const long standard =
        form.set(StandardDeduction, mustItemize ? 0
                                    : yourself  ? standardDeduction(status, boxTotal)
                                                : dependentStandardDeduction(status, boxTotal, earnedIncome));
    const Itemizing itemizing = calculateScheduleA(taxReturn, agi, status, standard, changed);
    const long itemized = form.set(Itemized, itemizing.deduction);
    const bool itemize = mustItemize || itemizing.elected || itemized > standard;
    const long deduction = form.set(Deduction, itemize ? itemized : standard);
    const long afterDeduction = form.set(AfterDeduction, agi - deduction);
    const long exemptions =
        form.set(ExemptionDeduction, exemptionDeduction(agi, static_cast<int>(exemptionCount), status));
    const long taxable = form.set(TaxableIncome, std::max(0L, afterDeduction - exemptions));

    // Tax and credits: the tax by the Qualified Dividends and Capital Gain
    // Tax Worksheet where it applies, the child tax credit by its worksheet.
    const long tax =
        form.set(Tax, calculateCapitalGainTaxWorksheet(taxReturn, taxable, form.amount(QualifiedDividends),
                                                       form.amount(CapitalGain), status, changed));
    const long beforeCredits = form.set(TaxPlusAmt, tax + form.amount(Amt));
    const long earlierCredits = form.sum(CreditsBeforeChildCredit);
    const ChildCreditFigures childCredit = calculateChildTaxCreditWorksheet(
        taxReturn, dependents.childTaxCreditChildren, agi, beforeCredits, earlierCredits, status, changed);
    const long childTaxCredit = form.set(ChildTaxCredit, childCredit.credit);
    const long credits =
        form.set(Credits, earlierCredits + childTaxCredit + form.sum(CreditsAfterChildCredit));
    const long afterCredits = form.set(AfterCredits, std::max(0L, beforeCredits - credits));
    const long selfEmploymentTaxLine = form.set(SelfEmploymentTax, selfEmployment.tax);
    const long otherTaxes = form.set(OtherTaxes, form.sum(OtherTaxLines));
    const long totalTax = form.set(TotalTax, afterCredits + selfEmploymentTaxLine + otherTaxes);

    // Payments, with the additional child tax credit of Form 8812.
    const long withheld = form.set(
        Withheld, calculateWithholdingWorksheet(
                      taxReturn, sumOfCountedCopies(taxReturn, W2Form, W2::FederalWithheld), changed));
    AdditionalCreditInputs additional;
    additional.childTaxCredit = childCredit;
    additional.earnedIncome = earnedIncome;
    additional.combatPay = form.amount(CombatPay);
    additional.withheldSocialSecurityAndMedicare =
        sumOfCountedCopies(taxReturn, W2Form, W2::SocialSecurityTax) +
        sumOfCountedCopies(taxReturn, W2Form, W2::MedicareTax);
    additional.halfSelfEmploymentTax = form.amount(HalfSelfEmploymentTax);
    additional.tipsTax = form.amount(TipsTax);
    additional.earnedIncomeCredit = form.amount(EarnedIncomeCredit);
    additional.excessSocialSecurity = form.amount(ExcessSocialSecurity);
    form.set(AdditionalChildTaxCredit, calculateForm8812(taxReturn, additional, changed));
    const long otherPayments = form.set(OtherPayments, form.sum(OtherPaymentLines));
    const long payments = form.set(TotalPayments, withheld + form.amount(Estimates) +
                                                      form.amount(EarnedIncomeCredit) + otherPayments);

    // The refund or the amount owed (the estimated tax penalty is owed with
    // the tax, or comes off the refund).
    const long balance = totalTax + form.amount(Penalty) - payments;
    const long overpaid = form.set(Overpaid, std::max(0L, -balance));
    form.set(Refunded, std::max(0L, overpaid - form.amount(AppliedToNextYear)));
    form.set(AmountOwed, std::max(0L, balance));
    changed = form.changed() || changed;

    changed = calculateFilingRequirement(taxReturn) || changed;
    changed = calculateDeductionChart(taxReturn) || changed;
    // Last: the heads of the schedules follow what the schedules now hold.
    return fillHeaders(taxReturn) || changed;
}

} // namespace DataMgmt::Calculation
