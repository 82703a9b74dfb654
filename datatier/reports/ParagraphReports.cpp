#include "datatier/reports/ParagraphReports.h"

#include <utility>

namespace ReportMgmt {

ParagraphDesc::ParagraphDesc(const std::string& text, int style, int spacing, int alignment,
                             std::uint8_t column)
    : m_text(text), m_style(style), m_spacing(spacing), m_alignment(alignment), m_column(column) {}

ParagraphDesc::~ParagraphDesc() = default;

HyperTextParagraphDesc::HyperTextParagraphDesc(const std::string& text, const std::string& url, int spacing,
                                               int alignment)
    : ParagraphDesc(text, kParagraphLink, spacing, alignment, 0), m_url(url) {}

HyperTextParagraphDesc::~HyperTextParagraphDesc() = default;

ParagraphBasedReport::ParagraphBasedReport(std::vector<ParagraphDescPtr> paragraphs)
    : m_paragraphs(std::move(paragraphs)) {}

ParagraphBasedReport::~ParagraphBasedReport() = default;

TaxSummaryReport::TaxSummaryReport(int returnType, const std::string& title, int layoutKind,
                                   std::vector<ParagraphDescPtr> paragraphs)
    : ParagraphBasedReport(std::move(paragraphs)), m_returnType(returnType), m_title(title),
      m_layoutKind(layoutKind) {}

TaxSummaryReport::~TaxSummaryReport() = default;

} // namespace ReportMgmt
