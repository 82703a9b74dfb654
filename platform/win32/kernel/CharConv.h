#pragma once

// Text conversion. The program's strings are Windows-1252; the platform
// converts to UTF-8 where it talks to the file system, cairo, fontconfig and
// libxml2, and to UTF-16 for BSTR.

#include "platform/win32/base/WinTypes.h"

#include <string>
#include <string_view>

constexpr UINT CP_ACP = 0;
constexpr UINT CP_WINANSI = 1004;

// Windows-1252 to UTF-16. A length of -1 converts up to and with the
// terminating zero; a wide size of 0 answers the size needed.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize);

// UTF-16 to Windows-1252; a character without a Windows-1252 form becomes
// the default character ("?" when none is given) and sets *usedDefault.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR defaultChar, LPBOOL usedDefault);

namespace win32 {

std::string ansiToUtf8(std::string_view ansi);

// Characters without a Windows-1252 form, and bytes that are not UTF-8,
// become "?"; *lossy (when given) tells whether that happened.
std::string utf8ToAnsi(std::string_view utf8, bool* lossy = nullptr);

// One Windows-1252 byte as a Unicode code point, and back (-1 when the code
// point has no Windows-1252 form).
char32_t ansiToCodePoint(unsigned char c);
int codePointToAnsi(char32_t codePoint);

} // namespace win32
