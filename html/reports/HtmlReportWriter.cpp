/*
 * Builds report pages by appending tags and text to m_html. The begin and end methods each add one
 * piece and do not track nesting, so the order of calls makes the structure; writeReport keeps its
 * own table and cell state for that. Text passes through preserveSpaces and quoted attribute
 * values through quote, and both escape with escapeCharacter. The style number selects the
 * surrounding tags in styleTags, whose result tells the caller whether a line break may follow.
 * Audit messages and form titles are built from the same pieces.
 */
#include "html/reports/HtmlReportWriter.h"

#include "datatier/base/StringUtils.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/AuditMessage.h"
#include "datatier/reports/ParagraphReports.h"

namespace HTMLMgmt {

using Utils::MVStringUtils;

namespace {

std::string attribute(const std::string& name, const std::string& value) {
    // The value is escaped and quoted but the name is written as it stands: "class" and "report"
    // give class='report'.
    return name + "=" + HtmlReportWriter::quote(value);
}

std::string attribute(const std::string& name, int value) {
    return attribute(name, MVStringUtils::itoa(value));
}

void escapeCharacter(char c, std::string& out) {
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    // The single quote has to be escaped because quote encloses values in single quotes; left as
    // it is, it would end the attribute early.
    case '\'':
        out += "&#39;";
        break;
    default:
        out += c;
    }
}

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Working one character at a time keeps the ampersand of a new entity from being escaped
    // again: "a<b" gives "a&lt;b".
    for (char c : text)
        escapeCharacter(c, out);
    return out;
}

bool hasWebScheme(const std::string& url) {
    return MVStringUtils::strnicmp(url, "http://", 7) == 0 ||
           MVStringUtils::strnicmp(url, "https://", 8) == 0;
}

std::string trimmed(std::string text) {
    return MVStringUtils::trimString(text, true, true);
}

} // namespace

HtmlReportWriter::HtmlReportWriter() {}

HtmlReportWriter::~HtmlReportWriter() {}

std::string HtmlReportWriter::quote(const std::string& text) {
    return "'" + escaped(text) + "'";
}

std::string HtmlReportWriter::preserveSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Browsers collapse runs of spaces, so a space followed by another becomes a fixed one.
        // The last of a run stays ordinary and a line can still wrap there: three spaces give two
        // fixed ones and a plain one.
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')
            out += "&nbsp;";
        else
            escapeCharacter(text[i], out);
    }
    return out;
}

std::string HtmlReportWriter::alignmentName(int alignment) {
    switch (alignment) {
    case 1:
        return "center";
    case 2:
        return "right";
    default:
        return "left";
    }
}

// Returns true when the text stays inline and needs a break to end its line. The headings return
// false, since they are block elements and stand on their own line. Styles without a case of their
// own, such as the link style 9, get the font tag.
bool HtmlReportWriter::styleTags(int style, std::string& open, std::string& close) {
    const std::string classAttribute = attribute("class", "report");
    switch (style) {
    case 0:
        open = "<h1 " + classAttribute + ">";
        close = "</h1>";
        return false;
    case 1:
        open = "<h2 " + classAttribute + ">";
        close = "</h2>";
        return false;
    case 2:
        open = "<strong " + classAttribute + ">";
        close = "</strong>";
        return true;
    case 3:
    case 4:
    case 5:
        open.clear();
        close.clear();
        return true;
    default:
        open = "<font>";
        close = "</font>";
        return true;
    }
}

void HtmlReportWriter::beginTable(unsigned char border, unsigned short cellpadding, int width) {
    // The border is an unsigned char and reaches the int overload by promotion, so 0 is written as
    // the digit and not as a character code.
    m_html += "<table " + attribute("class", "report") + " " + attribute("border", border) + " " +
              attribute("cellpadding", cellpadding) + " " + attribute("width", width) + " >";
}

void HtmlReportWriter::endTable() {
    m_html += "</table>";
}

void HtmlReportWriter::beginRow() {
    m_html += "<tr>";
}

void HtmlReportWriter::endRow() {
    m_html += "</tr>";
}

void HtmlReportWriter::beginCell(int width) {
    m_html += "<td " + attribute("width", width) + ">";
}

