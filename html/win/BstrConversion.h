#pragma once

// The browser's 16-bit strings and the program's 8-bit text: each character
// 0 to 255 stands for itself in both directions, so page text comes back
// byte for byte.

#include "platform/com/ComTypes.h"

#include <string>

namespace InternetExplorerIntegration {

// A new BSTR the caller frees (SysFreeString); the text ends at its first
// zero byte.
BSTR toBSTR(const std::string& text);
// The text up to the first zero character; a character above 255 becomes a
// blank. A null BSTR gives "".
std::string fromBSTR(BSTR text);

} // namespace InternetExplorerIntegration
