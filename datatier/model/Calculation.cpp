#include "datatier/model/Calculation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "datatier/model/DataBodies.h"
#include "datatier/model/Formatter.h"

namespace DataMgmt::Calculation {

namespace {

// Form and field ids of the installation.
constexpr int kTaxpayerForm = 92, kForm1040 = 1, kW2Form = 52, kScheduleB = 7, kScheduleA = 2;
constexpr int kStateForm = 10297;
constexpr int kFilingStatus = 30, kYouOld = 31, kYouBlind = 32, kSpouseOld = 33, kSpouseBlind = 34;
constexpr int kDependents = 35;
constexpr int kW2Wages = 10, kW2Withheld = 11;
constexpr int kInterest = 39, kDividends = 57;
constexpr int kMedical = 1, kItemizedOthers[] = {251, 257, 170};

// Form 1040 lines.
constexpr int kSpouseBox = 2062, kBoxesChecked = 2065, kDependentLines[] = {2066, 2067, 2068};
constexpr int kExemptionCount = 2064;
constexpr int kDependentNames[] = {4011, 4021, 4031, 4041}; // the name of each row of line 6c
constexpr int kWages = 2070, kTaxableInterest = 2081, kOrdinaryDividends = 2091, kQualifiedDividends = 2092;
constexpr int kCapitalGain = 2130;
constexpr int kOtherIncome[] = {2100, 2110, 2120, 2130, 2140, 2152, 2162, 2170, 2180, 2190, 2202, 2210};
constexpr int kTotalIncome = 100;
constexpr int kAdjustmentLines[] = {2230, 2240, 2250, 2260, 2270, 2280, 2290,
                                    2300, 2311, 2320, 2330, 2340, 2350};
constexpr int kAdjustments = 118, kAgi = 119, kAgiAgain = 2380;
constexpr int kAgeBlindBoxes[] = {3391, 3392, 3393, 3394};
constexpr int kBoxTotal = 2391, kSpouseItemizes = 2392;
constexpr int kStandardDeduction = 128, kItemized = 129, kDeduction = 132, kAfterDeduction = 2410;
constexpr int kExemptions = 352, kTaxableIncome = 136, kTax = 597, kAmt = 2450, kTaxPlusAmt = 2460;
constexpr int kCreditLines[] = {2470, 2480, 2490, 2500, 2510, 2520, 2530, 2540, 2550};
constexpr int kCredits = 155, kAfterCredits = 2570, kSelfEmploymentTax = 157;
constexpr int kOtherTaxLines[] = {2590, 2600, 2610, 2620};
constexpr int kOtherTaxes = 603, kTotalTax = 2630;
constexpr int kWithheld = 168, kEstimates = 169, kEarnedIncomeCredit = 170;
constexpr int kOtherPaymentLines[] = {2670, 2680, 2690, 2700, 2710};
constexpr int kOtherPayments = 602, kTotalPayments = 2720;
constexpr int kRefund = 183, kRefunded = 2741, kAppliedToNextYear = 2750, kAmountOwed = 186, kPenalty = 2770;
constexpr int kStatusBoxes[] = {2010, 2020, 2030, 2040, 2050};

// Form 1040 fields carried from the taxpayer information: (1040 field, form 92 field).
constexpr int kCarried[][2] = {
    {1, 1},   {411, 477}, {2, 3},   {3, 5},   {11, 7},  {4, 2},    {412, 478}, {5, 4},   {6, 6},   {12, 8},
    {20, 20}, {21, 21},   {22, 22}, {23, 23}, {24, 24}, {25, 493}, {26, 494},  {13, 13}, {14, 14}, {671, 671},
};

// The state form: federal adjusted gross income, withholding, amount owed.
constexpr int kStateAgi = 1, kStateWithheld = 2, kStateOwed = 3;
// The sample state taxes the federal adjusted gross income at a flat rate.
constexpr long kStateRatePercent = 4;

// 2006 figures by filing status (index status - 1).
constexpr long kBracketTops[5][5] = {
    {7550, 30650, 74200, 154800, 336550},   // single
    {15100, 61300, 123700, 188450, 336550}, // married filing jointly
    {7550, 30650, 61850, 94225, 168275},    // married filing separately
    {10750, 41050, 106000, 171650, 336550}, // head of household
    {15100, 61300, 123700, 188450, 336550}, // qualifying widow(er)
};
constexpr long kRatesPercent[6] = {10, 15, 25, 28, 33, 35};
constexpr long kStandardDeductions[5] = {5150, 10300, 5150, 7550, 10300};
constexpr long kExemptionThresholds[5] = {150500, 225750, 112875, 188150, 225750};
constexpr long kExemptionAmount = 3300;
constexpr long kItemizedThreshold = 150500, kItemizedThresholdSeparate = 75250;

int index(FilingStatus status) {
    return static_cast<int>(status) - 1;
}

bool isMarried(FilingStatus status) {
    return status == kMarriedFilingJointly || status == kMarriedFilingSeparately ||
           status == kQualifyingWidow;
}

// Rounds an amount in hundredths to whole units, halves away from zero.
long roundHundredths(long long hundredths) {
    return static_cast<long>(hundredths >= 0 ? (hundredths + 50) / 100 : -((-hundredths + 50) / 100));
}

long roundTenThousandths(long long tenThousandths) {
    return static_cast<long>((tenThousandths + 5000) / 10000);
}

// The rate schedules applied to an income in cents; the tax in hundredths of a cent.
long long scheduleTax(long long incomeCents, FilingStatus status) {
    long long tax = 0, below = 0;
    for (int bracket = 0; bracket < 6 && incomeCents > below; ++bracket) {
        const long long top = bracket < 5 ? kBracketTops[index(status)][bracket] * 100LL : LLONG_MAX;
        tax += (std::min(incomeCents, top) - below) * kRatesPercent[bracket];
        below = top;
    }
    return tax;
}

// One copy of a form of a return, read and written by field id. Fields the
// form does not have read as empty and take no value.
class FormValues {
public:
    FormValues(const TaxReturn& taxReturn, int formId, int copy = 1)
        : m_form(taxReturn.findCopy(formId, copy)) {}

