#pragma once

#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Size.h"

namespace GraphicsMgmt {

class Insets;

// A half-open rectangle: right and bottom lie one past the last column and
// row inside it. Nothing keeps it normalised; an inverted rectangle is empty
// and has a negative width or height.
class Rect {
public:
    Rect() = default;
    Rect(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}
    Rect(const Point& origin, const Size& size);
    Rect(const Point& topLeft, const Point& bottomRight);
    Rect(const Rect&) = default;
    Rect& operator=(const Rect&) = default;
    virtual ~Rect() = default;

    void setRect(const Rect& other) { *this = other; }
    void setRect(int newLeft, int newTop, int newRight, int newBottom);

    int getWidth() const { return right - left; }
    int getHeight() const { return bottom - top; }
    Size getSize() const { return Size(getWidth(), getHeight()); }

    bool isEmpty() const { return getWidth() <= 0 || getHeight() <= 0; }
    bool isNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool contains(const Point& point) const;

    void translate(const Point& by) { offsetBy(by.x, by.y); }
    void offsetBy(int dx, int dy);
    void inflate(int dLeft, int dTop, int dRight, int dBottom);
    void inflate(const Rect& margins);
    void shrink(int dLeft, int dTop, int dRight, int dBottom);
    void shrink(const Insets& insets);
    // Moves left and right inwards by dx, top and bottom by dy.
    void inset(int dx, int dy) { shrink(dx, dy, dx, dy); }

    // Becomes the smallest rectangle holding both; empty and null rectangles
    // count like any other. Always answers true.
    bool unionWith(const Rect& a, const Rect& b);

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

} // namespace GraphicsMgmt
