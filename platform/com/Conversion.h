#pragma once

// Conversions between the program's Windows-1252 text and COM's UTF-16, in
// the shape of the ATL macros: USES_CONVERSION opens a scope whose converted
// strings live until the scope ends, and A2W, W2A, OLE2A and T2OLE convert
// inside it (a null text gives null). Characters without a Windows-1252
// form become "?".

#include "platform/com/ComTypes.h"

#include <forward_list>
#include <string>

namespace com {

std::u16string ansiToWide(const char* text);
std::string wideToAnsi(const OLECHAR* text);

class ConversionScope {
public:
    OLECHAR* toWide(const char* text);
    char* toAnsi(const OLECHAR* text);

private:
    // A forward_list never moves its strings, so handed-out pointers stay valid.
    std::forward_list<std::u16string> m_wide;
    std::forward_list<std::string> m_ansi;
};

} // namespace com

#define USES_CONVERSION ::com::ConversionScope mavletConversionScope_
#define A2W(text) (mavletConversionScope_.toWide(text))
#define W2A(text) (mavletConversionScope_.toAnsi(text))
#define OLE2A(text) W2A(text)
#define T2OLE(text) A2W(text)
