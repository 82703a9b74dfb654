/*
 * Builds a tree of glyphs from display items that arrive one at a time. handleItem picks a
 * building method by opcode; that method appends glyphs to the open paragraph or the current
 * container and then moves the container, so the next item lands in the right place. The open
 * paragraph, list, table, row and cell are plain pointers into the tree, and opening or closing
 * one resets the others that no longer apply. Form-field items are first resolved to a form, copy
 * and field of the return, then become controls, or text bound to the field. A preformatted
 * section is handed to a nested compiler, whose tab stops and form are taken back when it ends.
 */
#include "glyphs/compilers/ScreenGlyphCompiler.h"

#include "datatier/model/DisplayList.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/regex/Validator.h"
#include "glyphs/charts/ChartGlyph.h"
#include "glyphs/charts/GlyphChartFactory.h"
#include "glyphs/compilers/PreformattedGlyphCompiler.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

using DataMgmt::DisplayItem;
using GraphicsMgmt::Point;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

namespace {

// The kind of a screen rule that draws.
constexpr int DrawnRuleKind = 5;

// Words that may be negative are read through here: 0xFFFF becomes -1, not 65535.
std::int16_t signedWord(const DisplayItem& item, int offset) {
    return static_cast<std::int16_t>(item.getWord(offset));
}

std::string romanNumeral(int n) {
    // The values must stay in descending order, with pairs such as 900 and 4 in their places,
    // because the loop below takes the largest value that still fits.
    static const struct {
        int value;
        const char* digits;
    } numerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    // For 14 this appends "X", leaving 4, then "IV", leaving 0. An n below 1 matches nothing and
    // gives an empty string.
    for (const auto& numeral : numerals)
        for (; n >= numeral.value; n -= numeral.value)
            out += numeral.digits;
    return out;
}

// Changes the letters A to Z only, whatever the locale; other bytes pass through.
std::string lowerCased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The label of list item n in a list of the style. Counters below 1, and
// letters beyond "Z", fall back to the number.
std::string listLabel(int style, int n) {
    const bool letters = style == 'A' || style == 'a';
    const bool roman = style == 'I' || style == 'i';
    // An unknown style has no label at all, not even the full stop.
    if (!letters && !roman && style != '1')
        return std::string();
    // Past this test a letter style has n from 1 to 26, which the character arithmetic below
    // relies on. Roman numerals have no upper limit: 4000 becomes "MMMM."
    if (n < 1 || style == '1' || (letters && n > 26))
        return std::to_string(n) + ".";
    // 'A' is 65, so 1 gives "A." and 26 gives "Z."
    if (style == 'A')
        return std::string(1, static_cast<char>(n + 64)) + ".";
    if (style == 'a')
        return std::string(1, static_cast<char>(n + 96)) + ".";
    const std::string upper = romanNumeral(n);
    return (style == 'I' ? upper : lowerCased(upper)) + ".";
}

} // namespace

ScreenGlyphCompiler::ScreenGlyphCompiler(DataMgmt::DisplayList* displayList,
                                         const DataMgmt::TaxReturnHandle& taxReturn, std::int16_t copyNumber)
    : m_taxReturn(taxReturn), m_displayList(displayList), m_copyNumber(copyNumber) {}

// Defined here, not in the header, because the unique_ptr member needs the complete TaxFormHandle
// type to delete it, and the header only declares that type.
ScreenGlyphCompiler::~ScreenGlyphCompiler() = default;

void ScreenGlyphCompiler::setPage(TopLevelGlyph* page) {
    // The page also stands in as the cell, so code that needs a real table cell must test the
    // type, as beginTableCell does.
    m_page = page;
    m_currentCell = page;
}

