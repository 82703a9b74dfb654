#pragma once

// Writes the data tier's paragraph reports and error-check messages as HTML
// for the report placeholders of interview and help pages. Every text and
// attribute value is escaped: names, descriptions and messages of a return
// never become markup of the page.

#include <string>

namespace AuditMgmt {
class AuditMessageIter;
}
namespace DataMgmt {
class TaxReturnHandle;
}
namespace Primitives {
class MVImmutableFormIdentifier;
}
namespace ReportMgmt {
class ParagraphDescIter;
}

namespace HTMLMgmt {

class HtmlReportWriter {
public:
    HtmlReportWriter();
    virtual ~HtmlReportWriter();

    void beginTable(unsigned char border, unsigned short cellpadding, int width);
    void endTable();
    void beginRow();
    void endRow();
    void beginCell(int width);
    void endCell();
    void beginParagraph();
    // An address without an http or https scheme is taken as an http address.
    void beginLink(const std::string& url, const std::string& target);
    void endLink();
    void lineBreak();
    void horizontalRule();

    // Each answers whether a line break should follow the text.
    bool writeText(int style, const std::string& text, int alignment);
    bool writePlainText(int style, const std::string& text);
    bool writeAlignedText(int style, const std::string& text, int alignment);
    void writeFormTitle(const DataMgmt::TaxReturnHandle& taxReturn, int style,
                        const Primitives::MVImmutableFormIdentifier& form, int copy, int copyOverride,
                        bool withTitle, bool noParagraph);

    void writeReport(ReportMgmt::ParagraphDescIter paragraphs);
    // The messages grouped under a heading for each form copy they point to.
    void writeAuditMessages(const DataMgmt::TaxReturnHandle& taxReturn, AuditMgmt::AuditMessageIter messages);

    std::string getHtml() const { return m_html; }

    // The text quoted as an attribute value, escaped.
    static std::string quote(const std::string& text);
    // The text escaped; a space followed by another becomes a no-break space.
    static std::string preserveSpaces(const std::string& text);
    static std::string alignmentName(int alignment);
    // The form's menu name (without a leading "-"), its title when asked,
    // and " - Copy n" when the return holds several copies or one is named.
    static std::string formTitle(const DataMgmt::TaxReturnHandle& taxReturn,
                                 const Primitives::MVImmutableFormIdentifier& form, int copy,
                                 int copyOverride, bool withTitle);

private:
    // The open and close tags of a paragraph style.
    static bool styleTags(int style, std::string& open, std::string& close);
    void writeAuditMessage(const std::string& text, bool showMessage, bool newFormat);

    std::string m_html;
};

} // namespace HTMLMgmt
