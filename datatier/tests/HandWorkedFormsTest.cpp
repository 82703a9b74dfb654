#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "DataTierTest.h"
#include "EnteredForms.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

// Households worked by hand from the 2006 IRS forms, instructions and
// worksheets (and the 2006 FTB rules for California), then typed into the
// forms: every line the table names must come out as worked. The 2006 Tax
// Table taxes the middle of its $50 row below $100,000.

namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

constexpr int Info = 92, F1040 = 1, W2 = 52, SchA = 2, SchB = 7, SchC = 3, SchSE = 4, F8812 = 5, CTC = 9,
              SSW = 10, Withheld = 64, CA = 10297;

using datatiertest::Entry;
using datatiertest::Line;

struct Household {
    const char* name;
    std::vector<Entry> entries;
    std::vector<Line> lines;
    long federalBalance; // owed (> 0) or refund (< 0)
    long stateBalance;
};

// W-2 copy n: wages, federal withholding, state, state wages, state tax.
std::vector<Entry> w2(int copy, const char* wages, const char* withheld, const char* state = "",
                      const char* stateTax = "", bool spouses = false) {
    std::vector<Entry> entries = {{W2, copy, 10, wages}, {W2, copy, 11, withheld}};
    if (!spouses)
        entries.push_back({W2, copy, 1, "X"});
    if (*state) {
        entries.push_back({W2, copy, 51, state});
        entries.push_back({W2, copy, 53, wages});
        entries.push_back({W2, copy, 54, stateTax});
    }
    return entries;
}

std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A dependent in row 1 to 4 of line 6c.
std::vector<Entry> dependent(int row, const char* name, const char* relationship, const char* birth,
                             bool childCredit, bool livedApart = false) {
    static const char* const ssns[] = {"400-00-0001", "400-00-0002", "400-00-0003", "400-00-0004"};
    const int base = 4011 + 10 * (row - 1);
    std::vector<Entry> entries = {{F1040, 1, base, name},
                                  {F1040, 1, base + 1, ssns[row - 1]},
                                  {F1040, 1, base + 2, relationship},
                                  {F1040, 1, base + 4, birth}};
    if (childCredit)
        entries.push_back({F1040, 1, base + 3, "X"});
    if (livedApart)
        entries.push_back({F1040, 1, base + 5, "X"});
    return entries;
}

