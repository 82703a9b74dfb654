#include "glyphs/output/HtmlWriterGlyphVisitor.h"

#include <ostream>
#include <sstream>

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Markup characters as entities: in text &, < and >; in attribute values
// (double or single quotes) &, <, " and '.
std::string escaped(const std::string& text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>' && !attribute)
            out += "&gt;";
        else if (c == '"' && attribute)
            out += "&quot;";
        else if (c == '\'' && attribute)
            out += "&#39;";
        else
            out += c;
    }
    return out;
}

std::string escapeAttribute(const std::string& text) {
    return escaped(text, true);
}

std::string quoted(const std::string& value) {
    return "\"" + escapeAttribute(value) + "\"";
}

int glyphDepth(const Glyph* glyph) {
    int depth = 0;
    for (const Glyph* parent = glyph->getParentGlyph(); parent != nullptr; parent = parent->getParentGlyph())
        ++depth;
    return depth;
}

// Base name and extension of an image: split at the last point, the
// extension keeping its point, taken whole however long; a name without a
// point is a JPEG picture.
void splitImageName(const std::string& name, std::string& base, std::string& extension) {
    const std::size_t point = name.rfind('.');
    if (point == std::string::npos) {
        base = name;
        extension = "jpg";
        return;
    }
    base = name.substr(0, point);
    extension = name.substr(point);
}

std::string position(const GraphicsMgmt::Point& point) {
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

} // namespace

std::string htmlText(const std::string& text) {
    return escaped(text, false);
}

HtmlWriterGlyphVisitor::HtmlWriterGlyphVisitor(const IOMgmt::FileNamePtr& output)
    : m_stream(output->makeOutputStream()) {}

HtmlWriterGlyphVisitor::~HtmlWriterGlyphVisitor() = default;

void HtmlWriterGlyphVisitor::setStyleSheet(const std::string& name) {
    m_styleSheet = name;
}

void HtmlWriterGlyphVisitor::write(const std::string& text) {
    if (m_stream)
        *m_stream << text;
}

void HtmlWriterGlyphVisitor::lineEnd() {
    if (m_stream)
        *m_stream << '\n' << std::flush;
}

void HtmlWriterGlyphVisitor::writeIndented(const Glyph* glyph, const std::string& text) {
    write(std::string(static_cast<std::size_t>(glyphDepth(glyph)), ' '));
    write(text);
}

std::string HtmlWriterGlyphVisitor::pageText(const std::string& text) const {
    return m_writingHtml ? htmlText(text) : text;
}

void HtmlWriterGlyphVisitor::writeDumpLine(const Glyph* glyph, const std::string& line) {
    writeIndented(glyph, line);
    lineEnd();
}

std::string HtmlWriterGlyphVisitor::fieldInfo(const FormFieldGlyph* glyph) const {
    const DataMgmt::FormFieldHandle field = glyph->getFormFieldHandle();
    const DataMgmt::TaxFormHandle form = field.getTaxFormHandle();
    std::ostringstream out;
    out << " Form." << form.getID() << " Copy." << form.getCopy() << " Field." << field.getID() << " LogPos."
        << position(glyph->getLogPos()) << " LogWidth." << glyph->getLogWidth() << " YPadding."
        << glyph->getYPadding();
    return out.str();
}

// The page frame.

void HtmlWriterGlyphVisitor::visitTopLevel(TopLevelGlyph*, bool begin) {
    if (!begin) {
        write("</BODY>");
        lineEnd();
        write("</HTML>");
        lineEnd();
        return;
    }
    m_writingHtml = true;
    write("<HTML>");
    lineEnd();
    if (!m_styleSheet.empty()) {
        write("<HEAD>");
        lineEnd();
        write("<link rel='stylesheet' href='" + escapeAttribute(m_styleSheet) + "'>");
        lineEnd();
        write("</HEAD>");
        lineEnd();
    }
    write("<BODY>");
    lineEnd();
}

void HtmlWriterGlyphVisitor::visitPreformatted(PreformattedGlyph* glyph, bool begin) {
    writeDumpLine(glyph, begin ? "Preformatted:" : "Preformatted: end");
}

void HtmlWriterGlyphVisitor::visitForm(FormGlyph* glyph, bool begin) {
    writeDumpLine(glyph, begin ? "Form:" : "Form: end");
}

