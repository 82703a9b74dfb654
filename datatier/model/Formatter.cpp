#include "datatier/model/Formatter.h"

#include <algorithm>

#include "datatier/base/StringUtils.h"

namespace DataMgmt {

namespace {

std::string withoutChars(const std::string& text, const std::string& chars) {
    std::string result;
    for (char c : text)
        if (chars.find(c) == std::string::npos)
            result += c;
    return result;
}

// "-007.50" -> "-7.50", "+3" -> "3", "-0" -> "0", ".5" -> "0.5".
std::string canonicalAmount(const std::string& text) {
    std::string digits = withoutChars(text, ", $\t");
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : digits.substr(point);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    if (fraction == ".")
        return canonicalAmount((negative ? "-" : "") + whole);
    const std::string result = whole + fraction;
    const bool isZero = result.find_first_not_of("0.") == std::string::npos;
    return (negative && !isZero ? "-" : "") + result;
}

bool allDigits(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// The whole dollars of a typed amount: digits, or digits with "," between
// groups of three ("1,234,567"); the digits alone, or nothing when the
// separators stand elsewhere ("1,23", "12,3456", "1,,234").
std::optional<std::string> wholeDollars(const std::string& text) {
    if (text.find(',') == std::string::npos)
        return allDigits(text) ? std::optional<std::string>(text) : std::nullopt;
    std::string digits;
    std::size_t begin = 0;
    for (bool first = true;; first = false) {
        const std::size_t comma = text.find(',', begin);
        const std::string group =
            text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        const bool fits = first ? !group.empty() && group.size() <= 3 : group.size() == 3;
        if (!fits || !allDigits(group))
            return std::nullopt;
        digits += group;
        if (comma == std::string::npos)
            return digits;
        begin = comma + 1;
    }
}

std::string withThousands(const std::string& amount) {
    const std::size_t begin = (!amount.empty() && amount[0] == '-') ? 1 : 0;
    const std::size_t point = amount.find('.');
    std::string whole = amount.substr(begin, point == std::string::npos ? std::string::npos : point - begin);
    for (std::size_t i = whole.size(); i > 3; i -= 3)
        whole.insert(i - 3, ",");
    return amount.substr(0, begin) + whole + (point == std::string::npos ? "" : amount.substr(point));
}

} // namespace

bool isAmountCode(int editCode) {
    return editCode >= kEditCode_Amount && editCode <= kEditCode_AmountLast;
}

int amountDecimals(int editCode) {
    return isAmountCode(editCode) ? editCode - kEditCode_Amount : 0;
}

bool Formatter::isWide(const std::string& /*editText*/) const {
    return isAmountCode(m_editCode) && m_displayLength == 8;
}

std::size_t Formatter::typedLength() const {
    if (!isAmountCode(m_editCode))
        return m_displayLength;
    const std::size_t digits = m_displayLength;
    const std::size_t separators = digits > 0 ? (digits - 1) / 3 : 0;
    const std::size_t cents = static_cast<std::size_t>(std::max(2, amountDecimals(m_editCode)));
    return digits + separators + std::string("-$.").size() + cents;
}

std::string Formatter::toStoredText(const std::string& typed) const {
    std::string text = typed;
    Utils::MVStringUtils::trimString(text, true, true);
    if (text.empty())
        return text;
    if (isAmountCode(m_editCode)) {
        const std::optional<std::string> plain = readAmount(text);
        const std::string amount = plain ? *plain : canonicalAmount(text);
        return amountDecimals(m_editCode) == 0 ? roundToDollars(amount) : amount;
    }
    switch (m_editCode) {
    case kEditCode_CheckBox:
        return Utils::MVStringUtils::toUpperCase(text) == "X" ? "X" : "";
    case kEditCode_YesNo:
        return std::string(1, static_cast<char>(Utils::MVStringUtils::toUpperCase(text)[0]));
    case kEditCode_SSN: {
        const std::string digits = withoutChars(text, "-");
        return digits.size() == 9 ? digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5)
                                  : text;
    }
    case kEditCode_State:
        return Utils::MVStringUtils::toUpperCase(text);
    default:
        return typed;
    }
}

std::string Formatter::toDisplayText(const std::string& stored) const {
    return isAmountCode(m_editCode) ? withThousands(stored) : stored;
}

std::optional<std::string> Formatter::readAmount(const std::string& typed) {
    const std::string text = withoutChars(typed, " \t");
    bool negative = false;
    bool hasSign = false;
    bool dollar = false;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if ((c == '-' || c == '+') && !hasSign) {
            hasSign = true;
            negative = c == '-';
        } else if (c == '$' && !dollar) {
            dollar = true;
        } else {
            break;
        }
    }
    const std::size_t point = text.find('.', at);
    const std::optional<std::string> whole =
        wholeDollars(text.substr(at, point == std::string::npos ? std::string::npos : point - at));
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (!whole || !allDigits(fraction) || whole->size() + fraction.size() == 0)
        return std::nullopt;
    return canonicalAmount((negative ? "-" : "") + *whole + (fraction.empty() ? "" : "." + fraction));
}

std::string Formatter::roundToDollars(const std::string& plain) {
    const std::string amount = canonicalAmount(plain);
    const bool negative = !amount.empty() && amount[0] == '-';
    const std::size_t begin = negative ? 1 : 0;
    const std::size_t point = amount.find('.');
    std::string whole = amount.substr(begin, point == std::string::npos ? std::string::npos : point - begin);
    if (point != std::string::npos && point + 1 < amount.size() && amount[point + 1] >= '5') {
        std::size_t digit = whole.size();
        while (digit > 0 && whole[digit - 1] == '9')
            whole[--digit] = '0';
        if (digit == 0)
            whole.insert(0, "1");
        else
            ++whole[digit - 1];
    }
    return (negative && whole.find_first_not_of('0') != std::string::npos ? "-" : "") +
           (whole.empty() ? "0" : whole);
}

long Formatter::toAmount(const std::string& stored) {
    bool ok = false;
    const long value = Utils::strToNum(stored.substr(0, stored.find('.')), ok);
    return ok ? value : 0;
}

std::string Formatter::fromCents(long long cents, int decimals) {
    const bool negative = cents < 0;
    unsigned long long scaled =
        negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    // Into units of the field's last decimal, rounding half away from zero.
    for (int d = decimals; d > 2; --d)
        scaled *= 10;
    unsigned long long divisor = 1;
    for (int d = decimals; d < 2; ++d)
        divisor *= 10;
    scaled = (scaled + divisor / 2) / divisor;
    std::string text = std::to_string(scaled);
    if (decimals > 0) {
        if (text.size() <= static_cast<std::size_t>(decimals))
            text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
        text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
    }
    return (negative && scaled != 0 ? "-" : "") + text;
}

int Formatter::dayNumber(const std::string& stored) {
    if (stored.size() != 10 || stored[2] != '/' || stored[5] != '/')
        return 0;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (stored[i] < '0' || stored[i] > '9')
            return 0;
    const int month = std::stoi(stored.substr(0, 2));
    const int day = std::stoi(stored.substr(3, 2));
    const int year = std::stoi(stored.substr(6));
    static const int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > (month == 2 && leap ? 29 : daysIn[month - 1]))
        return 0;
    return year * 10000 + month * 100 + day;
}

} // namespace DataMgmt
