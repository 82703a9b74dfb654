#pragma once

#include <vector>

#include "toolkit/graphics/FontImp.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

// The metrics and the line height of each font a layout pass meets, asked
// of the graphics once per font: neither the fonts nor the device change
// while a page is laid out.
class FontMetricsCache {
public:
    explicit FontMetricsCache(GraphicsMgmt::Graphics& graphics) : m_graphics(graphics) {}

    const GraphicsMgmt::FontMetrics& getMetrics(int fontId);
    // The height of an "X" in the font.
    int getLineHeight(int fontId);
    // Selects the font into the graphics unless it is the one this cache
    // selected last: while the pass runs nothing else selects fonts for good.
    void select(int fontId);

private:
    struct Entry {
        bool hasMetrics = false;
        GraphicsMgmt::FontMetrics metrics;
        int lineHeight = -1;
    };
    Entry& entry(int fontId);

    GraphicsMgmt::Graphics& m_graphics;
    bool m_selectedKnown = false;
    int m_selected = 0;
    std::vector<Entry> m_entries;
    // Ids outside 0 to 255 are kept apart, in the order met.
    std::vector<std::pair<int, Entry>> m_others;
};

} // namespace GlyphMgmt
