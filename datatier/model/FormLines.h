#pragma once

// The form and field ids of the installed forms (install/forms/catalog.txt)
// that the calculation, the entry checks and the reports name. Form 1040's
// own lines follow the catalog's scheme: 2000 + 10 x line (+1 for a, +2 for
// b ...), the further boxes of a line 3000 + 10 x line + n; the schedules
// number most of their lines the same way.

namespace DataMgmt::FormLines {

// Forms.
inline constexpr int TaxpayerForm = 92, Form1040 = 1, W2Form = 52, ScheduleA = 2, ScheduleB = 7;
inline constexpr int ScheduleC = 3, ScheduleSE = 4, Form8812 = 5, ChildTaxCreditWorksheet = 9;
inline constexpr int SocialSecurityWorksheet = 10, WithholdingWorksheet = 64, StateForm = 10297;
inline constexpr int FilingRequirement = 104, DeductionChart = 59, CapitalGainTaxWorksheet = 44;
// The donations: the worksheet of cash gifts and one noncash form a gift of
// property.
inline constexpr int CharityWorksheet = 152, NoncashContribution = 208;

// Every schedule and worksheet: the name and social security number of the
// person it is for (Schedule A has its own ids for them).
inline constexpr int ScheduleName = 1, ScheduleSsn = 2;

// Taxpayer information (form 92).
namespace Taxpayer {
inline constexpr int FirstName = 1, SpouseFirstName = 2, LastName = 3, SpouseLastName = 4, Suffix = 5;
inline constexpr int SpouseSuffix = 6, Ssn = 7, SpouseSsn = 8, Street = 20, Apartment = 21, City = 22;
inline constexpr int State = 23, Zip = 24, MiddleInitial = 477, SpouseMiddleInitial = 478;
inline constexpr int FilingStatus = 30, YouOld = 31, YouBlind = 32, SpouseOld = 33, SpouseBlind = 34;
inline constexpr int Dependents = 35, YouClaimable = 36, SpouseClaimable = 37, SpouseExemptionApart = 38;
inline constexpr int BirthDate = 9, SpouseBirthDate = 10, DependentCount = 39;
// The year the spouse of a qualifying widow(er) died.
inline constexpr int SpouseDied = 40;
inline constexpr int NotFilingExtension = 1205, FilingExtension = 1206;
} // namespace Taxpayer

// Form 1040.
namespace F1040 {
// The heading's spouse (the name line of a joint return, and the spouse's
// Presidential Election Campaign box), and line 3's spouse's full name.
inline constexpr int JointSpouseFields[] = {4, 412, 5, 6, 26};
inline constexpr int SeparateSpouseName = 2031;
inline constexpr int Yourself = 2061, Spouse = 2062, BoxesChecked = 2065, ChildrenWithYou = 2066;
inline constexpr int ChildrenApart = 2067, OtherDependents = 2068, Exemptions = 2064;
// Line 6c: four rows of ten fields from 4011; the offsets of a row's fields.
inline constexpr int FirstDependent = 4011, DependentStride = 10, DependentRows = 4;
inline constexpr int DependentName = 0, DependentSsn = 1, DependentRelationship = 2, DependentChildCredit = 3;
inline constexpr int DependentBirthDate = 4, DependentLivedApart = 5;
// The interview's No to the question the child tax credit box answers Yes to.
inline constexpr int DependentNotChildCredit = 6;
inline constexpr int Wages = 2070, TaxableInterest = 2081, TaxExemptInterest = 2082, OrdinaryDividends = 2091;
inline constexpr int QualifiedDividends = 2092, StateRefunds = 2100, Alimony = 2110, Business = 2120;
inline constexpr int CapitalGain = 2130, OtherGains = 2140, IraDistributions = 2151, IraTaxable = 2152;
inline constexpr int Pensions = 2161, PensionsTaxable = 2162;
inline constexpr int Rental = 2170, Farm = 2180, Unemployment = 2190, SocialSecurity = 2201;
inline constexpr int SocialSecurityTaxable = 2202, OtherIncome = 2210, TotalIncome = 100;
inline constexpr int HalfSelfEmploymentTax = 2270, StudentLoanInterest = 2330, JuryDutyPay = 2340;
inline constexpr int DomesticProduction = 2350, Adjustments = 118, Agi = 119, AgiAgain = 2380;
inline constexpr int BoxTotal = 2391, SpouseItemizes = 2392, StandardDeduction = 128, Itemized = 129;
inline constexpr int Deduction = 132, AfterDeduction = 2410, ExemptionDeduction = 352, TaxableIncome = 136;
inline constexpr int Tax = 597, Amt = 2450, TaxPlusAmt = 2460, ChildTaxCredit = 2530, Credits = 155;
inline constexpr int AfterCredits = 2570, SelfEmploymentTax = 157, TipsTax = 2590, OtherTaxes = 603;
inline constexpr int TotalTax = 2630, Withheld = 168, Estimates = 169, EarnedIncomeCredit = 170;
inline constexpr int CombatPay = 2662, ExcessSocialSecurity = 2670, AdditionalChildTaxCredit = 2680;
inline constexpr int OtherPayments = 602, TotalPayments = 2720, Overpaid = 183, Refunded = 2741;
inline constexpr int AppliedToNextYear = 2750, AmountOwed = 186, Penalty = 2770;
// Lines 74b and 74d: where the refund is deposited.
inline constexpr int RoutingNumber = 2742, AccountNumber = 2744;
inline constexpr int AgeBlindBoxes[] = {3391, 3392, 3393, 3394};
inline constexpr int StatusBoxes[] = {2010, 2020, 2030, 2040, 2050};
// The lines that add up: income lines 8a to 21 but the ones figured here,
// adjustments 23 to 35, credits 47 to 55, other taxes 59 to 62, payments.
inline constexpr int OtherIncomeLines[] = {2100, 2110, 2130, 2140, 2152, 2162, 2170, 2180, 2190, 2210};
inline constexpr int AdjustmentLines[] = {2230, 2240, 2250, 2260, 2270, 2280, 2290,
                                          2300, 2311, 2320, 2330, 2340, 2350};
inline constexpr int CreditsBeforeChildCredit[] = {2470, 2480, 2490, 2500, 2510, 2520};
inline constexpr int CreditsAfterChildCredit[] = {2540, 2550};
inline constexpr int OtherTaxLines[] = {2590, 2600, 2610, 2620};
inline constexpr int OtherPaymentLines[] = {2670, 2680, 2690, 2700, 2710};
} // namespace F1040

// W-2.
namespace W2 {
inline constexpr int Taxpayers = 1, Wages = 10, FederalWithheld = 11, SocialSecurityWages = 12;
inline constexpr int SocialSecurityTax = 13, MedicareWages = 14, MedicareTax = 15, SocialSecurityTips = 16;
inline constexpr int EmployeeSsn = 60, EmployeeFirstName = 66, EmployeeLastName = 67, EmployeeSuffix = 68;
inline constexpr int EmployeeStreet = 69, EmployeeCity = 70, State = 51, StateWages = 53, StateTax = 54;
inline constexpr int LocalWages = 55, LocalTax = 56;
} // namespace W2

// Schedule A.
namespace SchA {
inline constexpr int Name = 2001, Ssn = 2002;
inline constexpr int Medical = 1, Agi = 2020, MedicalFloor = 2030, MedicalDeduction = 2040;
inline constexpr int IncomeTaxes = 251, WithheldOnW2 = 2051, OtherIncomeTaxes = 2052, SalesTaxChosen = 2053;
inline constexpr int SalesTaxes = 2054, RealEstateTaxes = 2060, PersonalPropertyTaxes = 2070;
inline constexpr int OtherTaxes = 2080, Taxes = 2090, MortgageInterest = 257, MortgageNot1098 = 2110;
inline constexpr int Points = 2120, InvestmentInterest = 2130, Interest = 2140, CashGifts = 170;
inline constexpr int OtherGifts = 2160, Carryover = 2170, Gifts = 2180, Casualty = 2190;
// The mini-worksheets of lines 15 and 16: what the donation forms carry (a)
// and the person's other gifts (b).
inline constexpr int CashGiftsListed = 2151, OtherCashGifts = 2152;
inline constexpr int NoncashGiftsListed = 2161, OtherNoncashGifts = 2162;
inline constexpr int JobExpenses = 2200, TaxPreparation = 2210, OtherExpenses = 2220, JobAndOther = 2230;
inline constexpr int JobAgi = 2240, TwoPercentFloor = 2250, JobDeduction = 2260, OtherMiscellaneous = 2270;
inline constexpr int Total = 2280, ElectToItemize = 2290;
// The Itemized Deductions Worksheet of line 28 (a mini-worksheet): line n
// is field 2300 + n; and the gambling losses included on line 27.
inline constexpr int LimitWorksheet = 2300, GamblingLosses = 2312;
} // namespace SchA

// The Charitable Contributions Worksheet: row k's amount is field 9 + 3 x k.
namespace Charity {
inline constexpr int FirstAmount = 12, AmountStride = 3, Rows = 30;
} // namespace Charity

// A Noncash Contribution: the gift's fair market value.
namespace Noncash {
inline constexpr int FairMarketValue = 4;
} // namespace Noncash

// Schedule B.
namespace SchB {
inline constexpr int InterestPayers = 14, DividendPayers = 15;
// Line 1: payer k's name 1100 + k; payer 1's amount is field 39, payer k's 1200 + k.
inline constexpr int InterestPayerName = 1100, FirstInterestAmount = 39, InterestAmount = 1200;
inline constexpr int InterestTotal = 1220, ExcludableInterest = 1230, TaxableInterest = 1240;
// Line 5: payer k's name 1300 + k; payer 1's amount is field 57, payer k's 1400 + k.
inline constexpr int DividendPayerName = 1300, FirstDividendAmount = 57, DividendAmount = 1400;
inline constexpr int Dividends = 1460;
// Part III: the Yes and No boxes of lines 7a and 8, and line 7b's country.
inline constexpr int ForeignAccountYes = 1471, ForeignAccountNo = 1472, ForeignCountry = 1473;
inline constexpr int ForeignTrustYes = 1481, ForeignTrustNo = 1482;
} // namespace SchB

// Schedule C.
namespace SchC {
inline constexpr int SpousesBusiness = 3, GrossReceipts = 2010, Returns = 2020, AfterReturns = 2030;
inline constexpr int CostOfGoods = 2040, GrossProfit = 2050, OtherIncome = 2060, GrossIncome = 2070;
inline constexpr int TotalExpenses = 2280, TentativeProfit = 2290, HomeOffice = 2300, NetProfit = 2310;
inline constexpr int OtherExpenses = 2270;
// Part III, lines 35 to 42.
inline constexpr int InventoryCosts[] = {2350, 2360, 2370, 2380, 2390};
inline constexpr int CostsTotal = 2400, ClosingInventory = 2410, CostOfGoodsSold = 2420;
// Part V: nine rows of a description (4001 + 10 x row) and an amount (4002 + 10 x row); line 48.
inline constexpr int FirstOtherExpense = 4012, OtherExpenseStride = 10, OtherExpenseRows = 9;
inline constexpr int OtherExpensesTotal = 2480;
// The expense lines 8 to 26 and their captions (the business-expense chart's).
struct ExpenseLine {
    int field;
    const char* caption;
};
inline constexpr ExpenseLine ExpenseLines[] = {
    {2080, "Advertising"},
    {2090, "Car and truck expenses"},
    {2100, "Commissions and fees"},
    {2110, "Contract labor"},
    {2120, "Depletion"},
    {2130, "Depreciation"},
    {2140, "Employee benefit programs"},
    {2150, "Insurance"},
    {2161, "Mortgage interest"},
    {2162, "Other interest"},
    {2170, "Legal, professional services"},
    {2180, "Office expense"},
    {2190, "Pension, profit-sharing"},
    {2201, "Rent: vehicles, equipment"},
    {2202, "Rent: other property"},
    {2210, "Repairs and maintenance"},
    {2220, "Supplies"},
    {2230, "Taxes and licenses"},
    {2241, "Travel"},
    {2242, "Meals and entertainment"},
    {2250, "Utilities"},
    {2260, "Wages"},
};
} // namespace SchC

// Schedule SE, Section A (copy 1 yours, copy 2 your spouse's).
namespace SchSE {
inline constexpr int FarmProfit = 10, BusinessProfit = 20, Combined = 30, NetEarnings = 40, Tax = 50;
inline constexpr int Deduction = 60;
} // namespace SchSE

// Child Tax Credit Worksheet: the number of qualifying children, then
// lines 1 to 10 as fields 10 x line.
namespace CTC {
inline constexpr int Children = 5;
}

// The Qualified Dividends and Capital Gain Tax Worksheet of line 44: lines
// 1 to 19 as fields 10 x line; the Yes and No boxes of lines 9 and 12.
namespace QDCG {
inline constexpr int Line9Yes = 91, Line9No = 92, Line12Yes = 121, Line12No = 122;
inline constexpr int Lines = 19;
} // namespace QDCG

// Form 8812: lines 1 to 13 are fields 10 x line (4a 41, 4b 42).
namespace F8812 {
inline constexpr int Line1 = 10, Line2 = 20, Line3 = 30, EarnedIncome = 41, CombatPay = 42, Line5 = 50;
inline constexpr int Line6 = 60, Line7 = 70, Line8 = 80, Line9 = 90, Line10 = 100, Line11 = 110;
inline constexpr int Line12 = 120, Line13 = 130;
} // namespace F8812

// Social Security Benefits Worksheet: lines 1 to 18 as fields 10 x line;
// field 5 checked when married filing separately and living with the spouse
// at any time in 2006.
namespace SSW {
inline constexpr int LivedWithSpouse = 5;
}

// The Federal Income Tax Withheld Worksheet of line 64: lines 1 to 8 as
// fields 10 x line; line 1 the W-2s' box 2, lines 2 to 7 the withholding
// the Forms 1099 (and W-2G) show, line 8 the total.
namespace Withholding {
inline constexpr int W2s = 10, Pensions = 20, SocialSecurity = 30, Interest = 40, Dividends = 50;
inline constexpr int Miscellaneous = 60, Other = 70, Total = 80;
inline constexpr int Forms1099[] = {Pensions, SocialSecurity, Interest, Dividends, Miscellaneous, Other};
} // namespace Withholding

// A worksheet's line n.
constexpr int worksheetLine(int line) {
    return 10 * line;
}

// California Form 540: its lines 17, 71, 111 and 64 keep the ids they had;
// the others are 10 x line, and the name and social security number 10 and 11.
namespace CA {
inline constexpr int Agi = 1, Withheld = 2, Owed = 3, TotalTax = 4, Name = 10, Ssn = 11;
inline constexpr int Deduction = 180, TaxableIncome = 190, Tax = 310, ExemptionCredits = 320;
inline constexpr int TaxLessCredits = 330, MentalHealthTax = 620, Payments = 750, Refund = 1150;
} // namespace CA

} // namespace DataMgmt::FormLines