// Operands are read from byte offset 4 onwards, and their layout differs by opcode. Changes to the
// state last until a later item alters them.
void ScreenGlyphCompiler::handleItem(DisplayItem* item) {
    switch (item->getOpcode()) {
    case '$':
        beginParagraph(1);
        break;
    case 'P':
        beginParagraph(0);
        break;
    case 'L':
        handleTextLine(item);
        break;
    case 'D':
        addFieldText(item);
        break;
    case '=':
        addFormField(MVImmutableIdentifier(static_cast<int>(item->getDWord(4))), item->getByte(8));
        break;
    // The operands stand in the opposite order to '=': here the group comes first, at 4, and the
    // field identifier follows at 8.
    case 'r':
        addFormRadioButton(MVImmutableIdentifier(static_cast<int>(item->getDWord(8))), item->getByte(4));
        break;
    case 'I':
        addImage(item->getText(4));
        break;
    case 'M':
        handleMultimedia(item);
        break;
    case 'g':
        addChart(item->getText(4));
        break;
    case 'a':
        addAnchor(signedWord(*item, 4));
        break;
    case 'm':
        addIndent(signedWord(*item, 6), item->getByte(4) == 'i');
        break;
    // '1', '2' and '3' make no glyph. They change the level in place, since indentLevelAddress
    // hands out a pointer to this very member.
    case '1':
        --m_indentLevel;
        break;
    case '2':
        m_indentLevel = 0;
        break;
    case '3':
        ++m_indentLevel;
        break;
    case '|':
        // The rule gets a paragraph of its own. Any other kind is dropped without opening one, so
        // the text around it stays in the same paragraph.
        if (item->getByte(7) == DrawnRuleKind) {
            beginParagraph(0);
            addLine(item->getByte(4), -1);
        }
        break;
    case '&':
        beginList(item->getWord(4), signedWord(*item, 6));
        break;
    case '~':
        endList();
        break;
    case 'c':
        if (m_currentList != nullptr)
            addListBullet();
        else
            addFormCircle();
        break;
    case 'T':
        beginTable(item->getByte(4), item->getByte(5), item->getWord(6), item->getByte(8));
        break;
    case 'w':
        beginTableRow();
        break;
    case 'd':
        beginTableCell(item->getWord(4), item->getByte(6));
        break;
    case 'l':
        endTable();
        break;
    case 'h':
        handleBeginLink(item);
        break;
    case ']':
        // Both are cleared together, so that text after the link does not join its target or its
        // glyph.
        m_currentLink = HyperLinkInfoPtr();
        m_currentHypertext = nullptr;
        break;
    case 'p':
    case 's':
        handleButton(item);
        break;
    case 'k':
        handleTaskButton(item);
        break;
    case 'f':
        // Applies to the '=' and 'r' items that follow; a 'D' item carries its own form
        // identifier.
        m_currentFormId = MVImmutableFormIdentifier(item->getWord(4), false);
        break;
    case '(':
        beginPreformattedSection();
        break;
    case ')':
        endPreformattedSection();
        break;
    default:
        // 'A' and every opcode this page kind does not know.
        break;
    }
}

std::uint16_t ScreenGlyphCompiler::getFieldDisplayLength(const DataMgmt::FormFieldHandle& field,
                                                         std::uint8_t) {
    return field.getDisplayLength();
}

// addFormField calls this before it looks up the field, so an override redirects the lookup by
// changing either argument in place.
void ScreenGlyphCompiler::resolveFieldCopy(std::int16_t&, MVImmutableIdentifier&) {}

// Paragraphs.

ParagraphGlyph* ScreenGlyphCompiler::beginParagraph(int kind) {
    // An open paragraph decides the parent first, which keeps paragraphs siblings instead of
    // nesting them. The list, the cell and the page are asked only when no paragraph is open.
    Glyph* parent = nullptr;
    if (m_currentParagraph != nullptr)
        parent = m_currentParagraph->getParentGlyph();
    else if (m_currentList != nullptr)
        parent = m_currentList;
    else if (m_currentCell != nullptr)
        parent = m_currentCell;
    else
        parent = m_page;
    // Reached when no page has been set yet.
    if (parent == nullptr)
        parent = getCurrentContainer();
    auto* paragraph = new ParagraphGlyph(static_cast<std::uint8_t>(kind));
    parent->appendChild(paragraph);
    m_currentParagraph = paragraph;
    setCurrentContainer(paragraph);
    return paragraph;
}

