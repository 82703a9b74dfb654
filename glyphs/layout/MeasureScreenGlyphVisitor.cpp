/*
 * Gives the glyphs of a screen page their sizes and places in one walk. The running cursor holds
 * the page width and the y reached so far; containers take their place from it when they begin,
 * and their size when they end, after their children were measured. Inside a table the height
 * gathers in the current cell instead, and the cursor moves on only with the rows. Items of a
 * paragraph get a size and a provisional place at its top, and the word wrap run at the
 * paragraph's end then moves them onto lines.
 */
#include "glyphs/layout/MeasureScreenGlyphVisitor.h"

#include <algorithm>

#include "datatier/model/FormFieldHandle.h"
#include "glyphs/charts/ChartGlyph.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/WordWrapGlyphVisitor.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

namespace {

// A cell of automatic width is measured against this width.
constexpr int AutoCellWidth = 50000;
// A list box without a width of its own, and the room around its rows.
constexpr int DefaultListBoxWidth = 324;
constexpr int ListBoxPadding = 6;
// The gap between a list box and each glyph centred under it.
constexpr int ListBoxChildGap = 6;
// A logical width counts characters of 7 pixels.
constexpr int CharacterWidth = 7;
// Room around the text of edit boxes and value boxes.
constexpr int BoxPadding = 4;
// Room for the drop-down marker of a list field.
constexpr int DropDownRoom = 15;
// A check box's side per unit of its logical width.
constexpr int CheckBoxUnit = 10;
constexpr int RadioButtonSide = 11;
constexpr int BulletSide = 5;

// The parent glyph's bounds; empty at (0, 0) for a glyph without one.
Rect parentBounds(const Glyph* glyph) {
    const Glyph* parent = glyph->getParentGlyph();
    return parent == nullptr ? Rect() : parent->getBounds();
}

void setRect(Glyph* glyph, const Rect& rect) {
    glyph->setBounds(rect.left, rect.top, rect.getWidth(), rect.getHeight());
}

// Looks at the direct children only; a visible child counts even if what stands in it is hidden.
bool hasVisibleChild(const Glyph* glyph) {
    for (int i = 0; i < glyph->getComponentCount(); ++i)
        if (glyph->getChildGlyph(i)->isVisible())
            return true;
    return false;
}

} // namespace

// The right argument is an edge, not a width: left 10 and right 650 make 640 pixels available.
MeasureScreenGlyphVisitor::MeasureScreenGlyphVisitor(GraphicsMgmt::Graphics* graphics, int left, int right)
    : m_graphics(graphics), m_availableWidth(right - left), m_startY(0), m_leftMargin(left) {}

MeasureScreenGlyphVisitor::MeasureScreenGlyphVisitor(GraphicsMgmt::Graphics* graphics,
                                                     const GraphicsMgmt::Point& origin, int right)
    : m_graphics(graphics), m_availableWidth(right - origin.x), m_startY(origin.y), m_leftMargin(origin.x) {}

MeasureScreenGlyphVisitor::~MeasureScreenGlyphVisitor() = default;

// Leaves this font selected in the graphics, so code that measures text afterwards has to set its
// own first, as visitText does.
Size MeasureScreenGlyphVisitor::letterExtent(int fontId) const {
    m_graphics->setFont(GraphicsMgmt::Font(fontId));
    return m_graphics->getTextExtent("X");
}

void MeasureScreenGlyphVisitor::visitTopLevel(TopLevelGlyph* glyph, bool begin) {
    if (begin) {
        m_cursor = Size(m_availableWidth, m_startY);
        // The width has to stand before the children are visited, because they read it through
        // their parent's bounds. The height is provisional until the walk ends.
        glyph->setBounds(m_leftMargin, 0, m_cursor.width, m_cursor.height);
    } else {
        glyph->setSize(m_cursor.width, m_cursor.height);
    }
}

