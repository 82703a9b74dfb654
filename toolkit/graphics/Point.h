#pragma once

namespace GraphicsMgmt {

class Size;

// A position in device units (pixels), y growing downwards.
class Point {
public:
    Point() = default;
    Point(int x, int y) : x(x), y(y) {}
    Point(const Point&) = default;
    Point& operator=(const Point&) = default;
    virtual ~Point() = default;

    void translate(const Size& by);

    bool operator==(const Point& other) const { return x == other.x && y == other.y; }

    int x = 0;
    int y = 0;
};

} // namespace GraphicsMgmt
