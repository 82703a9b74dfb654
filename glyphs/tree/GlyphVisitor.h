#pragma once

namespace GlyphMgmt {

class AnchorGlyph;
class ButtonGlyph;
class ChartGlyph;
class CheckBoxGlyph;
class DynamicFieldTextGlyph;
class DynamicTextGlyph;
class EditBoxGlyph;
class FormCircleGlyph;
class FormFieldCheckBoxGlyph;
class FormFieldGlyph;
class FormFieldListBoxGlyph;
class FormFieldTextGlyph;
class FormGlyph;
class FormRadioButtonGlyph;
class FormRectangleGlyph;
class FormRowGlyph;
class FormRowLineGlyph;
class FormSquareGlyph;
class FormSyncButtonGlyph;
class FormTriangleGlyph;
class FormVertHideShowLineGlyph;
class FormVertLineGlyph;
class FormWorksheetGlyph;
class Glyph;
class HelpGlyph;
class HypertextGlyph;
class ImageGlyph;
class ImageListGlyph;
class IndentGlyph;
class InterviewGlyph;
class LineGlyph;
class ListBoxGlyph;
class ListGlyph;
class MultifontTextGlyph;
class MultimediaGlyph;
class PageBreakGlyph;
class ParagraphGlyph;
class PreformattedGlyph;
class RadioButtonGlyph;
class ReportGlyph;
class RowGlyph;
class ShapeGlyph;
class StringMacroGlyph;
class TableCellGlyph;
class TableGlyph;
class TableRowGlyph;
class TextDotsGlyph;
class TextGlyph;
class TopLevelGlyph;

// The base of every walk over a glyph tree. Each glyph kind's accept calls
// its own visit below; the container kinds call theirs with begin true
// before their children and false after them. A kind derived from another
// falls back to the visit of its base kind (a virtual call, so the visitor's
// own override of the base visit receives it); the other defaults do
// nothing. The order of the visits is the order of the slots.
class GlyphVisitor {
public:
    GlyphVisitor() = default;
    GlyphVisitor(const GlyphVisitor&) = delete;
    GlyphVisitor& operator=(const GlyphVisitor&) = delete;
    virtual ~GlyphVisitor();

    // Called for every child before the child accepts the visitor.
    virtual void enterChild(Glyph* glyph);

    // Leaves.
    virtual void visitFormField(FormFieldGlyph* glyph);
    virtual void visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph); // visitFormField
    virtual void visitFormFieldText(FormFieldTextGlyph* glyph);         // visitFormField
    virtual void visitFormRadioButton(FormRadioButtonGlyph* glyph);     // visitFormField
    virtual void visitRadioButton(RadioButtonGlyph* glyph);
    virtual void visitListBox(ListBoxGlyph* glyph);
    virtual void visitFormFieldListBox(FormFieldListBoxGlyph* glyph); // visitListBox
    virtual void visitLine(LineGlyph* glyph);
    virtual void visitFormRowLine(FormRowLineGlyph* glyph);                   // visitLine
    virtual void visitFormVertLine(FormVertLineGlyph* glyph);                 // visitLine
    virtual void visitFormVertHideShowLine(FormVertHideShowLineGlyph* glyph); // visitFormVertLine
    virtual void visitShape(ShapeGlyph* glyph);
    virtual void visitFormTriangle(FormTriangleGlyph* glyph);   // visitShape
    virtual void visitFormCircle(FormCircleGlyph* glyph);       // visitShape
    virtual void visitFormRectangle(FormRectangleGlyph* glyph); // visitShape
    virtual void visitFormSquare(FormSquareGlyph* glyph);       // visitShape
    virtual void visitImage(ImageGlyph* glyph);
    virtual void visitMultimedia(MultimediaGlyph* glyph);
    virtual void visitChart(ChartGlyph* glyph);
    virtual void visitImageList(ImageListGlyph* glyph);           // visitImage
    virtual void visitButton(ButtonGlyph* glyph);                 // visitImage
    virtual void visitFormSyncButton(FormSyncButtonGlyph* glyph); // visitButton
    virtual void visitText(TextGlyph* glyph);
    virtual void visitTextDots(TextDotsGlyph* glyph);           // visitText
    virtual void visitMultifontText(MultifontTextGlyph* glyph); // visitText
    virtual void visitDynamicText(DynamicTextGlyph* glyph);
    virtual void visitDynamicFieldText(DynamicFieldTextGlyph* glyph); // visitDynamicText
    virtual void visitPageBreak(PageBreakGlyph* glyph);
    virtual void visitStringMacro(StringMacroGlyph* glyph);
    virtual void visitIndent(IndentGlyph* glyph);
    virtual void visitAnchor(AnchorGlyph* glyph);
    virtual void visitEditBox(EditBoxGlyph* glyph);
    virtual void visitCheckBox(CheckBoxGlyph* glyph);

    // Containers.
    virtual void visitTopLevel(TopLevelGlyph* glyph, bool begin);
    virtual void visitPreformatted(PreformattedGlyph* glyph, bool begin); // visitTopLevel
    virtual void visitForm(FormGlyph* glyph, bool begin);                 // visitPreformatted
    virtual void visitRow(RowGlyph* glyph, bool begin);
    virtual void visitFormRow(FormRowGlyph* glyph, bool begin); // visitRow
    virtual void visitFormWorksheet(FormWorksheetGlyph* glyph, bool begin);
    virtual void visitInterview(InterviewGlyph* glyph, bool begin); // visitTopLevel
    virtual void visitReport(ReportGlyph* glyph, bool begin);       // visitTopLevel
    virtual void visitTable(TableGlyph* glyph, bool begin);
    virtual void visitTableRow(TableRowGlyph* glyph, bool begin);
    virtual void visitTableCell(TableCellGlyph* glyph, bool begin);
    virtual void visitParagraph(ParagraphGlyph* glyph, bool begin);
    virtual void visitHypertext(HypertextGlyph* glyph, bool begin);
    virtual void visitList(ListGlyph* glyph, bool begin);
    virtual void visitHelp(HelpGlyph* glyph, bool begin); // visitTopLevel
};

} // namespace GlyphMgmt
