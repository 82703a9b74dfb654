/*
 * Checks region arithmetic on plain coordinates, with no DC or fixture. Regions are built from
 * rectangles, combined by mode, and compared by type, bounds, contained points or equality.
 * Equality looks at the area covered, however it was put together, so several tests build the
 * expected region from rectangles.
 */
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
    // The squares overlap in 5..10 both ways. The OR's outside point 12,2 lies within the bounds
    // but in neither square. The XOR drops the overlap, so 7,7 is out while the bounds stay 0..15.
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
    // Two halves side by side must merge into one rectangle, here along x and further down along
    // y; otherwise the type would be COMPLEXREGION.
    const Region whole = Region::combine(left, right, RGN_OR);
    EXPECT_EQ(whole.type(), SIMPLEREGION);
    EXPECT_EQ(whole, rect(0, 0, 10, 10));

    const Region top = rect(0, 0, 10, 4);
    const Region bottom = rect(0, 4, 10, 10);
    EXPECT_EQ(Region::combine(top, bottom, RGN_OR), whole);
}

TEST(GdiRegion, EmptyResultsAreNullRegions) {
    EXPECT_EQ(rect(0, 0, 0, 10).type(), NULLREGION);
    // The squares touch at the corner 5,5, which belongs to the second one, so they share no
    // pixel.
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
    // The region's last pixel is 5,7, and this rectangle begins on exactly that one; the next
    // begins at the excluded right edge 6.
    EXPECT_TRUE(r.intersects(RECT{5, 7, 20, 20}));
    EXPECT_FALSE(r.intersects(RECT{6, 0, 20, 20}));
    EXPECT_FALSE(r.intersects(RECT{3, 4, 3, 6})); // empty rectangle
}

TEST(GdiRegion, SubtractingRunsLeavesTheMiddle) {
    // A window region cut at the left and right of each row, as bitmap
    // buttons shape their windows.
    Region r = rect(0, 0, 20, 4);
    // Each row loses x 0..3 and 18..20. The shape is uneven while the loop runs, and the four
    // equal rows have to join again into one rectangle.
    for (LONG y = 0; y < 4; ++y) {
        r = Region::combine(r, rect(0, y, 3, y + 1), RGN_DIFF);
        r = Region::combine(r, rect(18, y, 20, y + 1), RGN_DIFF);
    }
    EXPECT_EQ(r, rect(3, 0, 18, 4));
    r.offset(10, 100);
    EXPECT_TRUE(r.contains(13, 100));
    EXPECT_FALSE(r.contains(12, 100));
}

TEST(GdiRegion, TheCommonPartOfTwoRectanglesIsTheirIntersection) {
    struct Case {
        RECT a;
        RECT b;
        RECT common; // empty for none
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}}, // overlapping
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},     // one inside the other
        {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}}, // the same
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}},  // touching at an edge
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}}, // apart
        {{0, 0, 10, 10}, {5, 5, 5, 9}, {0, 0, 0, 0}},     // an empty rectangle
        {{-5, -5, 5, 5}, {-10, 0, 0, 10}, {-5, 0, 0, 5}}, // negative coordinates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.left << "," << c.a.top << " and " << c.b.left << "," << c.b.top);
        // Both orders and intersected() must agree. Where nothing is shared the expected region
        // comes from an all-zero rectangle, so an empty result has to equal it whatever edges it
        // came from.
        EXPECT_EQ(Region::combine(Region(c.a), Region(c.b), RGN_AND), Region(c.common));
        EXPECT_EQ(Region::combine(Region(c.b), Region(c.a), RGN_AND), Region(c.common));
        EXPECT_EQ(Region(c.a).intersected(c.b), Region(c.common));
    }
    // A region of several rectangles keeps its shape inside the rectangle.
    const Region shape = Region::combine(rect(0, 0, 10, 4), rect(0, 4, 4, 10), RGN_OR);
    // The L shape is cut to 2..8 both ways: its top bar leaves 2..8 x 2..4 and its leg 2..4 x
    // 4..8.
    const Region cut = shape.intersected(RECT{2, 2, 8, 8});
    EXPECT_EQ(cut, Region::combine(rect(2, 2, 8, 4), rect(2, 4, 4, 8), RGN_OR));
    EXPECT_EQ(Region::combine(rect(2, 2, 8, 8), shape, RGN_AND), cut);
}

} // namespace
