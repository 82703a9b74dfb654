// The date of a file's last change, read through the platform's file search.

#include "datatier/io/FileName.h"
#include "datatier/io/FileNameImpl.h"
#include "platform/win32/kernel/Files.h"

#include <cstdint>

namespace IOMgmt {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilDate(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

void FileName::getFileTimestamp(int& year, int& month, int& day) const {
    year = month = day = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(m_impl->getPath().c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FindClose(search);
    const std::uint64_t ticks = (static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                found.ftLastWriteTime.dwLowDateTime;
    // FILETIME counts 100 ns from 1601-01-01; 11644473600 s lie before 1970.
    const std::int64_t seconds = static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL;
    std::int64_t days = seconds / 86400;
    if (seconds < 0 && seconds % 86400 != 0)
        --days;
    civilDate(days, year, month, day);
}

} // namespace IOMgmt
