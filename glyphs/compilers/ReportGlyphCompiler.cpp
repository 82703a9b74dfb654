#include "glyphs/compilers/ReportGlyphCompiler.h"

#include <algorithm>

#include "datatier/model/FormFieldHandle.h"

namespace GlyphMgmt {

ReportGlyphCompiler::ReportGlyphFontTranslator::~ReportGlyphFontTranslator() = default;

int ReportGlyphCompiler::ReportGlyphFontTranslator::translateFont(int fontId) {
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
    return std::min<std::uint16_t>(width, field.getDisplayLength());
}

void ReportGlyphCompiler::setFormSyncInfo(const FormSyncInfoPtr& info) {
    if (m_formSyncInfo.isNull())
        m_formSyncInfo = info;
}

void ReportGlyphCompiler::setFormAuditSyncInfo(const FormAuditSyncInfoPtr& info) {
    if (m_formAuditSyncInfo.isNull())
        m_formAuditSyncInfo = info;
}

} // namespace GlyphMgmt
