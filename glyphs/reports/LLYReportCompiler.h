#pragma once

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/reports/EntryList.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "toolkit/graphics/DIBitmap.h"

namespace GlyphReportMgmt {

// Builds the report of the entries loaded from last year's return, form
// group by form group. Report kind 2 shows last year's values only; kind
// 12 shows this year's values beside them as live fields with jump
// buttons, until the first form copy that was not imported.
class LLYReportCompiler : public GlyphMgmt::ReportGlyphCompiler {
public:
    LLYReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn, int reportKind);
    ~LLYReportCompiler() override;

    // The caller owns the page.
    GlyphMgmt::ReportGlyph* buildLastYearReport(DataMgmt::EntryListIter& entries,
                                                DataMgmt::TaxDataStoreHandle store);
    void addLastYearLine(int valueWidth, bool updatable, int displayCopy, const DataMgmt::EntryItemPtr& entry,
                         DataMgmt::EntryList& informational, const DataMgmt::TaxDataStoreHandle& store);

    int getReportKind() const { return m_reportKind; }

private:
    void addNoRelevantDataPage(const DataMgmt::EntryListIter& entries,
                               const DataMgmt::TaxDataStoreHandle& store);
    void addIntroduction(bool updatable);
    void addColumnTitles(int valueWidth, bool updatable);
    // This year's name of the field, or its line number where the name is
    // only a placeholder.
    std::string fieldLabel(const DataMgmt::EntryItem& entry);

    int m_reportKind;
    GraphicsMgmt::DIBitmap m_goToFormButton;
};

} // namespace GlyphReportMgmt
