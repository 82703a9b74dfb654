/*
 * Scales an integer by a fraction, rounding on magnitudes and restoring the sign last, so
 * MulDiv(-5, 1, 2) gives -3.
 */
#include "platform/win32/base/WinTypes.h"

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const long long num = product < 0 ? -product : product;
    const long long den = c < 0 ? -static_cast<long long>(c) : c;
    const long long q = (num + den / 2) / den;
    return static_cast<int>(negative ? -q : q);
}