    bool exists() const { return !m_form.isNull(); }
    // Whether a write changed a value.
    bool changed() const { return m_changed; }

    long amount(int fieldId) const { return Formatter::toAmount(text(fieldId)); }
    std::string text(int fieldId) const {
        const FormFieldPtr field = find(fieldId);
        return field.isNull() ? "" : field->getValue();
    }
    bool isChecked(int fieldId) const {
        const std::string value = text(fieldId);
        return value == "X" || value == "Y" || value == "1";
    }
    bool isEmpty(int fieldId) const { return text(fieldId).empty(); }
    template <std::size_t N> long sum(const int (&fieldIds)[N]) const {
        long total = 0;
        for (int id : fieldIds)
            total += amount(id);
        return total;
    }

    // Writes a calculated amount and answers the value the line holds
    // afterwards: the user's own when the field is overridden or carries
    // its itemized list.
    long set(int fieldId, long value) {
        const FormFieldPtr field = calculatedField(fieldId);
        if (field.isNull())
            return value;
        if (field->overridden || field->listCarried)
            return Formatter::toAmount(field->getValue());
        store(*field, value == 0 ? "" : std::to_string(value));
        return value;
    }
    void setText(int fieldId, const std::string& value) {
        const FormFieldPtr field = calculatedField(fieldId);
        if (!field.isNull() && !field->overridden)
            store(*field, value);
    }

private:
    FormFieldPtr find(int fieldId) const {
        return m_form.isNull() ? FormFieldPtr() : m_form->findField(fieldId);
    }
    FormFieldPtr calculatedField(int fieldId) const {
        const FormFieldPtr field = find(fieldId);
        return !field.isNull() && field->getDesc()->get().calculated ? field : FormFieldPtr();
    }
    void store(FormField& field, const std::string& value) {
        if (field.getValue() == value)
            return;
        field.setValue(value);
        m_changed = true;
    }

