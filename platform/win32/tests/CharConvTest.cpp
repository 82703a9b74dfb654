/*
 * Checks the conversions between the ANSI code page, Windows-1252, and Unicode. The first test
 * goes through the std::string helpers to UTF-8 and back, the second through the Win32 calls on
 * UTF-16 with their length, buffer and default-character rules. Characters the code page lacks
 * turn into a replacement, and both interfaces report that through a flag.
 */
#include "platform/win32/kernel/CharConv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CharConv, Windows1252AndUtf8) {
    struct Case {
        std::string ansi;
        std::string utf8;
    };
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 \x89 \x9F", "\xE2\x82\xAC \xE2\x80\xB0 \xC5\xB8"},
        {"\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // no character: kept as controls
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win32::ansiToUtf8(c.ansi), c.utf8);
        // Starts as true, so the check below proves that a clean conversion clears the flag.
        bool lossy = true;
        EXPECT_EQ(win32::utf8ToAnsi(c.utf8, &lossy), c.ansi);
        EXPECT_FALSE(lossy);
    }
    bool lossy = false;
    // One question mark stands for a whole character, not for each of its bytes: a three-byte
    // character, a four-byte one, a stray 0xFF and a sequence cut off after its first byte give
    // four marks.
    EXPECT_EQ(win32::utf8ToAnsi("\xE6\x97\xA5 \xF0\x9F\x98\x80 \xFF \xC3", &lossy), "? ? ? ?");
    EXPECT_TRUE(lossy);
}

TEST(CharConv, WideConversionsOfTheAnsiCodePage) {
    const char* text = "\x80uro";
    // A length of -1 counts the closing zero: the euro sign, three letters and the zero make 5.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 5);
    WCHAR wide[5];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 5), 5);
    EXPECT_EQ(wide[0], 0x20AC);
    EXPECT_EQ(wide[4], 0);
    // Room for 3 where 5 are needed is a failure, answered with 0 and not with a shortened count.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 3), 0);

    // The last two units before the zero are a surrogate pair, one character. It becomes one
    // question mark, so the result is 0x80, x, two marks and the zero: 5 bytes.
    const WCHAR back[] = {0x20AC, u'x', 0x4E00, 0xD83D, 0xDE00, 0};
    char out[8] = {};
    BOOL usedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, back, -1, nullptr, 0, nullptr, nullptr), 5);
    ASSERT_EQ(WideCharToMultiByte(CP_WINANSI, 0, back, -1, out, sizeof out, nullptr, &usedDefault), 5);
    EXPECT_STREQ(out, "\x80x??");
    EXPECT_TRUE(usedDefault);
    // With an explicit length of 2 no zero is added or counted. Both characters exist in the code
    // page, so "#" is not used and the flag left TRUE by the call before must be reset.
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, back, 2, out, sizeof out, "#", &usedDefault), 2);
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(65001, 0, back, -1, out, sizeof out, nullptr, nullptr), 0);
}

} // namespace
