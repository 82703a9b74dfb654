#pragma once

#include <string>

#include "datatier/io/FileName.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphTabStops.h"

namespace GlyphMgmt {

// The root of a page. Each page kind lays itself out for a width in its
// measure; the root keeps the page's focus order alive as long as the tree.
class TopLevelGlyph : public Glyph {
public:
    TopLevelGlyph();
    ~TopLevelGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Lays the page out for the width and answers the page's size, the
    // root's bounds set. The base has nothing to lay out: (0, 0, 0, 0).
    virtual GraphicsMgmt::Size measure(GraphicsMgmt::Graphics& graphics, int width);

    void setTabStops(const GlyphTabStopsPtr& tabStops) { m_tabStops = tabStops; }

    // Writes the page to the file as HTML (a form page as a text listing),
    // its head linking the style sheet when one is named.
    void writeHtml(const IOMgmt::FileNamePtr& output, const std::string& styleSheet);

private:
    GlyphTabStopsPtr m_tabStops;
};

} // namespace GlyphMgmt
