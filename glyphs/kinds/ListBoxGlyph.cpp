/*
 * Paints a list as rows of text on a white box, marking the selection by comparing each visible
 * row's index with the selected one. The row rectangle moves down in the loop header, so a row
 * skipped as out of view still takes up its place.
 */
#include "glyphs/kinds/ListBoxGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Color;
using GraphicsMgmt::Rect;

namespace {

constexpr int RowHeight = 12;

} // namespace

ListBoxGlyph::~ListBoxGlyph() = default;

void ListBoxGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    if (isPaintSuppressed())
        return;
    const Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_Black));
    graphics.setFillColor(Color(GraphicsMgmt::ColorId_White));
    graphics.drawRect(bounds);
    graphics.setFont(GraphicsMgmt::Font(m_fontId));
    graphics.setTextColor(Color(GraphicsMgmt::ColorId_Black));
    // Row i starts at top + 2 + 12 * i: in a box with top 50, row 3 starts at y = 88.
    Rect row(bounds.left + 2, bounds.top + 2, bounds.right, bounds.top + 2 + RowHeight);
    for (int i = 0; i < getItemCount(); ++i, row.offsetBy(0, RowHeight)) {
        if (!graphics.isRectVisible(row))
            continue;
        const std::string& item = m_items[static_cast<std::size_t>(i)];
        // An index of -1, or one past the last item, matches no row, so the whole list is drawn in
        // black.
        if (i != m_selectedIndex) {
            graphics.drawString(row.left + 5, row.top, item);
            continue;
        }
        // The colour is put back after the selected row, or the rows below it would turn blue too.
        const Color previous = graphics.getTextColor();
        graphics.setTextColor(Color(GraphicsMgmt::ColorId_Blue));
        graphics.drawString(row.left + 5, row.top, item);
        graphics.setTextColor(previous);
    }
}

void ListBoxGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitListBox(this);
}

TaskButtonRackGlyph::TaskButtonRackGlyph() = default;

TaskButtonRackGlyph::~TaskButtonRackGlyph() = default;

void TaskButtonRackGlyph::paint(GraphicsMgmt::Graphics&) {}

void TaskButtonRackGlyph::accept(GlyphVisitor&) {}

} // namespace GlyphMgmt
