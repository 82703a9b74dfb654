#include "datatier/model/Calculation.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "datatier/model/CalculationSteps.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"

namespace DataMgmt::Calculation {

namespace {

using namespace FormLines;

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
constexpr long kDependentMinimum = 850, kDependentEarnedIncomeAddition = 300;
constexpr long kExemptionThresholds[5] = {150500, 225750, 112875, 188150, 225750};
constexpr long kExemptionAmount = 3300;
// Self-employment tax: 92.35% of the profit counts; 12.4% social security
// tax up to the 2006 base, 2.9% Medicare tax on all of it.
constexpr long kSocialSecurityBase = 94200;
// California's 2006 rate schedules X (single, separate), Y (joint, widow(er)), Z (head of household).
constexpr long kCaliforniaTops[5][5] = {
    {6622, 15698, 24776, 34394, 43467},  {13244, 31396, 49552, 68788, 86934},
    {6622, 15698, 24776, 34394, 43467},  {13251, 31397, 40473, 50090, 59166},
    {13244, 31396, 49552, 68788, 86934},
};
// In tenths of a per cent: 1%, 2%, 4%, 6%, 8%, 9.3%.
constexpr long kCaliforniaRates[6] = {10, 20, 40, 60, 80, 93};

int index(FilingStatus status) {
    return static_cast<int>(status) - 1;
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

} // namespace

FilingStatus filingStatusOf(const TaxReturn& taxReturn) {
    const long status = FormValues(taxReturn, TaxpayerForm).amount(Taxpayer::FilingStatus);
    return status >= kSingle && status <= kQualifyingWidow ? static_cast<FilingStatus>(status) : kSingle;
}

bool sixtyFiveOrOlderIn2006(int birthDay) {
    return birthDay < 19420102;
}

bool wasSixtyFiveOrOlder(const FormValues& info, bool spouse) {
    const int born =
        Formatter::dayNumber(info.text(spouse ? Taxpayer::SpouseBirthDate : Taxpayer::BirthDate));
    if (born != 0)
        return sixtyFiveOrOlderIn2006(born);
    return info.isChecked(spouse ? Taxpayer::SpouseOld : Taxpayer::YouOld);
}

bool isMarried(FilingStatus status) {
    return status == kMarriedFilingJointly || status == kMarriedFilingSeparately ||
           status == kQualifyingWidow;
}

long roundHundredths(long long hundredths) {
    return static_cast<long>(hundredths >= 0 ? (hundredths + 50) / 100 : -((-hundredths + 50) / 100));
}

long percentOf(long amount, long hundredthsOfPercent) {
    const long long tenThousandths = static_cast<long long>(amount) * hundredthsOfPercent;
    return static_cast<long>(tenThousandths >= 0 ? (tenThousandths + 5000) / 10000
                                                 : -((-tenThousandths + 5000) / 10000));
}

void calculate(TaxDataStore& store) {
    bool changed = false;
    const TaxReturnPtr federal = store.findReturn(kFederalReturn);
    if (!federal.isNull())
        changed = calculateForm1040(*federal);
    for (const TaxReturnPtr& taxReturn : store.getReturns())
        if (taxReturn->getDesc()->id != kFederalReturn)
            changed = calculateCalifornia(*taxReturn, federal.get()) || changed;
    if (changed)
        store.getState()->dataChanged = true;
}

std::int32_t taxBalance(const TaxReturn& taxReturn) {
    long balance;
    if (taxReturn.getDesc()->id == kFederalReturn) {
        const FormValues form(taxReturn, Form1040);
        balance = form.amount(F1040::AmountOwed) - form.amount(F1040::Overpaid);
    } else {
        balance = californiaBalance(taxReturn);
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

CapitalGainTaxLines capitalGainTaxLines(long taxableIncome, long qualifiedDividends, long capitalGain,
                                        FilingStatus status) {
    CapitalGainTaxLines ws;
    long* const line = ws.line;
    const long dividends = std::max(0L, qualifiedDividends);
    // Line 13: a loss is no gain.
    const long gain = std::max(0L, capitalGain);
    if (taxableIncome <= 0 || dividends + gain <= 0)
        return ws;
    ws.applies = true;
    line[1] = taxableIncome;
    line[2] = dividends;
    line[3] = gain;
    line[4] = line[2] + line[3];
    // No investment interest expense (Form 4952) on this return.
    line[5] = 0;
    line[6] = std::max(0L, line[4] - line[5]);
    line[7] = std::max(0L, line[1] - line[6]);
    // The top of the 15% bracket.
    line[8] = std::min(line[1], kBracketTops[index(status)][1]);
    ws.line7AtLeastLine8 = line[7] >= line[8];
    if (!ws.line7AtLeastLine8) {
        line[9] = line[7];
        line[10] = line[8] - line[9];
        line[11] = percentOf(line[10], 500);
    }
    ws.line6SameAsLine10 = line[6] == line[10];
    if (!ws.line6SameAsLine10) {
        line[12] = std::min(line[1], line[6]);
        line[13] = line[10];
        line[14] = line[12] - line[13];
        line[15] = percentOf(line[14], 1500);
    }
    line[16] = incomeTax(line[7], status);
    line[17] = line[11] + line[15] + line[16];
    line[18] = incomeTax(line[1], status);
    line[19] = std::min(line[17], line[18]);
    return ws;
}

long incomeTax(long taxableIncome, long qualifiedDividends, long capitalGain, FilingStatus status) {
    const CapitalGainTaxLines ws =
        capitalGainTaxLines(taxableIncome, qualifiedDividends, capitalGain, status);
    return ws.applies ? ws.line[19] : incomeTax(taxableIncome, status);
}

long standardDeduction(FilingStatus status, int boxes) {
    const long perBox = isMarried(status) ? 1000 : 1250;
    return kStandardDeductions[index(status)] + perBox * boxes;
}

long dependentStandardDeduction(FilingStatus status, int boxes, long earnedIncome) {
    const long basic = std::min(kStandardDeductions[index(status)],
                                std::max(kDependentMinimum, earnedIncome + kDependentEarnedIncomeAddition));
    return basic + standardDeduction(status, boxes) - kStandardDeductions[index(status)];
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

long selfEmploymentTax(long netEarnings, long socialSecurityWages) {
    if (netEarnings < 400)
        return 0;
    const long socialSecurityPart = std::clamp(kSocialSecurityBase - socialSecurityWages, 0L, netEarnings);
    return roundTenThousandths(socialSecurityPart * 1240LL + netEarnings * 290LL);
}

long californiaTax(long taxableIncome, FilingStatus status) {
    // In thousandths of a dollar: income in dollars times tenths of a per cent.
    long long tax = 0, below = 0;
    for (int bracket = 0; bracket < 6 && taxableIncome > below; ++bracket) {
        const long long top = bracket < 5 ? kCaliforniaTops[index(status)][bracket] : LLONG_MAX;
        tax += (std::min<long long>(taxableIncome, top) - below) * kCaliforniaRates[bracket];
        below = top;
    }
    return static_cast<long>((tax + 500) / 1000);
}

} // namespace DataMgmt::Calculation
