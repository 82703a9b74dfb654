#pragma once

#include <string>

namespace Utils {

// Case-insensitive comparison and in-place editing of the program's 8-bit
// texts. Case folding is ASCII only; other bytes compare as they are.
class MVStringUtils {
public:
    // 0 when equal ignoring case; otherwise negative or positive as the first
    // differing character (folded to lower case) is smaller or larger.
    static int stricmp(const std::string& a, const std::string& b);
    // The same over at most the first n characters of each.
    static int strnicmp(const std::string& a, const std::string& b, std::size_t n);

    static std::string& toUpperCase(std::string& text);
    static std::string& toLowerCase(std::string& text);

    // Removes blanks (space, tab, carriage return, line feed) at the chosen ends.
    static std::string& trimString(std::string& text, bool leading, bool trailing);

    // Replaces every occurrence of `what`, left to right without rescanning
    // the replacement. An empty `what` changes nothing.
    static std::string& replaceAllInstancesOf(std::string& text, const std::string& what,
                                              const std::string& with);
    static std::string& removeAllInstanceOf(std::string& text, const std::string& what);

    static std::string itoa(int value);
};

// The first n - 1 characters: the text a C buffer of n bytes would hold.
std::string truncateString(const std::string& text, int n);

// A decimal number with an optional sign, blanks allowed around it. Anything
// else, an empty text or a value out of range gives 0 with ok false.
long strToNum(const std::string& text, bool& ok);

// Flags of makeNumString.
enum NumStringFlags { kNumStringCents = 0x08, kNumStringThousands = 0x40 };

// Formats an amount in the radix (2 to 36; any other radix is taken as 10).
// kNumStringCents puts a decimal point before the last two digits;
// kNumStringThousands puts "," between groups of three digits of the whole part.
std::string makeNumString(long amount, int radix, int flags);
// The same written into buf, which must hold kMaxNumStringLength bytes; answers buf.
constexpr int kMaxNumStringLength = 96;
char* makeNumString(char* buf, long amount, int radix, int flags);

// Removes blanks at both ends.
std::string& removeBlanks(std::string& text);

} // namespace Utils
