/*
 * Checks the integer arithmetic of rectangles, points, sizes and insets against literal results.
 * Rectangles are held as four edges, so width and height are differences, and the right and bottom
 * edges lie just outside the area. The tests share no state: they build their values on the spot,
 * and expectRect compares the edges one by one so that a failure names the wrong edge.
 */
#include <gtest/gtest.h>

#include "toolkit/graphics/Insets.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/graphics/Size.h"

namespace {

using GraphicsMgmt::Insets;
using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

void expectRect(const Rect& rect, int left, int top, int right, int bottom) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

TEST(Rect, ContainsIsHalfOpen) {
    const Rect rect(0, 0, 10, 10);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, true}, {9, 9, true}, {10, 5, false}, {5, 10, false}, {-1, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(rect.contains(Point(c.x, c.y)), c.inside) << c.x << "," << c.y;
}

TEST(Rect, EmptyNullAndInvertedRectangles) {
    struct Case {
        Rect rect;
        bool empty, null;
        int width;
    };
    // Width is right minus left and may go negative: Rect(3, 0, 1, 4) gives 1 - 3 = -2 and counts
    // as empty. Null is narrower than empty, since Rect(5, 5, 5, 9) has no width but is not null.
    const Case cases[] = {
        {Rect(5, 5, 5, 9), true, false, 0},
        {Rect(0, 0, 0, 0), true, true, 0},
        {Rect(3, 0, 1, 4), true, false, -2},
        {Rect(1, 1, 2, 2), false, false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rect.isEmpty(), c.empty) << c.rect.left << "," << c.rect.right;
        EXPECT_EQ(c.rect.isNull(), c.null);
        EXPECT_EQ(c.rect.getWidth(), c.width);
    }
}

TEST(Rect, ConstructionFromPointsAndSizes) {
    // The type of the second argument decides its meaning. A Size is added to the corner, 2 + 10 =
    // 12 and 3 + 20 = 23, while a Point is taken as the right and bottom edges.
    expectRect(Rect(Point(2, 3), Size(10, 20)), 2, 3, 12, 23);
    expectRect(Rect(Point(2, 3), Point(7, 9)), 2, 3, 7, 9);
    const Size size = Rect(2, 3, 12, 23).getSize();
    EXPECT_EQ(size.width, 10);
    EXPECT_EQ(size.height, 20);
}

TEST(Rect, UnionTakesEmptyRectanglesIntoAccount) {
    Rect result(7, 7, 7, 7);
    // The earlier 7, 7, 7, 7 is overwritten, not merged in. The empty rectangle at the origin
    // still pulls left and top to 0; if it were skipped, the union would be 10, 10, 20, 20.
    EXPECT_TRUE(result.unionWith(Rect(0, 0, 0, 0), Rect(10, 10, 20, 20)));
    expectRect(result, 0, 0, 20, 20);
}

TEST(Rect, InflateShrinkAndMoveArePairedBySide) {
    Rect rect(10, 20, 30, 40);
    // Each argument pushes its own edge outward: 10 - 1, 20 - 2, 30 + 3, 40 + 4. Shrinking by the
    // same numbers is the exact inverse.
    rect.inflate(1, 2, 3, 4);
    expectRect(rect, 9, 18, 33, 44);
    rect.shrink(1, 2, 3, 4);
    expectRect(rect, 10, 20, 30, 40);
    rect.inflate(Rect(1, 2, 3, 4));
    expectRect(rect, 9, 18, 33, 44);

    Rect moved(10, 20, 30, 40);
    Rect offset(10, 20, 30, 40);
    moved.translate(Point(-3, 4));
    offset.offsetBy(-3, 4);
    expectRect(moved, 7, 24, 27, 44);
    expectRect(offset, 7, 24, 27, 44);

    Rect inset(0, 0, 10, 10);
    // One amount serves both sides of an axis: 0 + 2 and 10 - 2 across, 0 + 1 and 10 - 1 down.
    inset.inset(2, 1);
    expectRect(inset, 2, 1, 8, 9);
}

TEST(Insets, ConstructorTakesLeftTopRightBottomAndShrinkPairsBySide) {
    const Insets insets(1, 2, 3, 4);
    EXPECT_EQ(insets.left, 1);
    EXPECT_EQ(insets.top, 2);
    EXPECT_EQ(insets.right, 3);
    EXPECT_EQ(insets.bottom, 4);
    Rect rect(0, 0, 100, 50);
    rect.shrink(insets);
    expectRect(rect, 1, 2, 97, 46);

    EXPECT_FALSE(insets.isEmpty());
    // Emptiness is not a test for all zeros: a lone negative side still counts as empty, while the
    // single positive side set below ends it.
    EXPECT_TRUE(Insets(0, -1, 0, 0).isEmpty());
    EXPECT_TRUE(Insets().isEmpty());
    Insets changed;
    changed.setInsets(0, 0, 0, 5);
    EXPECT_EQ(changed.bottom, 5);
    EXPECT_FALSE(changed.isEmpty());
}

TEST(PointAndSize, TranslateAndDefaults) {
    Point point(1, 2);
    point.translate(Size(10, -5));
    EXPECT_EQ(point, Point(11, -3));
    const Size none;
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

} // namespace
