#include "glyphs/reports/ParagraphReportCompiler.h"

#include <memory>

#include "glyphs/kinds/PageGlyphs.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphReportMgmt {

using namespace ReportMgmt;

namespace {

constexpr int TableCellWidth = 150;
constexpr int RuleLength = 300;
// The return type whose summary the summary page leaves out.
constexpr int OmittedSummaryReturnType = 1;

} // namespace

ParagraphReportCompiler::ParagraphReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn)
    : ReportGlyphCompiler(*taxReturn), m_goToFormButton("gotofbtn", false) {}

ParagraphReportCompiler::~ParagraphReportCompiler() = default;

GlyphMgmt::ReportGlyph* ParagraphReportCompiler::buildParagraphReport(ParagraphDescIter paragraphs) {
    std::unique_ptr<GlyphMgmt::ReportGlyph> report(beginReport(nullptr));
    compileParagraphs(paragraphs);
    return report.release();
}

GlyphMgmt::ReportGlyph* ParagraphReportCompiler::buildTaxSummaryReport(TaxSummaryReportIter reports) {
    std::unique_ptr<GlyphMgmt::ReportGlyph> report(beginReport(nullptr));
    for (; !reports.atEOL(); reports.next()) {
        const TaxSummaryReportPtr summary = reports.getTaxSummaryReport();
        if (summary->getReturnType() != OmittedSummaryReturnType)
            compileParagraphs(summary->getParagraphs());
    }
    return report.release();
}

int ParagraphReportCompiler::paragraphFont(int style) {
    switch (style) {
    case kParagraphHeading1:
        return GraphicsMgmt::FontId_H1Font;
    case kParagraphHeading2:
        return GraphicsMgmt::FontId_H2Font;
    case kParagraphStrong:
        return GraphicsMgmt::FontId_BoldFont;
    default:
        return GraphicsMgmt::FontId_NormalFont;
    }
}

int ParagraphReportCompiler::paragraphTextAlignment(int alignment) {
    if (alignment == kAlignCentre)
        return 2;
    if (alignment == kAlignRight)
        return 1;
    return 0;
}

bool ParagraphReportCompiler::isTableStyle(int style) {
    return style == kParagraphTableStart || style == kParagraphTableEnd;
}

void ParagraphReportCompiler::addParagraphText(int fontId, const std::string& text, int alignment) {
    if (alignment == 0)
        addText(fontId, text);
    else
        addAlignedReportText(fontId, text, alignment);
}

void ParagraphReportCompiler::addSpacedParagraph(const ParagraphDesc& paragraph, bool ruled) {
    const int font = paragraphFont(paragraph.getStyle());
    const int alignment = paragraphTextAlignment(paragraph.getAlignment());
    const std::string& text = paragraph.getText();
    switch (paragraph.getSpacing()) {
    case kSpacingNewParagraph:
        beginParagraph(0);
        addParagraphText(font, text, alignment);
        if (ruled)
            addRule(0, RuleLength);
        break;
    case kSpacingLineBreakThenParagraph:
        // The rule of a ruled paragraph stands above its text here.
        if (ruled)
            addRule(0, RuleLength);
        beginParagraph(1);
        addParagraphText(font, text, alignment);
        beginParagraph(0);
        break;
    case kSpacingParagraphBothSides:
        beginParagraph(0);
        addParagraphText(font, text, alignment);
        if (ruled)
            addRule(0, RuleLength);
        beginParagraph(0);
        break;
    case kSpacingLineBreak:
        beginParagraph(1);
        addParagraphText(font, text, alignment);
        if (ruled)
            addRule(0, RuleLength);
        break;
    case kSpacingInline:
        addParagraphText(font, text, alignment);
        if (ruled)
            addRule(0, RuleLength);
        break;
    default:
        break;
    }
}

void ParagraphReportCompiler::compileParagraphs(ParagraphDescIter paragraphs) {
    // Cells are made only inside a table that is open: a column number
    // outside a table leaves its paragraph a plain one of the page.
    bool inTable = false;
    for (; !paragraphs.atEOL(); paragraphs.next()) {
        const ParagraphDescPtr paragraph = paragraphs.getParagraphDescriptor();
        const int style = paragraph->getStyle();
        switch (style) {
        case kParagraphLink: {
            std::string target;
            if (auto* link = dynamic_cast<const HyperTextParagraphDesc*>(paragraph.get()))
                target = link->getURL();
            addLinkText(paragraphFont(style), paragraph->getText(), makeHyperLinkInfo(target, 0));
            break;
        }
        case kParagraphTableStart:
            beginTable(0, 0, -1, 0);
            inTable = true;
            break;
        case kParagraphTableEnd:
            endTable();
            inTable = false;
            break;
        case kParagraphRuled:
            addSpacedParagraph(*paragraph, true);
            break;
        default:
            if (inTable) {
                if (paragraph->getColumn() == 0)
                    beginTableRow();
                beginTableCell(TableCellWidth, 0);
            }
            addSpacedParagraph(*paragraph, false);
            break;
        }
    }
}

void ParagraphReportCompiler::buildTextTable(ParagraphDescIter paragraphs, TextTableRows& rows) {
    bool inTable = false;
    // The row the table's cells go to: none before the first column-0 cell,
    // and a cell without a row is left out.
    TextTableRows::size_type rowIndex = 0;
    bool rowOpen = false;
    for (; !paragraphs.atEOL(); paragraphs.next()) {
        const ParagraphDescPtr paragraph = paragraphs.getParagraphDescriptor();
        const int style = paragraph->getStyle();
        if (style == kParagraphTableStart) {
            inTable = true;
        } else if (style == kParagraphTableEnd) {
            inTable = false;
        } else if (style != kParagraphRuled && inTable) {
            if (paragraph->getColumn() == 0) {
                rows.emplace_back();
                rowIndex = rows.size() - 1;
                rowOpen = true;
            }
            if (rowOpen)
                rows[rowIndex].push_back(paragraph->getText());
        }
    }
}

} // namespace GlyphReportMgmt
