#pragma once

#include <string>
#include <vector>

#include "datatier/reports/ParagraphReports.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "toolkit/graphics/DIBitmap.h"

namespace GlyphReportMgmt {

// The rows of the tables of a paragraph report, each an ordered list of
// its cells' texts.
using TextTableRows = std::vector<std::vector<std::string>>;

// Builds report pages from the data tier's paragraph reports and from the
// tax summaries: headings, plain and aligned text, ruled paragraphs, links
// and tables of 150-wide cells.
class ParagraphReportCompiler : public GlyphMgmt::ReportGlyphCompiler {
public:
    explicit ParagraphReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn);
    ~ParagraphReportCompiler() override;

    // The caller owns the page returned.
    GlyphMgmt::ReportGlyph* buildParagraphReport(ReportMgmt::ParagraphDescIter paragraphs);
    // One page of the summaries of every return but the one of type 1.
    GlyphMgmt::ReportGlyph* buildTaxSummaryReport(ReportMgmt::TaxSummaryReportIter reports);
    void compileParagraphs(ReportMgmt::ParagraphDescIter paragraphs);
    // Appends the rows of the report's tables to the list, with no glyphs.
    static void buildTextTable(ReportMgmt::ParagraphDescIter paragraphs, TextTableRows& rows);

private:
    static int paragraphFont(int style);
    static int paragraphTextAlignment(int alignment);
    static bool isTableStyle(int style);
    void addParagraphText(int fontId, const std::string& text, int alignment);
    // The text of one paragraph placed by its spacing, ruled or not.
    void addSpacedParagraph(const ReportMgmt::ParagraphDesc& paragraph, bool ruled);

    GraphicsMgmt::DIBitmap m_goToFormButton;
};

} // namespace GlyphReportMgmt
