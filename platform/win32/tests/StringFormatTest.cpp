/*
 * Checks wsprintfA against the text expected for its conversions, and the limit on the length of
 * its output.
 */
#include "platform/win32/kernel/StringFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Wsprintf, WindowsConversions) {
    char buffer[1100];
    struct Case {
        std::string got;
        const char* expected;
    };
    const WCHAR wide[] = {u'W', u'i', u'd', u'e', u'\u20AC', u'\u4E00', 0};
    // Each call reuses the one buffer, so the result is copied into a string before the next call.
    const auto format = [&](auto... args) {
        wsprintfA(buffer, args...);
        return std::string(buffer);
    };
    // The less obvious rows: %hd keeps the low 16 bits, 70000 - 65536 = 4464; wide text becomes
    // ANSI, the euro sign as 0x80 and a character without an ANSI form as '?'.
    const Case cases[] = {
        {format("Page %d of %d", 3, 12), "Page 3 of 12"},
        {format("%u|%lu|%i", 4000000000u, 4000000000u, -7), "4000000000|4000000000|-7"},
        {format("%x %X %#x %#X", 255, 255, 255, 0), "ff FF 0xff 0"},
        {format("[%5d][%-5d][%05d][%.3d]", 42, 42, -42, 7), "[   42][42   ][-0042][007]"},
        {format("[%s][%.3s][%6s][%-6s]", "text", "text", "ab", "ab"), "[text][tex][    ab][ab    ]"},
        {format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {format("%c%c", 'o', 'k'), "ok"},
        {format("%S|%ls", wide, wide), "Wide\x80?|Wide\x80?"},
        {format("100%% %q"), "100% q"},
        {format("%hd %hu", 70000, 70000), "4464 4464"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Wsprintf, OutputStopsAt1024CharactersWithItsZero) {
    std::string big(2000, 'x');
    char buffer[1100];
    // The limit of 1024 includes the closing zero, which the returned count leaves out.
    EXPECT_EQ(wsprintfA(buffer, "%s", big.c_str()), 1023);
    EXPECT_EQ(std::string(buffer), std::string(1023, 'x'));
}

} // namespace