void MeasureScreenGlyphVisitor::visitParagraph(ParagraphGlyph* glyph, bool begin) {
    if (begin) {
        Rect bounds = parentBounds(glyph);
        // In a cell the paragraph starts below what the cell already holds: with the parent's top
        // at 100 and 20 pixels gathered, it starts at 120. Outside tables it starts at the cursor.
        if (m_currentTable != nullptr) {
            bounds.offsetBy(0, m_cellSize.height);
            setRect(glyph, bounds);
        } else {
            glyph->setBounds(bounds.left, m_cursor.height, bounds.getWidth(), 0);
        }
        return;
    }
    // The wrap needs the sizes of the paragraph's items, so it runs as a second walk only now,
    // when they have all been visited. The indent it ends with is handed to the wrap of the next
    // paragraph.
    WordWrapGlyphVisitor wrap(m_graphics, glyph->getWidth(), m_indent);
    glyph->accept(wrap);
    m_indent = wrap.getIndent();
    // In a cell of automatic width a paragraph is as wide as its widest
    // line; the glyphs the wrap does not place (field values and macros
    // before their words, indents) take no room across.
    const int width = m_measuringAutoCell ? wrap.getWidestLine() : glyph->getWidth();
    const int height = wrap.getHeight();
    glyph->setSize(width, height);
    if (m_currentTable != nullptr)
        m_cellSize.height += height;
    else
        m_cursor.height += height;
}

void MeasureScreenGlyphVisitor::visitList(ListGlyph* glyph, bool begin) {
    if (begin) {
        m_currentList = glyph;
        if (m_currentTable != nullptr) {
            Rect bounds = parentBounds(glyph);
            bounds.offsetBy(0, m_cellSize.height);
            setRect(glyph, bounds);
            // The paragraphs of the list now count their height from the list's own top, so the
            // height gathered in the cell starts again at 0; the end of the list puts the cell's
            // count back.
            m_cellSize.height = 0;
        } else {
            glyph->setBounds(m_leftMargin, m_cursor.height, parentBounds(glyph).getWidth(), 0);
        }
        return;
    }
    // Outside a table the paragraphs in the list have already moved the cursor on, so only the
    // list's size is left to set.
    const Rect content = glyph->getChildrenBounds();
    glyph->setSize(content.getWidth(), content.getHeight());
    m_currentList = nullptr;
    if (m_currentTable != nullptr) {
        // What follows in the cell goes below the list.
        const Glyph* parent = glyph->getParentGlyph();
        // The cell's height is rebuilt from positions: with the parent's top at 100 and a list at
        // 120 that is 30 high, it becomes 50.
        const int top = parent == nullptr ? 0 : parent->getY();
        m_cellSize.height = glyph->getY() + glyph->getHeight() - top;
    }
}

void MeasureScreenGlyphVisitor::visitTable(TableGlyph* glyph, bool begin) {
    if (begin) {
        // A table begun inside a cell replaces the one around it.
        m_currentTable = glyph;
        m_cellIndex = -1;
        // The widths are shared by all rows of one table and must not reach the next table.
        m_autoColumnWidths.clear();
        glyph->setLocation(m_leftMargin, m_cursor.height);
        m_tableSize = Size(parentBounds(glyph).getWidth(), 0);
        return;
    }
    // The table is as wide as its parent, whatever its cells take; only the height comes from the
    // rows.
    glyph->setSize(m_tableSize.width, glyph->getChildrenBounds().getHeight());
    m_currentTable = nullptr;
}

