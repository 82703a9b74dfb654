// Schedules A, B, C and SE, and the heads of the schedules and W-2s.

#include <algorithm>
#include <string>

#include "datatier/model/CalculationSteps.h"
#include "datatier/model/FormLines.h"

namespace DataMgmt::Calculation {

namespace {

using namespace FormLines;

std::string joined(std::initializer_list<std::string> parts, const char* separator = " ") {
    std::string result;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!result.empty())
            result += separator;
        result += part;
    }
    return result;
}

// One person of the return as the taxpayer information names them.
struct Person {
    std::string first, middle, last, suffix, ssn;
    std::string firstAndInitial() const { return joined({first, middle}); }
    std::string fullName() const { return joined({first, middle, last, suffix}); }
};

Person personOf(const FormValues& info, bool spouse) {
    using namespace Taxpayer;
    if (spouse)
        return {info.text(SpouseFirstName), info.text(SpouseMiddleInitial), info.text(SpouseLastName),
                info.text(SpouseSuffix), info.text(SpouseSsn)};
    return {info.text(FirstName), info.text(MiddleInitial), info.text(LastName), info.text(Suffix),
            info.text(Ssn)};
}

// Whether a copy holds a value besides the given fields: a schedule the
// interview made for a page and nobody filled in keeps an empty head, so
// that it holds no data and is not printed.
bool holdsValueBesides(const TaxForm& copy, int first, int second) {
    for (const FormFieldPtr& field : copy.getFields())
        if (field->getDesc()->getID() != first && field->getDesc()->getID() != second &&
            !field->getValue().empty())
            return true;
    return false;
}

bool writeHead(const TaxFormPtr& copy, const std::string& name, const std::string& ssn,
               int nameField = ScheduleName, int ssnField = ScheduleSsn) {
    FormValues form(copy);
    const bool used = holdsValueBesides(*copy, nameField, ssnField);
    form.setText(nameField, used ? name : "");
    form.setText(ssnField, used ? ssn : "");
    return form.changed();
}

} // namespace

bool fillHeaders(TaxReturn& taxReturn) {
    const FormValues info(taxReturn, TaxpayerForm);
    const FilingStatus status = filingStatusOf(taxReturn);
    const Person you = personOf(info, false), spouse = personOf(info, true);
    const bool joint = status == kMarriedFilingJointly && !spouse.first.empty();
    // "Name(s) shown on Form 1040".
    const std::string names = joint ? you.fullName() + " & " + spouse.fullName() : you.fullName();

    bool changed = false;
    for (int form : {ScheduleA, ScheduleB, CapitalGainTaxWorksheet, ChildTaxCreditWorksheet,
                     SocialSecurityWorksheet, Form8812, WithholdingWorksheet})
        for (const TaxFormPtr& copy : taxReturn.getCopies(form))
            changed = (form == ScheduleA ? writeHead(copy, names, you.ssn, SchA::Name, SchA::Ssn)
                                         : writeHead(copy, names, you.ssn)) ||
                      changed;
    // The proprietor of each business, and the person of each Schedule SE.
    for (const TaxFormPtr& copy : taxReturn.getCopies(ScheduleC)) {
        const Person& owner = FormValues(copy).isChecked(SchC::SpousesBusiness) ? spouse : you;
        changed = writeHead(copy, owner.fullName(), owner.ssn) || changed;
    }
    for (const TaxFormPtr& copy : taxReturn.getCopies(ScheduleSE)) {
        const Person& person = copy->getCopy() == 2 ? spouse : you;
        changed = writeHead(copy, person.fullName(), person.ssn) || changed;
    }
    // The employee's boxes a, e and f of each W-2, from its person's own
    // entries: the other taxpayer's W-2 keeps the other taxpayer's name.
    const std::string street = joined({info.text(Taxpayer::Street), info.text(Taxpayer::Apartment)});
    const std::string city = joined(
        {joined({info.text(Taxpayer::City), info.text(Taxpayer::State)}, ", "), info.text(Taxpayer::Zip)});
    for (const TaxFormPtr& copy : taxReturn.getCopies(W2Form)) {
        FormValues values(copy);
        const Person& employee = isSpousesForm(taxReturn, copy) ? spouse : you;
        values.setText(W2::EmployeeSsn, employee.ssn);
        values.setText(W2::EmployeeFirstName, employee.firstAndInitial());
        values.setText(W2::EmployeeLastName, employee.last);
        values.setText(W2::EmployeeSuffix, employee.suffix);
        values.setText(W2::EmployeeStreet, street);
        values.setText(W2::EmployeeCity, city);
        changed = values.changed() || changed;
    }
    return changed;
}

