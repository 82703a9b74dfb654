#include "datatier/base/StringUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Utils {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int foldLower(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u;
}

int compareFolded(const std::string& a, const std::string& b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = i < a.size() ? foldLower(a[i]) : 0;
        const int cb = i < b.size() ? foldLower(b[i]) : 0;
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
    return 0;
}

} // namespace

int MVStringUtils::stricmp(const std::string& a, const std::string& b) {
    return compareFolded(a, b, std::max(a.size(), b.size()) + 1);
}

int MVStringUtils::strnicmp(const std::string& a, const std::string& b, std::size_t n) {
    return compareFolded(a, b, n);
}

std::string& MVStringUtils::toUpperCase(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string& MVStringUtils::toLowerCase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string& MVStringUtils::trimString(std::string& text, bool leading, bool trailing) {
    if (trailing) {
        std::size_t end = text.size();
        while (end > 0 && isBlank(text[end - 1]))
            --end;
        text.erase(end);
    }
    if (leading) {
        std::size_t begin = 0;
        while (begin < text.size() && isBlank(text[begin]))
            ++begin;
        text.erase(0, begin);
    }
    return text;
}

std::string& MVStringUtils::replaceAllInstancesOf(std::string& text, const std::string& what,
                                                  const std::string& with) {
    if (what.empty())
        return text;
    std::size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
    return text;
}

std::string& MVStringUtils::removeAllInstanceOf(std::string& text, const std::string& what) {
    return replaceAllInstancesOf(text, what, "");
}

std::string MVStringUtils::itoa(int value) {
    return std::to_string(value);
}

std::string truncateString(const std::string& text, int n) {
    if (n <= 1)
        return std::string();
    return text.substr(0, static_cast<std::size_t>(n - 1));
}

long strToNum(const std::string& text, bool& ok) {
    ok = false;
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    std::size_t digits = begin;
    if (digits < end && (text[digits] == '+' || text[digits] == '-'))
        ++digits;
    if (digits == end)
        return 0;
    for (std::size_t i = digits; i < end; ++i)
        if (text[i] < '0' || text[i] > '9')
            return 0;
    const std::string number = text.substr(begin, end - begin);
    errno = 0;
    const long value = std::strtol(number.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return 0;
    ok = true;
    return value;
}

std::string makeNumString(long amount, int radix, int flags) {
    if (radix < 2 || radix > 36)
        radix = 10;
    const bool negative = amount < 0;
    // Work on the unsigned magnitude so that the most negative long survives.
    unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(amount) : static_cast<unsigned long>(amount);
    std::string digits;
    do {
        const unsigned long digit = magnitude % static_cast<unsigned long>(radix);
        digits.insert(digits.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
        magnitude /= static_cast<unsigned long>(radix);
    } while (magnitude != 0);

    std::string fraction;
    if (flags & kNumStringCents) {
        while (digits.size() < 3)
            digits.insert(digits.begin(), '0');
        fraction = "." + digits.substr(digits.size() - 2);
        digits.erase(digits.size() - 2);
    }
    if (flags & kNumStringThousands) {
        for (std::size_t i = digits.size(); i > 3; i -= 3)
            digits.insert(i - 3, ",");
    }
    return (negative ? "-" : "") + digits + fraction;
}

char* makeNumString(char* buf, long amount, int radix, int flags) {
    const std::string text = makeNumString(amount, radix, flags);
    const std::size_t length = std::min<std::size_t>(text.size(), kMaxNumStringLength - 1);
    std::memcpy(buf, text.data(), length);
    buf[length] = '\0';
    return buf;
}

std::string& removeBlanks(std::string& text) {
    return MVStringUtils::trimString(text, true, true);
}

} // namespace Utils
