#include "glyphs/layout/GlyphPaginator.h"

#include "glyphs/layout/FindGlyphVisitor.h"
#include "glyphs/tree/TopLevelGlyph.h"

namespace GlyphMgmt {

using GraphicsMgmt::Rect;

namespace {

// Appends the pages from the running top down to a bottom.
class PageCutter {
public:
    PageCutter(std::vector<Rect>& pages, int width, int height)
        : m_pages(pages), m_width(width), m_height(height) {}

    // Full pages while the bottom lies further than a page height, then the
    // rest. A bottom at or above the top (two breaks at one place, a break
    // above the last) adds nothing: there is no empty or upside-down page.
    void cutTo(int bottom) {
        if (m_height > 0)
            while (bottom - m_top > m_height)
                add(m_top + m_height);
        if (bottom > m_top)
            add(bottom);
    }

private:
    void add(int bottom) {
        m_pages.emplace_back(0, m_top, m_width, bottom);
        m_top = bottom;
    }

    std::vector<Rect>& m_pages;
    int m_width;
    int m_height;
    int m_top = 0;
};

} // namespace

GlyphPaginator::GlyphPaginator(TopLevelGlyph* root, GraphicsMgmt::Graphics* graphics,
                               const GraphicsMgmt::Size& pageSize)
    : m_root(root), m_graphics(graphics), m_pageSize(pageSize) {}

GlyphPaginator::~GlyphPaginator() = default;

void GlyphPaginator::paginate(std::vector<Rect>& pages) {
    pages.clear();
    PageCutter cutter(pages, m_pageSize.width, m_pageSize.height);
    // Each search starts after the break found before, so each break counts
    // once, in the order of the page.
    Glyph* start = nullptr;
    for (;;) {
        FindPageBreakGlyphVisitor finder(start);
        m_root->accept(finder);
        Glyph* pageBreak = finder.getFoundGlyph();
        if (pageBreak == nullptr)
            break;
        cutter.cutTo(pageBreak->getBounds().bottom);
        start = pageBreak;
    }
    cutter.cutTo(m_root->getBounds().bottom);
}

} // namespace GlyphMgmt
