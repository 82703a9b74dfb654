#pragma once

#include <cstdint>
#include <vector>

#include "core/smartpointers/CountedPtr.h"

namespace GlyphMgmt {

class Glyph;

// A page's focus order: the glyphs Tab and Shift+Tab visit, with a current
// position. It is filled either by appending (in document order) or by order
// number, never both ways at once. The glyphs are borrowed from the page's
// tree, which the focus order must not outlive.
class GlyphTabStops {
public:
    GlyphTabStops() = default;
    GlyphTabStops(const GlyphTabStops&) = delete;
    GlyphTabStops& operator=(const GlyphTabStops&) = delete;
    virtual ~GlyphTabStops();

    void addTabStop(Glyph* glyph);
    // Places the glyph behind every glyph of a lower or equal number; numbers
    // of 0 or less are no tab stops.
    void insertTabStop(Glyph* glyph, std::int16_t order);
    // Appends the other focus order's glyphs.
    void addTabStops(const GlyphTabStops& other);

    // The first and last glyphs, shown or not; they become current.
    Glyph* getFirst();
    Glyph* getLast();
    // The next or previous shown glyph from the current one. Past either end
    // the answer is null and nothing is current any more; with nothing
    // current it is null too (there is no wrapping round).
    Glyph* getNext();
    Glyph* getPrevious();
    // Makes the glyph current when it is a tab stop and answers it; answers
    // null and keeps the current glyph when it is not.
    Glyph* setCurrent(Glyph* glyph);
    Glyph* getCurrent() const;
    int getCount() const { return static_cast<int>(m_tabStops.size()); }
    void clear();

private:
    static constexpr int None = -1;

    std::vector<Glyph*> m_tabStops;
    std::vector<std::int16_t> m_tabOrders;
    int m_current = None;
};

SMARTPOINTERS_DECLARE_PTR(GlyphTabStopsPtr, GlyphTabStops);

} // namespace GlyphMgmt
