/*
 * Offers the derived report compilers the building blocks of a page, made from the paragraph,
 * table and field operations of ScreenGlyphCompiler. Rows of cells must be built in order:
 * beginCellRow, then beginCell before each content, then endCellRow. The two sync info setters
 * accept only the first position, and addJumpButton feeds one of them, so the first button can
 * decide where a click on the report leads.
 */
#include "glyphs/compilers/ReportGlyphCompiler.h"

#include <algorithm>

#include "datatier/model/FormFieldHandle.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

namespace {

// The id of a go-to-form button among a page's hot spots.
constexpr int FormButtonHotSpot = 4;

} // namespace

ReportGlyphCompiler::ReportGlyphFontTranslator::~ReportGlyphFontTranslator() = default;

int ReportGlyphCompiler::ReportGlyphFontTranslator::translateFont(int fontId) {
    // The level is looked up at each call, so fonts follow indent changes made after the
    // translator was created.
    return translateFontForIndentLevel(*m_indentLevel, fontId);
}

ReportGlyphCompiler::ReportGlyphCompiler(const DataMgmt::TaxReturnHandle& taxReturn)
    : ScreenGlyphCompiler(nullptr, taxReturn, 0) {}

ReportGlyphCompiler::ReportGlyphCompiler(DataMgmt::DisplayList* displayList,
                                         const DataMgmt::TaxReturnHandle& taxReturn, std::int16_t copyNumber)
    : ScreenGlyphCompiler(displayList, taxReturn, copyNumber) {}

ReportGlyphCompiler::~ReportGlyphCompiler() {
    m_formAuditSyncInfo = FormAuditSyncInfoPtr();
    m_formSyncInfo = FormSyncInfoPtr();
}

std::uint16_t ReportGlyphCompiler::getFieldDisplayLength(const DataMgmt::FormFieldHandle& field,
                                                         std::uint8_t width) {
    // Width 12 with a display length of 9 gives 9, and width 5 gives 5. The explicit type makes
    // the comparison in 16 bits, so a display length above 255 is not cut to the item's 8 bits.
    return std::min<std::uint16_t>(width, field.getDisplayLength());
}

void ReportGlyphCompiler::setFormSyncInfo(const FormSyncInfoPtr& info) {
    // Giving a null position leaves the place free for the next one.
    if (m_formSyncInfo.isNull())
        m_formSyncInfo = info;
}

void ReportGlyphCompiler::setFormAuditSyncInfo(const FormAuditSyncInfoPtr& info) {
    if (m_formAuditSyncInfo.isNull())
        m_formAuditSyncInfo = info;
}

void ReportGlyphCompiler::addBlankLine(int fontId) {
    addTextParagraph(fontId, "");
}

void ReportGlyphCompiler::beginCellRow() {
    beginTable(0, 2, -1, 0);
    beginTableRow();
}

void ReportGlyphCompiler::beginCell(int width) {
    // Only widths from 0 to 65535 survive the cast; others would wrap around.
    beginTableCell(static_cast<std::uint16_t>(width), 0);
}

void ReportGlyphCompiler::endCellRow() {
    // This single call ends the row and its last cell as well, as each row is a whole table.
    endTable();
}

void ReportGlyphCompiler::addRule(int x, int length) {
    addLine(x, length);
}

void ReportGlyphCompiler::addAlignedReportText(int fontId, const std::string& text, int alignment) {
    addAlignedText(fontId, text, alignment, 22);
}

ParagraphGlyph* ReportGlyphCompiler::addFormHeading(const Primitives::MVImmutableFormIdentifier& formId,
                                                    int copy) {
    return addFormTitle(GraphicsMgmt::FontId_BoldFont, formId, copy, 0, true, false);
}

Glyph* ReportGlyphCompiler::addJumpButton(const GraphicsMgmt::DIBitmap& bitmap,
                                          const Primitives::MVImmutableFormIdentifier& formId, int copy,
                                          const Primitives::MVImmutableIdentifier& fieldId) {
    // The button and the report's form position share this one target object.
    const FormSyncInfoPtr target(new FormSyncInfo(getTaxReturn(), formId, copy, fieldId));
    auto* button = new FormSyncButtonGlyph(bitmap, target);
    getHotSpots()->addHotSpot(button, FormButtonHotSpot);
    // Has an effect only while the report has no position, so later buttons jump to their own
    // fields without changing it.
    setFormSyncInfo(target);
    addToParagraph(button);
    return button;
}

Glyph* ReportGlyphCompiler::addLiveField(const Primitives::MVImmutableFormIdentifier& formId, int copy,
                                         const Primitives::MVImmutableIdentifier& fieldId, int length) {
    // Form and copy must be set before the field is added, because addFormField is given only the
    // field id and the width.
    setCurrentFormId(formId);
    setCopyNumber(static_cast<std::int16_t>(copy));
    // Without the clamp the cast would wrap: a length of 300 would become 44 instead of 255, and
    // -1 would become 255 instead of 0.
    return addFormField(fieldId, static_cast<std::uint8_t>(std::clamp(length, 0, 255)));
}

void ReportGlyphCompiler::addEntryHeading(const std::string& text) {
    addBlankLine(GraphicsMgmt::FontId_BoldFont);
    addTextParagraph(GraphicsMgmt::FontId_BoldFont, text);
    addBlankLine(GraphicsMgmt::FontId_BoldFont);
}

void ReportGlyphCompiler::addEntryEmphasis(const std::string& text) {
    addTextParagraph(GraphicsMgmt::FontId_BoldFont, text);
    addBlankLine(GraphicsMgmt::FontId_BoldFont);
    addBlankLine(GraphicsMgmt::FontId_BoldFont);
}

void ReportGlyphCompiler::addWideTextRow(const std::string& text) {
    // The row brings its own table, so callers need not have one open.
    beginCellRow();
    beginCell(500);
    addText(GraphicsMgmt::FontId_NormalFont, text);
    endCellRow();
}

} // namespace GlyphMgmt
