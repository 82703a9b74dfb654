/*
 * Widens the program's bytes to the browser's 16-bit strings and narrows them back, one character
 * at a time and without a code page.
 */
#include "html/win/BstrConversion.h"

#include "platform/com/Bstr.h"

namespace InternetExplorerIntegration {

BSTR toBSTR(const std::string& text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (char c : text) {
        if (c == 0)
            break;
        // Without the unsigned step, byte 0xE9 could sign-extend to 0xFFE9.
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return SysAllocString(wide.c_str());
}

std::string fromBSTR(BSTR text) {
    std::string narrow;
    if (text == nullptr)
        return narrow;
    for (const OLECHAR* c = text; *c != 0; ++c)
        narrow.push_back(*c <= 0xFF ? static_cast<char>(*c) : ' ');
    return narrow;
}

} // namespace InternetExplorerIntegration
