/*
 * Turns the items of a form layout into glyphs gathered in rows, which m_rows finds again by
 * number. handleItem reads the fields of each item; '@' and '*' choose the container and the
 * origin, and setOrigin and selectRow choose m_currentRow. The add methods append to that row and
 * do nothing while it is null. The top glyph must be set before the first '@', which makes it the
 * container, and a form must be known, from setTaxForm or an 'f' item, before '=' items can show
 * fields.
 */
#include "glyphs/compilers/PreformattedGlyphCompiler.h"

#include <cstdint>

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/regex/Validator.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextDotsGlyph.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

using DataMgmt::DisplayItem;
using GraphicsMgmt::Point;

namespace {

// Offsets of the items' fields.
constexpr int RowOffset = 4;
constexpr int ColumnOffset = 6;
constexpr int FontOffset = 4;
constexpr int WidthOffset = 5;
constexpr int LineKindOffset = 7;
constexpr int LineLengthOffset = 8;
// One offset can mean different things by opcode: byte 7 is the line's kind in a '|' item and this
// flag in a '[' item. Each constant is valid only for the items that use it.
constexpr int UnshadedOffset = 7;
constexpr int RectWidthOffset = 8;
constexpr int RectHeightOffset = 9;
constexpr int FieldIdOffset = 4;
constexpr int FieldWidthOffset = 8;
constexpr int FormIdOffset = 4;

// The word is read as signed, so 0xFFFF is row -1, which selectRow ignores instead of growing the
// table to 65536 entries.
int rowOf(const DisplayItem& item) {
    return static_cast<std::int16_t>(item.getWord(RowOffset));
}

int columnOf(const DisplayItem& item) {
    return item.getByte(ColumnOffset);
}

// Shapes stand one character wide, drawn in black.
template <class Shape> void paintBlack(Shape* shape) {
    shape->setFillColorId(GraphicsMgmt::ColorId_Black);
    shape->setPenColorId(GraphicsMgmt::ColorId_Black);
}

} // namespace

PreformattedGlyphCompiler::PreformattedGlyphCompiler(const DataMgmt::TaxReturnHandle& taxReturn)
    : m_taxReturn(taxReturn) {}

PreformattedGlyphCompiler::~PreformattedGlyphCompiler() = default;

// The handle is copied, so the caller's may go away. An existing handle is assigned in place,
// which keeps pointers from getTaxFormHandle valid; selectForm, in contrast, makes a new object.
void PreformattedGlyphCompiler::setTaxForm(const DataMgmt::TaxFormHandle* form) {
    if (form == nullptr)
        return;
    if (m_taxForm)
        *m_taxForm = *form;
    else
        m_taxForm = std::make_unique<DataMgmt::TaxFormHandle>(*form);
}

PreformattedGlyph* PreformattedGlyphCompiler::createPreformattedGlyph() {
    m_topGlyph = new PreformattedGlyph();
    return m_topGlyph;
}

void PreformattedGlyphCompiler::handleItem(DisplayItem* item) {
    const unsigned char opcode = item->getOpcode();
    switch (opcode) {
    case '@':
        // The container must be set before the origin, because setOrigin puts its rows into the
        // current container.
        setCurrentContainer(m_topGlyph);
        setOrigin(columnOf(*item), rowOf(*item));
        break;
    case '*':
        // The worksheet is made first, so that the row of this item already goes into it.
        addWorksheet();
        setOrigin(columnOf(*item), rowOf(*item));
        break;
    case 'L':
    case 'C':
    case 'R':
    case '.':
        addTextItem(item);
        break;
    case 'f':
        selectForm(item->getWord(FormIdOffset));
        break;
    case '=':
        // Field items are skipped while no form is known.
        if (m_taxForm)
            addField(item, *m_taxForm);
        break;
    case '|':
        addLine(rowOf(*item), columnOf(*item), item->getByte(LineKindOffset),
                item->getByte(LineLengthOffset));
        break;
    case 't':
    case 'u':
    case 'b':
    case 'v':
    case '<':
        addTriangle(opcode);
        break;
    case 'c':
        addCircle();
        break;
    case 'q':
        addSquare();
        break;
    case '[':
        addRectangle(rowOf(*item), columnOf(*item), item->getByte(UnshadedOffset),
                     item->getByte(RectWidthOffset), item->getByte(RectHeightOffset));
        break;
    case ':':
    case ';':
        addPageBreak(opcode == ';');
        break;
    default:
        // '-', '_', the shapes '^', 'o' and '#' that forms do not draw, and
        // everything else a form does not use.
        break;
    }
}

