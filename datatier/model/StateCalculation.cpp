// California Form 540 for 2006, from the federal return, by the Franchise
// Tax Board's rules: the name and social security number, California
// adjusted gross income (line 17), the deduction (18), the taxable income
// (19), the tax (31) less the exemption credits (32, 33), the Mental Health
// Services Tax (62), the total tax (64), the withholding of the W-2s the
// return counts (71), the only payment (75), and the amount owed (111) or
// the refund (115).

#include <algorithm>
#include <string>

#include "datatier/model/CalculationSteps.h"
#include "datatier/model/FormLines.h"

namespace DataMgmt::Calculation {

namespace {

using namespace FormLines;

constexpr long kStandardDeductions[5] = {3410, 6820, 3410, 6820, 6820};
constexpr long kDependentMinimum = 850, kDependentEarnedIncomeAddition = 300;
constexpr long kPersonalCredit = 91, kDependentCredit = 285;
// The exemption credits and itemized deductions are reduced above these
// federal adjusted gross incomes.
constexpr long kPhaseOutThresholds[5] = {150743, 301491, 150743, 226119, 301491};
constexpr long kMentalHealthThreshold = 1000000;

bool isCalifornian(const FormValues& w2) {
    const std::string state = w2.text(W2::State);
    return state.empty() || state == "CA";
}

struct FederalFigures {
    FilingStatus status = kSingle;
    long agi = 0;
    long subtractions = 0; // Schedule CA: state refunds, unemployment, social security
    long itemized = 0;     // Schedule A before its federal limit, less the taxes of line 5
    long earnedIncome = 0;
    bool youClaimable = false, spouseClaimable = false;
    int seniors = 0, blind = 0;
    long dependents = 0;
    // "Your name" (with the spouse's on a joint return) and number.
    std::string names, ssn;
};

std::string californiaName(const FormValues& info, bool spouse) {
    using namespace Taxpayer;
    static constexpr int Yours[] = {FirstName, MiddleInitial, LastName, Suffix};
    static constexpr int Spouses[] = {SpouseFirstName, SpouseMiddleInitial, SpouseLastName, SpouseSuffix};
    std::string name;
    for (int field : spouse ? Spouses : Yours) {
        const std::string part = info.text(field);
        if (!part.empty())
            name += (name.empty() ? "" : " ") + part;
    }
    return name;
}

FederalFigures federalFigures(const TaxReturn* federal) {
    FederalFigures figures;
    if (federal == nullptr)
        return figures;
    const FormValues f1040(*federal, Form1040);
    const FormValues info(*federal, TaxpayerForm);
    const FormValues scheduleA(*federal, ScheduleA);
    figures.status = filingStatusOf(*federal);
    figures.agi = f1040.amount(F1040::Agi);
    figures.subtractions = f1040.amount(F1040::StateRefunds) + f1040.amount(F1040::Unemployment) +
                           f1040.amount(F1040::SocialSecurityTaxable);
    figures.itemized = scheduleA.amount(SchA::LimitWorksheet + 1) - scheduleA.amount(SchA::IncomeTaxes);
    figures.earnedIncome = f1040.amount(F1040::Wages) + f1040.amount(F1040::Business);
    figures.youClaimable = info.isChecked(Taxpayer::YouClaimable);
    figures.spouseClaimable = info.isChecked(Taxpayer::SpouseClaimable);
    const bool joint = figures.status == kMarriedFilingJointly;
    figures.seniors =
        (wasSixtyFiveOrOlder(info, false) ? 1 : 0) + (joint && wasSixtyFiveOrOlder(info, true) ? 1 : 0);
    figures.blind = (info.isChecked(Taxpayer::YouBlind) ? 1 : 0) +
                    (joint && info.isChecked(Taxpayer::SpouseBlind) ? 1 : 0);
    figures.dependents = f1040.amount(F1040::ChildrenWithYou) + f1040.amount(F1040::ChildrenApart) +
                         f1040.amount(F1040::OtherDependents);
    figures.names = californiaName(info, false);
    const std::string spouse = californiaName(info, true);
    if (joint && !spouse.empty())
        figures.names += " & " + spouse;
    figures.ssn = info.text(Taxpayer::Ssn);
    return figures;
}

// Line 18: the larger of the standard deduction and the itemized
// deductions (less 6% of the income above the threshold, at most 80% of them).
long californiaDeduction(const FederalFigures& figures) {
    const int i = figures.status - 1;
    long standard = kStandardDeductions[i];
    if (figures.youClaimable)
        standard = std::min(
            standard, std::max(kDependentMinimum, figures.earnedIncome + kDependentEarnedIncomeAddition));
    long itemized = std::max(0L, figures.itemized);
    const long excess = figures.agi - kPhaseOutThresholds[i];
    if (excess > 0)
        itemized -= std::min(percentOf(excess, 600), percentOf(itemized, 8000));
    return std::max(standard, itemized);
}

// Lines 7 to 11 (the exemption credits) less their reduction above the
// threshold: 6 (12 on a joint return) for each 2,500 (1,250 married filing
// separately) or part of it, from each credit, none below zero.
long exemptionCredits(const FederalFigures& figures) {
    const FilingStatus status = figures.status;
    const bool joint = status == kMarriedFilingJointly || status == kQualifyingWidow;
    int personal = joint ? 2 : 1;
    if (figures.youClaimable)
        personal = joint && !figures.spouseClaimable ? 1 : 0;
    else if (joint && figures.spouseClaimable)
        personal = 1;
    const long excess = figures.agi - kPhaseOutThresholds[status - 1];
    const long step = status == kMarriedFilingSeparately ? 1250 : 2500;
    const long reduction = excess > 0 ? (excess + step - 1) / step * (joint ? 12 : 6) : 0;
    auto credit = [&](long amount) { return std::max(0L, amount - reduction); };
    const long personalCredit = personal == 0 ? 0 : credit(kPersonalCredit * personal);
    return personalCredit + (figures.seniors + figures.blind) * credit(kPersonalCredit) +
           figures.dependents * credit(kDependentCredit);
}

} // namespace

bool calculateCalifornia(TaxReturn& stateReturn, const TaxReturn* federal) {
    FormValues form(stateReturn, StateForm);
    if (!form.exists())
        return false;
    const FederalFigures figures = federalFigures(federal);
    form.setText(CA::Name, figures.names);
    form.setText(CA::Ssn, figures.ssn);
    const long agi = form.set(CA::Agi, figures.agi - figures.subtractions);
    const long deduction = form.set(CA::Deduction, californiaDeduction(figures));
    const long taxable = form.set(CA::TaxableIncome, std::max(0L, agi - deduction));
    const long tax = form.set(CA::Tax, californiaTax(taxable, figures.status));
    const long credits = form.set(CA::ExemptionCredits, exemptionCredits(figures));
    const long afterCredits = form.set(CA::TaxLessCredits, std::max(0L, tax - credits));
    const long mentalHealth =
        form.set(CA::MentalHealthTax, percentOf(std::max(0L, taxable - kMentalHealthThreshold), 100));
    const long totalTax = form.set(CA::TotalTax, afterCredits + mentalHealth);
    // The W-2s the federal figures count: a separate return leaves the
    // other taxpayer's withholding out as it leaves out the wages.
    long withheld = 0;
    if (federal != nullptr)
        for (const TaxFormPtr& w2 : federal->getCopies(W2Form)) {
            const FormValues box(w2);
            if (isCalifornian(box) && !isOtherTaxpayersForm(*federal, w2))
                withheld += box.amount(W2::StateTax);
        }
    withheld = form.set(CA::Withheld, withheld);
    const long payments = form.set(CA::Payments, withheld);
    form.set(CA::Owed, std::max(0L, totalTax - payments));
    form.set(CA::Refund, std::max(0L, payments - totalTax));
    return form.changed();
}

long californiaBalance(const TaxReturn& stateReturn) {
    const FormValues form(stateReturn, StateForm);
    return form.amount(CA::TotalTax) - form.amount(CA::Withheld);
}

} // namespace DataMgmt::Calculation