InterestAndDividends calculateScheduleB(TaxReturn& taxReturn, bool& changed) {
    using namespace SchB;
    FormValues form(taxReturn, ScheduleB);
    InterestAndDividends result;
    if (!form.exists())
        return result;
    long interest = form.amount(FirstInterestAmount);
    for (int payer = 2; payer <= InterestPayers; ++payer)
        interest += form.amount(InterestAmount + payer);
    interest = form.set(InterestTotal, interest);
    result.taxableInterest = form.set(TaxableInterest, interest - form.amount(ExcludableInterest));
    long dividends = form.amount(FirstDividendAmount);
    for (int payer = 2; payer <= DividendPayers; ++payer)
        dividends += form.amount(DividendAmount + payer);
    result.ordinaryDividends = form.set(Dividends, dividends);
    changed = form.changed() || changed;
    return result;
}

BusinessProfits calculateScheduleC(TaxReturn& taxReturn, bool& changed) {
    using namespace SchC;
    BusinessProfits profits;
    for (const TaxFormPtr& copy : taxReturn.getCopies(ScheduleC)) {
        FormValues form(copy);
        // Part III: the cost of goods sold.
        const long costs = form.set(CostsTotal, form.sum(InventoryCosts));
        const long costOfGoods = form.set(CostOfGoodsSold, costs - form.amount(ClosingInventory));
        // Part V: the other expenses.
        long others = 0;
        for (int row = 0; row < OtherExpenseRows; ++row)
            others += form.amount(FirstOtherExpense + row * OtherExpenseStride);
        others = form.set(OtherExpensesTotal, others);
        // Part I.
        const long receipts = form.set(AfterReturns, form.amount(GrossReceipts) - form.amount(Returns));
        const long grossProfit = form.set(GrossProfit, receipts - form.set(CostOfGoods, costOfGoods));
        const long grossIncome = form.set(GrossIncome, grossProfit + form.amount(OtherIncome));
        // Part II.
        long expenses = form.set(OtherExpenses, others);
        for (const ExpenseLine& line : ExpenseLines)
            expenses += form.amount(line.field);
        expenses = form.set(TotalExpenses, expenses);
        const long tentative = form.set(TentativeProfit, grossIncome - expenses);
        const long profit = form.set(NetProfit, tentative - form.amount(HomeOffice));
        (form.isChecked(SpousesBusiness) ? profits.spouses : profits.yours) += profit;
        changed = form.changed() || changed;
    }
    return profits;
}

SelfEmployment calculateScheduleSE(TaxReturn& taxReturn, const BusinessProfits& profits, bool& changed) {
    using namespace SchSE;
    SelfEmployment result;
    // The spouse's schedule counts where the spouse's forms do; on any
    // other return it is the other taxpayer's, figured from the other
    // taxpayer's own forms.
    const long profitOf[2] = {profits.yours, profits.spouses};
    for (int person = 0; person < 2; ++person) {
        const int copy = person + 1;
        const bool counts = person == 0 || countsSpousesForms(taxReturn);
        FormValues form(taxReturn, ScheduleSE, copy);
        const long farm = form.amount(FarmProfit);
        const long combined = farm + profitOf[person];
        const long netEarnings = std::max(0L, percentOf(combined, 9235));
        // Net earnings under 400 owe no tax and need no schedule; nor does
        // the other taxpayer on this return.
        if (!form.exists() && counts && netEarnings >= 400 && ensureCopy(taxReturn, ScheduleSE, copy))
            form = FormValues(taxReturn, ScheduleSE, copy);
        form.set(BusinessProfit, profitOf[person]);
        form.set(Combined, combined);
        form.set(NetEarnings, netEarnings);
        // The wages this person's W-2s already paid social security tax on.
        long socialSecurityWages = 0;
        for (const TaxFormPtr& w2 : taxReturn.getCopies(W2Form)) {
            const FormValues box(w2);
            if (isSpousesForm(taxReturn, w2) == (person == 1))
                socialSecurityWages +=
                    box.amount(W2::SocialSecurityWages) + box.amount(W2::SocialSecurityTips);
        }
        const long tax = form.set(Tax, selfEmploymentTax(netEarnings, socialSecurityWages));
        const long deduction = form.set(Deduction, percentOf(tax, 5000));
        changed = form.changed() || changed;
        if (!counts)
            continue;
        result.tax += tax;
        result.deduction += deduction;
        result.netProfit += combined;
    }
    return result;
}

namespace {

// The gifts the donation forms list: the cash gifts of the worksheet's
// rows and the fair market value of each gift of property.
struct ListedGifts {
    long cash = 0, noncash = 0;
};

ListedGifts listedGifts(const TaxReturn& taxReturn) {
    ListedGifts gifts;
    for (const TaxFormPtr& copy : taxReturn.getCopies(CharityWorksheet)) {
        const FormValues worksheet(copy);
        for (int row = 0; row < Charity::Rows; ++row)
            gifts.cash += worksheet.amount(Charity::FirstAmount + row * Charity::AmountStride);
    }
    gifts.noncash = sumOfCopies(taxReturn, NoncashContribution, Noncash::FairMarketValue);
    return gifts;
}

} // namespace

