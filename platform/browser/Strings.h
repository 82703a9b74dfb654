#pragma once

// Text helpers of the browser. The document keeps its text in UTF-16; page
// bytes are read as ISO-8859-1, so each page byte is the code unit of the
// same value and comes back unchanged.

#include "platform/com/ComTypes.h"

#include <string>
#include <string_view>

namespace browser {

char16_t lowerAscii(char16_t c);
std::u16string lowerAscii(std::u16string_view text);
std::u16string upperAscii(std::u16string_view text);
// Folds ASCII letters only.
bool equalsNoCase(std::u16string_view a, std::u16string_view b);
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix);
bool isHtmlSpace(char16_t c);
std::u16string_view trimSpaces(std::u16string_view text);

// Each byte as the code unit of the same value, and back; a code unit above
// 255 becomes "?".
std::u16string widenBytes(std::string_view bytes);
std::string narrowBytes(std::u16string_view text);
std::u16string fromAscii(const char* text);

std::u16string utf8ToUtf16(std::string_view utf8);

// A null BSTR is "".
std::u16string fromBstr(BSTR text);
BSTR toBstr(std::u16string_view text);

// A decimal integer with optional blanks and sign in front and anything after
// the digits; false when there are no digits or the value needs more than 32
// bits.
bool parseLeadingInt(std::u16string_view text, LONG& value);
std::u16string decimal(LONG value);

} // namespace browser