void HtmlReportWriter::endCell() {
    m_html += "</td>";
}

void HtmlReportWriter::beginParagraph() {
    m_html += "<p>";
}

void HtmlReportWriter::beginLink(const std::string& url, const std::string& target) {
    // Without a scheme a browser would take the url as relative to the report page, so one is put
    // in front.
    const std::string href = hasWebScheme(url) ? url : "http://" + url;
    m_html += "<a href=" + quote(href) + " target=" + quote(target) + " >";
}

void HtmlReportWriter::endLink() {
    m_html += "</a>";
}

void HtmlReportWriter::lineBreak() {
    m_html += "<br/>";
}

void HtmlReportWriter::horizontalRule() {
    m_html += "<hr/>";
}

bool HtmlReportWriter::writeText(int style, const std::string& text, int alignment) {
    // Alignment 0 needs no div. Both paths return the break answer of styleTags unchanged.
    if (alignment == 0)
        return writePlainText(style, text);
    return writeAlignedText(style, text, alignment);
}

bool HtmlReportWriter::writePlainText(int style, const std::string& text) {
    std::string open;
    std::string close;
    const bool breakAfter = styleTags(style, open, close);
    m_html += open + preserveSpaces(text) + close;
    return breakAfter;
}

bool HtmlReportWriter::writeAlignedText(int style, const std::string& text, int alignment) {
    std::string open;
    std::string close;
    const bool breakAfter = styleTags(style, open, close);
    m_html += "<div " + attribute("align", alignmentName(alignment)) + " >" + open + preserveSpaces(text) +
              close + "</div>";
    return breakAfter;
}

std::string HtmlReportWriter::formTitle(const DataMgmt::TaxReturnHandle& taxReturn,
                                        const Primitives::MVImmutableFormIdentifier& form, int copy,
                                        int copyOverride, bool withTitle) {
    // Copy 0 stands for the first copy.
    const DataMgmt::TaxFormHandle taxForm = taxReturn.getTaxForm(form, copy == 0 ? 1 : copy);
    const DataMgmt::TaxFormDescHandle descriptor = taxForm.getDescriptorHandle();
    std::string title = trimmed(descriptor.getMenuName());
    // The name is trimmed before the test so that leading blanks cannot hide the dash, and again
    // after it: " - Form A" gives "Form A".
    if (!title.empty() && title[0] == '-')
        title = trimmed(title.substr(1));
    if (withTitle)
        title += " - " + trimmed(descriptor.getTitle());
    // The copy number appears when the return holds several copies or an override is given, and
    // the override replaces the form's own number. A single copy with override 3 ends in " - Copy
    // 3".
    if (taxReturn.getFormCount(form) > 1 || copyOverride != 0)
        title += " - Copy " + MVStringUtils::itoa(copyOverride != 0 ? copyOverride : taxForm.getCopy());
    return title;
}

void HtmlReportWriter::writeFormTitle(const DataMgmt::TaxReturnHandle& taxReturn, int style,
                                      const Primitives::MVImmutableFormIdentifier& form, int copy,
                                      int copyOverride, bool withTitle, bool noParagraph) {
    if (!noParagraph)
        beginParagraph();
    writePlainText(style, formTitle(taxReturn, form, copy, copyOverride, withTitle));
}