Itemizing calculateScheduleA(TaxReturn& taxReturn, long agi, FilingStatus status, long standardDeduction,
                             bool& changed) {
    using namespace SchA;
    FormValues form(taxReturn, ScheduleA);
    Itemizing result;
    // A return without the schedule takes it in when its listed gifts alone
    // come to more than the standard deduction.
    const ListedGifts listed = listedGifts(taxReturn);
    if (!form.exists() && listed.cash + listed.noncash > standardDeduction &&
        ensureCopy(taxReturn, ScheduleA, 1))
        form = FormValues(taxReturn, ScheduleA);
    if (!form.exists())
        return result;
    // Medical and dental expenses above 7.5% of the income.
    // (Lines 2 and 24 repeat the income only where there is something to
    // take a floor from.)
    const long medicalAgi = form.set(Agi, form.amount(Medical) > 0 ? agi : 0);
    const long floor = form.set(MedicalFloor, std::max(0L, percentOf(medicalAgi, 750)));
    const long medical = form.set(MedicalDeduction, std::max(0L, form.amount(Medical) - floor));

    // Taxes. Line 5 offers the state and local income taxes withheld on the
    // W-2s (boxes 17 and 19) with the others paid in 2006, or the general
    // sales taxes instead; the person may override it.
    const long withheld = form.set(WithheldOnW2, sumOfCountedCopies(taxReturn, W2Form, W2::StateTax) +
                                                     sumOfCountedCopies(taxReturn, W2Form, W2::LocalTax));
    const long incomeTaxes =
        form.set(IncomeTaxes, form.isChecked(SalesTaxChosen) ? form.amount(SalesTaxes)
                                                             : withheld + form.amount(OtherIncomeTaxes));
    const long taxes = form.set(Taxes, incomeTaxes + form.amount(RealEstateTaxes) +
                                           form.amount(PersonalPropertyTaxes) + form.amount(OtherTaxes));
    // Interest, gifts, casualty. Lines 15 and 16 take the gifts the
    // donation forms list with the person's others; the person may
    // override either.
    const long interest = form.set(Interest, form.amount(MortgageInterest) + form.amount(MortgageNot1098) +
                                                 form.amount(Points) + form.amount(InvestmentInterest));
    form.keepTypedAmount(CashGifts, CashGiftsListed, OtherCashGifts);
    form.keepTypedAmount(OtherGifts, NoncashGiftsListed, OtherNoncashGifts);
    const long cash =
        form.set(CashGifts, form.set(CashGiftsListed, listed.cash) + form.amount(OtherCashGifts));
    const long noncash =
        form.set(OtherGifts, form.set(NoncashGiftsListed, listed.noncash) + form.amount(OtherNoncashGifts));
    const long gifts = form.set(Gifts, cash + noncash + form.amount(Carryover));
    const long casualty = form.amount(Casualty);
    // Job expenses and most other miscellaneous deductions above 2% of the income.
    const long jobAndOther = form.set(JobAndOther, form.amount(JobExpenses) + form.amount(TaxPreparation) +
                                                       form.amount(OtherExpenses));
    const long jobAgi = form.set(JobAgi, jobAndOther > 0 ? agi : 0);
    const long twoPercent = form.set(TwoPercentFloor, std::max(0L, percentOf(jobAgi, 200)));
    const long job = form.set(JobDeduction, std::max(0L, jobAndOther - twoPercent));
    const long otherMiscellaneous = form.amount(OtherMiscellaneous);

    // Line 28 by the Itemized Deductions Worksheet. Its lines stay empty
    // where it stops: when line 2 is not less than line 1, or the income is
    // not above the threshold, the deduction is not limited.
    auto line = [](int n) { return LimitWorksheet + n; };
    const long total =
        form.set(line(1), medical + taxes + interest + gifts + casualty + job + otherMiscellaneous);
    const long gambling = std::min(form.amount(GamblingLosses), std::max(0L, otherMiscellaneous));
    const long unlimited = form.set(line(2), medical + form.amount(InvestmentInterest) + casualty + gambling);
    const long threshold = status == kMarriedFilingSeparately ? 75250 : 150500;
    const bool partLimited = unlimited < total;
    const bool limited = partLimited && agi > threshold;
    const long limitedPart = form.set(line(3), partLimited ? total - unlimited : 0);
    const long eightyPercent = form.set(line(4), percentOf(limitedPart, 8000));
    form.set(line(5), partLimited ? agi : 0);
    form.set(line(6), partLimited ? threshold : 0);
    const long excess = form.set(line(7), limited ? agi - threshold : 0);
    const long threePercent = form.set(line(8), percentOf(excess, 300));
    const long smaller = form.set(line(9), limited ? std::min(eightyPercent, threePercent) : 0);
    const long reduction = form.set(line(10), roundHundredths(smaller * 200LL / 3));
    form.set(line(11), limited ? total - reduction : 0);
    const long deduction = limited ? total - reduction : total;
    result.deduction = form.set(Total, deduction);
    result.elected = form.isChecked(ElectToItemize);
    changed = form.changed() || changed;
    return result;
}

} // namespace DataMgmt::Calculation