void PreformattedGlyphCompiler::setOrigin(int x, int y) {
    // The rows y, y - 2, y - 4 ... down to the first that is not more than
    // two below the origin's row are made in ascending order.
    const int from = getOrigin().y;
    // From row 3 to row 10 this gives 10 - 2 * (6 / 2) = 4, so rows 4, 6, 8 and 10 are made. Going
    // up, or down by at most two, leaves first at y and makes just that row.
    int first = y;
    if (y - 2 > from)
        first = y - 2 * ((y - from - 1) / 2);
    // The steps of two always end exactly on y, so the last pass leaves row y as the current row.
    // The base class's origin changes with each pass, which is why the starting row was read
    // before the loop.
    for (int row = first; row <= y; row += 2) {
        selectRow(row, getCurrentContainer());
        GlyphCompiler::setOrigin(x, row);
    }
}

DataMgmt::TaxFormHandle
PreformattedGlyphCompiler::selectedFormCopy(const DataMgmt::TaxReturnHandle& taxReturn, int formId) {
    // The interview instance counts only when the return has no form copy property at all; a form
    // copy that exists is used even if it is 0.
    const int copy = taxReturn.propertyExists(ui_prop_form_copy)
                         ? taxReturn.getMVInt16Property(ui_prop_form_copy)
                         : taxReturn.getMVInt16Property(ui_prop_interview_instance);
    return taxReturn.getTaxForm(Primitives::MVImmutableFormIdentifier(formId, false), copy);
}

void PreformattedGlyphCompiler::selectForm(int formId) {
    // The old form is dropped before the lookup, which can throw. After a failure, field items
    // find no form instead of showing fields of the previous one.
    m_taxForm.reset();
    m_selectedFormId = formId;
    m_taxForm = std::make_unique<DataMgmt::TaxFormHandle>(selectedFormCopy(m_taxReturn, formId));
}

void PreformattedGlyphCompiler::addWorksheet() {
    // A worksheet is made only directly under the top glyph. A further '*' inside a worksheet
    // therefore goes on in the same one, and '@' is needed before a new one can start.
    if (m_topGlyph == nullptr || getCurrentContainer() != m_topGlyph)
        return;
    auto* worksheet = new FormWorksheetGlyph();
    m_topGlyph->appendChild(worksheet);
    setCurrentContainer(worksheet);
}

void PreformattedGlyphCompiler::selectRow(int row, Glyph* container) {
    // Cleared first, so that each early return below leaves no current row and the items that
    // follow are skipped rather than put into the previous row.
    m_currentRow = nullptr;
    if (row < 0 || container == nullptr)
        return;
    // Row 12 needs 13 entries. The reference below is taken only after this, since resizing can
    // move the entries.
    if (m_rows.size() <= static_cast<std::size_t>(row))
        m_rows.resize(static_cast<std::size_t>(row) + 1, nullptr);
    FormRowGlyph*& glyph = m_rows[static_cast<std::size_t>(row)];
    if (glyph == nullptr) {
        // The row number is also the child's key, by which removeWithKey finds the row if it has
        // to move later.
        glyph = new FormRowGlyph(row);
        container->appendChildWithKey(glyph, row);
    } else if (glyph->getParent() != container) {
        // Made while another container was current: it moves, keeping its
        // key, into this one.
        Glyph* parent = glyph->getParentGlyph();
        if (parent == nullptr)
            return;
        // The pointer holds the row between removal and insertion. It remains the same glyph with
        // its contents, so its entry in m_rows stays right.
        const MvcMgmt::MvcComponentPtr moved = parent->removeWithKey(row);
        if (moved.isNull())
            return;
        container->addWithKey(moved, row);
    }
    m_currentRow = glyph;
}

void PreformattedGlyphCompiler::addTextItem(DisplayItem* item) {
    if (m_currentRow == nullptr)
        return;
    const unsigned char opcode = item->getOpcode();
    const bool line = opcode == 'L';
    // An 'L' item has no width byte, so its text starts one byte earlier, at 5; in the other text
    // items byte 5 is the width.
    std::string text = item->getText(line ? 5 : 6);
    const int width = line ? -1 : item->getByte(WidthOffset);
    // 0 is left, 1 right and 2 centred; 'L' and '.' items are left-aligned.
    const int alignment = opcode == 'C' ? 2 : opcode == 'R' ? 1 : 0;
    const int font = translateFont(item->getByte(FontOffset));
    // The search is finished before either branch moves the text away.
    TextGlyph* glyph = text.find(FontSwitch) != std::string::npos
                           ? new MultifontTextGlyph(alignment, std::move(text), font, getOrigin(), width)
                           : new TextGlyph(alignment, std::move(text), font, getOrigin(), width);
    m_currentRow->appendChild(glyph);
    if (opcode == '.') {
        // The dots refer to the text glyph, so that one has to exist first.
        auto* dots = new TextDotsGlyph(glyph);
        dots->setDotsFontId(translateFont(GraphicsMgmt::FontId_NormalFont));
        m_currentRow->appendChild(dots);
    }
}