    TaxFormPtr m_form;
    bool m_changed = false;
};

long sumOfCopies(const TaxReturn& taxReturn, int formId, int fieldId) {
    long total = 0;
    for (const TaxFormPtr& copy : taxReturn.getCopies(formId))
        total += FormValues(taxReturn, formId, copy->getCopy()).amount(fieldId);
    return total;
}

FilingStatus filingStatusOf(const FormValues& taxpayer) {
    const long status = taxpayer.amount(kFilingStatus);
    return status >= kSingle && status <= kQualifyingWidow ? static_cast<FilingStatus>(status) : kSingle;
}

// Form 1040, line by line; true when a value changed.
bool calculateForm1040(const TaxReturn& taxReturn) {
    FormValues form(taxReturn, kForm1040);
    if (!form.exists())
        return false;
    const FormValues taxpayer(taxReturn, kTaxpayerForm);
    const FilingStatus status = filingStatusOf(taxpayer);
    const bool spouseCounts = status == kMarriedFilingJointly || status == kMarriedFilingSeparately;

    for (const auto& carried : kCarried)
        form.setText(carried[0], taxpayer.text(carried[1]));
    for (int i = 0; i < 5; ++i)
        form.setText(kStatusBoxes[i], i == index(status) ? "X" : "");

    // Exemptions: you, your spouse on a joint return (or when box 6b is
    // checked), and the dependents: the form's own counts of lines 6c when
    // any is filled in, else the dependents named on lines 6c, else the
    // count of the taxpayer information.
    const long boxes =
        form.set(kBoxesChecked, 1 + (status == kMarriedFilingJointly || form.isChecked(kSpouseBox) ? 1 : 0));
    bool dependentLinesUsed = false;
    for (int line : kDependentLines)
        dependentLinesUsed = dependentLinesUsed || !form.isEmpty(line);
    long namedDependents = 0;
    for (int name : kDependentNames)
        namedDependents += form.isEmpty(name) ? 0 : 1;
    const long dependents = dependentLinesUsed    ? form.sum(kDependentLines)
                            : namedDependents > 0 ? namedDependents
                                                  : taxpayer.amount(kDependents);
    const long exemptionCount = form.set(kExemptionCount, boxes + dependents);

    // Income.
    const FormValues scheduleB(taxReturn, kScheduleB);
    const long wages = form.set(kWages, sumOfCopies(taxReturn, kW2Form, kW2Wages));
    const long interest = form.set(kTaxableInterest, scheduleB.amount(kInterest));
    const long dividends = form.set(kOrdinaryDividends, scheduleB.amount(kDividends));
    const long totalIncome = form.set(kTotalIncome, wages + interest + dividends + form.sum(kOtherIncome));
    const long adjustments = form.set(kAdjustments, form.sum(kAdjustmentLines));
    const long agi = form.set(kAgi, totalIncome - adjustments);
    form.set(kAgiAgain, agi);

    // Deductions.
    const int ageBlindSources[] = {kYouOld, kYouBlind, kSpouseOld, kSpouseBlind};
    int boxTotal = 0;
    for (int i = 0; i < 4; ++i) {
        const bool counts = i < 2 || spouseCounts;
        const bool checked = counts && taxpayer.isChecked(ageBlindSources[i]);
        form.setText(kAgeBlindBoxes[i], checked ? "X" : "");
        boxTotal += checked ? 1 : 0;
    }
    boxTotal = static_cast<int>(form.set(kBoxTotal, boxTotal));
    const long standard = form.set(kStandardDeduction,
                                   form.isChecked(kSpouseItemizes) ? 0 : standardDeduction(status, boxTotal));
    const FormValues scheduleA(taxReturn, kScheduleA);
    const long itemized = form.set(kItemized, itemizedDeductions(agi, scheduleA.amount(kMedical),
                                                                 scheduleA.sum(kItemizedOthers), status));
    const long deduction = form.set(kDeduction, std::max(standard, itemized));
    const long afterDeduction = form.set(kAfterDeduction, agi - deduction);
    const long exemptions =
        form.set(kExemptions, exemptionDeduction(agi, static_cast<int>(exemptionCount), status));
    const long taxable = form.set(kTaxableIncome, std::max(0L, afterDeduction - exemptions));

    // Tax, credits and other taxes.
    const long tax = form.set(
        kTax, incomeTax(taxable, form.amount(kQualifiedDividends), form.amount(kCapitalGain), status));
    const long beforeCredits = form.set(kTaxPlusAmt, tax + form.amount(kAmt));
    const long credits = form.set(kCredits, form.sum(kCreditLines));
    const long afterCredits = form.set(kAfterCredits, std::max(0L, beforeCredits - credits));
    const long selfEmployment = form.set(kSelfEmploymentTax, 0);
    const long otherTaxes = form.set(kOtherTaxes, form.sum(kOtherTaxLines));
    const long totalTax = form.set(kTotalTax, afterCredits + selfEmployment + otherTaxes);

    // Payments, and the refund or the amount owed (the estimated tax
    // penalty is owed with the tax, or comes off the refund).
    const long withheld = form.set(kWithheld, sumOfCopies(taxReturn, kW2Form, kW2Withheld));
    const long estimates = form.set(kEstimates, 0);
    const long earnedIncomeCredit = form.set(kEarnedIncomeCredit, 0);
    const long otherPayments = form.set(kOtherPayments, form.sum(kOtherPaymentLines));
    const long payments = form.set(kTotalPayments, withheld + estimates + earnedIncomeCredit + otherPayments);
    const long balance = totalTax + form.amount(kPenalty) - payments;
    const long refund = form.set(kRefund, std::max(0L, -balance));
    form.set(kRefunded, std::max(0L, refund - form.amount(kAppliedToNextYear)));
    form.set(kAmountOwed, std::max(0L, balance));
    return form.changed();
}

// The worksheets beside Form 1040: whether the return must be filed at all
// (form 104), and the standard deduction of people 65 or older or blind
// (form 59). Each is figured only while the return holds it.
constexpr int kFilingRequirement = 104, kDeductionChart = 59;
constexpr const char* kStatusNames[5] = {"Single", "Married filing jointly", "Married filing separately",
                                         "Head of household", "Qualifying widow(er)"};
// 2006 gross income at which a return must be filed, by filing status, for
// none, one and two of the taxpayer and spouse 65 or older.
constexpr long kFilingThresholds[5][3] = {
    {8450, 9700, 9700}, {16900, 17900, 18900}, {3300, 3300, 3300}, {10850, 12100, 12100}, {13600, 14600, 14600},
};
constexpr int kReqStatus = 1, kReqYouOld = 2, kReqSpouseOld = 3, kReqGrossIncome = 4, kReqThreshold = 5,
              kReqMustFile = 6, kReqWithheld = 7;
constexpr int kChartStatus = 1, kChartBoxes = 2, kChartBasic = 3, kChartPerBox = 4, kChartAdditional = 5,
              kChartDeduction = 6;

bool calculateFilingRequirement(const TaxReturn& taxReturn) {
    FormValues form(taxReturn, kFilingRequirement);
    if (!form.exists())
        return false;
    const FormValues taxpayer(taxReturn, kTaxpayerForm);
    const FormValues form1040(taxReturn, kForm1040);
    const FilingStatus status = filingStatusOf(taxpayer);
    const bool married = status == kMarriedFilingJointly;
    const bool youOld = taxpayer.isChecked(kYouOld);
    const bool spouseOld = married && taxpayer.isChecked(kSpouseOld);
    form.setText(kReqStatus, kStatusNames[index(status)]);
    form.setText(kReqYouOld, youOld ? "X" : "");
    form.setText(kReqSpouseOld, spouseOld ? "X" : "");
    const long gross = form.set(kReqGrossIncome, form1040.amount(kTotalIncome));
    const long threshold =
        form.set(kReqThreshold, kFilingThresholds[index(status)][(youOld ? 1 : 0) + (spouseOld ? 1 : 0)]);
    form.setText(kReqMustFile, gross >= threshold ? "Yes" : "No");
    form.set(kReqWithheld, form1040.amount(kWithheld));
    return form.changed();
}

bool calculateDeductionChart(const TaxReturn& taxReturn) {
    FormValues form(taxReturn, kDeductionChart);
    if (!form.exists())
        return false;
    const FormValues taxpayer(taxReturn, kTaxpayerForm);
    const FormValues form1040(taxReturn, kForm1040);
    const FilingStatus status = filingStatusOf(taxpayer);
    const long boxes = form1040.amount(kBoxTotal);
    form.setText(kChartStatus, kStatusNames[index(status)]);
    form.set(kChartBoxes, boxes);
    const long basic = form.set(kChartBasic, standardDeduction(status, 0));
    const long perBox = form.set(kChartPerBox, standardDeduction(status, 1) - basic);
    const long additional = form.set(kChartAdditional, perBox * boxes);
    form.set(kChartDeduction, basic + additional);
    return form.changed();
}

long federalAgi(const TaxDataStore& store) {
    const TaxReturnPtr federal = store.findReturn(kFederalReturn);
    return federal.isNull() ? 0 : FormValues(*federal, kForm1040).amount(kAgi);
}

long stateBalance(const TaxReturn& taxReturn, long agi) {
    const long tax = roundHundredths(static_cast<long long>(std::max(0L, agi)) * kStateRatePercent);
    return tax - FormValues(taxReturn, kStateForm).amount(kStateWithheld);
}

bool calculateStateForm(const TaxReturn& taxReturn, long agi) {
    FormValues form(taxReturn, kStateForm);
    if (!form.exists())
        return false;
    const long stateAgi = form.set(kStateAgi, agi);
    form.set(kStateOwed, std::max(0L, stateBalance(taxReturn, stateAgi)));
    return form.changed();
}

} // namespace

void calculate(TaxDataStore& store) {
    bool changed = false;
    const TaxReturnPtr federal = store.findReturn(kFederalReturn);
    if (!federal.isNull()) {
        changed = calculateForm1040(*federal);
        changed = calculateFilingRequirement(*federal) || changed;
        changed = calculateDeductionChart(*federal) || changed;
    }
    const long agi = federalAgi(store);
    for (const TaxReturnPtr& taxReturn : store.getReturns())
        if (taxReturn->getDesc()->id != kFederalReturn)
            changed = calculateStateForm(*taxReturn, agi) || changed;
    if (changed)
        store.getState()->dataChanged = true;
}

std::int32_t taxBalance(const TaxReturn& taxReturn) {
    long balance;
    if (taxReturn.getDesc()->id == kFederalReturn) {
        const FormValues form(taxReturn, kForm1040);
        balance = form.amount(kAmountOwed) - form.amount(kRefund);
    } else {
        const FormValues form(taxReturn, kStateForm);
        balance = stateBalance(taxReturn, form.amount(kStateAgi));
    }
    // Amounts of ten digits can go past the balance's range; it keeps its sign.
    return static_cast<std::int32_t>(std::clamp<long>(balance, INT32_MIN, INT32_MAX));
}

long incomeTax(long taxableIncome, FilingStatus status) {
    if (taxableIncome < 5)
        return 0;
    if (taxableIncome >= 100000)
        return roundTenThousandths(scheduleTax(taxableIncome * 100LL, status));
    // The Tax Table taxes the middle of its row: rows of 10 up to 25, of 25
    // up to 3,000, of 50 up to 100,000.
    long long middleCents;
    if (taxableIncome < 15)
        middleCents = 1000;
    else if (taxableIncome < 25)
        middleCents = 2000;
    else if (taxableIncome < 3000)
        middleCents = (25 + (taxableIncome - 25) / 25 * 25) * 100LL + 1250;
    else
        middleCents = taxableIncome / 50 * 50 * 100LL + 2500;
    return roundTenThousandths(scheduleTax(middleCents, status));
}

long incomeTax(long taxableIncome, long qualifiedDividends, long capitalGain, FilingStatus status) {
    const long ordinaryTax = incomeTax(taxableIncome, status);
    const long preferred = std::max(0L, qualifiedDividends) + std::max(0L, capitalGain);
    if (taxableIncome <= 0 || preferred <= 0)
        return ordinaryTax;
    const long ordinary = std::max(0L, taxableIncome - preferred);
    const long fifteenPercentTop = std::min(taxableIncome, kBracketTops[index(status)][1]);
    const long atFivePercent = fifteenPercentTop - std::min(ordinary, fifteenPercentTop);
    const long atFifteenPercent = std::min(taxableIncome, preferred) - atFivePercent;
    const long long cents =
        incomeTax(ordinary, status) * 100LL + atFivePercent * 5LL + atFifteenPercent * 15LL;
    return std::min(ordinaryTax, roundHundredths(cents));
}

long standardDeduction(FilingStatus status, int boxes) {
    const long perBox = isMarried(status) ? 1000 : 1250;
    return kStandardDeductions[index(status)] + perBox * boxes;
}

long exemptionDeduction(long adjustedGrossIncome, int exemptions, FilingStatus status) {
    const long full = kExemptionAmount * std::max(0, exemptions);
    const long excess = adjustedGrossIncome - kExemptionThresholds[index(status)];
    if (excess <= 0 || full == 0)
        return full;
    // 2% for each 2,500 (1,250 married filing separately) or part of it
    // above the threshold, at most all of it; for 2006 only two thirds of
    // that reduction applies.
    const long step = status == kMarriedFilingSeparately ? 1250 : 2500;
    const long percent = std::min(100L, (excess + step - 1) / step * 2);
    const long reduction = full * percent / 100;
    return full - roundHundredths(reduction * 200LL / 3);
}

long itemizedDeductions(long adjustedGrossIncome, long medical, long others, FilingStatus status) {
    const long floor = roundHundredths(std::max(0L, adjustedGrossIncome) * 75LL / 10);
    const long medicalDeduction = std::max(0L, medical - floor);
    const long total = medicalDeduction + others;
    const long threshold =
        status == kMarriedFilingSeparately ? kItemizedThresholdSeparate : kItemizedThreshold;
    const long excess = adjustedGrossIncome - threshold;
    if (excess <= 0 || others <= 0)
        return total;
    // The smaller of 3% of the income above the threshold and 80% of the
    // deductions other than medical expenses; for 2006 two thirds of it.
    const long long limitHundredths = std::min(excess * 3LL, others * 80LL);
    return total - roundHundredths(limitHundredths * 2 / 3);
}

} // namespace DataMgmt::Calculation
