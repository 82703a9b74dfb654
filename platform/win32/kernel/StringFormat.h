#pragma once

// wsprintfA: formatting with Windows' own small set of conversions.

#include "platform/win32/base/WinTypes.h"

// Conversions %c %d %i %u %x %X %s (with the flags "-", "#" and "0", a width
// and a precision) and their "l" and "h" forms; "l" reads a 32-bit value as
// Windows' long is. %S and %ls take a WCHAR string. At most 1024 characters
// including the terminating zero are written; the answer is the number of
// characters written without it.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
