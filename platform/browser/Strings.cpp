/*
 * Converts and compares the browser's UTF-16 text without using the locale. Case folding touches
 * ASCII letters only, and the byte conversions map values one to one, while utf8ToUtf16 really
 * decodes. The functions share no state and can be called in any order.
 */
#include "platform/browser/Strings.h"

#include "platform/com/Bstr.h"

#include <cstdint>

namespace browser {

char16_t lowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

std::u16string lowerAscii(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& c : result)
        c = lowerAscii(c);
    return result;
}

std::u16string upperAscii(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& c : result) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    }
    return result;
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

bool isHtmlSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The result is a view into the caller's text, so that text has to outlive it.
std::u16string_view trimSpaces(std::u16string_view text) {
    while (!text.empty() && isHtmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isHtmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string widenBytes(std::string_view bytes) {
    std::u16string result(bytes.size(), u'\0');
    // Going through unsigned char matters where char is signed: byte 0xE9 must become 0x00E9, not
    // 0xFFE9.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        result[i] = static_cast<unsigned char>(bytes[i]);
    return result;
}

std::string narrowBytes(std::u16string_view text) {
    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        result[i] = text[i] > 0xFF ? '?' : static_cast<char>(text[i]);
    return result;
}

std::u16string fromAscii(const char* text) {
    return widenBytes(text);
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string result;
    // Enough for any input: no sequence yields more code units than it has bytes.
    result.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t extra = 0;
        char32_t code = lead;
        bool valid = true;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                extra = 1;
                code = lead & 0x1F;
            } else if ((lead & 0xF0) == 0xE0) {
                extra = 2;
                code = lead & 0x0F;
            } else if ((lead & 0xF8) == 0xF0) {
                extra = 3;
                code = lead & 0x07;
            } else {
                valid = false;
            }
        }
        // The whole sequence must fit in what is left, so the loop below cannot read past the end.
        valid = valid && utf8.size() - i > extra;
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // A bad sequence costs one byte and yields one U+FFFD, then decoding tries again at the
        // next byte. E2 82 41 gives two U+FFFD and then "A", so the letter is not swallowed.
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            result.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        i += extra + 1;
        // Code points above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, which splits into
        // 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code));
        }
    }
    return result;
}

std::u16string fromBstr(BSTR text) {
    // The length comes from the BSTR itself, so embedded null characters are kept.
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

// The caller owns the new string and frees it with SysFreeString.
BSTR toBstr(std::u16string_view text) {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

bool parseLeadingInt(std::u16string_view text, LONG& value) {
    std::size_t i = 0;
    while (i < text.size() && isHtmlSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::int64_t number = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        number = number * 10 + (text[i] - u'0');
        // Stopping here keeps a long run of digits from overflowing the 64-bit number. 0x80000000
        // itself must pass, since "-2147483648" fits; without the minus sign the check after the
        // loop rejects it. On failure value is left untouched.
        if (number > 0x80000000LL)
            return false;
    }
    if (digits == 0)
        return false;
    if (negative)
        number = -number;
    if (number > 0x7FFFFFFFLL)
        return false;
    value = static_cast<LONG>(number);
    return true;
}

std::u16string decimal(LONG value) {
    return widenBytes(std::to_string(value));
}

} // namespace browser
