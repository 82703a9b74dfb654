#pragma once

// The C library's time functions as the program calls them, answered from
// the platform clock so that tests see the virtual wall clock.

#include <cstddef>
#include <ctime>

namespace crt {

std::time_t time(std::time_t* result);

// The local time of the clock's time zone, in one static buffer as the C
// library keeps it; nullptr when the time cannot be broken down.
std::tm* localtime(const std::time_t* time);

// strftime in the C locale whatever the process locale ("%B" gives English
// month names).
std::size_t strftime(char* buffer, std::size_t size, const char* format, const std::tm* time);

} // namespace crt

// The local date as "MM/DD/YY" into a buffer of at least 9 characters.
char* _strdate(char* buffer);