ParagraphGlyph* ScreenGlyphCompiler::getCurrentParagraph() {
    // Unlike beginParagraph, this uses the current container directly, so content that arrives
    // right after a cell is opened gets a paragraph inside that cell.
    if (m_currentParagraph == nullptr) {
        auto* paragraph = new ParagraphGlyph(1);
        getCurrentContainer()->appendChild(paragraph);
        m_currentParagraph = paragraph;
        setCurrentContainer(paragraph);
    }
    return m_currentParagraph;
}

void ScreenGlyphCompiler::addToParagraph(Glyph* glyph) {
    getCurrentParagraph()->appendChild(glyph);
}

void ScreenGlyphCompiler::closeParagraph() {
    if (m_currentParagraph == nullptr)
        return;
    // The parent has to be read before the pointer is cleared; content added next then goes beside
    // the paragraph, not into it.
    setCurrentContainer(m_currentParagraph->getParentGlyph());
    m_currentParagraph = nullptr;
}

// Lists.

ListGlyph* ScreenGlyphCompiler::beginList(std::uint16_t style, int start) {
    // Inside an outer list the open paragraph's parent is that list, so the inner list becomes its
    // child. endList depends on this to find the outer list again.
    Glyph* parent = m_currentParagraph != nullptr ? m_currentParagraph->getParentGlyph() : m_page;
    if (parent == nullptr)
        parent = getCurrentContainer();
    auto* list = new ListGlyph(style, static_cast<std::uint16_t>(start));
    parent->appendChild(list);
    m_listCounter = start;
    m_currentList = list;
    setCurrentContainer(list);
    // Must come before beginParagraph: with the old paragraph still open, the new one would be
    // placed beside the list instead of in it.
    m_currentParagraph = nullptr;
    beginParagraph(1);
    return list;
}

Glyph* ScreenGlyphCompiler::endList() {
    if (m_currentList == nullptr)
        return nullptr;
    Glyph* parent = m_currentList->getParentGlyph();
    setCurrentContainer(parent);
    // The parent's type tells what is open again. After an inner list the outer list becomes
    // current; after a list placed straight on the page neither cast succeeds, and the next text
    // opens a new paragraph.
    m_currentParagraph = dynamic_cast<ParagraphGlyph*>(parent);
    // The counter stays where the ended list left it: an outer numbered
    // list counts on from there.
    m_currentList = dynamic_cast<ListGlyph*>(parent);
    return parent;
}

void ScreenGlyphCompiler::addListBullet() {
    // A dotted list does not use the counter, so it leaves it unchanged.
    if (m_currentList == nullptr || m_currentList->getStyle() == '*') {
        addFormCircle();
        return;
    }
    addText(GraphicsMgmt::FontId_NormalFont, listLabel(m_currentList->getStyle(), m_listCounter));
    // Moves on even when the style gave an empty label. A list started at 3 is labelled "3.", then
    // "4."
    ++m_listCounter;
}

void ScreenGlyphCompiler::addFormCircle() {
    auto* dot = new FormCircleGlyph(Point(0, 0), 1);
    dot->setFillColorId(GraphicsMgmt::ColorId_Black);
    dot->setPenColorId(GraphicsMgmt::ColorId_Black);
    // Goes to the container without opening a paragraph, so the dot joins the paragraph only if
    // that is the container.
    getCurrentContainer()->appendChild(dot);
}

// Tables.

TableGlyph* ScreenGlyphCompiler::beginTable(int border, int cellPadding, int, int) {
    // Steps out of the paragraph so that the table becomes its sibling. The paragraph pointer is
    // kept until a cell is opened or the table ends.
    if (m_currentParagraph != nullptr && getCurrentContainer() == m_currentParagraph)
        setCurrentContainer(m_currentParagraph->getParentGlyph());
    auto* table = new TableGlyph(static_cast<std::uint8_t>(border), static_cast<std::uint16_t>(cellPadding));
    getCurrentContainer()->appendChild(table);
    m_currentTable = table;
    setCurrentContainer(table);
    m_currentRow = nullptr;
    m_currentCell = nullptr;
    // Starting at -1 lets the first row and the first cell become index 0 by a plain increment.
    m_rowIndex = -1;
    m_columnIndex = -1;
    return table;
}