// Paragraphs and text.

void HtmlWriterGlyphVisitor::visitParagraph(ParagraphGlyph* glyph, bool begin) {
    const Glyph* parent = glyph->getParentGlyph();
    const bool firstInCell = m_atCellStart && parent == m_currentCell;
    const bool inList = parent == m_currentList;
    const bool empty = glyph->getComponentCount() == 0;
    const bool lineBreak = glyph->getKind() != 0 && !m_atCellStart;
    if (begin) {
        // The first paragraph of a cell is the cell's own text.
        if (firstInCell)
            return;
        if (inList && empty) {
            m_currentFontId = -1;
            return;
        }
        writeIndented(glyph, inList ? "<LI>" : lineBreak ? "<BR>" : "<P>");
        m_currentFontId = -1;
        return;
    }
    if (m_currentFontId != -1)
        write(m_pendingCloseTag);
    if (!firstInCell) {
        if (inList && empty) {
            lineEnd();
        } else {
            writeIndented(glyph, inList ? "</LI>" : lineBreak ? "</BR>" : "</P>");
            lineEnd();
        }
    }
    m_atCellStart = false;
}

void HtmlWriterGlyphVisitor::visitText(TextGlyph* glyph) {
    // A negative indent hides the text that follows it.
    if (m_indentSum < 0)
        return;
    const int fontId = glyph->getFontId();
    if (fontId != m_currentFontId) {
        if (m_currentFontId != -1)
            write(m_pendingCloseTag);
        // Only to fail on a font the pool does not hold.
        GraphicsMgmt::Font font(fontId);
        switch (fontId) {
        case GraphicsMgmt::FontId_NormalFont:
            m_pendingCloseTag.clear();
            break;
        case GraphicsMgmt::FontId_BoldFont:
            write("<strong>");
            m_pendingCloseTag = "</strong>";
            break;
        case GraphicsMgmt::FontId_H2Font:
            write("<h2>");
            m_pendingCloseTag = "</h2>";
            break;
        default:
            write("<font faceunknown=" + std::to_string(fontId) + ">");
            m_pendingCloseTag = "</font>";
        }
        m_currentFontId = fontId;
    }
    write(pageText(glyph->getText()));
}

void HtmlWriterGlyphVisitor::visitMultifontText(MultifontTextGlyph* glyph) {
    std::ostringstream out;
    out << "MultifontText: Text. '" << pageText(glyph->getText()) << "' FontID." << glyph->getFontId()
        << " LogPos." << position(glyph->getLogPos()) << " LogWidth." << glyph->getLogWidth();
    writeDumpLine(glyph, out.str());
}

void HtmlWriterGlyphVisitor::visitDynamicText(DynamicTextGlyph* glyph) {
    glyph->refresh();
}

void HtmlWriterGlyphVisitor::visitDynamicFieldText(DynamicFieldTextGlyph* glyph) {
    visitDynamicText(glyph);
}

void HtmlWriterGlyphVisitor::visitStringMacro(StringMacroGlyph* glyph) {
    visitDynamicText(glyph);
}

void HtmlWriterGlyphVisitor::visitIndent(IndentGlyph* glyph) {
    if (!glyph->isCumulative())
        m_indentSum = static_cast<std::int16_t>(m_indentSum + glyph->getAmount());
}

// Links, lists, tables and pictures.

void HtmlWriterGlyphVisitor::visitHypertext(HypertextGlyph* glyph, bool begin) {
    const HyperLinkInfoPtr info = glyph->getLinkInfo();
    if (info.isNull())
        return;
    const std::string link = info->getLink();
    const bool web = startsWith(link, "http://") || startsWith(link, "https://");
    if (!web && !startsWith(link, "../"))
        return;
    if (!begin) {
        writeIndented(glyph, "</A>");
        lineEnd();
        return;
    }
    std::string tag = "<A  mvid=" + quoted(std::to_string(info->getLinkId()));
    if (startsWith(link, "../state") || startsWith(link, "../State")) {
        tag += " mvref=" + quoted(link) + " HREF=" + quoted("../" + link);
    } else {
        tag += " mvref=" + quoted("../../" + link);
        if (web)
            tag += " TARGET=" + quoted("new");
        tag += " HREF=" + quoted(link);
    }
    writeIndented(glyph, tag + ">");
    lineEnd();
}

