#pragma once

#include <vector>

#include "toolkit/graphics/Rect.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

class TopLevelGlyph;

// Cuts a laid-out page into printed pages: slices of the page height from
// the top, each ending early at a page break that counts (on a form, the
// breaks of the kind that matches its mini-worksheets). Glyphs are neither
// moved nor kept whole: one across the end of a page prints partly on both.
// Every page has a height, and a page height of 0 or less cuts only at the
// page breaks.
class GlyphPaginator {
public:
    // The root and graphics are borrowed; the root must have been measured.
    GlyphPaginator(TopLevelGlyph* root, GraphicsMgmt::Graphics* graphics, const GraphicsMgmt::Size& pageSize);
    GlyphPaginator(const GlyphPaginator&) = delete;
    GlyphPaginator& operator=(const GlyphPaginator&) = delete;
    virtual ~GlyphPaginator();

    // Replaces the contents with the pages in order, in the root's
    // coordinates: each as wide as the page, each starting where the one
    // before ended, the first at 0.
    virtual void paginate(std::vector<GraphicsMgmt::Rect>& pages);

    // Kept for the printing that made the paginator; cutting needs no fonts.
    GraphicsMgmt::Graphics* getGraphics() const { return m_graphics; }

private:
    TopLevelGlyph* m_root;
    GraphicsMgmt::Graphics* m_graphics;
    GraphicsMgmt::Size m_pageSize;
};

// Cuts a laid-out page into printed pages as the paginator does, ending
// each at its page breaks and at most a page height below its top, except
// that a page that would end across a line of text (a label, a field, a
// value) ends above that line instead, which then begins the next page.
// Only a text taller than a page is still cut where the page ends.
void paginateKeepingTextWhole(TopLevelGlyph* root, GraphicsMgmt::Graphics* graphics,
                              const GraphicsMgmt::Size& pageSize, std::vector<GraphicsMgmt::Rect>& pages);

} // namespace GlyphMgmt