// The cursor stays at the row's top while its cells are measured, so that they stand side by side,
// and moves below the row at its end. With border 1 and padding 4 a row begun at 100 stands at
// 105; a tallest cell of 20 makes it 25 high and leaves the cursor at 130.
void MeasureScreenGlyphVisitor::visitTableRow(TableRowGlyph* glyph, bool begin) {
    const int spacing =
        m_currentTable == nullptr ? 0 : m_currentTable->getBorder() + m_currentTable->getCellPadding();
    if (begin) {
        m_rowHasAutoCell = false;
        m_cursor.height += spacing;
        glyph->setLocation(m_leftMargin, m_cursor.height);
        m_rowX = glyph->getX();
        return;
    }
    Rect content = glyph->getChildrenBounds();
    content.bottom += spacing;
    glyph->setSize(content.getWidth(), content.getHeight());
    m_cursor.height += glyph->getHeight();
    m_cellIndex = -1;
}

void MeasureScreenGlyphVisitor::visitTableCell(TableCellGlyph* glyph, bool begin) {
    if (begin) {
        ++m_cellIndex;
        // A cell's own offset holds until the row has had an automatic cell, whose width is known
        // only after measuring. Later cells go where the widths so far end: a row at 10 with cells
        // of 100 and a measured 80 puts the next at 190.
        const int x = m_rowHasAutoCell ? m_rowX : glyph->getXOffset() + m_leftMargin;
        glyph->setLocation(x, m_cursor.height);
        if (glyph->isAutoWidth()) {
            // Makes the paragraphs in the cell shrink to their widest line when they end;
            // otherwise each would stay 50000 wide, and so would the column.
            m_measuringAutoCell = true;
            m_rowHasAutoCell = true;
            m_cellSize = Size(AutoCellWidth, 0);
        } else {
            m_cellSize = Size(glyph->getWidth(), 0);
        }
        // Set before the children are visited, since a paragraph takes its wrapping width from its
        // parent.
        glyph->setSize(m_cellSize.width, m_cellSize.height);
        return;
    }
    const Rect content = glyph->getChildrenBounds();
    int width = glyph->getWidth();
    if (glyph->isAutoWidth()) {
        // An empty cell takes no room; otherwise it is as wide as its
        // widest paragraph. The column keeps the width of its widest cell,
        // so that no row's text runs into the next column.
        width = hasVisibleChild(glyph) ? content.getWidth() : 0;
        // A table begun inside this cell has ended the row count of its
        // own: the cell then no longer knows its column.
        if (m_cellIndex >= 0) {
            const auto column = static_cast<std::size_t>(m_cellIndex);
            if (column >= m_autoColumnWidths.size())
                m_autoColumnWidths.resize(column + 1, 0);
            // The width can only grow from row to row: cells measuring 80, 60 and 120 give 80, 80
            // and 120, and the table is told each time.
            width = std::max(width, m_autoColumnWidths[column]);
            m_autoColumnWidths[column] = width;
        }
        m_measuringAutoCell = false;
        glyph->setSize(0, glyph->getHeight());
        if (m_currentTable != nullptr)
            m_currentTable->setColumnWidth(m_cellIndex, width);
    } else if (m_cellSize.width == 0) {
        // A cell that is not automatic but has a width of 0 takes the width of its content,
        // without regard to the rows above. One with a width keeps it, and gets only its height
        // from the content.
        width = content.getWidth();
        if (m_currentTable != nullptr)
            m_currentTable->setColumnWidth(m_cellIndex, width);
    }
    glyph->setSize(width, content.getHeight());
    // Added for fixed cells as well, so that the sum is right when an automatic cell comes later
    // in the row.
    m_rowX += glyph->getBounds().getWidth();
}

void MeasureScreenGlyphVisitor::visitListBox(ListBoxGlyph* glyph) {
    const int rowHeight = letterExtent(glyph->getFontId()).height;
    // The padding is added once for the whole box: 5 rows of 14 pixels make 76.
    const int height = glyph->getVisibleRows() * rowHeight + ListBoxPadding;
    const int width = glyph->getWidth() > 0 ? glyph->getWidth() : DefaultListBoxWidth;
    glyph->setBounds(m_leftMargin, m_cursor.height, width, height);
    m_cursor.height += height;
    // What stands under the list box (its task buttons) is centred below it.
    for (int i = 0; i < glyph->getComponentCount(); ++i) {
        Glyph* child = glyph->getChildGlyph(i);
        m_cursor.height += ListBoxChildGap;
        // The child needs its width beforehand, as it is only placed here: a button 100 wide under
        // a box of 324 stands 112 pixels in from the box's left.
        child->setLocation(m_leftMargin + (width - child->getWidth()) / 2, m_cursor.height);
        m_cursor.height += child->getHeight();
    }
}

