#pragma once

#include <cstdint>
#include <vector>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// A table: rows of cells. The column widths start as the compiler read them
// from the first row (-1 for a column of automatic width) and change only
// through setColumnWidth while the page is measured; the rows' cells follow.
class TableGlyph : public Glyph {
public:
    TableGlyph(std::uint8_t border, std::uint16_t cellPadding)
        : m_border(border), m_cellPadding(cellPadding) {}
    ~TableGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    std::uint8_t getBorder() const { return m_border; }
    std::uint16_t getCellPadding() const { return m_cellPadding; }
    // The widths themselves: the compiler appends to them.
    std::vector<int>& getColumnWidths() { return m_columnWidths; }
    // Records the width and resizes that column's cell in every row, moving
    // the cells behind it. A column the first row did not have gets its
    // width entry (and automatic entries for the columns before it) here.
    void setColumnWidth(int column, int width);

private:
    std::uint8_t m_border;
    std::uint16_t m_cellPadding;
    std::vector<int> m_columnWidths;
};

// One row of a table, numbered from 0.
class TableRowGlyph : public Glyph {
public:
    explicit TableRowGlyph(int rowNumber) : m_rowNumber(rowNumber) {}
    ~TableRowGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    int getRowNumber() const { return m_rowNumber; }
    // Gives the cell of that column the width (its height kept) and moves
    // the cells behind it, with their contents, by the change; a cell of
    // automatic width behind it starts where the cell before it ends. A row
    // without that column is left as it is.
    void setColumnWidth(int column, int width);

private:
    int m_rowNumber;
};

// One cell: paragraphs and lists. Its x offset is the sum of the widths of
// the cells before it as the compiler computed them.
class TableCellGlyph : public Glyph {
public:
    // The unit of a width given as a percentage.
    static constexpr std::uint8_t PercentUnit = 4;

    TableCellGlyph(const GraphicsMgmt::Point& cell, int xOffset, int width, std::uint8_t widthUnit)
        : m_xOffset(xOffset), m_width(width), m_widthUnit(widthUnit), m_cell(cell) {}
    ~TableCellGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    int getXOffset() const { return m_xOffset; }
    // The width the display item gave the cell, -1 for an automatic width.
    // Not the component's getWidth (the width of the bounds), which it hides
    // on purpose: read the bounds through getBounds.
    int getWidth() { return m_width; }
    std::uint8_t getWidthUnit() const { return m_widthUnit; }
    bool isWidthPercent() const { return m_widthUnit == PercentUnit; }
    // (column, row), both from 0.
    GraphicsMgmt::Point getCell() const { return m_cell; }
    bool isAutoWidth() const { return m_autoWidth; }
    void setAutoWidth(bool autoWidth) { m_autoWidth = autoWidth; }

private:
    int m_xOffset;
    int m_width;
    std::uint8_t m_widthUnit;
    GraphicsMgmt::Point m_cell;
    bool m_autoWidth = false;
};

} // namespace GlyphMgmt
