#pragma once

#include <string>

#include "platform/win32/base/WinTypes.h"

namespace PrintMgmt {

// The system's words for an error code, without the line end.
std::string systemErrorText(DWORD error);

} // namespace PrintMgmt