void HtmlWriterGlyphVisitor::visitList(ListGlyph* glyph, bool begin) {
    const int style = glyph->getStyle();
    const bool bulleted = style == 0 || style == '*';
    const bool numbered = style == '1' || style == 'A' || style == 'I' || style == 'a' || style == 'i';
    if (begin) {
        m_currentList = glyph;
        if (bulleted)
            writeIndented(glyph, "<UL>");
        else if (style == '1')
            writeIndented(glyph, "<OL>");
        else if (numbered)
            writeIndented(glyph, "<OL type=\"" + std::string(1, static_cast<char>(style)) + "\">");
        lineEnd();
        return;
    }
    if (bulleted)
        writeIndented(glyph, "</UL>");
    else if (numbered)
        writeIndented(glyph, "</OL>");
    lineEnd();
    m_currentList = nullptr;
}

void HtmlWriterGlyphVisitor::visitTable(TableGlyph* glyph, bool begin) {
    if (begin) {
        writeIndented(glyph, "<TABLE border=" + quoted(std::to_string(glyph->getBorder())) +
                                 " cellpadding=" + quoted(std::to_string(glyph->getCellPadding())) + ">");
    } else {
        writeIndented(glyph, "</TABLE>");
    }
    lineEnd();
}

void HtmlWriterGlyphVisitor::visitTableRow(TableRowGlyph* glyph, bool begin) {
    writeIndented(glyph, begin ? "<TR>" : "</TR>");
    lineEnd();
}

void HtmlWriterGlyphVisitor::visitTableCell(TableCellGlyph* glyph, bool begin) {
    if (!begin) {
        writeIndented(glyph, "</TD>");
        lineEnd();
        m_currentCell = nullptr;
        return;
    }
    m_currentCell = glyph;
    std::string tag = "<TD";
    if (glyph->isWidthPercent())
        tag += " width=" + quoted(std::to_string(glyph->getWidth()) + "%");
    else if (glyph->getWidth() != 0)
        tag += " width=" + quoted(std::to_string(glyph->getWidth()));
    writeIndented(glyph, tag + ">");
    lineEnd();
    m_atCellStart = true;
}

void HtmlWriterGlyphVisitor::visitImage(ImageGlyph* glyph) {
    std::string base;
    std::string extension;
    splitImageName(glyph->getName(), base, extension);
    const IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFileName(base,
                                                                                               extension);
    writeIndented(glyph, "<IMG SRC=" + quoted(file->getURLName()) + ">");
    lineEnd();
}

// The listing lines.

void HtmlWriterGlyphVisitor::visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) {
    writeDumpLine(glyph, "FormFieldCheckBox:" + fieldInfo(glyph));
}

void HtmlWriterGlyphVisitor::visitFormFieldText(FormFieldTextGlyph* glyph) {
    writeDumpLine(glyph, "FormField:" + fieldInfo(glyph) + " Text. '" + pageText(glyph->getText()) +
                             "' FontID." + std::to_string(glyph->getFontId()));
}

void HtmlWriterGlyphVisitor::visitFormRadioButton(FormRadioButtonGlyph* glyph) {
    writeDumpLine(glyph,
                  "RadioButton:" + fieldInfo(glyph) + " GroupID." + std::to_string(glyph->getGroupId()));
}

void HtmlWriterGlyphVisitor::visitRadioButton(RadioButtonGlyph* glyph) {
    writeDumpLine(glyph, "RadioButton: GroupID." + std::to_string(glyph->getGroupId()));
}

void HtmlWriterGlyphVisitor::visitListBox(ListBoxGlyph* glyph) {
    writeDumpLine(glyph, "ListBox: NumRows." + std::to_string(glyph->getVisibleRows()) + " MultiSelect." +
                             (glyph->isMultiSelect() ? "T" : "F"));
}

void HtmlWriterGlyphVisitor::writeLine(LineGlyph* glyph, const char* label, bool withRows) {
    const GraphicsMgmt::Rect rect = glyph->getLogRect();
    std::ostringstream out;
    out << label << " LogicalPos.(" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom
        << ")"
        << " Attr." << static_cast<unsigned>(glyph->getAttribute());
    if (withRows)
        out << " StartRowNum." << rect.top << " StopRowNum." << rect.bottom;
    writeDumpLine(glyph, out.str());
}

