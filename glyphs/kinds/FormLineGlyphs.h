#pragma once

#include "glyphs/kinds/LineGlyph.h"

namespace GlyphMgmt {

class FormRowGlyph;

// A horizontal rule of a form page, on the row it starts on (from the
// middle of the row's band when that row is a half line). Its logical
// rectangle runs from (x, row) to (x + length, row).
class FormRowLineGlyph : public LineGlyph {
public:
    using LineGlyph::LineGlyph;
    ~FormRowLineGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

// A vertical rule of a form page, from (x, start row) to (x, stop row). Its
// pixels come from the rows it spans: it runs from the top of its start row
// to the top of its end row (middle to middle when it starts on a half
// line). It attaches to its rows at its first paint after the layout and
// detaches whenever the mini-worksheets are shown or hidden, since the rows
// then move.
class FormVertLineGlyph : public LineGlyph {
public:
    FormVertLineGlyph(std::uint8_t attribute, const GraphicsMgmt::Point& start,
                      const GraphicsMgmt::Point& end, FormRowGlyph* startRow, FormRowGlyph* endRow);
    ~FormVertLineGlyph() override;

    // Attaches, then draws the rule.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    // Takes the line's top and height from its rows, once.
    virtual void attachToRows();
    // The next paint attaches the line again.
    virtual void detachFromRows();

    FormRowGlyph* getStartRow() const { return m_startRow; }
    FormRowGlyph* getEndRow() const { return m_endRow; }
    bool isAttached() const { return m_attached; }

protected:
    // The page or mini-worksheet holding the start row, or null.
    Glyph* rowContainer() const;
    // The container's last row.
    FormRowGlyph* lastRowOf(const Glyph* container) const;
    void setEndRow(FormRowGlyph* row) { m_endRow = row; }
    void attachBetween(int top, int bottom);

private:
    FormRowGlyph* m_startRow;
    FormRowGlyph* m_endRow;
    bool m_attached = false;
};

// A vertical rule drawn only while the mini-worksheets are hidden. It spans
// as many rows as the page has with its mini-worksheets hidden: the rows of
// the worksheets it passes are not counted.
class FormVertHideShowLineGlyph : public FormVertLineGlyph {
public:
    FormVertHideShowLineGlyph(std::uint8_t attribute, const GraphicsMgmt::Point& start,
                              const GraphicsMgmt::Point& end, FormRowGlyph* startRow);
    ~FormVertHideShowLineGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    void attachToRows() override;
};

} // namespace GlyphMgmt
