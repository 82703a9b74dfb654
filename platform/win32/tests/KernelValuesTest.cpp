/*
 * Holds the kernel's structures and constants to the numbers of the Windows definitions. The
 * layouts are checked while compiling, so a wrong one stops the build. The constants are compared
 * when the test runs, from one table of names, actual values and expected values.
 */
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/KernelTypes.h"
#include "platform/win32/kernel/Resources.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// Before the name come the attributes (4 bytes), three file times of 8 and four more DWORDs: 4 +
// 24 + 16 = 44. A DWORD of 8 bytes, such as a 64-bit unsigned long, would break this.
static_assert(offsetof(WIN32_FIND_DATAA, cFileName) == 44 && sizeof(WIN32_FIND_DATAA::cFileName) == MAX_PATH);
static_assert(sizeof(WIN32_FIND_DATAA::cAlternateFileName) == 14);
// Five DWORDs come first: 5 * 4 = 20.
static_assert(offsetof(OSVERSIONINFOA, szCSDVersion) == 20 && sizeof(OSVERSIONINFOA::szCSDVersion) == 128);

// Callers and tests name these values, so each one is a fact to keep.
TEST(KernelValues, ConstantsHaveTheirWindowsValues) {
    struct Case {
        const char* name;
        // Wide and unsigned, so that a constant with a negative int value shows up: -1 would
        // become 0xFFFFFFFFFFFFFFFF and not match 0xFFFFFFFF.
        unsigned long long got;
        unsigned long long expected;
    };
    // The RT_ values are small numbers carried in pointers, hence the casts. A group type is the
    // single type plus 11: cursor 1 and 12, icon 3 and 14.
    const Case cases[] = {
        {"GENERIC_READ", GENERIC_READ, 0x80000000},
        {"GENERIC_WRITE", GENERIC_WRITE, 0x40000000},
        {"FILE_SHARE_READ", FILE_SHARE_READ, 1},
        {"CREATE_NEW", CREATE_NEW, 1},
        {"CREATE_ALWAYS", CREATE_ALWAYS, 2},
        {"OPEN_EXISTING", OPEN_EXISTING, 3},
        {"OPEN_ALWAYS", OPEN_ALWAYS, 4},
        {"TRUNCATE_EXISTING", TRUNCATE_EXISTING, 5},
        {"FILE_FLAG_SEQUENTIAL_SCAN", FILE_FLAG_SEQUENTIAL_SCAN, 0x08000000},
        {"FILE_ATTRIBUTE_READONLY", FILE_ATTRIBUTE_READONLY, 1},
        {"FILE_ATTRIBUTE_DIRECTORY", FILE_ATTRIBUTE_DIRECTORY, 0x10},
        {"FILE_ATTRIBUTE_NORMAL", FILE_ATTRIBUTE_NORMAL, 0x80},
        {"INVALID_FILE_ATTRIBUTES", INVALID_FILE_ATTRIBUTES, 0xFFFFFFFF},
        {"ERROR_SUCCESS", ERROR_SUCCESS, 0},
        {"ERROR_FILE_NOT_FOUND", ERROR_FILE_NOT_FOUND, 2},
        {"ERROR_PATH_NOT_FOUND", ERROR_PATH_NOT_FOUND, 3},
        {"ERROR_ACCESS_DENIED", ERROR_ACCESS_DENIED, 5},
        {"ERROR_INVALID_HANDLE", ERROR_INVALID_HANDLE, 6},
        {"ERROR_NO_MORE_FILES", ERROR_NO_MORE_FILES, 18},
        {"ERROR_FILE_EXISTS", ERROR_FILE_EXISTS, 80},
        {"ERROR_INSUFFICIENT_BUFFER", ERROR_INSUFFICIENT_BUFFER, 122},
        {"ERROR_MOD_NOT_FOUND", ERROR_MOD_NOT_FOUND, 126},
        {"ERROR_ALREADY_EXISTS", ERROR_ALREADY_EXISTS, 183},
        {"ERROR_INVALID_PRINTER_NAME", ERROR_INVALID_PRINTER_NAME, 1801},
        {"ERROR_PRINTER_ALREADY_EXISTS", ERROR_PRINTER_ALREADY_EXISTS, 1802},
        {"FORMAT_MESSAGE_ALLOCATE_BUFFER", FORMAT_MESSAGE_ALLOCATE_BUFFER, 0x100},
        {"FORMAT_MESSAGE_FROM_SYSTEM", FORMAT_MESSAGE_FROM_SYSTEM, 0x1000},
        {"CP_ACP", CP_ACP, 0},
        {"CP_WINANSI", CP_WINANSI, 1004},
        {"RT_CURSOR", reinterpret_cast<UINT_PTR>(RT_CURSOR), 1},
        {"RT_BITMAP", reinterpret_cast<UINT_PTR>(RT_BITMAP), 2},
        {"RT_ICON", reinterpret_cast<UINT_PTR>(RT_ICON), 3},
        {"RT_MENU", reinterpret_cast<UINT_PTR>(RT_MENU), 4},
        {"RT_DIALOG", reinterpret_cast<UINT_PTR>(RT_DIALOG), 5},
        {"RT_STRING", reinterpret_cast<UINT_PTR>(RT_STRING), 6},
        {"RT_ACCELERATOR", reinterpret_cast<UINT_PTR>(RT_ACCELERATOR), 9},
        {"RT_RCDATA", reinterpret_cast<UINT_PTR>(RT_RCDATA), 10},
        {"RT_GROUP_CURSOR", reinterpret_cast<UINT_PTR>(RT_GROUP_CURSOR), 12},
        {"RT_GROUP_ICON", reinterpret_cast<UINT_PTR>(RT_GROUP_ICON), 14},
    };
    // EXPECT carries on after a mismatch, so one run names every wrong constant.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

} // namespace
