/*
 * Holds a page's focus order as a list of glyphs and an index into it, and steps through the
 * visible ones. Fill the list before walking it, because inserting does not shift the index. A
 * walk begins with getFirst, getLast or setCurrent, since getNext and getPrevious need a current
 * glyph.
 */
#include "glyphs/tree/GlyphTabStops.h"

#include <algorithm>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

GlyphTabStops::~GlyphTabStops() = default;

void GlyphTabStops::addTabStop(Glyph* glyph) {
    m_tabStops.push_back(glyph);
}

void GlyphTabStops::insertTabStop(Glyph* glyph, std::int16_t order) {
    if (order <= 0)
        return;
    // The position found among the numbers is used in both lists, so they must stay the same
    // length. With 10, 20, 20 present, a new 20 goes to index 3 and a 15 to index 1.
    const auto at = std::upper_bound(m_tabOrders.begin(), m_tabOrders.end(), order);
    const auto index = at - m_tabOrders.begin();
    m_tabOrders.insert(at, order);
    m_tabStops.insert(m_tabStops.begin() + index, glyph);
}

void GlyphTabStops::addTabStops(const GlyphTabStops& other) {
    // Copied first: the other focus order may be this one.
    const std::vector<Glyph*> glyphs = other.m_tabStops;
    m_tabStops.insert(m_tabStops.end(), glyphs.begin(), glyphs.end());
}

Glyph* GlyphTabStops::getFirst() {
    m_current = m_tabStops.empty() ? None : 0;
    return getCurrent();
}

Glyph* GlyphTabStops::getLast() {
    m_current = m_tabStops.empty() ? None : getCount() - 1;
    return getCurrent();
}

Glyph* GlyphTabStops::getNext() {
    if (m_current == None)
        return nullptr;
    // With a hidden glyph at index 1, a step from 0 lands on 2.
    do
        ++m_current;
    while (m_current < getCount() && !m_tabStops[m_current]->isVisible());
    if (m_current >= getCount())
        m_current = None;
    return getCurrent();
}

Glyph* GlyphTabStops::getPrevious() {
    if (m_current == None)
        return nullptr;
    do
        --m_current;
    while (m_current >= 0 && !m_tabStops[m_current]->isVisible());
    // Stepping back from index 0 gives -1, so nothing is current and a following getNext answers
    // null too.
    if (m_current < 0)
        m_current = None;
    return getCurrent();
}

Glyph* GlyphTabStops::setCurrent(Glyph* glyph) {
    const auto found = std::find(m_tabStops.begin(), m_tabStops.end(), glyph);
    if (found == m_tabStops.end())
        return nullptr;
    m_current = static_cast<int>(found - m_tabStops.begin());
    return glyph;
}

Glyph* GlyphTabStops::getCurrent() const {
    return m_current == None ? nullptr : m_tabStops[m_current];
}

void GlyphTabStops::clear() {
    m_tabStops.clear();
    m_tabOrders.clear();
    m_current = None;
}

} // namespace GlyphMgmt
