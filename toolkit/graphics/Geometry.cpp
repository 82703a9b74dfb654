/*
 * Does the integer arithmetic behind points and rectangles. The inflate and shrink overloads all
 * end in the inflate that takes four distances, where positive values push the edges outwards.
 * Edges are not reordered, so shrinking a width of 4 by 3 on both sides leaves -2.
 */
#include <algorithm>

#include "toolkit/graphics/Insets.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/graphics/Size.h"

namespace GraphicsMgmt {

void Point::translate(const Size& by) {
    x += by.width;
    y += by.height;
}

Rect::Rect(const Point& origin, const Size& size)
    : left(origin.x), top(origin.y), right(origin.x + size.width), bottom(origin.y + size.height) {}

Rect::Rect(const Point& topLeft, const Point& bottomRight)
    : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}

void Rect::setRect(int newLeft, int newTop, int newRight, int newBottom) {
    left = newLeft;
    top = newTop;
    right = newRight;
    bottom = newBottom;
}

// With left 0 and right 10, x = 9 is inside and x = 10 is not; an inverted rectangle contains no
// point.
bool Rect::contains(const Point& point) const {
    return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
}

void Rect::offsetBy(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void Rect::inflate(int dLeft, int dTop, int dRight, int dBottom) {
    left -= dLeft;
    top -= dTop;
    right += dRight;
    bottom += dBottom;
}

void Rect::inflate(const Rect& margins) {
    inflate(margins.left, margins.top, margins.right, margins.bottom);
}

void Rect::shrink(int dLeft, int dTop, int dRight, int dBottom) {
    inflate(-dLeft, -dTop, -dRight, -dBottom);
}

void Rect::shrink(const Insets& insets) {
    shrink(insets.left, insets.top, insets.right, insets.bottom);
}

// The four results are computed before setRect assigns any edge, so a or b may be this rectangle
// itself.
bool Rect::unionWith(const Rect& a, const Rect& b) {
    setRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
    return true;
}

} // namespace GraphicsMgmt
