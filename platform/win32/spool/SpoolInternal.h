#pragma once

// Shared by the spooler's files. Internal.

#include <string>
#include <string_view>

namespace win32::spool {

bool equalsNoCase(std::string_view a, std::string_view b);
// Forgets a store set by a test, so that the settings hold again.
void resetPrinterStore();

} // namespace win32::spool