TableRowGlyph* ScreenGlyphCompiler::beginTableRow() {
    if (m_currentTable == nullptr)
        return nullptr;
    // The container may still be a cell of the previous row, or something inside it.
    setCurrentContainer(m_currentTable);
    ++m_rowIndex;
    auto* row = new TableRowGlyph(m_rowIndex);
    m_currentTable->appendChild(row);
    m_currentRow = row;
    setCurrentContainer(row);
    m_columnIndex = -1;
    // With no previous cell, the first cell of the row starts again at x 0.
    m_currentCell = nullptr;
    return row;
}

TableCellGlyph* ScreenGlyphCompiler::beginTableCell(std::uint16_t width, std::uint8_t widthUnit) {
    if (m_currentTable == nullptr)
        return nullptr;
    if (m_currentRow == nullptr)
        beginTableRow();
    // The cast fails for the first cell of a row. Later cells start where the one before ends: a
    // cell at 0 of width 100 puts the next at 100.
    if (auto* previous = dynamic_cast<TableCellGlyph*>(m_currentCell))
        setOrigin(getOrigin().x + previous->getWidth(), 0);
    else
        setOrigin(0, 0);
    setCurrentContainer(m_currentRow);
    ++m_columnIndex;
    // A reference to the table's own vector, so the additions below are stored in the table.
    std::vector<int>& widths = m_currentTable->getColumnWidths();
    const auto column = static_cast<std::size_t>(m_columnIndex);
    int cellWidth = width;
    // The first row records its widths: 120 and 0 become 120 and -1. In later rows the width
    // passed in is ignored, and a third cell there extends the list to 120, -1, -1.
    if (m_rowIndex == 0) {
        if (cellWidth == 0)
            cellWidth = -1;
        widths.push_back(cellWidth);
    } else {
        // A later row with more cells than the first: its further columns
        // are automatic.
        if (column >= widths.size())
            widths.resize(column + 1, -1);
        cellWidth = widths[column];
    }
    // The point is the cell's column and row in the grid; its horizontal position is passed
    // separately.
    auto* cell = new TableCellGlyph(Point(m_columnIndex, m_rowIndex), getOrigin().x, cellWidth, widthUnit);
    if (cellWidth == -1)
        cell->setAutoWidth(true);
    m_currentRow->appendChild(cell);
    m_currentCell = cell;
    setCurrentContainer(cell);
    // Makes the cell's first text open a paragraph inside the cell rather than continue one from
    // outside.
    m_currentParagraph = nullptr;
    return cell;
}

Glyph* ScreenGlyphCompiler::endTable() {
    if (m_currentTable == nullptr)
        return nullptr;
    Glyph* parent = m_currentTable->getParentGlyph();
    setCurrentContainer(parent);
    // A paragraph from the last cell, or one that stood before the table, must not collect the
    // text that follows. It stays open only if the table is its direct child.
    if (m_currentParagraph != parent)
        m_currentParagraph = nullptr;
    m_currentTable = nullptr;
    m_currentRow = nullptr;
    m_currentCell = nullptr;
    return parent;
}

// Markers, rules, pictures.

void ScreenGlyphCompiler::addIndent(std::int16_t amount, bool cumulative) {
    // Added to the container as it stands, so an indent on its own does not open a paragraph;
    // anchors work the same way.
    getCurrentContainer()->appendChild(new IndentGlyph(amount, cumulative));
}

void ScreenGlyphCompiler::addAnchor(std::int16_t id) {
    getCurrentContainer()->appendChild(new AnchorGlyph(id));
}

void ScreenGlyphCompiler::addLine(int x, int width) {
    // -1 is passed on as a marker and must not be added to x. Otherwise x 10 and width 50 end at
    // 60.
    const int endX = width == -1 ? -1 : x + width;
    addToParagraph(new LineGlyph(0, Point(x, 0), Point(endX, 0)));
}

