#pragma once

// An area made of rectangles, kept in a canonical form: horizontal bands from
// top to bottom, each a sorted list of disjoint spans, with neighbouring
// bands that have equal spans merged. So a region that is a rectangle is one
// band with one span, and equal areas compare equal.

#include "platform/win32/gdi/GdiTypes.h"

#include <utility>
#include <vector>

namespace win32::gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    bool isEmpty() const { return m_bands.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int type() const;
    // The bounding box; all zero when empty.
    RECT bounds() const;
    bool contains(LONG x, LONG y) const;
    bool intersects(const RECT& rect) const;
    // The rectangles that make the region, band by band.
    std::vector<RECT> rects() const;

    void offset(LONG dx, LONG dy);

    // mode is RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF (GdiTypes.h).
    static Region combine(const Region& a, const Region& b, int mode);
    Region intersected(const RECT& rect) const;

    bool operator==(const Region& other) const;

private:
    using Spans = std::vector<std::pair<LONG, LONG>>;
    struct Band {
        LONG top;
        LONG bottom;
        Spans spans;
    };
    const Spans* spansAt(LONG y) const;
    void append(LONG top, LONG bottom, Spans spans);

    std::vector<Band> m_bands;
};

} // namespace win32::gdi
