#pragma once

// The steps of the federal calculation, in the order Form 1040 takes them
// (model/FederalCalculation.cpp runs them). Each writes its form's
// calculated lines and answers what Form 1040 takes from it.

#include "datatier/model/Calculation.h"
#include "datatier/model/FormValues.h"

namespace DataMgmt::Calculation {

FilingStatus filingStatusOf(const TaxReturn& taxReturn);
bool isMarried(FilingStatus status);
// Whether you (or your spouse) were 65 or older at the end of 2006: born
// before January 2, 1942 by the date of birth the taxpayer information
// gives, or, without a date, as its box says.
bool wasSixtyFiveOrOlder(const FormValues& info, bool spouse);
// Rounds an amount in hundredths to whole units, halves away from zero.
long roundHundredths(long long hundredths);
// A percentage (in hundredths of a per cent) of an amount, whole dollars.
long percentOf(long amount, long hundredthsOfPercent);

// The names and social security numbers at the head of the schedules that
// hold anything, and the employee's boxes of the W-2s, from the taxpayer
// information.
bool fillHeaders(TaxReturn& taxReturn);

// Schedule B: lines 2, 4 and 6; Form 1040 takes line 4 and line 6.
struct InterestAndDividends {
    long taxableInterest = 0;
    long ordinaryDividends = 0;
};
InterestAndDividends calculateScheduleB(TaxReturn& taxReturn, bool& changed);

// Every Schedule C; the net profits (line 31) of yours and of your
// spouse's businesses.
struct BusinessProfits {
    long yours = 0;
    long spouses = 0;
};
BusinessProfits calculateScheduleC(TaxReturn& taxReturn, bool& changed);

// Schedule SE for you (copy 1) and your spouse (copy 2): Form 1040 lines 58 and 27.
struct SelfEmployment {
    long tax = 0;
    long deduction = 0;
    // Line 3 of both, for the earned income of the credits.
    long netProfit = 0;
};
SelfEmployment calculateScheduleSE(TaxReturn& taxReturn, const BusinessProfits& profits, bool& changed);

// The Social Security Benefits Worksheet: Form 1040 line 20b.
struct SocialSecurityInputs {
    long benefits = 0;          // line 20a
    long otherIncome = 0;       // lines 7, 8a, 9a, 10 to 19 and 21
    long taxExemptInterest = 0; // line 8b
    long adjustments = 0;       // lines 23 to 32
    FilingStatus status = kSingle;
};
long calculateSocialSecurityWorksheet(TaxReturn& taxReturn, const SocialSecurityInputs& inputs,
                                      bool& changed);

// The Federal Income Tax Withheld Worksheet: Form 1040 line 64, the
// withholding of the W-2s (box 2) and that of the Forms 1099 the worksheet
// lists. Its lines stay empty while no Form 1099 withholding is entered.
long calculateWithholdingWorksheet(TaxReturn& taxReturn, long w2Withholding, bool& changed);

// Schedule A: line 28, with line 29's election, the State and local
// income taxes of the W-2s (boxes 17 and 19) on line 5 and the gifts of the
// donation forms on lines 15 and 16. A return without the schedule takes
// it in when those gifts alone exceed the standard deduction.
struct Itemizing {
    long deduction = 0;
    bool elected = false; // line 29: itemize even below the standard deduction
};
Itemizing calculateScheduleA(TaxReturn& taxReturn, long agi, FilingStatus status, long standardDeduction,
                             bool& changed);

// The Qualified Dividends and Capital Gain Tax Worksheet: Form 1040 line
// 44, the worksheet's line 19 where the return has qualified dividends or a
// capital gain, the tax at the ordinary rates elsewhere (the worksheet's
// lines then stay empty).
long calculateCapitalGainTaxWorksheet(TaxReturn& taxReturn, long taxableIncome, long qualifiedDividends,
                                      long capitalGain, FilingStatus status, bool& changed);

// The Child Tax Credit Worksheet: Form 1040 line 53 and the credit before
// the tax limits it (line 6), which Form 8812 starts from.
struct ChildCreditFigures {
    long credit = 0;
    long beforeTaxLimit = 0;
    int children = 0;
};
ChildCreditFigures calculateChildTaxCreditWorksheet(TaxReturn& taxReturn, int children, long agi, long tax,
                                                    long earlierCredits, FilingStatus status, bool& changed);

// Form 8812: Form 1040 line 68.
struct AdditionalCreditInputs {
    ChildCreditFigures childTaxCredit;
    long earnedIncome = 0;
    long combatPay = 0;
    long withheldSocialSecurityAndMedicare = 0; // W-2 boxes 4 and 6
    long halfSelfEmploymentTax = 0;             // line 27
    long tipsTax = 0;                           // line 59
    long earnedIncomeCredit = 0;                // line 66a
    long excessSocialSecurity = 0;              // line 67
};
long calculateForm8812(TaxReturn& taxReturn, const AdditionalCreditInputs& inputs, bool& changed);

// Form 1040 and the steps above; true when a value changed.
bool calculateForm1040(TaxReturn& taxReturn);

// California Form 540 from the federal return (none: no federal figures).
bool calculateCalifornia(TaxReturn& stateReturn, const TaxReturn* federal);
// Its tax less its withholding in whole dollars, as last calculated.
long californiaBalance(const TaxReturn& stateReturn);

} // namespace DataMgmt::Calculation