void ScreenGlyphCompiler::addImage(const std::string& name) {
    addToParagraph(new ImageGlyph(name));
}

void ScreenGlyphCompiler::handleMultimedia(DisplayItem* item) {
    std::string name = item->getText(4);
    std::size_t at = 0;
    std::size_t length = 0;
    const std::string text = macroText(name, at, length);
    // Keeps what precedes the macro and appends its text; characters after the number are dropped.
    // An unknown macro leaves just the part before it, and a name without a macro is unchanged.
    if (length > 0)
        name = name.substr(0, at) + text;
    addMultimedia(name);
}

void ScreenGlyphCompiler::addMultimedia(const std::string& name) {
    auto* video = new MultimediaGlyph(name);
    // Replaced by each later video, so only the last one can be asked for.
    m_multimediaGlyph = video;
    addToParagraph(video);
    closeParagraph();
}

void ScreenGlyphCompiler::addChart(const std::string& name) {
    // Without a chart factory (none built yet, or already gone) no name
    // makes a chart.
    if (const GlyphChartFactory* factory = GlyphChartFactory::getInstance())
        if (Glyph* chart = factory->createChart(name, m_taxReturn))
            addToParagraph(chart);
    // Runs even when no chart was made, so the following text starts a new paragraph either way.
    closeParagraph();
}

// Form fields.

int ScreenGlyphCompiler::correctCopy(const MVImmutableFormIdentifier& formId, int copy) const {
    if (m_taxReturn.getMaxCopies(formId) <= 1)
        return 1;
    // One past the last existing copy is allowed. With 2 copies of a form that may have several, 7
    // becomes 3, while 2 and 3 stay.
    const int next = m_taxReturn.getFormCount(formId) + 1;
    return copy > next ? next : copy;
}

Glyph* ScreenGlyphCompiler::addFormField(const MVImmutableIdentifier& fieldId, std::uint8_t width) {
    // Local values that resolveFieldCopy may change; the page's own copy number is left untouched
    // for the next field.
    std::int16_t copy = m_copyNumber;
    MVImmutableIdentifier id = fieldId;
    resolveFieldCopy(copy, id);
    const DataMgmt::FormFieldHandle field = m_taxReturn.getTaxForm(m_currentFormId, copy).getFormField(id);
    const int length = getFieldDisplayLength(field, width);
    Glyph* glyph = nullptr;
    const Validation::Validator* validator = field.getValidator();
    // A boolean field becomes a check box only if its validator also has the check box edit code;
    // any other field becomes a text control.
    if (field.isBoolean() && validator != nullptr &&
        validator->getEditCode() == FormFieldCheckBoxGlyph::EditCode)
        glyph = new FormFieldCheckBoxGlyph(field, getOrigin(), length);
    else
        glyph = new FormFieldTextGlyph(field, getOrigin(), length);
    // Controls are registered as they are made, so the tab order follows the order of the items.
    getTabStops()->addTabStop(glyph);
    addToParagraph(glyph);
    return glyph;
}

RadioButtonGroupInfoPtr ScreenGlyphCompiler::radioGroup(std::uint8_t groupId) {
    // Indexing adds an empty pointer for a new id, and the reference lets the assignment below
    // fill that map entry. Buttons with the same id therefore share one group object.
    RadioButtonGroupInfoPtr& group = m_radioGroups[groupId];
    if (group.isNull())
        group = RadioButtonGroupInfoPtr(new RadioButtonGroupInfo(groupId));
    return group;
}

Glyph* ScreenGlyphCompiler::addFormRadioButton(const MVImmutableIdentifier& fieldId, std::uint8_t groupId) {
    // Both results start out as the unmapped copy and field, and mapFormField receives them to
    // overwrite. The copy is limited afterwards, because the limit must apply to the mapped copy.
    int copy = m_copyNumber;
    MVImmutableIdentifier mapped = fieldId;
    m_taxReturn.mapFormField(m_currentFormId, m_copyNumber, fieldId, copy, mapped);
    copy = correctCopy(m_currentFormId, copy);
    const DataMgmt::FormFieldHandle field =
        m_taxReturn.getTaxForm(m_currentFormId, copy).getFormField(mapped);
    auto* button = new FormRadioButtonGlyph(field, radioGroup(groupId));
    addToParagraph(button);
    getTabStops()->addTabStop(button);
    return button;
}

