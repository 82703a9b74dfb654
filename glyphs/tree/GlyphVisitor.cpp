/*
 * Supplies the default for every visit, so that a concrete visitor overrides only the kinds it
 * cares about. A specialised kind forwards to the visit of a more general one, and the general
 * ones at the end of a chain do nothing. The forwarded calls are virtual, so a chain stops at the
 * first override that does not call its base version. Changing a forward here changes what every
 * visitor relying on it receives.
 */
#include "glyphs/tree/GlyphVisitor.h"

#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextDotsGlyph.h"

namespace GlyphMgmt {

GlyphVisitor::~GlyphVisitor() = default;

// Glyph::accept calls this just before each child's own accept, which lets a visitor prepare for
// the child whatever its kind.
void GlyphVisitor::enterChild(Glyph*) {}

void GlyphVisitor::visitFormField(FormFieldGlyph*) {}
// Forwarding hands the glyph on as its base type, which needs the full class definition and not
// just a forward declaration.
void GlyphVisitor::visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) {
    visitFormField(glyph);
}
void GlyphVisitor::visitFormFieldText(FormFieldTextGlyph* glyph) {
    visitFormField(glyph);
}
void GlyphVisitor::visitFormRadioButton(FormRadioButtonGlyph* glyph) {
    visitFormField(glyph);
}
// Does not forward to visitFormField, unlike visitFormRadioButton above.
void GlyphVisitor::visitRadioButton(RadioButtonGlyph*) {}
void GlyphVisitor::visitListBox(ListBoxGlyph*) {}
// Goes to visitListBox, so an override of visitFormField alone does not see form list boxes.
void GlyphVisitor::visitFormFieldListBox(FormFieldListBoxGlyph* glyph) {
    visitListBox(glyph);
}
void GlyphVisitor::visitLine(LineGlyph*) {}
void GlyphVisitor::visitFormRowLine(FormRowLineGlyph* glyph) {
    visitLine(glyph);
}
void GlyphVisitor::visitFormVertLine(FormVertLineGlyph* glyph) {
    visitLine(glyph);
}
// Takes two steps: to visitFormVertLine and from there to visitLine. An override of either one
// catches this kind.
void GlyphVisitor::visitFormVertHideShowLine(FormVertHideShowLineGlyph* glyph) {
    visitFormVertLine(glyph);
}
void GlyphVisitor::visitShape(ShapeGlyph*) {}
void GlyphVisitor::visitFormTriangle(FormTriangleGlyph* glyph) {
    visitShape(glyph);
}
void GlyphVisitor::visitFormCircle(FormCircleGlyph* glyph) {
    visitShape(glyph);
}
void GlyphVisitor::visitFormRectangle(FormRectangleGlyph* glyph) {
    visitShape(glyph);
}
void GlyphVisitor::visitFormSquare(FormSquareGlyph* glyph) {
    visitShape(glyph);
}
void GlyphVisitor::visitImage(ImageGlyph*) {}
// Multimedia and charts do not count as pictures here: an override of visitImage misses them.
void GlyphVisitor::visitMultimedia(MultimediaGlyph*) {}
void GlyphVisitor::visitChart(ChartGlyph*) {}
void GlyphVisitor::visitImageList(ImageListGlyph* glyph) {
    visitImage(glyph);
}
void GlyphVisitor::visitButton(ButtonGlyph* glyph) {
    visitImage(glyph);
}
// Reaches visitImage by way of visitButton, so a visitor that changes pictures also changes these
// buttons unless it overrides one of the two button visits.
void GlyphVisitor::visitFormSyncButton(FormSyncButtonGlyph* glyph) {
    visitButton(glyph);
}
void GlyphVisitor::visitText(TextGlyph*) {}
void GlyphVisitor::visitTextDots(TextDotsGlyph* glyph) {
    visitText(glyph);
}
void GlyphVisitor::visitMultifontText(MultifontTextGlyph* glyph) {
    visitText(glyph);
}
void GlyphVisitor::visitDynamicText(DynamicTextGlyph*) {}
void GlyphVisitor::visitDynamicFieldText(DynamicFieldTextGlyph* glyph) {
    visitDynamicText(glyph);
}
void GlyphVisitor::visitPageBreak(PageBreakGlyph*) {}
void GlyphVisitor::visitStringMacro(StringMacroGlyph*) {}
void GlyphVisitor::visitIndent(IndentGlyph*) {}
void GlyphVisitor::visitAnchor(AnchorGlyph*) {}
void GlyphVisitor::visitEditBox(EditBoxGlyph*) {}
void GlyphVisitor::visitCheckBox(CheckBoxGlyph*) {}

// The visits from here on also carry a begin flag. Forwarding passes it unchanged, so a general
// override gets the same value as the specific visit.
void GlyphVisitor::visitTopLevel(TopLevelGlyph*, bool) {}
void GlyphVisitor::visitPreformatted(PreformattedGlyph* glyph, bool begin) {
    visitTopLevel(glyph, begin);
}
// A form passes through visitPreformatted before visitTopLevel, whereas interviews, reports and
// help pages go to visitTopLevel directly.
void GlyphVisitor::visitForm(FormGlyph* glyph, bool begin) {
    visitPreformatted(glyph, begin);
}
void GlyphVisitor::visitRow(RowGlyph*, bool) {}
void GlyphVisitor::visitFormRow(FormRowGlyph* glyph, bool begin) {
    visitRow(glyph, begin);
}
// Ends here without reaching visitForm or visitTopLevel, so a visitor that needs worksheets must
// override this one.
void GlyphVisitor::visitFormWorksheet(FormWorksheetGlyph*, bool) {}
void GlyphVisitor::visitInterview(InterviewGlyph* glyph, bool begin) {
    visitTopLevel(glyph, begin);
}
void GlyphVisitor::visitReport(ReportGlyph* glyph, bool begin) {
    visitTopLevel(glyph, begin);
}
void GlyphVisitor::visitTable(TableGlyph*, bool) {}
// Table rows do not forward to visitRow, which receives only plain rows and form rows.
void GlyphVisitor::visitTableRow(TableRowGlyph*, bool) {}
void GlyphVisitor::visitTableCell(TableCellGlyph*, bool) {}
void GlyphVisitor::visitParagraph(ParagraphGlyph*, bool) {}
void GlyphVisitor::visitHypertext(HypertextGlyph*, bool) {}
void GlyphVisitor::visitList(ListGlyph*, bool) {}
void GlyphVisitor::visitHelp(HelpGlyph* glyph, bool begin) {
    visitTopLevel(glyph, begin);
}

} // namespace GlyphMgmt
