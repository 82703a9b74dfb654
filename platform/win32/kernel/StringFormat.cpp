/*
 * Builds the formatted text in a string, then copies at most 1023 characters of it and a zero to
 * the caller's buffer. wsprintfA copies plain characters itself; at a '%' parseConversion fills a
 * Conversion, whose type picks the formatter. The formatters share one va_list by reference, so
 * each takes its argument and leaves the list at the next one. Each result passes through pad,
 * which applies the width.
 */
#include "platform/win32/kernel/StringFormat.h"

#include "platform/win32/kernel/CharConv.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t MaxOutput = 1024; // characters, with the terminating zero

struct Conversion {
    bool left = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    // -1 means that none was given, which is not the same as 0: "%s" gives the whole string,
    // "%.0s" nothing of it.
    int precision = -1;
    char size = 0; // 'l', 'h' or 0
    char type = 0;
};

// Reads one conversion after the '%'; answers the position after it.
const char* parseConversion(const char* p, Conversion& conversion) {
    // Flags may come in any order and repeat. A '0' is a flag only here, before the first other
    // digit: "%-08.3lx" gives left, zeroPad, width 8, precision 3, size 'l' and type 'x'.
    for (;; ++p) {
        if (*p == '-')
            conversion.left = true;
        else if (*p == '#')
            conversion.alternate = true;
        else if (*p == '0')
            conversion.zeroPad = true;
        else
            break;
    }
    while (*p >= '0' && *p <= '9')
        conversion.width = conversion.width * 10 + (*p++ - '0');
    if (*p == '.') {
        // A point without digits after it means precision 0.
        conversion.precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p)
            conversion.precision = conversion.precision * 10 + (*p - '0');
    }
    if (*p == 'l' || *p == 'h')
        conversion.size = *p++;
    conversion.type = *p;
    // A format that ends inside a conversion leaves the position on its zero, so that the caller's
    // loop stops there instead of stepping past the end.
    return *p != '\0' ? p + 1 : p;
}

// The width is a minimum: longer text is never cut. The left flag wins over zero padding, and text
// that is not numeric is filled with spaces even when '0' was given.
std::string pad(std::string text, const Conversion& conversion, bool numeric) {
    if (static_cast<int>(text.size()) >= conversion.width)
        return text;
    const std::size_t fill = static_cast<std::size_t>(conversion.width) - text.size();
    if (conversion.left)
        return text + std::string(fill, ' ');
    if (conversion.zeroPad && numeric) {
        // Zeros go after a sign or a "0x" prefix.
        std::size_t at = 0;
        if (!text.empty() && text[0] == '-')
            at = 1;
        else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            at = 2;
        // "%05d" of -42 gives "-0042", and "%#06x" of 0x1f gives "0x001f".
        return text.insert(at, fill, '0');
    }
    return std::string(fill, ' ') + text;
}

std::string formatNumber(const Conversion& conversion, va_list& args) {
    char digits[40];
    // One digit is the least by default, so 0 prints as "0"; with "%.0d" it prints as nothing, and
    // "%.3d" of 7 gives "007".
    const int precision = conversion.precision < 0 ? 1 : conversion.precision;
    // Windows' int and long are both 32 bits; "h" narrows to 16 bits.
    if (conversion.type == 'd' || conversion.type == 'i') {
        long long value = va_arg(args, int);
        // With "%hd" 70000 becomes 4464, that is 70000 - 65536.
        if (conversion.size == 'h')
            value = static_cast<short>(value);
        std::snprintf(digits, sizeof digits, "%.*lld", precision, value);
    } else {
        unsigned long long value = va_arg(args, unsigned int);
        if (conversion.size == 'h')
            value = static_cast<unsigned short>(value);
        const char* format = conversion.type == 'u' ? "%.*llu" : conversion.type == 'x' ? "%.*llx" : "%.*llX";
        std::snprintf(digits, sizeof digits, format, precision, value);
        // Zero gets no prefix. The prefix is added after the precision has set the number of
        // digits, so it counts towards the width only.
        if (conversion.alternate && conversion.type != 'u' && value != 0)
            return pad((conversion.type == 'x' ? "0x" : "0X") + std::string(digits), conversion, true);
    }
    return pad(digits, conversion, true);
}

std::string formatString(const Conversion& conversion, va_list& args) {
    // %S is wide unless "h" is given, %s narrow unless "l" is given.
    const bool wide = conversion.type == 'S' ? conversion.size != 'h' : conversion.size == 'l';
    std::string text;
    if (wide) {
        const auto* value = va_arg(args, const WCHAR*);
        if (value == nullptr) {
            text = "(null)";
        } else {
            // The first call only measures. Its answer counts the terminating zero, which the
            // second call writes and the last resize drops; when measuring answers 0, the size of
            // 1 makes that resize leave an empty string.
            const int length = WideCharToMultiByte(CP_ACP, 0, value, -1, nullptr, 0, nullptr, nullptr);
            text.resize(length > 0 ? static_cast<std::size_t>(length) : 1);
            WideCharToMultiByte(CP_ACP, 0, value, -1, text.data(), length, nullptr, nullptr);
            text.resize(text.size() - 1);
        }
    } else {
        const char* value = va_arg(args, const char*);
        text = value != nullptr ? value : "(null)";
    }
    // The precision cuts the converted ANSI text, "(null)" included, before the width is applied:
    // "%5.2s" of "abc" gives three spaces and "ab".
    if (conversion.precision >= 0 && text.size() > static_cast<std::size_t>(conversion.precision))
        text.resize(static_cast<std::size_t>(conversion.precision));
    return pad(std::move(text), conversion, false);
}

std::string formatChar(const Conversion& conversion, va_list& args) {
    const bool wide = conversion.type == 'C' ? conversion.size != 'h' : conversion.size == 'l';
    // A char or WCHAR passed through "..." arrives promoted to int, so both forms read an int.
    const int value = va_arg(args, int);
    char c = static_cast<char>(value);
    if (wide) {
        const int ansi = win32::codePointToAnsi(static_cast<char32_t>(value & 0xFFFF));
        c = ansi < 0 ? '?' : static_cast<char>(ansi);
    }
    return pad(std::string(1, c), conversion, false);
}

} // namespace

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    std::string out;
    // One conversion can carry the text well past the limit, so this test only ends the work
    // early; the cut after the loop sets the final length.
    for (const char* p = format; *p != '\0' && out.size() < MaxOutput;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        Conversion conversion;
        p = parseConversion(p + 1, conversion);
        switch (conversion.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            out += formatNumber(conversion, args);
            break;
        case 's':
        case 'S':
            out += formatString(conversion, args);
            break;
        case 'c':
        case 'C':
            out += formatChar(conversion, args);
            break;
        case '\0':
            break;
        default:
            // Anything else, "%%" among it, stands for itself.
            out += conversion.type;
            break;
        }
    }
    va_end(args);
    if (out.size() > MaxOutput - 1)
        out.resize(MaxOutput - 1);
    out.copy(buffer, out.size());
    buffer[out.size()] = '\0';
    return static_cast<int>(out.size());
}