void MeasureScreenGlyphVisitor::visitPreformatted(PreformattedGlyph* glyph, bool begin) {
    if (begin)
        return;
    // The section measures itself and is then shifted by the parent's left and the cursor. This
    // waits for the end of the section, when its children have been visited.
    glyph->measure(*m_graphics, -1);
    glyph->moveBy(parentBounds(glyph).left, m_cursor.height);
    m_cursor.height += glyph->getHeight();
}

// The glyph keeps the size it came with. On a page 640 wide, one of 200 gets x 220; one wider than
// the page gets a negative x, so 800 gives -80.
void MeasureScreenGlyphVisitor::placeCentred(Glyph* glyph) {
    const int x = m_availableWidth / 2 - glyph->getWidth() / 2;
    glyph->setLocation(x, parentBounds(glyph).top);
    m_cursor.height += glyph->getHeight();
}

void MeasureScreenGlyphVisitor::visitMultimedia(MultimediaGlyph* glyph) {
    placeCentred(glyph);
}

void MeasureScreenGlyphVisitor::visitChart(ChartGlyph* glyph) {
    placeCentred(glyph);
}

void MeasureScreenGlyphVisitor::visitText(TextGlyph* glyph) {
    m_graphics->setFont(GraphicsMgmt::Font(glyph->getFontId()));
    const Size extent = m_graphics->getTextExtent(glyph->getText());
    const Rect parent = parentBounds(glyph);
    Rect box(parent.left, parent.top, parent.left + extent.width, parent.top + extent.height);
    // A logical width replaces the measured one even when the text is longer: 10 characters make a
    // box of 70 pixels.
    if (glyph->getLogWidth() > 0)
        box.right = box.left + CharacterWidth * glyph->getLogWidth();
    if (glyph->getAlignment() == 1) {
        // The box stays and the text moves inside it: 42 pixels of text in a box of 70 get an
        // offset of 28. Without a logical width the box fits the text and there is nothing to
        // shift.
        if (glyph->getLogWidth() != -1)
            glyph->setTextOffset(box.getWidth() - extent.width);
    } else if (glyph->getAlignment() == 2) {
        // Here the box's left edge moves and its right edge stays: 42 pixels of text in a box of
        // 70 give a shift of 14 and a box 56 wide. Text wider than the box is not shifted.
        const int shift = box.getWidth() / 2 - extent.width / 2;
        if (shift > 0)
            box.left += shift;
    }
    setRect(glyph, box);
}

void MeasureScreenGlyphVisitor::visitEditBox(EditBoxGlyph* glyph) {
    const Size letter = letterExtent(glyph->getFontId());
    // Set first because the height below reads it back. With a letter of 8 by 14, one line of 20
    // characters makes a box 164 wide and 16 high.
    glyph->setTextOffset(1);
    glyph->setBounds(glyph->getLogPos().x + m_leftMargin, parentBounds(glyph).top,
                     glyph->getLogWidth() * letter.width + BoxPadding,
                     glyph->getLineCount() * letter.height + 2 * glyph->getTextOffset());
}

void MeasureScreenGlyphVisitor::visitCheckBox(CheckBoxGlyph* glyph) {
    const int side = CheckBoxUnit * glyph->getLogWidth();
    glyph->setBounds(glyph->getLogPos().x + m_leftMargin, parentBounds(glyph).top, side, side);
}

