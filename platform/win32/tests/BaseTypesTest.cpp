/*
 * Pins the sizes, handle types and macro values of the Windows base types. The static assertions
 * are settled while compiling, so a wrong width stops the build before a test can run. The two
 * tests then run tables of macro calls and MulDiv calls against fixed results; they share no state
 * and can run in any order.
 */
#include "platform/win32/base/WinTypes.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Where a C++ long has 8 bytes, as on 64-bit Linux, a LONG defined as plain long would fail the
// check on the next line.
static_assert(sizeof(BOOL) == 4 && sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4);
static_assert(sizeof(LONG) == 4 && sizeof(UINT) == 4 && sizeof(SHORT) == 2 && sizeof(CHAR) == 1);
// Messages carry pointers in these parameters, so they must be as wide as a pointer or a cast
// address would lose its upper half.
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*) &&
              sizeof(LRESULT) == sizeof(void*));
static_assert(sizeof(UINT_PTR) == sizeof(void*) && sizeof(DWORD_PTR) == sizeof(void*) &&
              sizeof(LONG_PTR) == sizeof(void*));
// Were the handles one and the same type, the compiler would accept a DC where a window is
// expected.
static_assert(!std::is_same_v<HWND, HDC> && !std::is_same_v<HPEN, HBRUSH> && !std::is_same_v<HKEY, HMENU>);
static_assert(sizeof(POINT) == 8 && sizeof(SIZE) == 8 && sizeof(RECT) == 16 && sizeof(FILETIME) == 8);
static_assert(MAX_PATH == 260);

TEST(BaseTypes, ValuesOfTheMacros) {
    // Both columns are long long so that the sign counts: an unsigned 32-bit 0xFFFFFFFF would
    // arrive as 4294967295 and fail the row that expects -1.
    struct Case {
        long long got;
        long long expected;
    };
    // Colours hold red in the lowest byte, so RGB(0x12, 0x34, 0x56) is 0x563412. PALETTERGB adds 2
    // in the top byte, which GetBValue has to mask off. MAKELONG takes the low word first: 784 is
    // 0x310 and 554 is 0x22A, giving 0x022A0310.
    const Case cases[] = {
        {TRUE, 1},
        {FALSE, 0},
        {RGB(0x12, 0x34, 0x56), 0x00563412},
        {PALETTERGB(0x12, 0x34, 0x56), 0x02563412},
        {GetRValue(0x00563412), 0x12},
        {GetGValue(0x00563412), 0x34},
        {GetBValue(0x02563412), 0x56},
        {MAKELONG(784, 554), 0x022A0310},
        {MAKELONG(0xFFFF, 0xFFFF), -1},
        {static_cast<long long>(MAKEWPARAM(1, 2)), 0x20001},
        {MAKELPARAM(0xFFFF, 0), 0xFFFF},
        {LOWORD(0x12345678), 0x5678},
        {HIWORD(0x12345678), 0x1234},
        {LOBYTE(0x1234), 0x34},
        {HIBYTE(0x1234), 0x12},
        {reinterpret_cast<LONG_PTR>(INVALID_HANDLE_VALUE), -1},
        {static_cast<long long>(reinterpret_cast<UINT_PTR>(MAKEINTRESOURCE(221))), 221},
        {IS_INTRESOURCE(MAKEINTRESOURCE(65535)), 1},
        {IS_INTRESOURCE("EMPTY_DIALOG"), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(BaseTypes, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // 10*96/72 is 13.33 and gives 13; 5*1/2 is 2.5 and gives 3, and its negative gives -3,
    // whichever operand carries the sign. A divisor of 0 answers -1.
    const Case cases[] = {
        {10, 96, 72, 13}, {-10, 96, 72, -13}, {5, 1, 2, 3},  {-5, 1, 2, -3}, {5, -1, 2, -3},
        {5, 1, -2, -3},   {7, 3, 4, 5},       {1, 1, 0, -1}, {0, 5, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    // The product is taken in 64 bits before the division.
    EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000);
}

} // namespace
