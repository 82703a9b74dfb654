#pragma once

namespace GraphicsMgmt {

// Border widths of a container, one per side. The members are declared
// bottom, left, right, top, but every operation takes them left, top, right,
// bottom and pairs them by side.
class Insets {
public:
    Insets() = default;
    Insets(int left, int top, int right, int bottom) : bottom(bottom), left(left), right(right), top(top) {}
    Insets(const Insets&) = default;
    Insets& operator=(const Insets&) = default;
    virtual ~Insets() = default;

    void setInsets(int newLeft, int newTop, int newRight, int newBottom) {
        left = newLeft;
        top = newTop;
        right = newRight;
        bottom = newBottom;
    }

    // True when no side has a positive width; layout managers then skip
    // shrinking by the insets.
    bool isEmpty() const { return bottom <= 0 && left <= 0 && right <= 0 && top <= 0; }

    int bottom = 0;
    int left = 0;
    int right = 0;
    int top = 0;
};

} // namespace GraphicsMgmt
