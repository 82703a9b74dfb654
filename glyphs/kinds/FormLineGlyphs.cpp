/*
 * Places and draws the lines of a form page. A vertical line stores its rows and takes its top and
 * height from where they stand, so it must be attached after the rows are laid out and detached
 * before it can follow them to new places. One kind finds its end row by key, the other by
 * counting rows; both fall back on the last row of the container.
 */
#include "glyphs/kinds/FormLineGlyphs.h"

#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/layout/FormRowVisitors.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

FormRowLineGlyph::~FormRowLineGlyph() = default;

void FormRowLineGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRowLine(this);
}

FormVertLineGlyph::FormVertLineGlyph(std::uint8_t attribute, const GraphicsMgmt::Point& start,
                                     const GraphicsMgmt::Point& end, FormRowGlyph* startRow,
                                     FormRowGlyph* endRow)
    : LineGlyph(attribute, start, end), m_startRow(startRow), m_endRow(endRow) {}

FormVertLineGlyph::~FormVertLineGlyph() = default;

void FormVertLineGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    attachToRows();
    LineGlyph::paint(graphics);
}

void FormVertLineGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormVertLine(this);
}

void FormVertLineGlyph::attachToRows() {
    // Without a start row the line keeps the bounds it has and stays unattached.
    if (m_attached || m_startRow == nullptr)
        return;
    const GraphicsMgmt::Rect logical = getLogRect();
    // An end row already known is used as it is; otherwise the logical bottom serves as the key. A
    // missing child, or one that is no form row, leads to the last row.
    if (m_endRow == nullptr) {
        const Glyph* container = rowContainer();
        m_endRow = container == nullptr
                       ? nullptr
                       : dynamic_cast<FormRowGlyph*>(container->findChildWithKey(logical.bottom));
        if (m_endRow == nullptr)
            m_endRow = lastRowOf(container);
    }
    int top = m_startRow->getY();
    int bottom = m_endRow->getY();
    // A line that starts on a half line runs from the middle of its first
    // band to the middle of its last.
    if (logical.top % 2 != 0) {
        // With rows at 100 and 180, both 20 high, an odd logical top gives a line from 110 to 190.
        // An even one gives 100 to 180, ending at the top of the end row.
        top += m_startRow->getHeight() / 2;
        bottom += m_endRow->getHeight() / 2;
    }
    attachBetween(top, bottom);
}

// Forgets the end row, even one given to the constructor, so the next attach looks it up again.
// The start row is kept and must still exist then.
void FormVertLineGlyph::detachFromRows() {
    m_attached = false;
    m_endRow = nullptr;
}

Glyph* FormVertLineGlyph::rowContainer() const {
    return m_startRow == nullptr ? nullptr : m_startRow->getParentGlyph();
}

FormRowGlyph* FormVertLineGlyph::lastRowOf(const Glyph* container) const {
    // The start row stands in the container, so there is always one.
    if (container != nullptr)
        for (int i = container->getComponentCount() - 1; i >= 0; --i)
            if (auto* row = dynamic_cast<FormRowGlyph*>(container->getChildGlyph(i)))
                return row;
    // With no container the start row is also the end row, which gives a line of height 0.
    return m_startRow;
}

void FormVertLineGlyph::attachBetween(int top, int bottom) {
    // Only the vertical extent follows the rows; x and width stay as they were.
    setBounds(getX(), top, getWidth(), bottom - top);
    m_attached = true;
}

FormVertHideShowLineGlyph::FormVertHideShowLineGlyph(std::uint8_t attribute, const GraphicsMgmt::Point& start,
                                                     const GraphicsMgmt::Point& end, FormRowGlyph* startRow)
    : FormVertLineGlyph(attribute, start, end, startRow, nullptr) {}

FormVertHideShowLineGlyph::~FormVertHideShowLineGlyph() = default;

void FormVertHideShowLineGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormVertHideShowLine(this);
}

void FormVertHideShowLineGlyph::attachToRows() {
    if (isAttached() || getStartRow() == nullptr)
        return;
    if (getEndRow() == nullptr) {
        // Counted on the page as it looks without its mini-worksheets.
        Glyph* container = rowContainer();
        FormRowGlyph* found = nullptr;
        if (container != nullptr) {
            // The logical height is the count of rows to go from the start row. If the counter
            // finds no row, the line ends at the last one.
            CountFormRowsGlyphVisitor counter(getStartRow(), getLogRect().getHeight());
            container->accept(counter);
            found = counter.getFoundRow();
        }
        setEndRow(found != nullptr ? found : lastRowOf(container));
    }
    // Runs from row top to row top, with no shift for a start on a half line.
    attachBetween(getStartRow()->getY(), getEndRow()->getY());
}

} // namespace GlyphMgmt