const std::vector<Household>& households() {
    static const std::vector<Household> all = {
        // Single, every section of Schedule A, below the line 28 threshold.
        // AGI 62,000. Medical: 6,000 less 7.5% (4,650) = 1,350 (line 4).
        // Taxes: line 5 = W-2 box 17 2,900 + 400 paid otherwise = 3,300; real
        // estate 2,900, personal property 150: line 9 = 6,350. Interest:
        // mortgage 8,000 (line 14). Gifts 1,200 + 300 = 1,500 (line 18). Job
        // expenses 1,500 + tax preparation 300 + other 200 = 2,000 less 2% of
        // 62,000 (1,240) = 760 (line 26). Line 28 = 1,350 + 6,350 + 8,000 +
        // 1,500 + 760 = 17,960, not limited. Form 1040: 62,000 - 17,960 =
        // 44,040 - 3,300 = 40,740 taxable; the table's row 40,700-40,750 at
        // 40,725: 4,220 + 25% of 10,075 = 6,738.75 -> 6,739; withheld 7,000:
        // refund 261.
        // California: CA AGI 62,000; itemized 17,960 less the income taxes of
        // line 5 (3,300) = 14,660 > 3,410; taxable 47,340: 1,913.78 + 9.3% of
        // 3,873 (360.19) = 2,273.97 -> 2,274, less the credit of 91 = 2,183;
        // box 17 withheld 2,900: refund 717.
        {"single, every section of Schedule A",
         std::vector<Entry>{{Info, 1, 30, "1"},
                            {SchA, 1, 1, "6000"},
                            {SchA, 1, 2052, "400"},
                            {SchA, 1, 2060, "2900"},
                            {SchA, 1, 2070, "150"},
                            {SchA, 1, 257, "8000"},
                            {SchA, 1, 2152, "1200"},
                            {SchA, 1, 2162, "300"},
                            {SchA, 1, 2200, "1500"},
                            {SchA, 1, 2210, "300"},
                            {SchA, 1, 2220, "200"}} +
             w2(1, "62000", "7000", "CA", "2900"),
         {{SchA, 1, 2020, 62000}, {SchA, 1, 2030, 4650},  {SchA, 1, 2040, 1350},  {SchA, 1, 2051, 2900},
          {SchA, 1, 251, 3300},   {SchA, 1, 2090, 6350},  {SchA, 1, 2140, 8000},  {SchA, 1, 2180, 1500},
          {SchA, 1, 2230, 2000},  {SchA, 1, 2250, 1240},  {SchA, 1, 2260, 760},   {SchA, 1, 2301, 17960},
          {SchA, 1, 2311, 0},     {SchA, 1, 2280, 17960}, {F1040, 1, 129, 17960}, {F1040, 1, 132, 17960},
          {F1040, 1, 136, 40740}, {F1040, 1, 597, 6739},  {F1040, 1, 183, 261},   {F1040, 1, 2741, 261},
          {CA, 1, 1, 62000},      {CA, 1, 2, 2900},       {CA, 1, 3, 0}},
         -261,
         -717},

        // The same household deducting general sales taxes instead: the
        // offer of the W-2's box 17 is refused, line 5 is the 1,100 of sales
        // tax; line 28 = 17,960 - 3,300 + 1,100 = 15,760. Taxable 62,000 -
        // 15,760 - 3,300 = 42,940: row 42,900-42,950 at 42,925: 4,220 + 25%
        // of 12,275 = 7,288.75 -> 7,289; refund 7,000 - 7,289 = 289 owed.
        // California still takes box 17: itemized 15,760 - 1,100 = 14,660,
        // as before: refund 717.
        {"the general sales taxes instead of the W-2's state tax",
         std::vector<Entry>{{Info, 1, 30, "1"},
                            {SchA, 1, 1, "6000"},
                            {SchA, 1, 2052, "400"},
                            {SchA, 1, 2053, "X"},
                            {SchA, 1, 2054, "1100"},
                            {SchA, 1, 2060, "2900"},
                            {SchA, 1, 2070, "150"},
                            {SchA, 1, 257, "8000"},
                            {SchA, 1, 2152, "1200"},
                            {SchA, 1, 2162, "300"},
                            {SchA, 1, 2200, "1500"},
                            {SchA, 1, 2210, "300"},
                            {SchA, 1, 2220, "200"}} +
             w2(1, "62000", "7000", "CA", "2900"),
         {{SchA, 1, 2051, 2900},
          {SchA, 1, 251, 1100},
          {SchA, 1, 2280, 15760},
          {F1040, 1, 597, 7289},
          {F1040, 1, 186, 289},
          {CA, 1, 2, 2900}},
         289,
         -717},

        // Married filing jointly above 150,500: line 28 is limited. AGI
        // 200,000 (W-2s of 120,000 and 80,000, withheld 25,000 + 15,000, box
        // 17 8,000 + 5,000). Line 5 = 13,000, real estate 9,000: line 9 =
        // 22,000; mortgage 22,000 + investment interest 1,000: line 14 =
        // 23,000; gifts 5,000. Worksheet: 1) 50,000 2) 1,000 (investment
        // interest) 3) 49,000 4) 39,200 5) 200,000 6) 150,500 7) 49,500 8)
        // 1,485 9) 1,485 10) 990 11) 49,010. Exemptions 2 x 3,300 = 6,600;
        // taxable 200,000 - 49,010 - 6,600 = 144,390: 24,040 + 28% of 20,690
        // (5,793.20) = 29,833; refund 40,000 - 29,833 = 10,167.
        // California: itemized 50,000 - 13,000 = 37,000 (no limit below
        // 301,491); taxable 163,000: 3,827.56 + 9.3% of 76,066 (7,074.14) =
        // 10,901.70 -> 10,902, less 182 = 10,720; withheld 13,000: refund 2,280.
        {"married filing jointly, itemized deductions limited",
         std::vector<Entry>{{Info, 1, 30, "2"},
                            {SchA, 1, 2060, "9000"},
                            {SchA, 1, 257, "22000"},
                            {SchA, 1, 2130, "1000"},
                            {SchA, 1, 2152, "5000"}} +
             w2(1, "120000", "25000", "CA", "8000") + w2(2, "80000", "15000", "CA", "5000", true),
         {{SchA, 1, 251, 13000},   {SchA, 1, 2090, 22000}, {SchA, 1, 2140, 23000}, {SchA, 1, 2301, 50000},
          {SchA, 1, 2302, 1000},   {SchA, 1, 2303, 49000}, {SchA, 1, 2304, 39200}, {SchA, 1, 2305, 200000},
          {SchA, 1, 2306, 150500}, {SchA, 1, 2307, 49500}, {SchA, 1, 2308, 1485},  {SchA, 1, 2309, 1485},
          {SchA, 1, 2310, 990},    {SchA, 1, 2311, 49010}, {SchA, 1, 2280, 49010}, {F1040, 1, 2064, 2},
          {F1040, 1, 136, 144390}, {F1040, 1, 597, 29833}, {F1040, 1, 183, 10167}, {CA, 1, 2, 13000}},
         -10167,
         -2280},

        // Married filing separately above 75,250, with gambling losses that
        // the limit does not reach. Wages 90,000 and gambling winnings 2,000
        // (line 21): AGI 92,000. Mortgage 12,000, gifts 3,000, line 27 2,000
        // of gambling losses. Worksheet: 1) 17,000 2) 2,000 3) 15,000 4)
        // 12,000 5) 92,000 6) 75,250 7) 16,750 8) 502.50 -> 503 9) 503 10)
        // 335 11) 16,665. Taxable 92,000 - 16,665 - 3,300 = 72,035: row
        // 72,000-72,050 at 72,025: 12,020 + 28% of 10,175 (2,849) = 14,869;
        // withheld 15,000: refund 131.
        // California: itemized 17,000, taxable 75,000 on schedule X:
        // 1,913.78 + 9.3% of 31,533 (2,932.57) = 4,846.35 -> 4,846, less 91
        // = 4,755 owed (no California withholding).
        {"married filing separately above 75,250, gambling losses",
         std::vector<Entry>{{Info, 1, 30, "3"},
                            {F1040, 1, 2210, "2000"},
                            {SchA, 1, 257, "12000"},
                            {SchA, 1, 2152, "3000"},
                            {SchA, 1, 2270, "2000"},
                            {SchA, 1, 2312, "2000"}} +
             w2(1, "90000", "15000"),
         {{SchA, 1, 2301, 17000},
          {SchA, 1, 2302, 2000},
          {SchA, 1, 2306, 75250},
          {SchA, 1, 2308, 503},
          {SchA, 1, 2310, 335},
          {SchA, 1, 2280, 16665},
          {F1040, 1, 119, 92000},
          {F1040, 1, 136, 72035},
          {F1040, 1, 597, 14869},
          {F1040, 1, 183, 131},
          {CA, 1, 3, 4755}},
         -131,
         4755},

        // Head of household, one child under 17: 6a checked, 6c one child
        // who lived with you, 6d 2. AGI 45,000 - 7,550 - 6,600 = 30,850:
        // row 30,850-30,900 at 30,875: 1,075 + 15% of 20,125 = 4,093.75 ->
        // 4,094. Child Tax Credit Worksheet: 1) 1,000 2) 45,000 3) 75,000 4)
        // and 5) 0 6) 1,000 7) 4,094 8) 0 9) 4,094 10) 1,000. Tax 3,094,
        // withheld 3,000: owed 94.
        // California: 45,000 - 6,820 = 38,180 on schedule Z: 495.43 (to
        // 31,397) + 4% of 6,783 (271.32) = 766.75 -> 767, less 91 + 285 = 391.
        {"head of household, one child",
         std::vector<Entry>{{Info, 1, 30, "4"}} + w2(1, "45000", "3000") +
             dependent(1, "Sam Doe", "Son", "06/15/2000", true),
         {{F1040, 1, 2061, 1},
          {F1040, 1, 2065, 1},
          {F1040, 1, 2066, 1},
          {F1040, 1, 2064, 2},
          {F1040, 1, 136, 30850},
          {F1040, 1, 597, 4094},
          {CTC, 1, 5, 1},
          {CTC, 1, 10, 1000},
          {CTC, 1, 60, 1000},
          {CTC, 1, 90, 4094},
          {CTC, 1, 100, 1000},
          {F1040, 1, 2530, 1000},
          {F1040, 1, 2630, 3094},
          {F1040, 1, 186, 94}},
         94,
         391},

        // Married filing jointly, two children, in the phase-out: AGI
        // 118,600 is 8,600 over 110,000, raised to 9,000; 5% = 450; credit
        // 2,000 - 450 = 1,550. Taxable 118,600 - 10,300 - 13,200 = 95,100:
        // row 95,100-95,150 at 95,125: 8,440 + 25% of 33,825 = 16,896.25 ->
        // 16,896. Tax 16,896 - 1,550 = 15,346; withheld 14,000: owed 1,346.
        // California: 118,600 - 6,820 = 111,780: 3,827.56 (to 86,934) + 9.3%
        // of 24,846 (2,310.68) = 6,138.24 -> 6,138, less 182 + 2 x 285 = 5,386.
        {"married filing jointly, two children, phase-out",
         std::vector<Entry>{{Info, 1, 30, "2"}} + w2(1, "118600", "14000") +
             dependent(1, "Ann Roe", "Daughter", "02/01/1998", true) +
             dependent(2, "Bob Roe", "Son", "09/30/2003", true),
         {{F1040, 1, 2065, 2},
          {F1040, 1, 2066, 2},
          {F1040, 1, 2064, 4},
          {CTC, 1, 5, 2},
          {CTC, 1, 10, 2000},
          {CTC, 1, 20, 118600},
          {CTC, 1, 30, 110000},
          {CTC, 1, 40, 9000},
          {CTC, 1, 50, 450},
          {CTC, 1, 60, 1550},
          {CTC, 1, 100, 1550},
          {F1040, 1, 597, 16896},
          {F1040, 1, 2530, 1550},
          {F1040, 1, 186, 1346}},
         1346,
         5386},

        // Married filing jointly, two children, the credit limited by the
        // tax. AGI 30,000 - 10,300 - 13,200 = 6,500: row 6,500-6,550 at
        // 6,525: 652.50 -> 653. Worksheet: 6) 2,000 9) 653 10) 653: the tax
        // is all used. Form 8812: 1) 2,000 2) 653 3) 1,347 4a) 30,000 5)
        // 18,700 6) 15% = 2,805; two children: line 13 the smaller of 1,347
        // and 2,805 = 1,347 on line 68. Payments 500 + 1,347: refund 1,847.
        // California: 30,000 - 6,820 = 23,180: 132.44 + 2% of 9,936 (198.72)
        // = 331.16 -> 331, less credits 182 + 2 x 285: nothing owed.
        {"married filing jointly, two children, the credit limited by the tax",
         std::vector<Entry>{{Info, 1, 30, "2"}} + w2(1, "30000", "500", "CA", "0") +
             dependent(1, "Cal Poe", "Son", "01/01/2001", true) +
             dependent(2, "Dee Poe", "Daughter", "01/01/2004", true),
         {{F1040, 1, 597, 653},
          {CTC, 1, 60, 2000},
          {CTC, 1, 90, 653},
          {F1040, 1, 2530, 653},
          {F1040, 1, 2570, 0},
          {F8812, 1, 10, 2000},
          {F8812, 1, 20, 653},
          {F8812, 1, 30, 1347},
          {F8812, 1, 41, 30000},
          {F8812, 1, 50, 18700},
          {F8812, 1, 60, 2805},
          {F8812, 1, 130, 1347},
          {F1040, 1, 2680, 1347},
          {F1040, 1, 2720, 1847},
          {F1040, 1, 183, 1847},
          {CA, 1, 3, 0}},
         -1847,
         0},

        // Lines 6a to 6d: a son who lived with you, a daughter who lived
        // apart after a divorce, and a parent: 2 + 1 + 1 + 1 = 5 exemptions,
        // 16,500 on line 42. Only the son is under 17.
        {"married filing jointly, children at home and apart and a parent",
         std::vector<Entry>{{Info, 1, 30, "2"}} + w2(1, "70000", "9000") +
             dependent(1, "Eli Loe", "Son", "03/03/1999", true) +
             dependent(2, "Fay Loe", "Daughter", "04/04/1996", true, true) +
             dependent(3, "Gus Loe", "Parent", "05/05/1930", false),
         {{F1040, 1, 2061, 1},
          {F1040, 1, 2062, 1},
          {F1040, 1, 2065, 2},
          {F1040, 1, 2066, 1},
          {F1040, 1, 2067, 1},
          {F1040, 1, 2068, 1},
          {F1040, 1, 2064, 5},
          {F1040, 1, 352, 16500},
          {CTC, 1, 5, 2}},
         // Taxable 70,000 - 10,300 - 16,500 = 43,200: row 43,200-43,250 at
         // 43,225: 1,510 + 15% of 28,125 = 5,728.75 -> 5,729; credit 2,000:
         // 3,729; withheld 9,000: refund 5,271.
         // California: 70,000 - 6,820 = 63,180: 1,221.72 (to 49,552) + 6% of
         // 13,628 (817.68) = 2,039.40 -> 2,039, less 182 + 3 x 285 = 1,002.
         -5271,
         1002},

        // Someone can claim this student: 6a unchecked, no exemption; the
        // standard deduction is the earned income plus 300 (4,300), under
        // 5,150. Nothing taxable; the 200 withheld comes back.
        // California: the dependent's standard deduction is the full 3,410
        // (less than 4,300); 4,000 - 3,410 = 590 at 1% = 5.90 -> 6, and no
        // personal credit for someone another can claim.
        {"a single student another can claim",
         std::vector<Entry>{{Info, 1, 30, "1"}, {Info, 1, 36, "X"}} + w2(1, "4000", "200"),
         {{F1040, 1, 2061, 0},
          {F1040, 1, 2064, 0},
          {F1040, 1, 128, 4300},
          {F1040, 1, 136, 0},
          {F1040, 1, 183, 200}},
         -200,
         6},

        // A business on Schedule C: receipts 60,000 less advertising 2,000,
        // supplies 3,000, office 1,000, utilities 1,000: net profit 53,000
        // (line 12). Schedule SE: 53,000 x 92.35% = 48,945.50 -> 48,946;
        // 15.3% = 7,488.74 -> 7,489 (line 58); half 3,744.50 -> 3,745 (line
        // 27). AGI 49,255 - 5,150 - 3,300 = 40,805: row 40,800-40,850 at
        // 40,825: 4,220 + 25% of 10,175 = 6,763.75 -> 6,764. Total tax
        // 6,764 + 7,489 = 14,253 owed.
        // California: 49,255 - 3,410 = 45,845: 1,913.78 (to 43,467) + 9.3%
        // of 2,378 (221.15) = 2,134.93 -> 2,135, less 91 = 2,044.
        {"a single proprietor",
         std::vector<Entry>{{Info, 1, 30, "1"},
                            {SchC, 1, 2010, "60000"},
                            {SchC, 1, 2080, "2000"},
                            {SchC, 1, 2220, "3000"},
                            {SchC, 1, 2180, "1000"},
                            {SchC, 1, 2250, "1000"}},
         {{SchC, 1, 2070, 60000},
          {SchC, 1, 2280, 7000},
          {SchC, 1, 2310, 53000},
          {F1040, 1, 2120, 53000},
          {SchSE, 1, 20, 53000},
          {SchSE, 1, 40, 48946},
          {SchSE, 1, 50, 7489},
          {SchSE, 1, 60, 3745},
          {F1040, 1, 2270, 3745},
          {F1040, 1, 119, 49255},
          {F1040, 1, 136, 40805},
          {F1040, 1, 597, 6764},
          {F1040, 1, 157, 7489},
          {F1040, 1, 2630, 14253},
          {F1040, 1, 186, 14253}},
         14253,
         2044},

        // Retirees with social security benefits of 20,000, a pension of
        // 30,000 and interest of 2,000 (Schedule B, line 1). Worksheet: 1)
        // 20,000 2) 10,000 3) 32,000 5) 42,000 7) 42,000 8) 32,000 9) 10,000
        // 10) 12,000 11) 0 12) 10,000 13) 5,000 14) 5,000 16) 5,000 17)
        // 17,000 18) 5,000 (line 20b). AGI 37,000 - 12,300 (both 65 or
        // older) - 6,600 = 18,100: row 18,100-18,150 at 18,125: 1,510 + 15%
        // of 3,025 = 1,963.75 -> 1,964 owed.
        // California leaves the benefits out: 32,000 - 6,820 = 25,180:
        // 132.44 + 2% of 11,936 = 371.16 -> 371, less 182 + 2 x 91 = 7 owed.
        {"retirees with social security benefits",
         std::vector<Entry>{{Info, 1, 30, "2"},
                            {Info, 1, 31, "X"},
                            {Info, 1, 33, "X"},
                            {F1040, 1, 2162, "30000"},
                            {F1040, 1, 2201, "20000"},
                            {SchB, 1, 1101, "First Bank"},
                            {SchB, 1, 39, "2000"}},
         {{SchB, 1, 1220, 2000},
          {SchB, 1, 1240, 2000},
          {F1040, 1, 2081, 2000},
          {SSW, 1, 30, 32000},
          {SSW, 1, 70, 42000},
          {SSW, 1, 90, 10000},
          {SSW, 1, 130, 5000},
          {SSW, 1, 170, 17000},
          {SSW, 1, 180, 5000},
          {F1040, 1, 2202, 5000},
          {F1040, 1, 100, 37000},
          {F1040, 1, 128, 12300},
          {F1040, 1, 597, 1964},
          {CA, 1, 1, 32000},
          {CA, 1, 3, 7}},
         1964,
         7},

        // Retirees both born in 1939, by their dates of birth alone (the
        // boxes of being 65 or older left as they are): a pension of 20,000
        // with 1,200 withheld (Form 1099-R, box 4), social security benefits
        // of 15,000 and interest of 1,000. Worksheet: 1) 15,000 2) 7,500 3)
        // 21,000 5) 28,500 7) 28,500 8) 32,000 9) 0: nothing is taxable.
        // AGI 21,000; line 39a 2 boxes, so 10,300 + 2 x 1,000 = 12,300;
        // exemptions 6,600: taxable 2,100: row 2,100-2,125 at 2,112.50: 10%
        // = 211.25 -> 211. Line 64 the 1,200 of the 1099-R: refund 989.
        // California: 21,000 - 6,820 = 14,180: 132.44 + 2% of 936 (18.72)
        // = 151.16 -> 151, less 182 + 2 x 91: nothing owed.
        {"retirees born in 1939 with a pension's withholding",
         std::vector<Entry>{{Info, 1, 30, "2"},
                            {Info, 1, 9, "03/04/1939"},
                            {Info, 1, 10, "11/30/1939"},
                            {F1040, 1, 2161, "20000"},
                            {F1040, 1, 2162, "20000"},
                            {Withheld, 1, 20, "1200"},
                            {F1040, 1, 2201, "15000"},
                            {SchB, 1, 1101, "First Bank"},
                            {SchB, 1, 39, "1000"}},
         {{SSW, 1, 20, 7500},      {SSW, 1, 30, 21000},   {SSW, 1, 70, 28500},  {SSW, 1, 80, 32000},
          {SSW, 1, 90, 0},         {SSW, 1, 180, 0},      {F1040, 1, 2202, 0},  {F1040, 1, 100, 21000},
          {F1040, 1, 3391, 1},     {F1040, 1, 3393, 1},   {F1040, 1, 2391, 2},  {F1040, 1, 128, 12300},
          {F1040, 1, 352, 6600},   {F1040, 1, 136, 2100}, {F1040, 1, 597, 211}, {Withheld, 1, 10, 0},
          {Withheld, 1, 80, 1200}, {F1040, 1, 168, 1200}, {F1040, 1, 183, 989}, {CA, 1, 3, 0}},
         -989,
         0},

        // The same couple, the spouse born in 1950: line 39a 1 box,
        // 11,300; taxable 21,000 - 11,300 - 6,600 = 3,100: row 3,100-3,150
        // at 3,125: 312.50 -> 313; refund 1,200 - 313 = 887. A box of the
        // taxpayer information that says otherwise does not count: the
        // date of birth decides. California: 151, less 182 + 91: nothing.
        {"retirees, the spouse born in 1950",
         std::vector<Entry>{{Info, 1, 30, "2"},
                            {Info, 1, 9, "03/04/1939"},
                            {Info, 1, 10, "11/30/1950"},
                            {Info, 1, 33, "X"},
                            {F1040, 1, 2161, "20000"},
                            {F1040, 1, 2162, "20000"},
                            {Withheld, 1, 20, "1200"},
                            {F1040, 1, 2201, "15000"},
                            {SchB, 1, 1101, "First Bank"},
                            {SchB, 1, 39, "1000"}},
         {{F1040, 1, 3391, 1},
          {F1040, 1, 3393, 0},
          {F1040, 1, 2391, 1},
          {F1040, 1, 128, 11300},
          {F1040, 1, 136, 3100},
          {F1040, 1, 597, 313},
          {F1040, 1, 168, 1200},
          {F1040, 1, 183, 887},
          {CA, 1, 3, 0}},
         -887,
         0},

        // Single, born on January 1, 1942, so 65 on December 31, 2006 (the
        // day before the 65th birthday): a pension of 30,000 with 3,000
        // withheld, and interest of 2,000 from which the bank withheld 200
        // (Form 1099-INT, box 4; backup withholding). No social security.
        // AGI 32,000 - 6,400 (5,150 + 1,250) - 3,300 = 22,300: row
        // 22,300-22,350 at 22,325: 755 + 15% of 14,775 = 2,971.25 -> 2,971.
        // Line 64: 3,000 + 200 = 3,200: refund 229.
        // California: 32,000 - 3,410 = 28,590 on schedule X: 66.22 +
        // 181.52 + 363.12 + 6% of 3,814 (228.84) = 839.70 -> 840, less 91 +
        // 91 = 658 owed.
        {"a single pensioner with a 1099-INT's withholding",
         std::vector<Entry>{{Info, 1, 30, "1"},
                            {Info, 1, 9, "01/01/1942"},
                            {F1040, 1, 2161, "30000"},
                            {F1040, 1, 2162, "30000"},
                            {Withheld, 1, 20, "3000"},
                            {SchB, 1, 1101, "Second Bank"},
                            {SchB, 1, 39, "2000"},
                            {Withheld, 1, 40, "200"}},
         {{F1040, 1, 2202, 0},
          {F1040, 1, 100, 32000},
          {F1040, 1, 2391, 1},
          {F1040, 1, 128, 6400},
          {F1040, 1, 136, 22300},
          {F1040, 1, 597, 2971},
          {Withheld, 1, 80, 3200},
          {F1040, 1, 168, 3200},
          {F1040, 1, 183, 229},
          {CA, 1, 3, 658}},
         -229,
         658},
    };
    return all;
}

