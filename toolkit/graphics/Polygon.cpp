/*
 * Moves a polygon in place by shifting each of its stored points.
 */
#include "toolkit/graphics/Polygon.h"

#include "toolkit/graphics/Size.h"

namespace GraphicsMgmt {

void Polygon::translate(const Size& by) {
    for (Point& point : m_points)
        point.translate(by);
}

} // namespace GraphicsMgmt