void HtmlReportWriter::writeReport(ReportMgmt::ParagraphDescIter paragraphs) {
    // tableMode says that paragraphs go into cells, cellOpen that a cell still waits for its end
    // tag. A cell is closed when the next paragraph or the table's end arrives, not when its text
    // is written.
    bool tableMode = false;
    bool cellOpen = false;
    for (; !paragraphs.atEOL(); paragraphs.next()) {
        const ReportMgmt::ParagraphDescPtr paragraph = paragraphs.getParagraphDescriptor();
        const std::string& text = paragraph->getText();
        const int style = paragraph->getStyle();
        const int alignment = paragraph->getAlignment();
        const bool column = paragraph->getColumn() != 0;
        if (!tableMode && (style == 6 || style == 7 || column))
            tableMode = true;

        if (style == 5)
            continue;
        if (style == 6) {
            // No row is opened yet; the first paragraph with column 0 does that.
            beginTable(0, 0, -1);
            continue;
        }
        if (style == 7) {
            // The last cell and row are still open at this point and have to be closed before the
            // table.
            if (cellOpen) {
                endCell();
                endRow();
            }
            endTable();
            tableMode = false;
            cellOpen = false;
            continue;
        }
        if (style == 8) {
            horizontalRule();
            continue;
        }

        // In a table, column 0 begins a new row and other columns add a cell to the current one.
        // The columns 0, 1, 0 give a row of two cells and then a row of one.
        if (!column && tableMode) {
            if (cellOpen) {
                endCell();
                endRow();
                // Without this reset the next block would close the same cell a second time.
                cellOpen = false;
            }
            beginRow();
        }
        if (tableMode) {
            if (cellOpen)
                endCell();
            beginCell(150);
            cellOpen = true;
        }

        const bool link = style == 9;
        auto linkedText = [&] {
            // The paragraph's text serves both as the address and as the visible text of the link.
            if (link)
                beginLink(text, "_blank");
            const bool breakAfter = writeText(style, text, alignment);
            if (link)
                endLink();
            return breakAfter;
        };
        // Spacing 0 puts a break before and after the text, 1 puts two after it, and 2 one before
        // and two after. Spacing 4 adds none. Other values write no text, although in a table the
        // cell has already been opened.
        switch (paragraph->getSpacing()) {
        case 0:
            lineBreak();
            linkedText();
            lineBreak();
            break;
        case 1:
            linkedText();
            lineBreak();
            lineBreak();
            break;
        case 2:
            lineBreak();
            linkedText();
            lineBreak();
            lineBreak();
            break;
        case 3:
            // writeText must stay on the left of the condition: tested after tableMode, it would
            // not run inside a table and the text would be lost. The break is left out after
            // headings and inside cells.
            if (writeText(style, text, alignment) && !tableMode)
                lineBreak();
            break;
        case 4:
            writeText(style, text, alignment);
            break;
        default:
            break;
        }
    }
}

void HtmlReportWriter::writeAuditMessage(const std::string& text, bool showMessage, bool newFormat) {
    beginTable(0, 2, -1);
    beginRow();
    beginCell(450);
    writePlainText(3, text);
    // The two marks show the message's flags and appear only while audit testing is enabled.
    if (DataMgmt::MavletConfiguration::getInstance().isAuditTestingEnabled()) {
        writePlainText(2, showMessage ? "-- YES --" : "-- NO --");
        writePlainText(2, newFormat ? "-- NEW --" : "-- OLD --");
    }
    // The table's end tag also ends the open cell and row, as HTML allows.
    endTable();
}

void HtmlReportWriter::writeAuditMessages(const DataMgmt::TaxReturnHandle& taxReturn,
                                          AuditMgmt::AuditMessageIter messages) {
    Primitives::MVImmutableFormIdentifier lastForm;
    int lastCopy = 0;
    for (; !messages.atEOL(); messages.next()) {
        const AuditMgmt::AuditMessagePtr message = messages.getAuditMessage();
        // The title is written once for a run of messages with the same form and copy. The runs A,
        // A, B, A give three titles, so grouping depends on the order of the iterator.
        if (message->getFormId() != lastForm || message->getCopyNumber() != lastCopy) {
            lastForm = message->getFormId();
            lastCopy = message->getCopyNumber();
            // A form id of 0 still starts a new run, but without a title.
            if (lastForm.getImmutableID() != 0) {
                beginTable(0, 2, -1);
                beginRow();
                beginCell(370);
                // The override of 0 means that a copy number appears only when the return holds
                // more than one copy of the form.
                writeFormTitle(taxReturn, 2, lastForm, lastCopy, 0, true, false);
                endTable();
            }
        }
        std::string text = message->getAuditHeader() + message->getMsg();
        // A text of nothing but spaces has no first other character, so its full size is erased
        // and an empty message remains. Trimming after the join also removes the message's leading
        // spaces when the header is empty.
        text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                       : text.find_first_not_of(' '));
        writeAuditMessage(text, message->getShowMessage(), message->getAuditFormat() != 0);
    }
}

} // namespace HTMLMgmt
