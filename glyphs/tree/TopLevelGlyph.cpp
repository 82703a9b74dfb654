/*
 * Walks a page from its root, bracketing the children's visits between a begin and an end call;
 * writing HTML is that same walk with a writer as the visitor.
 */
#include "glyphs/tree/TopLevelGlyph.h"

#include "glyphs/output/HtmlWriterGlyphVisitor.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

TopLevelGlyph::TopLevelGlyph() = default;

TopLevelGlyph::~TopLevelGlyph() = default;

void TopLevelGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitTopLevel(this, true);
    Glyph::accept(visitor);
    visitor.visitTopLevel(this, false);
}

GraphicsMgmt::Size TopLevelGlyph::measure(GraphicsMgmt::Graphics&, int) {
    setBounds(0, 0, 0, 0);
    return GraphicsMgmt::Size(0, 0);
}

void TopLevelGlyph::writeHtml(const IOMgmt::FileNamePtr& output, const std::string& styleSheet) {
    HtmlWriterGlyphVisitor writer(output);
    writer.setStyleSheet(styleSheet);
    // Virtual, so a derived page kind is walked by its own accept.
    accept(writer);
}

} // namespace GlyphMgmt
