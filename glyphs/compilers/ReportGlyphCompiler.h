#pragma once

#include "glyphs/compilers/ScreenGlyphCompiler.h"
#include "glyphs/tree/FormSyncInfo.h"

namespace GlyphMgmt {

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

private:
    FormSyncInfoPtr m_formSyncInfo;
    FormAuditSyncInfoPtr m_formAuditSyncInfo;
};

} // namespace GlyphMgmt
