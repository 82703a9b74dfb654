#pragma once

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/reports/EntryList.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "toolkit/graphics/DIBitmap.h"

namespace GlyphReportMgmt {

// Builds the report of the donations imported from the donation program,
// form group by form group, each value with a live field and a jump button.
class CharitableImportsReportCompiler : public GlyphMgmt::ReportGlyphCompiler {
public:
    explicit CharitableImportsReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn);
    ~CharitableImportsReportCompiler() override;

    // The caller owns the page.
    GlyphMgmt::ReportGlyph* buildCharitableImportsReport(DataMgmt::EntryListIter& entries,
                                                         DataMgmt::TaxDataStoreHandle store);

private:
    GraphicsMgmt::DIBitmap m_goToFormButton;
};

// Builds the report of the items imported from other files: a row per
// value with its description, the imported text, a live field and a jump
// button. A value of a copy deleted since its import (kEntryItemDeletedCopy)
// is named under a line that names the deleted copy, with no field.
class ImportReportCompiler : public GlyphMgmt::ReportGlyphCompiler {
public:
    explicit ImportReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn);
    ~ImportReportCompiler() override;

    // The caller owns the page.
    GlyphMgmt::ReportGlyph* buildImportReport(DataMgmt::EntryListIter& entries,
                                              DataMgmt::TaxDataStoreHandle store);

private:
    GraphicsMgmt::DIBitmap m_goToFormButton;
};

} // namespace GlyphReportMgmt
