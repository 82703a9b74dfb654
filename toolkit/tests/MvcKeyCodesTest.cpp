/*
 * Checks the translation of a virtual key and the shift state into the toolkit's key code, one
 * table row per expectation.
 */
#include <gtest/gtest.h>

#include "toolkit/mvc/MvcKeyCodes.h"

namespace {

// The codes are what raisers and listeners agree on, so they are checked as
// numbers.
TEST(MvcKeyCodes, VirtualKeysTranslateThroughTheOneTable) {
    struct Case {
        int virtualKey;
        bool shift;
        int code;
    };
    // Shift changes the result for 0x09, which gives 3 without it and 4 with it, while 0x0D gives
    // 1 either way. 0x41, 0x2E and 0x70 all give 22.
    const Case cases[] = {
        {0x0D, false, 1},  {0x0D, true, 1},   {0x08, false, 2},  {0x09, false, 3},  {0x09, true, 4},
        {0x03, false, 5},  {0x0C, false, 6},  {0x10, true, 7},   {0x11, false, 8},  {0x12, false, 9},
        {0x13, false, 10}, {0x14, false, 11}, {0x1B, false, 12}, {0x20, false, 13}, {0x21, false, 14},
        {0x22, false, 15}, {0x23, false, 16}, {0x24, false, 17}, {0x25, false, 18}, {0x26, false, 19},
        {0x27, false, 20}, {0x28, false, 21}, {0x41, false, 22}, {0x2E, true, 22},  {0x70, false, 22},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MvcMgmt::keyCodeFromVirtualKey(c.virtualKey, c.shift), c.code) << std::hex << c.virtualKey;
}

} // namespace
