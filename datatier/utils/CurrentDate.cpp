/*
 * Turns the clock's time into a local calendar date, or 1 January 1970 when the conversion fails.
 */
#include "datatier/utils/CurrentDate.h"

#include "platform/win32/kernel/CrtTime.h"

namespace Utils {

CurrentDate getCurrentDate() {
    const std::time_t now = crt::time(nullptr);
    const std::tm* local = crt::localtime(&now);
    if (local == nullptr)
        return {1970, 1, 1};
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

} // namespace Utils
