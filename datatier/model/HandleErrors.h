#pragma once

namespace DataMgmt {

// Every operation on an empty handle but isEmpty, copy and assignment.
[[noreturn]] void throwEmptyHandle(const char* className, const char* methodName);

} // namespace DataMgmt