void MeasureScreenGlyphVisitor::visitRadioButton(RadioButtonGlyph* glyph) {
    // The x of 0 is provisional: in a paragraph the wrap puts the button on its line, and uses
    // only the size given here.
    glyph->setBounds(0, parentBounds(glyph).top, RadioButtonSide, RadioButtonSide);
}

void MeasureScreenGlyphVisitor::visitFormFieldText(FormFieldTextGlyph* glyph) {
    const Size letter = letterExtent(glyph->getFontId());
    // The baseline calculation adds this padding to the font's ascent and descent, so it has to
    // agree with the height set below.
    glyph->setYPadding(1);
    int width = glyph->getLogWidth() * letter.width + BoxPadding;
    const DataMgmt::FormFieldHandle field = glyph->getFormFieldHandle();
    // Either kind of list adds the room once: 10 characters of 8 pixels make a box 84 wide, or 99
    // with the marker.
    if (field.isRestrictedList() || field.isUnrestrictedList())
        width += DropDownRoom;
    glyph->setBounds(glyph->getLogPos().x + m_leftMargin, parentBounds(glyph).top, width,
                     letter.height + 2 * glyph->getYPadding());
}

void MeasureScreenGlyphVisitor::visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) {
    const int side = CheckBoxUnit * glyph->getLogWidth();
    glyph->setBounds(glyph->getLogPos().x + m_leftMargin, parentBounds(glyph).top, side, side);
}

void MeasureScreenGlyphVisitor::visitFormRadioButton(FormRadioButtonGlyph* glyph) {
    glyph->setBounds(0, parentBounds(glyph).top, RadioButtonSide, RadioButtonSide);
}

void MeasureScreenGlyphVisitor::visitFormCircle(FormCircleGlyph* glyph) {
    glyph->setBounds(glyph->getLogPos().x + m_leftMargin, parentBounds(glyph).top, BulletSide, BulletSide);
}

void MeasureScreenGlyphVisitor::visitImage(ImageGlyph* glyph) {
    const Rect parent = parentBounds(glyph);
    // Without a bitmap the image gets no size, so it takes no room on its line; with one it keeps
    // the size it has.
    if (!glyph->hasBitmap())
        glyph->setBounds(parent.left, parent.top, 0, 0);
    else
        glyph->setLocation(parent.left, parent.top);
}

void MeasureScreenGlyphVisitor::visitButton(ButtonGlyph* glyph) {
    const Rect parent = parentBounds(glyph);
    glyph->setLocation(parent.left, parent.top);
}

void MeasureScreenGlyphVisitor::visitLine(LineGlyph* glyph) {
    const Rect parent = parentBounds(glyph);
    const Rect logical = glyph->getLogRect();
    // A logical right of -1 means a line as wide as its parent.
    const int width =
        logical.right == -1 ? parent.getWidth() : m_leftMargin + 2 * (logical.right - logical.left);
    glyph->setBounds(logical.left + m_leftMargin, parent.top, width, 0);
}

void MeasureScreenGlyphVisitor::visitIndent(IndentGlyph* glyph) {
    // The wrap of the indent's paragraph counts a cumulative indent, and
    // carries it on to the paragraphs that follow.
    if (m_currentList != nullptr)
        return;
    setRect(glyph, parentBounds(glyph));
}

void MeasureScreenGlyphVisitor::visitAnchor(AnchorGlyph* glyph) {
    const Rect parent = parentBounds(glyph);
    glyph->setLocation(parent.left, parent.top);
}

void MeasureScreenGlyphVisitor::visitDynamicText(DynamicTextGlyph* glyph) {
    // No bounds are set here; the glyph only brings itself up to date.
    glyph->refresh();
}

void MeasureScreenGlyphVisitor::visitStringMacro(StringMacroGlyph* glyph) {
    visitDynamicText(glyph);
}

} // namespace GlyphMgmt
