#pragma once

// BSTR: UTF-16 text preceded by its length in bytes (32-bit) and followed by
// a zero character. The pointer points at the first character, so a BSTR
// can be read as a zero-terminated string; a null BSTR is the empty string.

#include "platform/com/ComTypes.h"

// NULL for a null text.
BSTR SysAllocString(const OLECHAR* text);
// Copies length characters (zeros when text is null).
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