void ScreenGlyphCompiler::addFieldText(DisplayItem* item) {
    const int font = item->getByte(4);
    const MVImmutableFormIdentifier formId(item->getWord(6), false);
    // A positive copy number of the page wins over the one in the item.
    const int itemCopy = m_copyNumber > 0 ? m_copyNumber : item->getByte(8);
    const MVImmutableIdentifier fieldId(static_cast<int>(item->getDWord(12)));
    int copy = itemCopy;
    MVImmutableIdentifier mapped = fieldId;
    m_taxReturn.mapFormField(formId, itemCopy, fieldId, copy, mapped);
    copy = correctCopy(formId, copy);
    const DataMgmt::FormFieldHandle field = m_taxReturn.getTaxForm(formId, copy).getFormField(mapped);
    const int fontId = translateFont(font);
    // One text glyph serves two roles: the dynamic glyph gets it together with the field, and it
    // is also appended to the paragraph itself, right after the dynamic glyph.
    auto* text = new TextGlyph(0, item->getText(16), fontId, getOrigin(), -1);
    addToParagraph(new DynamicFieldTextGlyph(field, text));
    addToParagraph(text);
}

// Preformatted sections.

void ScreenGlyphCompiler::beginPreformattedSection() {
    auto* section = new PreformattedGlyphCompiler(m_taxReturn);
    section->setFontTranslator(getFontTranslator());
    // Null for the first section; later sections receive the form the previous one ended with.
    section->setTaxForm(m_formHandle.get());
    // Placed at the root of the page, not in the open paragraph, list or cell.
    Glyph* root = m_page != nullptr ? m_page : getCurrentContainer();
    root->appendChild(section->createPreformattedGlyph());
    beginNestedCompiler(section, ')');
}

void ScreenGlyphCompiler::endPreformattedSection() {
    // A closing item with no preformatted section open, or with a different nested compiler
    // active, is ignored here.
    auto* section = dynamic_cast<PreformattedGlyphCompiler*>(getNestedCompiler());
    if (section == nullptr)
        return;
    // Tab stops and form must be collected before endNestedCompiler closes the section.
    getTabStops()->addTabStops(*section->getTabStops());
    if (const DataMgmt::TaxFormHandle* form = section->getTaxFormHandle()) {
        // Assigning into the existing handle keeps the pointer given out by getFormHandle valid; a
        // new handle is made only the first time.
        if (m_formHandle)
            *m_formHandle = *form;
        else
            m_formHandle = std::make_unique<DataMgmt::TaxFormHandle>(*form);
    }
    endNestedCompiler(true);
}

// Macros.

std::string ScreenGlyphCompiler::macroText(const std::string& text, std::size_t& at,
                                           std::size_t& length) const {
    // With the mark at index 1 followed by "42b", at is 1, the number is 42 and length is 3.
    // Without a mark, at is npos and length 0.
    at = text.find(MacroMark);
    length = 0;
    if (at == std::string::npos)
        return std::string();
    std::size_t end = at + 1;
    int number = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        // Beyond any macro the data tier has; kept from overflowing.
        if (number < 100000000)
            number = number * 10 + (text[end] - '0');
        // Digits past the limit are no longer added to the number but still count towards the
        // length, so the whole run is replaced.
        ++end;
    }
    // At least 1 once a mark is found, even with no digits after it (the number is then 0).
    // Callers can thus tell an empty macro text from no macro.
    length = end - at;
    const Primitives::StringPtr found =
        DataMgmt::TaxDataMgrHandle::getInstance().getDynamicText(m_taxReturn, number);
    if (found.isNull())
        return std::string();
    // Cuts the text at its first null character; without one, find gives npos and the whole text
    // is returned.
    return found->substr(0, found->find('\0'));
}

} // namespace GlyphMgmt
