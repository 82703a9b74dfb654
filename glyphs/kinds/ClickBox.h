#pragma once

#include "toolkit/graphics/Rect.h"

namespace GlyphMgmt {

// Check boxes and radio buttons take clicks a little around themselves: 8
// pixels to the left, 15 to the right (where their label starts) and 5
// above and below.
inline bool clickBoxContains(GraphicsMgmt::Rect bounds, const GraphicsMgmt::Point& point) {
    bounds.inflate(8, 5, 15, 5);
    return bounds.contains(point);
}

} // namespace GlyphMgmt