void PreformattedGlyphCompiler::addLine(int row, int column, int kind, int length) {
    // The line's own row becomes the current row and stays so for later items, while the origin
    // does not change.
    selectRow(row, getCurrentContainer());
    if (m_currentRow == nullptr)
        return;
    const Point start(column, row);
    const auto attribute = static_cast<std::uint8_t>(kind);
    LineGlyph* line = nullptr;
    // The length counts rows for the vertical kinds 2, 3 and 4, and columns for the others. At row
    // 10, column 3 with length 5, kind 2 ends at column 3, row 15, and kind 1 at column 8, row 10.
    if (kind == 2 || kind == 4)
        line = new FormVertLineGlyph(attribute, start, Point(column, row + length), m_currentRow, nullptr);
    else if (kind == 3)
        line = new FormVertHideShowLineGlyph(attribute, start, Point(column, row + length), m_currentRow);
    else
        line = new FormRowLineGlyph(attribute, start, Point(column + length, row));
    m_currentRow->appendChild(line);
}

void PreformattedGlyphCompiler::addTriangle(unsigned char opcode) {
    if (m_currentRow == nullptr)
        return;
    static constexpr unsigned char Kinds[] = {'t', 'u', 'b', 'v', '<'};
    // The position in Kinds is the kind number the glyph receives, 't' being 0 and '<' 4, so
    // reordering the array would change the shapes. An opcode not in it adds nothing.
    for (std::uint32_t kind = 0; kind < sizeof Kinds; ++kind) {
        if (Kinds[kind] != opcode)
            continue;
        auto* triangle = new FormTriangleGlyph(kind, getOrigin(), 1);
        paintBlack(triangle);
        m_currentRow->appendChild(triangle);
        return;
    }
}

void PreformattedGlyphCompiler::addCircle() {
    if (m_currentRow == nullptr)
        return;
    // Circles, like squares and triangles, take their place from the origin; their items' own
    // bytes are not read.
    auto* circle = new FormCircleGlyph(getOrigin(), 1);
    paintBlack(circle);
    m_currentRow->appendChild(circle);
}

void PreformattedGlyphCompiler::addSquare() {
    if (m_currentRow == nullptr)
        return;
    auto* square = new FormSquareGlyph(getOrigin(), 1);
    paintBlack(square);
    m_currentRow->appendChild(square);
}

void PreformattedGlyphCompiler::addRectangle(int row, int column, int unshaded, int width, int height) {
    selectRow(row, getCurrentContainer());
    if (m_currentRow == nullptr)
        return;
    // A height of one row is the row's band, whatever its pixels.
    auto* rectangle =
        new FormRectangleGlyph(Point(column, row), GraphicsMgmt::Size(width, height == 1 ? -1 : height));
    // Zero means shaded: fill and pen both take the colour of calculated fields. Any other value
    // leaves the colours the glyph starts with.
    if (unshaded == 0) {
        rectangle->setFillColorId(GraphicsMgmt::ColorId_FormFieldCalculated);
        rectangle->setPenColorId(GraphicsMgmt::ColorId_FormFieldCalculated);
    }
    m_currentRow->appendChild(rectangle);
}

void PreformattedGlyphCompiler::addPageBreak(bool breakKind) {
    if (m_currentRow != nullptr)
        m_currentRow->appendChild(new PageBreakGlyph(breakKind));
}

void PreformattedGlyphCompiler::addField(DisplayItem* item, const DataMgmt::TaxFormHandle& form) {
    if (m_currentRow == nullptr)
        return;
    const DataMgmt::FormFieldHandle field =
        form.getFormField(Primitives::MVImmutableIdentifier(static_cast<int>(item->getDWord(FieldIdOffset))));
    const int width = item->getByte(FieldWidthOffset);
    const Validation::Validator* validator = field.getValidator();
    FormFieldGlyph* glyph = nullptr;
    // A check box needs a boolean field and a validator with the check box edit code. The null
    // test must come before getEditCode, as a field may have no validator; such fields become text
    // fields.
    if (field.isBoolean() && validator != nullptr &&
        validator->getEditCode() == FormFieldCheckBoxGlyph::EditCode)
        glyph = new FormFieldCheckBoxGlyph(field, getOrigin(), width);
    else
        glyph = new FormFieldTextGlyph(field, getOrigin(), width);
    m_currentRow->appendChild(glyph);
    // The focus order follows the field's own tab order, not the order of the items in the list.
    getTabStops()->insertTabStop(glyph, field.getTabOrder());
}

} // namespace GlyphMgmt
