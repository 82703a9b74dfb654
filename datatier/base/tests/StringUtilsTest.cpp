#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "datatier/base/StringUtils.h"

namespace {

using Utils::MVStringUtils;

int sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(MVStringUtils, ComparesIgnoringAsciiCase) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"ca", "CA", 0},       {"Mavlet", "mAVLET", 0}, {"", "", 0},         {"a", "", 1}, {"", "a", -1},
        {"abc", "abd", -1},    {"ABD", "abc", 1},       {"\xe9", "\xc9", 1}, // no folding beyond ASCII
        {"file", "files", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign(MVStringUtils::stricmp(c.a, c.b)), c.expected) << c.a << " / " << c.b;

    EXPECT_EQ(MVStringUtils::strnicmp("Schedule A", "SCHEDULE B", 9), 0);
    EXPECT_LT(MVStringUtils::strnicmp("Schedule A", "SCHEDULE B", 10), 0);
    EXPECT_EQ(MVStringUtils::strnicmp("ab", "AB", 10), 0);
    EXPECT_EQ(MVStringUtils::strnicmp("x", "y", 0), 0);
}

TEST(MVStringUtils, EditsInPlaceAndReturnsTheText) {
    std::string text = "Form 1040-EZ, caf\xe9";
    EXPECT_EQ(&MVStringUtils::toUpperCase(text), &text);
    EXPECT_EQ(text, "FORM 1040-EZ, CAF\xe9");
    EXPECT_EQ(MVStringUtils::toLowerCase(text), "form 1040-ez, caf\xe9");

    struct Case {
        const char* text;
        bool leading, trailing;
        const char* expected;
    } trims[] = {
        {" \t a b \r\n", true, true, "a b"},
        {" \t a b \r\n", false, true, " \t a b"},
        {" \t a b \r\n", true, false, "a b \r\n"},
        {" \t a b \r\n", false, false, " \t a b \r\n"},
        {" \t\r\n", true, true, ""},
        {"", true, true, ""},
    };
    for (const Case& c : trims) {
        std::string t = c.text;
        EXPECT_EQ(MVStringUtils::trimString(t, c.leading, c.trailing), c.expected);
    }
    std::string both = "  99  ";
    EXPECT_EQ(Utils::removeBlanks(both), "99");
}

TEST(MVStringUtils, ReplacesEveryInstanceWithoutRescanning) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* expected;
    } cases[] = {
        {"a.b.c", ".", "\\", "a\\b\\c"}, {"aaa", "a", "aa", "aaaaaa"}, {"aaaa", "aa", "a", "aa"},
        {"abc", "", "x", "abc"},         {"abc", "d", "x", "abc"},     {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(MVStringUtils::replaceAllInstancesOf(t, c.what, c.with), c.expected) << c.text;
    }
    std::string t = "1,234,567";
    EXPECT_EQ(MVStringUtils::removeAllInstanceOf(t, ","), "1234567");
    EXPECT_EQ(MVStringUtils::itoa(-42), "-42");
}

TEST(Utils, TruncateStringKeepsWhatACBufferOfThatSizeHolds) {
    EXPECT_EQ(Utils::truncateString("94110", 4), "941");
    EXPECT_EQ(Utils::truncateString("94110-1234", 6), "94110");
    EXPECT_EQ(Utils::truncateString("94", 4), "94");
    EXPECT_EQ(Utils::truncateString("94110", 1), "");
    EXPECT_EQ(Utils::truncateString("94110", 0), "");
    EXPECT_EQ(Utils::truncateString("94110", -3), "");
}

TEST(Utils, StrToNumAcceptsOnlyASignedDecimalWithBlanksAround) {
    struct Case {
        const char* text;
        bool ok;
        long value;
    } cases[] = {
        {"941", true, 941},
        {" -12 ", true, -12},
        {"+7", true, 7},
        {"\t0\n", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"- 5", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"1,234", false, 0},
        {"0x10", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(Utils::strToNum(c.text, ok), c.value) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    }
}

TEST(Utils, MakeNumStringFormatsAmounts) {
    struct Case {
        long amount;
        int radix, flags;
        const char* expected;
    } cases[] = {
        {123456, 10, 0, "123456"},
        {123456, 10, 72, "1,234.56"},
        {-123456, 10, 72, "-1,234.56"},
        {5, 10, 72, "0.05"},
        {-5, 10, 8, "-0.05"},
        {0, 10, 72, "0.00"},
        {1234567, 10, 64, "1,234,567"},
        {999, 10, 64, "999"},
        {-1000, 10, 64, "-1,000"},
        {255, 16, 0, "FF"},
        {5, 2, 0, "101"},
        {42, 1, 0, "42"},
        {LONG_MIN, 10, 0, "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::makeNumString(c.amount, c.radix, c.flags), c.expected) << c.amount << "/" << c.flags;

    char buf[Utils::kMaxNumStringLength];
    EXPECT_STREQ(Utils::makeNumString(buf, 123456, 10, 72), "1,234.56");
    EXPECT_STREQ(Utils::makeNumString(buf, LONG_MIN, 2, 72),
                 Utils::makeNumString(LONG_MIN, 2, 72).c_str()); // the longest result still fits
}

} // namespace
