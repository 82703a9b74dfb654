/*
 * Asks Windows for the message belonging to an error code and trims its line end; a code without a
 * message gives an empty string.
 */
#include "printing/win/SystemErrorText.h"

#include "platform/win32/kernel/Errors.h"

namespace PrintMgmt {

std::string systemErrorText(DWORD error) {
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                   text, sizeof text, nullptr);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return reason;
}

} // namespace PrintMgmt
