/*
 * Converts text between the ANSI code page and UTF-16 in two passes, one to measure and one to
 * fill, with ConversionScope owning the strings behind the pointers it returns.
 */
#include "platform/com/Conversion.h"

#include "platform/win32/kernel/CharConv.h"

namespace com {

std::u16string ansiToWide(const char* text) {
    std::u16string wide;
    if (text == nullptr || *text == 0)
        return wide;
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // The count includes the terminating zero, so 1 means no characters and 0 a failed call.
    if (needed <= 1)
        return wide;
    wide.resize(static_cast<std::size_t>(needed));
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), needed);
    // Drops the zero the converter wrote: "abc" gives needed = 4 and a string of 3.
    wide.resize(static_cast<std::size_t>(needed - 1));
    return wide;
}

std::string wideToAnsi(const OLECHAR* text) {
    std::string ansi;
    if (text == nullptr || *text == 0)
        return ansi;
    const int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 1)
        return ansi;
    ansi.resize(static_cast<std::size_t>(needed));
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), needed, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(needed - 1));
    return ansi;
}

OLECHAR* ConversionScope::toWide(const char* text) {
    if (text == nullptr)
        return nullptr;
    // Empty text still gets an entry, so the caller receives an empty string and not null.
    m_wide.push_front(ansiToWide(text));
    return m_wide.front().data();
}

char* ConversionScope::toAnsi(const OLECHAR* text) {
    if (text == nullptr)
        return nullptr;
    m_ansi.push_front(wideToAnsi(text));
    return m_ansi.front().data();
}

} // namespace com
