/*
 * Does set arithmetic on areas kept as horizontal bands of sorted spans. To combine two regions it
 * cuts both at every band edge, looks up what each holds in a slice, makes the same kind of cut
 * along x, and appends the result, dropping empty slices and merging equal neighbours. Lookups,
 * the region type and equality all rely on that form. Rectangles are half-open: left and top
 * belong to the area, right and bottom do not.
 */
#include "platform/win32/gdi/Region.h"

#include "platform/win32/gdi/GdiTypes.h"

#include <algorithm>

namespace win32::gdi {

namespace {

using Spans = std::vector<std::pair<LONG, LONG>>;

bool inSpans(const Spans& spans, LONG x) {
    for (const auto& [left, right] : spans) {
        // The spans are sorted, so an x left of this one lies in a gap and no later span can hold
        // it.
        if (x < left)
            return false;
        if (x < right)
            return true;
    }
    return false;
}

bool applyMode(bool a, bool b, int mode) {
    switch (mode) {
    case RGN_AND:
        return a && b;
    case RGN_OR:
        return a || b;
    case RGN_XOR:
        return a != b;
    case RGN_DIFF:
        return a && !b;
    default:
        return a;
    }
}

// Combines two span lists by walking every edge of either.
Spans combineSpans(const Spans& a, const Spans& b, int mode) {
    std::vector<LONG> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const auto& [l, r] : a) {
        edges.push_back(l);
        edges.push_back(r);
    }
    for (const auto& [l, r] : b) {
        edges.push_back(l);
        edges.push_back(r);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    Spans out;
    // Neither list changes between two neighbouring edges, so testing the left end decides the
    // whole piece. For 0-10 and 5-15 the edges are 0, 5, 10, 15, and RGN_XOR keeps 0-5 and 10-15.
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const LONG x = edges[i];
        if (!applyMode(inSpans(a, x), inSpans(b, x), mode))
            continue;
        // Touching pieces grow into one: RGN_OR of the same lists gives 0-15, not three spans.
        // Otherwise equal areas could be stored differently and compare unequal.
        if (!out.empty() && out.back().second == x)
            out.back().second = edges[i + 1];
        else
            out.emplace_back(x, edges[i + 1]);
    }
    return out;
}

} // namespace

Region::Region(const RECT& rect) {
    // An empty or inverted rectangle leaves no bands, and combine counts on that.
    if (rect.left < rect.right && rect.top < rect.bottom)
        m_bands.push_back({rect.top, rect.bottom, {{rect.left, rect.right}}});
}

int Region::type() const {
    if (m_bands.empty())
        return NULLREGION;
    return (m_bands.size() == 1 && m_bands[0].spans.size() == 1) ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::bounds() const {
    if (m_bands.empty())
        return RECT{0, 0, 0, 0};
    // The first and last bands give top and bottom; left and right need the loop. The front() and
    // back() calls on spans hold because no band is stored without a span.
    RECT box{m_bands.front().spans.front().first, m_bands.front().top, m_bands.front().spans.back().second,
             m_bands.back().bottom};
    for (const Band& band : m_bands) {
        box.left = std::min(box.left, band.spans.front().first);
        box.right = std::max(box.right, band.spans.back().second);
    }
    return box;
}

// Null means that y is above, below or between the bands. The pointer leads into m_bands and lasts
// only until the region changes.
const Region::Spans* Region::spansAt(LONG y) const {
    for (const Band& band : m_bands) {
        if (y < band.top)
            return nullptr;
        if (y < band.bottom)
            return &band.spans;
    }
    return nullptr;
}

bool Region::contains(LONG x, LONG y) const {
    const Spans* spans = spansAt(y);
    return spans && inSpans(*spans, x);
}

bool Region::intersects(const RECT& rect) const {
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return false;
    for (const Band& band : m_bands) {
        if (band.bottom <= rect.top || band.top >= rect.bottom)
            continue;
        for (const auto& [left, right] : band.spans)
            if (left < rect.right && right > rect.left)
                return true;
    }
    return false;
}

std::vector<RECT> Region::rects() const {
    std::vector<RECT> out;
    for (const Band& band : m_bands)
        for (const auto& [left, right] : band.spans)
            out.push_back(RECT{left, band.top, right, band.bottom});
    return out;
}

void Region::offset(LONG dx, LONG dy) {
    // Moving every edge by the same amount keeps order and merging intact, so nothing is rebuilt.
    for (Band& band : m_bands) {
        band.top += dy;
        band.bottom += dy;
        for (auto& span : band.spans) {
            span.first += dx;
            span.second += dx;
        }
    }
}

void Region::append(LONG top, LONG bottom, Spans spans) {
    if (spans.empty())
        return;
    // Slices must arrive from top to bottom. One that touches the last band and has equal spans
    // extends it instead of starting another.
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().spans == spans) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back({top, bottom, std::move(spans)});
}

Region Region::combine(const Region& a, const Region& b, int mode) {
    // A clip and a drawing's box, both rectangles: by far the most frequent
    // combination, made without walking bands.
    if (mode == RGN_AND) {
        if (a.isEmpty() || b.isEmpty())
            return Region();
        if (a.type() == SIMPLEREGION && b.type() == SIMPLEREGION) {
            const RECT x = a.bounds();
            const RECT y = b.bounds();
            // Rectangles that do not overlap give left >= right or top >= bottom here, which the
            // constructor turns into an empty region.
            return Region(RECT{std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right),
                               std::min(x.bottom, y.bottom)});
        }
    }
    std::vector<LONG> edges;
    for (const Region* r : {&a, &b})
        for (const Band& band : r->m_bands) {
            edges.push_back(band.top);
            edges.push_back(band.bottom);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    static const Spans none;
    Region out;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const Spans* sa = a.spansAt(edges[i]);
        const Spans* sb = b.spansAt(edges[i]);
        // Where neither region has spans, no mode can produce any.
        if (!sa && !sb)
            continue;
        // Taking 3,3,7,7 from 0,0,10,10 with RGN_DIFF gives slices 0-3, 3-7 and 7-10; the middle
        // one holds spans 0-3 and 7-10, the others 0-10.
        out.append(edges[i], edges[i + 1], combineSpans(sa ? *sa : none, sb ? *sb : none, mode));
    }
    return out;
}

Region Region::intersected(const RECT& rect) const {
    return combine(*this, Region(rect), RGN_AND);
}

bool Region::operator==(const Region& other) const {
    if (m_bands.size() != other.m_bands.size())
        return false;
    for (size_t i = 0; i < m_bands.size(); ++i) {
        const Band& x = m_bands[i];
        const Band& y = other.m_bands[i];
        if (x.top != y.top || x.bottom != y.bottom || x.spans != y.spans)
            return false;
    }
    return true;
}

} // namespace win32::gdi
