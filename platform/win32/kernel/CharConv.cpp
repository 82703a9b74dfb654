/*
 * Converts between Windows-1252, UTF-8 and UTF-16 with a Unicode code point as the middle step.
 * ansiToCodePoint and codePointToAnsi hold the single-byte mapping in both directions; the UTF-8
 * functions put an encoder or decoder around them, and the two Windows calls do the same for
 * UTF-16 units. Going to Windows-1252 can lose characters, which are replaced and reported through
 * an optional flag, while the other direction has a form for every byte.
 */
#include "platform/win32/kernel/CharConv.h"

#include "platform/win32/kernel/Errors.h"

#include <cstring>

namespace win32 {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five bytes without a character keep
// the control code of the same value, as Windows converts them.
constexpr char16_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The lead byte carries the sequence length and the top bits, each later byte six more: 0x20AC is
// written as E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; answers -1 for a byte that does
// not start a well-formed sequence, and advances i past what it used.
long decodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    // Smallest value that needs this sequence length. It rejects overlong forms: C0 80 decodes to
    // 0, below 0x80, so it is refused.
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return -1;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is used up, so the byte that broke the sequence is decoded afresh
            // and a valid character there survives.
            ++i;
            return -1;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return static_cast<long>(c);
}

bool knownCodePage(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_WINANSI;
}

} // namespace

char32_t ansiToCodePoint(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F)
        return highControls[c - 0x80];
    return c;
}

int codePointToAnsi(char32_t codePoint) {
    // 0x80 to 0x9F is left to the table search: code point 0x81 is found there as byte 0x81, but
    // 0x80 has no entry and gives -1.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (highControls[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi)
        appendUtf8(out, ansiToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToAnsi(std::string_view utf8, bool* lossy) {
    std::string out;
    out.reserve(utf8.size());
    bool lost = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const long c = decodeUtf8(utf8, i);
        const int ansi = c < 0 ? -1 : codePointToAnsi(static_cast<char32_t>(c));
        if (ansi < 0)
            lost = true;
        out += ansi < 0 ? '?' : static_cast<char>(ansi);
    }
    if (lossy != nullptr)
        *lossy = lost;
    return out;
}

} // namespace win32

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide, int wideSize) {
    if (!win32::knownCodePage(codePage) || text == nullptr || wideSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative length counts the terminator too, so "abc" needs 4 units; a given length is taken
    // as it is, zeros included.
    const std::size_t count = length < 0 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
    if (wideSize == 0)
        return static_cast<int>(count);
    if (static_cast<std::size_t>(wideSize) < count) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // One byte always makes one unit, since every table entry is below 0x10000; count therefore
    // serves as both input and output size.
    for (std::size_t i = 0; i < count; ++i)
        wide[i] = static_cast<WCHAR>(win32::ansiToCodePoint(static_cast<unsigned char>(text[i])));
    return static_cast<int>(count);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR defaultChar, LPBOOL usedDefault) {
    if (!win32::knownCodePage(codePage) || wide == nullptr || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::size_t count = 0;
    if (length < 0) {
        while (wide[count] != 0)
            ++count;
        ++count;
    } else {
        count = static_cast<std::size_t>(length);
    }
    const char replacement = defaultChar != nullptr ? *defaultChar : '?';
    std::string out;
    bool replaced = false;
    for (std::size_t i = 0; i < count; ++i) {
        // The value 0x10000 set for a pair makes codePointToAnsi fail once, so the pair yields one
        // replacement rather than two; an unpaired surrogate also yields one.
        char32_t c = wide[i];
        // A surrogate pair is one character, which Windows-1252 cannot hold.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
            ++i, c = 0x10000;
        const int ansi = win32::codePointToAnsi(c);
        replaced = replaced || ansi < 0;
        out += ansi < 0 ? replacement : static_cast<char>(ansi);
    }
    // Written before the size checks, so it is also set for a size query or a buffer that is too
    // small.
    if (usedDefault != nullptr)
        *usedDefault = replaced ? TRUE : FALSE;
    if (size == 0)
        return static_cast<int>(out.size());
    if (static_cast<std::size_t>(size) < out.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // copy adds no terminator: a negative length brings one along from the input, an explicit
    // length only if it covers it.
    out.copy(text, out.size());
    return static_cast<int>(out.size());
}