void HtmlWriterGlyphVisitor::visitLine(LineGlyph* glyph) {
    writeLine(glyph, "Line:", false);
}

void HtmlWriterGlyphVisitor::visitFormRowLine(FormRowLineGlyph* glyph) {
    writeLine(glyph, "FormRowLine:", false);
}

void HtmlWriterGlyphVisitor::visitFormVertLine(FormVertLineGlyph* glyph) {
    writeLine(glyph, "FormVertLine:", true);
}

void HtmlWriterGlyphVisitor::visitFormVertHideShowLine(FormVertHideShowLineGlyph* glyph) {
    writeLine(glyph, "FormVertHideShowLine:", true);
}

void HtmlWriterGlyphVisitor::visitShape(ShapeGlyph* glyph) {
    writeDumpLine(glyph, "Shape:");
}

void HtmlWriterGlyphVisitor::visitFormTriangle(FormTriangleGlyph* glyph) {
    writeDumpLine(glyph, "FormTriangle:");
}

void HtmlWriterGlyphVisitor::visitFormCircle(FormCircleGlyph* glyph) {
    // Inside a list the bullet is the list item's own mark.
    if (m_currentList == nullptr)
        writeDumpLine(glyph, "FormCircle:");
}

void HtmlWriterGlyphVisitor::visitFormRectangle(FormRectangleGlyph* glyph) {
    writeDumpLine(glyph, "FormRectangle:");
}

void HtmlWriterGlyphVisitor::visitFormSquare(FormSquareGlyph* glyph) {
    writeDumpLine(glyph, "FormSquare:");
}

void HtmlWriterGlyphVisitor::visitMultimedia(MultimediaGlyph* glyph) {
    writeDumpLine(glyph, "Multimedia: MediaName. '" + pageText(glyph->getMediaName()) + "'");
}

void HtmlWriterGlyphVisitor::visitImageList(ImageListGlyph* glyph) {
    int column = 0;
    int row = 0;
    glyph->getCell(column, row);
    writeDumpLine(glyph, "ImageList: ImageName. '" + pageText(glyph->getName()) + "' NumImages H." +
                             std::to_string(glyph->getColumns()) + " V." + std::to_string(glyph->getRows()) +
                             " CurImage H." + std::to_string(column) + " V." + std::to_string(row));
}

void HtmlWriterGlyphVisitor::visitPageBreak(PageBreakGlyph* glyph) {
    writeDumpLine(glyph, "PageBreak: PageBreak");
}

void HtmlWriterGlyphVisitor::visitAnchor(AnchorGlyph* glyph) {
    writeDumpLine(glyph, "Anchor: ID." + std::to_string(glyph->getAnchorId()));
}

void HtmlWriterGlyphVisitor::visitEditBox(EditBoxGlyph* glyph) {
    writeDumpLine(glyph, "EditBox: Text. '" + pageText(glyph->getText()) + "' FontID." +
                             std::to_string(glyph->getFontId()) + " LogPos." + position(glyph->getLogPos()) +
                             " LogWidth." + std::to_string(glyph->getLogWidth()));
}

void HtmlWriterGlyphVisitor::visitCheckBox(CheckBoxGlyph* glyph) {
    writeDumpLine(glyph, "CheckBox: LogPos." + position(glyph->getLogPos()) + " LogWidth." +
                             std::to_string(glyph->getLogWidth()));
}

void HtmlWriterGlyphVisitor::visitFormRow(FormRowGlyph* glyph, bool begin) {
    if (!begin) {
        writeDumpLine(glyph, "FormRow: end");
        return;
    }
    writeDumpLine(glyph, "FormRow: RowNum." + std::to_string(static_cast<unsigned>(glyph->getRowNumber())) +
                             " NumChildren." + std::to_string(glyph->getComponentCount()) + " BaseLine." +
                             std::to_string(glyph->getBaseline()));
}

void HtmlWriterGlyphVisitor::visitFormWorksheet(FormWorksheetGlyph* glyph, bool begin) {
    writeDumpLine(glyph, begin ? "FormWorksheet:" : "FormWorksheet: end");
}

} // namespace GlyphMgmt
