#include "platform/win32/gdi/Region.h"

#include <gtest/gtest.h>

using win32::gdi::Region;

namespace {

Region rect(LONG l, LONG t, LONG r, LONG b) {
    return Region(RECT{l, t, r, b});
}

TEST(GdiRegion, CombinesByEachMode) {
    const Region a = rect(0, 0, 10, 10);
    const Region b = rect(5, 5, 15, 15);
    struct Case {
        int mode;
        int type;
        RECT bounds;
        POINT inside;
        POINT outside;
    };
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
    };
    for (const Case& c : cases) {
        const Region r = Region::combine(a, b, c.mode);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(r.type(), c.type);
        const RECT box = r.bounds();
        EXPECT_EQ(box.left, c.bounds.left);
        EXPECT_EQ(box.top, c.bounds.top);
        EXPECT_EQ(box.right, c.bounds.right);
        EXPECT_EQ(box.bottom, c.bounds.bottom);
        EXPECT_TRUE(r.contains(c.inside.x, c.inside.y));
        EXPECT_FALSE(r.contains(c.outside.x, c.outside.y));
    }
}

TEST(GdiRegion, PiecesThatMakeARectangleAreOneSimpleRegion) {
    const Region left = rect(0, 0, 5, 10);
    const Region right = rect(5, 0, 10, 10);
    const Region whole = Region::combine(left, right, RGN_OR);
    EXPECT_EQ(whole.type(), SIMPLEREGION);
    EXPECT_EQ(whole, rect(0, 0, 10, 10));

    const Region top = rect(0, 0, 10, 4);
    const Region bottom = rect(0, 4, 10, 10);
    EXPECT_EQ(Region::combine(top, bottom, RGN_OR), whole);
}

TEST(GdiRegion, EmptyResultsAreNullRegions) {
    EXPECT_EQ(rect(0, 0, 0, 10).type(), NULLREGION);
    EXPECT_EQ(Region::combine(rect(0, 0, 5, 5), rect(5, 5, 9, 9), RGN_AND).type(), NULLREGION);
    EXPECT_EQ(Region::combine(rect(0, 0, 5, 5), rect(0, 0, 5, 5), RGN_DIFF).type(), NULLREGION);
    const RECT box = Region().bounds();
    EXPECT_EQ(box.right, 0);
}

TEST(GdiRegion, HalfOpenEdgesAndIntersection) {
    const Region r = rect(2, 3, 6, 8);
    EXPECT_TRUE(r.contains(2, 3));
    EXPECT_FALSE(r.contains(6, 3));
    EXPECT_FALSE(r.contains(2, 8));
    EXPECT_TRUE(r.intersects(RECT{5, 7, 20, 20}));
    EXPECT_FALSE(r.intersects(RECT{6, 0, 20, 20}));
    EXPECT_FALSE(r.intersects(RECT{3, 4, 3, 6})); // empty rectangle
}

TEST(GdiRegion, SubtractingRunsLeavesTheMiddle) {
    // A window region cut at the left and right of each row, as bitmap
    // buttons shape their windows.
    Region r = rect(0, 0, 20, 4);
    for (LONG y = 0; y < 4; ++y) {
        r = Region::combine(r, rect(0, y, 3, y + 1), RGN_DIFF);
        r = Region::combine(r, rect(18, y, 20, y + 1), RGN_DIFF);
    }
    EXPECT_EQ(r, rect(3, 0, 18, 4));
    r.offset(10, 100);
    EXPECT_TRUE(r.contains(13, 100));
    EXPECT_FALSE(r.contains(12, 100));
}

} // namespace
