#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/graphics/Point.h"

namespace GraphicsMgmt {

class Size;

// The corners of a polygon, in order. Copies copy the points.
class Polygon {
public:
    Polygon() = default;
    Polygon(const Polygon&) = default;
    Polygon& operator=(const Polygon&) = default;
    virtual ~Polygon() = default;

    void addPoint(int x, int y) { m_points.emplace_back(x, y); }
    void addPoint(const Point& point) { m_points.push_back(point); }
    int getPointCount() const { return static_cast<int>(m_points.size()); }
    // 0 <= index < getPointCount().
    Point getPoint(int index) const { return m_points[static_cast<std::size_t>(index)]; }
    // Moves every point by the size's width and height.
    void translate(const Size& by);

private:
    std::vector<Point> m_points;
};

} // namespace GraphicsMgmt
