#pragma once

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/reports/YourEntriesReport.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "toolkit/graphics/DIBitmap.h"

namespace GlyphReportMgmt {

struct EntryGroup;

// Builds the reports that list a return's entries form by form: all the
// user's entries (with a live field and a jump button per value), the
// entries of the two filing options, and the other taxpayer's forms that
// will be deleted. Its live fields are as wide as the field itself.
class YourEntriesReportCompiler : public GlyphMgmt::ReportGlyphCompiler {
public:
    explicit YourEntriesReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn);
    ~YourEntriesReportCompiler() override;

    std::uint16_t getFieldDisplayLength(const DataMgmt::FormFieldHandle& field, std::uint8_t width) override;

    // Each takes the report's return as the current one; the caller owns
    // the page.
    GlyphMgmt::ReportGlyph* buildEntriesReport(ReportMgmt::YourEntriesReportPtr& report,
                                               DataMgmt::TaxDataStoreHandle store);
    GlyphMgmt::ReportGlyph* buildOptionEntriesReport(ReportMgmt::YourEntriesReportPtr& report,
                                                     DataMgmt::TaxDataStoreHandle store);
    GlyphMgmt::ReportGlyph* buildOtherTaxpayerFormsReport(ReportMgmt::YourEntriesReportPtr& report,
                                                          DataMgmt::TaxDataStoreHandle store);

    void addEntries(DataMgmt::EntryListIter entries, const DataMgmt::TaxDataStoreHandle& store);
    void addOptionEntries(DataMgmt::EntryListIter entries, const DataMgmt::TaxDataStoreHandle& store);
    void addOtherTaxpayerForms(DataMgmt::EntryListIter entries, const DataMgmt::TaxDataStoreHandle& store);

private:
    GlyphMgmt::ReportGlyph* beginEntriesReport(const ReportMgmt::YourEntriesReportPtr& report);
    // The lines of format codes 0, 2, 3 and 4, alike in both entry lists;
    // false for the codes of a value.
    bool addCommonEntryLines(int formatCode, const std::string& entryText);
    // Starts the entry's form group when it begins one (two blank lines and,
    // when asked, the form heading) and shows the lines all entries show
    // alike; true when the entry is a value, which the caller shows.
    bool beginEntry(EntryGroup& group, const DataMgmt::EntryItem& entry, bool withHeading,
                    const DataMgmt::TaxDataStoreHandle& store);

    GraphicsMgmt::DIBitmap m_goToFormButton;
};

} // namespace GlyphReportMgmt
