#include "datatier/model/DirectDeposit.h"

#include <algorithm>
#include <cctype>

namespace DataMgmt::DirectDeposit {

namespace {

constexpr std::size_t kRoutingDigits = 9;
constexpr std::size_t kMostAccountCharacters = 17;
constexpr int kCheckWeights[kRoutingDigits] = {3, 7, 1, 3, 7, 1, 3, 7, 1};

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string routingNumberProblem(const std::string& text) {
    if (text.size() != kRoutingDigits || !std::all_of(text.begin(), text.end(), isDigit))
        return "The routing number (line 74b) must have nine digits. Copy it from your check, or ask your "
               "bank.";
    const int prefix = (text[0] - '0') * 10 + (text[1] - '0');
    if (!((prefix >= 1 && prefix <= 12) || (prefix >= 21 && prefix <= 32)))
        return "The routing number (line 74b) must begin with 01 through 12 or 21 through 32. Copy it from "
               "your "
               "check, or ask your bank.";
    int sum = 0;
    for (std::size_t i = 0; i < kRoutingDigits; ++i)
        sum += kCheckWeights[i] * (text[i] - '0');
    if (sum % 10 != 0)
        return "The routing number (line 74b) " + text +
               " is not a bank's: its last digit does not check the others. Copy it again from your check, "
               "or "
               "ask your bank.";
    return "";
}

std::string accountNumberProblem(const std::string& text) {
    const bool allowed = std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
    });
    const bool anyLetterOrDigit = std::any_of(
        text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    if (text.size() > kMostAccountCharacters || !allowed || !anyLetterOrDigit)
        return "The account number (line 74d) can have up to 17 letters and numbers, with hyphens; leave out "
               "spaces and other signs.";
    return "";
}

} // namespace DataMgmt::DirectDeposit
