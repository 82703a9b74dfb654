#pragma once

#include <string>

// The bank numbers a refund is deposited with (Form 1040, lines 74b and
// 74d), checked as the IRS checks them before it sends a refund to a bank.
namespace DataMgmt::DirectDeposit {

// Why the text is no routing number a bank is reached by, or "" when it is
// one: nine digits, the first two 01 to 12 or 21 to 32, and the check
// digit of the American Bankers Association, 3 x d1 + 7 x d2 + d3 + 3 x d4
// + 7 x d5 + d6 + 3 x d7 + 7 x d8 + d9 a multiple of 10.
std::string routingNumberProblem(const std::string& text);

// Why the text is no account number the IRS takes, or "" when it is one:
// up to 17 letters and digits, hyphens allowed, no spaces or other signs.
std::string accountNumberProblem(const std::string& text);

} // namespace DataMgmt::DirectDeposit
