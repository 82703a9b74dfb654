// The bank numbers of a refund's direct deposit (Form 1040, lines 74b and
// 74d), checked as the IRS checks them.

#include <gtest/gtest.h>

#include <string>

#include "datatier/model/DirectDeposit.h"

namespace {

using DataMgmt::DirectDeposit::accountNumberProblem;
using DataMgmt::DirectDeposit::routingNumberProblem;

const std::string kNineDigits =
    "The routing number (line 74b) must have nine digits. Copy it from your check, or ask your bank.";
const std::string kPrefix = "The routing number (line 74b) must begin with 01 through 12 or 21 through 32. "
                            "Copy it from your check, or ask your bank.";
std::string checkDigit(const std::string& number) {
    return "The routing number (line 74b) " + number +
           " is not a bank's: its last digit does not check the others. Copy it again from your check, or "
           "ask "
           "your bank.";
}

// Each number's check sum worked by hand: 3 x d1 + 7 x d2 + d3 + 3 x d4 +
// 7 x d5 + d6 + 3 x d7 + 7 x d8 + d9, a multiple of 10 for a bank's number.
TEST(DirectDepositTest, ARoutingNumberHasNineDigitsABankPrefixAndItsCheckDigit) {
    struct Case {
        const char* number;
        std::string problem; // "" for a good number
    } cases[] = {
        {"071000013", ""},                      // 0 + 49 + 1 + 0 + 0 + 0 + 0 + 7 + 3 = 60
        {"021000021", ""},                      // 0 + 14 + 1 + 0 + 0 + 0 + 0 + 14 + 1 = 30
        {"011000015", ""},                      // 0 + 7 + 1 + 0 + 0 + 0 + 0 + 7 + 5 = 20
        {"121000358", ""},                      // 3 + 14 + 1 + 0 + 0 + 0 + 9 + 35 + 8 = 70
        {"322271627", ""},                      // 9 + 14 + 2 + 6 + 49 + 1 + 18 + 14 + 7 = 120
        {"123456789", checkDigit("123456789")}, // 3 + 14 + 3 + 12 + 35 + 6 + 21 + 56 + 9 = 159
        {"071000012", checkDigit("071000012")}, // 59
        {"021000012", checkDigit("021000012")}, // 0 + 14 + 1 + 0 + 0 + 0 + 0 + 7 + 2 = 24
        // Numbers whose sum checks but whose first two digits are no bank's.
        {"001000009", kPrefix}, // 00: 1 + 9 = 10
        {"131000005", kPrefix}, // 13: 3 + 21 + 1 + 5 = 30
        {"201000003", kPrefix}, // 20: 6 + 1 + 3 = 10
        {"331000009", kPrefix}, // 33: 9 + 21 + 1 + 9 = 40
        {"000000000", kPrefix},
        // Not nine digits.
        {"07100001", kNineDigits},
        {"0710000133", kNineDigits},
        {"071-000-013", kNineDigits},
        {"07100001A", kNineDigits},
        {" 71000013", kNineDigits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routingNumberProblem(c.number), c.problem) << c.number;
}

TEST(DirectDepositTest, AnAccountNumberHasUpTo17LettersAndDigitsWithHyphens) {
    const std::string problem = "The account number (line 74d) can have up to 17 letters and numbers, with "
                                "hyphens; leave out spaces and other signs.";
    struct Case {
        const char* number;
        bool good;
    } cases[] = {
        {"20-4455-1", true},
        {"12345678901234567", true}, // 17
        {"ABC123xyz", true},
        {"7", true},
        {"123456789012345678", false}, // 18
        {"1234-5678-9012-345", false}, // 18 with its hyphens
        {"20 4455 1", false},
        {"20/4455", false},
        {"4455#1", false},
        {"---", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accountNumberProblem(c.number), c.good ? "" : problem) << c.number;
}

} // namespace