class HandWorkedFormsTest : public datatiertest::InstalledTest,
                            public ::testing::WithParamInterface<Household> {};

TEST_P(HandWorkedFormsTest, EveryLineComesOutAsWorkedByHand) {
    const Household& household = GetParam();
    TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
    TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
    TaxReturnHandle state = store.createTaxReturn(5);
    for (const Entry& entry : household.entries)
        datatiertest::enterInto(entry.form == CA ? state : federal, entry);
    store.recalc(true, true);
    for (const Line& line : household.lines) {
        const TaxReturnHandle& taxReturn = line.form == CA ? state : federal;
        const MVImmutableFormIdentifier form(line.form, false);
        ASSERT_TRUE(taxReturn.formExists(form, line.copy)) << "form " << line.form;
        const std::string text = taxReturn.getFieldAsString(form, line.copy, line.field);
        // A check box reads 1 when checked.
        const long value = text == "X" ? 1 : taxReturn.getFieldValue(form, line.copy, line.field);
        EXPECT_EQ(value, line.value) << "form " << line.form << " field " << line.field;
    }
    EXPECT_EQ(federal.taxBalance(), household.federalBalance);
    EXPECT_EQ(state.taxBalance(), household.stateBalance);
}

INSTANTIATE_TEST_SUITE_P(Households, HandWorkedFormsTest, ::testing::ValuesIn(households()),
                         [](const ::testing::TestParamInfo<Household>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
