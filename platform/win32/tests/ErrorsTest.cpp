/*
 * Checks the last-error value and the English system messages made from error codes. A helper asks
 * FormatMessageA to allocate the text, copies it and frees it, and the tests compare the result
 * with a table. The failure cases read the last error straight after the call that set it, so
 * nothing that might change it may come between.
 */
#include "platform/win32/kernel/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string systemText(DWORD code) {
    LPSTR text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer, which
    // receives the allocated block; hence the cast of &text. The size of 0 then sets no minimum
    // for the block.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0, nullptr);
    // On failure there is no block to free, and the last error is left as it is for the caller to
    // check.
    if (length == 0)
        return "<none>";
    // The text is copied before the block goes. The length leaves out the closing zero, and
    // LocalFree answers null when it has freed the block.
    std::string result(text, length);
    EXPECT_EQ(LocalFree(text), nullptr);
    return result;
}

TEST(Errors, LastErrorIsKeptUntilChanged) {
    SetLastError(ERROR_PRINTER_ALREADY_EXISTS);
    EXPECT_EQ(GetLastError(), 1802u);
    // Read a second time because reading must not clear the value.
    EXPECT_EQ(GetLastError(), 1802u);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), 0u);
}

TEST(Errors, SystemMessagesAreEnglish) {
    struct Case {
        DWORD code;
        const char* text;
    };
    // Each message ends in CR LF, which callers get along with the text. Code 0 has a message too,
    // so success is not a failed lookup.
    const Case cases[] = {
        {ERROR_SUCCESS, "The operation completed successfully.\r\n"},
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n"},
        {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
        {ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
        {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small.\r\n"},
        {ERROR_MOD_NOT_FOUND, "The specified module could not be found.\r\n"},
        {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists.\r\n"},
        {ERROR_INVALID_PRINTER_NAME, "The printer name is invalid.\r\n"},
        {ERROR_PRINTER_ALREADY_EXISTS, "The printer already exists.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(systemText(c.code), c.text) << c.code;
    // Callers look for this piece to recognise an existing printer.
    EXPECT_NE(systemText(ERROR_PRINTER_ALREADY_EXISTS).find("already exist"), std::string::npos);
}

TEST(Errors, FormatMessageFailures) {
    EXPECT_EQ(systemText(99999), "<none>");
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);

    char small[8];
    // The message needs 19 characters and a zero. A buffer of 8 gets the answer 0 and an error,
    // not the count of a shortened text.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, small, sizeof small,
                             nullptr),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    char enough[64];
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, enough,
                             sizeof enough, nullptr),
              19u);
    EXPECT_STREQ(enough, "Access is denied.\r\n");
    // Taking the format from a string is not supported here: the call answers 0 with
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING, "x", 0, 0, enough, sizeof enough, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
