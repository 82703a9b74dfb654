/*
 * Checks the arithmetic of rectangles, points and sizes with plain numbers and no window. Most
 * rectangle results go through one helper that compares the four edges. Several tests change one
 * object step by step, so each expected value builds on the line before it.
 */
#include "platform/mfc/CRect.h"

#include <gtest/gtest.h>

namespace {

// The edges come in the order left, top, right, bottom.
void expectRect(const CRect& r, int l, int t, int rt, int b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rt);
    EXPECT_EQ(r.bottom, b);
}

TEST(CRect, MeasuresAndNormalises) {
    CRect r(10, 20, 5, 8);
    EXPECT_EQ(r.Width(), -5);
    // A negative width or height counts as empty, though not as null.
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    expectRect(r, 5, 8, 10, 20);
    EXPECT_EQ(r.Size(), CSize(5, 12));
    EXPECT_EQ(r.TopLeft(), CPoint(5, 8));
    EXPECT_EQ(r.BottomRight(), CPoint(10, 20));
    // Integer division: (5 + 10) / 2 gives 7, and (8 + 20) / 2 gives 14.
    EXPECT_EQ(r.CenterPoint(), CPoint(7, 14));
    EXPECT_FALSE(r.IsRectNull());
}

TEST(CRect, ContainmentIsHalfOpen) {
    const CRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(r.PtInRect(CPoint(5, 10)));
}

TEST(CRect, IntersectsAndUnites) {
    CRect r;
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 15, 15)));
    expectRect(r, 5, 5, 10, 10);
    // No overlap: an empty rectangle of zeros and FALSE.
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 5, 5), CRect(5, 5, 9, 9)));
    EXPECT_TRUE(r.IsRectNull());
    // An empty rectangle adds nothing to a union.
    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 0, 0), CRect(3, 4, 5, 6)));
    expectRect(r, 3, 4, 5, 6);
    expectRect(CRect(0, 0, 2, 2) | CRect(5, 5, 6, 6), 0, 0, 6, 6);
    expectRect(CRect(0, 0, 4, 4) & CRect(2, 2, 6, 6), 2, 2, 4, 4);
    CRect self(0, 0, 4, 4);
    // Here the target is also an operand, so the result must not overwrite edges still to be read.
    self &= CRect(2, 2, 6, 6);
    expectRect(self, 2, 2, 4, 4);
}

TEST(CRect, MovesAndResizes) {
    CRect r(10, 10, 20, 20);
    r.OffsetRect(5, -5);
    expectRect(r, 15, 5, 25, 15);
    r.InflateRect(2, 3);
    expectRect(r, 13, 2, 27, 18);
    // Four values shrink each side separately: 13 + 1, 2 + 1, 27 - 2 and 18 - 2.
    r.DeflateRect(1, 1, 2, 2);
    expectRect(r, 14, 3, 25, 16);
    r += CPoint(1, 1);
    expectRect(r, 15, 4, 26, 17);
    expectRect(r - CPoint(15, 4), 0, 0, 11, 13);
    r.SetRectEmpty();
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

TEST(CPointAndCSize, DoArithmetic) {
    CPoint p(3, 4);
    p.Offset(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    EXPECT_EQ(p + CSize(1, 2), CPoint(5, 7));
    EXPECT_EQ(p - CPoint(1, 1), CSize(3, 4));
    EXPECT_EQ(-p, CPoint(-4, -5));
    CSize s(2, 3);
    s += CSize(1, 1);
    EXPECT_EQ(s, CSize(3, 4));
    EXPECT_EQ(s - CSize(3, 4), CSize(0, 0));
}

} // namespace
