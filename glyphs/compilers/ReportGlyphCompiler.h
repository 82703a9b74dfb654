#pragma once

#include <string>

#include "glyphs/compilers/ScreenGlyphCompiler.h"
#include "glyphs/tree/FormSyncInfo.h"

namespace GraphicsMgmt {
class DIBitmap;
}

namespace GlyphMgmt {

class Glyph;
class ParagraphGlyph;

// The screen compiler of report pages: the report compilers derive from it
// and build their pages with the page-building operations. It caps the
// width of form fields by the width its items give, and keeps the first
// form position a report row refers to, for a click on the report to jump
// to.
class ReportGlyphCompiler : public ScreenGlyphCompiler {
public:
    // The fonts of reports follow the indent level the items '1', '2' and
    // '3' set: see translateFontForIndentLevel.
    class ReportGlyphFontTranslator : public GlyphFontTranslator {
    public:
        ReportGlyphFontTranslator(ScreenGlyphCompiler* compiler, const int* indentLevel)
            : m_compiler(compiler), m_indentLevel(indentLevel) {}
        ~ReportGlyphFontTranslator() override;

        int translateFont(int fontId) override;
        ScreenGlyphCompiler* getCompiler() const { return m_compiler; }

    private:
        ScreenGlyphCompiler* m_compiler;
        const int* m_indentLevel;
    };

    // A page built by hand, on copy 0.
    explicit ReportGlyphCompiler(const DataMgmt::TaxReturnHandle& taxReturn);
    ReportGlyphCompiler(DataMgmt::DisplayList* displayList, const DataMgmt::TaxReturnHandle& taxReturn,
                        std::int16_t copyNumber);
    ~ReportGlyphCompiler() override;

    // The smaller of the width and the field's display length.
    std::uint16_t getFieldDisplayLength(const DataMgmt::FormFieldHandle& field, std::uint8_t width) override;

    // The first position given is kept; later ones are ignored.
    void setFormSyncInfo(const FormSyncInfoPtr& info);
    void setFormAuditSyncInfo(const FormAuditSyncInfoPtr& info);
    FormSyncInfoPtr getFormSyncInfo() const { return m_formSyncInfo; }
    FormAuditSyncInfoPtr getFormAuditSyncInfo() const { return m_formAuditSyncInfo; }

protected:
    // The elements report pages are made of.

    // A paragraph holding one empty text in the font.
    void addBlankLine(int fontId);
    // One row of cells is a table of its own, without border and with a
    // cell padding of 2: begin the row, open each cell before its content,
    // end the row after the last.
    void beginCellRow();
    void beginCell(int width);
    void endCellRow();
    // A rule from x, n pixels long, in the current paragraph.
    void addRule(int x, int length);
    // A text of the logical width 22 placed by the alignment (0 left,
    // 1 right, 2 centred) in the current paragraph.
    void addAlignedReportText(int fontId, const std::string& text, int alignment);
    // "Menu name - Title", and " - Copy n" when the return holds more than
    // one copy of the form, as a paragraph in the bold font.
    ParagraphGlyph* addFormHeading(const Primitives::MVImmutableFormIdentifier& formId, int copy);
    // A button that jumps to the field in its form: a hot spot of id 4, and
    // the report's form position when it has none yet.
    Glyph* addJumpButton(const GraphicsMgmt::DIBitmap& bitmap,
                         const Primitives::MVImmutableFormIdentifier& formId, int copy,
                         const Primitives::MVImmutableIdentifier& fieldId);
    // The field of that form copy, editable in the report, in the focus
    // order. The form and copy stay the current ones afterwards.
    Glyph* addLiveField(const Primitives::MVImmutableFormIdentifier& formId, int copy,
                        const Primitives::MVImmutableIdentifier& fieldId, int length);
    // The lines of entries every entry report shows alike: a heading (a
    // bold line between blank lines), an emphasised line (a bold line and
    // two blank lines), and a text in one row of one 500-wide cell.
    void addEntryHeading(const std::string& text);
    void addEntryEmphasis(const std::string& text);
    void addWideTextRow(const std::string& text);

private:
    FormSyncInfoPtr m_formSyncInfo;
    FormAuditSyncInfoPtr m_formAuditSyncInfo;
};

} // namespace GlyphMgmt
