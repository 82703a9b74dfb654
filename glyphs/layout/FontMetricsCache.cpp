/*
 * Remembers font metrics and line heights, each fetched on first request. Both getters go through
 * entry(), and the two values are marked as known separately, so asking for one does not fetch the
 * other.
 */
#include "glyphs/layout/FontMetricsCache.h"

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

namespace {

constexpr int IndexedFonts = 256;

} // namespace

FontMetricsCache::Entry& FontMetricsCache::entry(int fontId) {
    if (fontId >= 0 && fontId < IndexedFonts) {
        // Id 12 in an empty table makes 13 entries. Growing can move them, so a metrics reference
        // must not be held across a request for a higher id.
        if (m_entries.size() <= static_cast<std::size_t>(fontId))
            m_entries.resize(static_cast<std::size_t>(fontId) + 1);
        return m_entries[static_cast<std::size_t>(fontId)];
    }
    for (auto& [id, other] : m_others)
        if (id == fontId)
            return other;
    return m_others.emplace_back(fontId, Entry()).second;
}

const GraphicsMgmt::FontMetrics& FontMetricsCache::getMetrics(int fontId) {
    Entry& found = entry(fontId);
    if (!found.hasMetrics) {
        GraphicsMgmt::Font(fontId).getMetrics(m_graphics, found.metrics);
        found.hasMetrics = true;
    }
    return found.metrics;
}

int FontMetricsCache::getLineHeight(int fontId) {
    Entry& found = entry(fontId);
    if (found.lineHeight < 0) {
        select(fontId);
        found.lineHeight = m_graphics.getTextExtent("X").height;
    }
    return found.lineHeight;
}

void FontMetricsCache::select(int fontId) {
    // m_selected starts at 0, which may be a requested id, so the flag is needed too.
    if (m_selectedKnown && m_selected == fontId)
        return;
    m_graphics.setFont(GraphicsMgmt::Font(fontId));
    m_selectedKnown = true;
    m_selected = fontId;
}

} // namespace GlyphMgmt
