#include "glyphs/kinds/TableGlyphs.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

using GraphicsMgmt::Rect;

TableGlyph::~TableGlyph() = default;

void TableGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitTable(this, true);
    Glyph::accept(visitor);
    visitor.visitTable(this, false);
}

void TableGlyph::setColumnWidth(int column, int width) {
    if (column < 0)
        return;
    // A later row may have more cells than the first one, which gave the
    // widths: its further columns start out automatic.
    if (static_cast<std::size_t>(column) >= m_columnWidths.size())
        m_columnWidths.resize(static_cast<std::size_t>(column) + 1, -1);
    m_columnWidths[static_cast<std::size_t>(column)] = width;
    for (int i = 0; i < getComponentCount(); ++i)
        if (auto* row = dynamic_cast<TableRowGlyph*>(getChildGlyph(i)))
            row->setColumnWidth(column, width);
}

TableRowGlyph::~TableRowGlyph() = default;

void TableRowGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitTableRow(this, true);
    Glyph::accept(visitor);
    visitor.visitTableRow(this, false);
}

void TableRowGlyph::setColumnWidth(int column, int width) {
    int count = 0;
    int right = 0;
    int shift = 0;
    for (int i = 0; i < getComponentCount(); ++i) {
        auto* cell = dynamic_cast<TableCellGlyph*>(getChildGlyph(i));
        if (cell == nullptr)
            continue;
        const int index = count++;
        const Rect bounds = cell->getBounds();
        if (index == column) {
            shift = width - bounds.getWidth();
            cell->setBounds(bounds.left, bounds.top, width, bounds.getHeight());
        } else if (index < column) {
            continue;
        } else if (cell->isAutoWidth()) {
            // Placed with its contents at the end of the cell before it, so
            // that two automatic cells never land on the same x.
            cell->moveBy(right - bounds.left, 0);
        } else {
            cell->moveBy(shift, 0);
        }
        right = cell->getBounds().right;
    }
}

TableCellGlyph::~TableCellGlyph() = default;

void TableCellGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitTableCell(this, true);
    Glyph::accept(visitor);
    visitor.visitTableCell(this, false);
}

} // namespace GlyphMgmt
