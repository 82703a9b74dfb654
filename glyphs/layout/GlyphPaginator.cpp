#include "glyphs/layout/GlyphPaginator.h"

#include <utility>

#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "glyphs/tree/GlyphVisitor.h"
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

// The top and bottom of every shown text of a tree: its texts, the
// changing texts and the fields, under no hidden glyph.
class TextSpansVisitor : public GlyphVisitor {
public:
    void visitText(TextGlyph* glyph) override { add(glyph); }
    void visitDynamicText(DynamicTextGlyph* glyph) override { add(glyph); }
    void visitFormField(FormFieldGlyph* glyph) override { add(glyph); }

    const std::vector<std::pair<int, int>>& spans() const { return m_spans; }

private:
    void add(Glyph* glyph) {
        for (const Glyph* shown = glyph; shown != nullptr; shown = shown->getParentGlyph())
            if (!shown->isVisible())
                return;
        const Rect bounds = glyph->getBounds();
        m_spans.emplace_back(bounds.top, bounds.bottom);
    }

    std::vector<std::pair<int, int>> m_spans;
};

// Where a page from the top should end, no lower than the end asked: above
// every text the end would cut, unless that leaves the page empty.
int endAboveText(int top, int end, const std::vector<std::pair<int, int>>& texts) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& [textTop, textBottom] : texts)
            if (textTop > top && textTop < end && end < textBottom) {
                end = textTop;
                moved = true;
            }
    }
    return end;
}

} // namespace

void paginateKeepingTextWhole(TopLevelGlyph* root, GraphicsMgmt::Graphics* graphics,
                              const GraphicsMgmt::Size& pageSize, std::vector<Rect>& pages) {
    // The pages the breaks make, then each cut into page heights.
    std::vector<Rect> broken;
    GlyphPaginator(root, graphics, GraphicsMgmt::Size(pageSize.width, 0)).paginate(broken);
    TextSpansVisitor texts;
    root->accept(texts);
    pages.clear();
    for (const Rect& page : broken) {
        int top = page.top;
        if (pageSize.height > 0)
            while (page.bottom - top > pageSize.height) {
                const int end = endAboveText(top, top + pageSize.height, texts.spans());
                pages.emplace_back(page.left, top, page.right, end);
                top = end;
            }
        pages.emplace_back(page.left, top, page.right, page.bottom);
    }
}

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
