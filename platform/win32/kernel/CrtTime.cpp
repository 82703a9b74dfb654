/*
 * Answers the C library's time calls from win32::timeSource(), so one clock decides them all.
 * _strdate goes through crt::time and crt::localtime, and so overwrites the static tm that an
 * earlier localtime call handed out.
 */
#include "platform/win32/kernel/CrtTime.h"

#include "platform/win32/kernel/Clock.h"

#include <locale.h>
#include <time.h>

namespace crt {

std::time_t time(std::time_t* result) {
    const auto now = static_cast<std::time_t>(win32::timeSource().secondsSinceEpoch());
    if (result != nullptr)
        *result = now;
    return now;
}

std::tm* localtime(const std::time_t* time) {
    static std::tm local;
    if (time == nullptr || !win32::timeSource().toLocalTime(*time, local))
        return nullptr;
    return &local;
}

std::size_t strftime(char* buffer, std::size_t size, const char* format, const std::tm* time) {
    // Made once and kept: the C locale does not change.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strftime_l(buffer, size, format, time, cLocale);
}

} // namespace crt

namespace {

char* putTwoDigits(char* out, int value) {
    // The second remainder brings negative values into 0..99 as well: 126 gives 26, -1 gives 99.
    value = ((value % 100) + 100) % 100;
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

} // namespace

char* _strdate(char* buffer) {
    const std::time_t now = crt::time(nullptr);
    // Used when the local time is not available; the text is then "01/00/00".
    std::tm zero{};
    const std::tm* local = crt::localtime(&now);
    if (local == nullptr)
        local = &zero;
    char* out = putTwoDigits(buffer, local->tm_mon + 1);
    *out++ = '/';
    out = putTwoDigits(out, local->tm_mday);
    *out++ = '/';
    // tm_year counts from 1900, so 2026 arrives as 126 and prints as "26".
    out = putTwoDigits(out, local->tm_year);
    *out = '\0';
    return buffer;
}
