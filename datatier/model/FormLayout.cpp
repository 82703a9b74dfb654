// A form's layout file, in the installation's forms folder (the catalog names
// it): the rows of the form's pages from top to bottom and what stands on
// each. One statement a line; blank lines and lines starting with "#" are
// comments. Words are separated by blanks. A text is written in double
// quotes, where \" stands for a quote, \\ for a backslash and \xHH for the
// character of code HH (the texts are CP1252: \x97 is a dash, \x01 begins a
// page macro, \x7F switches the font).
//
//   form <id>                   first: the form of the catalog the layout is for
//   row <n>                     begins the next row. Rows count half lines: an
//                               odd row directly after the even one before it
//                               shares that row's band. Rows come in increasing
//                               order, from 0 to 32767.
//   worksheet ... end           the rows between them are a mini-worksheet, a
//                               part of the page the user can hide. A row
//                               outside must come between two of them.
//   page                        the next row begins a new page
//   break shown|hidden          a page break at this row that counts only while
//                               the mini-worksheets are shown, or hidden
//   formid <id>                 names the layout's form for the fields after it;
//                               only a layout shown inside a screen needs it
//   screen ... end              the rows between them stand on screen only: the
//                               page printed for filing leaves them out and
//                               closes up the space. They hold the program's
//                               own fields (flag P of the catalog), and every
//                               such field stands in one. No page, break or
//                               mini-worksheet begins inside, and no vertical
//                               line reaches into one from above.
//
// The items of the current row begin with the column they stand at, in half
// characters from 0 to 255; widths count characters, from 0 to 255:
//
//   <col> text [font] "t"             a text
//   <col> centre <w> [font] "t"       a text centred in w characters
//   <col> right <w> [font] "t"        a text right-aligned in w characters
//   <col> dots <w> [font] "t"         a text and leader dots to w characters
//   <col> field <id> [w]              the box of a field of the form, w characters
//                                     wide (its display length when left out); a
//                                     check-box field is drawn as a check box
//   <col> shape <kind>                right, left, down (arrows), corner-bottom,
//                                     corner-top (corner triangles), dot, square
//   <col> hline <length> [kind]       a horizontal line, length in half characters
//                                     (kind 1 when left out; any kind but 2 to 4)
//   <col> vline <rows> [kind]         a vertical line down that many rows: kind 2
//                                     (when left out) always, 3 only while the
//                                     mini-worksheets are hidden, 4 only while shown
//   <col> rect <w> <h> shaded|white   a filled rectangle w characters wide and h
//                                     rows high (1: the band of the row)
//
// Fonts: normal (when left out), italic, bold, large, small, h0, h1, h2, h3,
// tiny, tinybold. Every field of the form stands on the pages exactly once,
// except those the catalog marks hidden, which stand on none.

#include "datatier/model/FormLayout.h"

#include <cctype>
#include <istream>
#include <map>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/DisplayListBuilder.h"

namespace DataMgmt {

namespace {

constexpr int kMaxRow = 32767;
constexpr int kMaxByte = 255;
// Texts start at offset 5 ('L') or 6 (the items with a width) and end with a zero.
constexpr int kMaxLineText = DisplayItem::kSize - 5 - 1;
constexpr int kMaxWidthText = DisplayItem::kSize - 6 - 1;

struct Token {
    bool quoted = false;
    std::string text;
};

const std::map<std::string, int>& fontIds() {
    static const std::map<std::string, int> fonts = {
        {"normal", 1}, {"italic", 2}, {"bold", 3}, {"large", 4}, {"small", 7},     {"h0", 11},
        {"h1", 12},    {"h2", 13},    {"h3", 14},  {"tiny", 24}, {"tinybold", 25},
    };
    return fonts;
}

const std::map<std::string, unsigned char>& shapeOpcodes() {
    static const std::map<std::string, unsigned char> shapes = {
        {"right", 't'},      {"left", '<'}, {"down", 'v'},   {"corner-bottom", 'u'},
        {"corner-top", 'b'}, {"dot", 'c'},  {"square", 'q'},
    };
    return shapes;
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class LayoutReader {
public:
    LayoutReader(const std::string& source, const TaxFormDesc& form) : m_source(source), m_form(form) {}

    void readLine(int number, const std::string& line) {
        m_line = number;
        m_tokens = tokenize(line);
        m_next = 1;
        const std::string& keyword = m_tokens[0].text;
        if (m_tokens[0].quoted)
            fail("a statement cannot begin with a text");
        if (!m_haveForm && keyword != "form")
            fail("the layout must begin with \"form\"");

        if (keyword == "form")
            readForm();
        else if (keyword == "row")
            readRow();
        else if (keyword == "worksheet")
            beginWorksheet();
        else if (keyword == "screen")
            beginScreenBlock();
        else if (keyword == "end")
            endBlock();
        else if (keyword == "page")
            readPage();
        else if (keyword == "break")
            readBreak();
        else if (keyword == "formid")
            readFormId();
        else if (isDigits(keyword))
            readItem();
        else
            fail("unknown statement \"" + keyword + "\"");
        if (m_next < m_tokens.size())
            fail("\"" + m_tokens[m_next].text + "\" is one word too many");
    }

    std::unique_ptr<FormLayout> finish(int lastLine) {
        m_line = lastLine < 1 ? 1 : lastLine;
        if (!m_haveForm)
            fail("the layout must begin with \"form\"");
        if (m_inWorksheet) {
            m_line = m_worksheetLine;
            fail("the mini-worksheet begun here has no \"end\"");
        }
        if (m_inScreen) {
            m_line = m_screenLine;
            fail("the screen block begun here has no \"end\"");
        }
        if (m_pagePending) {
            m_line = m_pageLine;
            fail("the page begun here has no row");
        }
        if (m_row < 0)
            fail("the layout has no rows");
        for (const FormFieldDescPtr& field : m_form.getFieldDescs())
            if (!field->get().hidden && m_shownFields.count(field->getID()) == 0)
                fail("field " + std::to_string(field->getID()) + " (" + field->get().displayName +
                     ") of form " + std::to_string(m_form.getID()) + " is on no page");
        DisplayListPtr list = m_builder.build();
        DisplayListPtr filing = m_hadScreenBlock ? m_filing.build() : list;
        return std::unique_ptr<FormLayout>(
            new FormLayout(list, filing, pages(m_hiddenBreaks), pages(m_shownBreaks)));
    }

private:
    static std::uint16_t pages(int breaks) {
        return static_cast<std::uint16_t>(breaks + 1 > 65535 ? 65535 : breaks + 1);
    }

    // Statements outside rows.

    void readForm() {
        if (m_haveForm)
            fail("a second \"form\"");
        const int id = number(wordArgument("a form id"), 1, 99999);
        if (id != m_form.getID())
            fail("the layout is for form " + std::to_string(id) + ", not form " +
                 std::to_string(m_form.getID()));
        m_haveForm = true;
    }

    void readRow() {
        const int row = number(wordArgument("a row number"), 0, kMaxRow);
        if (row <= m_row)
            fail("row " + std::to_string(row) + " does not come after row " + std::to_string(m_row));
        if (m_pagePending && m_inWorksheet)
            fail("a page cannot begin inside a mini-worksheet");
        if (m_pagePending && m_inScreen)
            fail("a page cannot begin inside a screen block");
        if (m_inScreen && m_screenFirstRow < 0) {
            m_screenFirstRow = row;
            for (const auto& [top, bottom] : m_verticalLines)
                if (top < row && bottom > row)
                    fail("a vertical line reaches into the screen block from above");
        } else if (!m_inScreen && m_screenFirstRow >= 0) {
            // The rows of the block just ended take no room in print.
            m_filingShift += row - m_screenFirstRow;
            m_screenFirstRow = -1;
        }
        m_row = row;
        m_rowOpen = true;
        if (m_inWorksheet)
            m_worksheetHasRow = true;
        else
            m_worksheetJustEnded = false;
        placeAt(0);
        if (m_pagePending) {
            // The page begins here whether the mini-worksheets are shown or not.
            m_builder.mark(':').mark(';');
            m_filing.mark(':').mark(';');
            ++m_hiddenBreaks;
            ++m_shownBreaks;
            m_pagePending = false;
        }
    }

    void beginWorksheet() {
        if (m_inScreen)
            fail("a mini-worksheet cannot begin inside a screen block");
        if (m_inWorksheet)
            fail("a mini-worksheet cannot begin inside a mini-worksheet");
        if (m_worksheetJustEnded)
            fail("a row must come between two mini-worksheets");
        m_inWorksheet = true;
        m_worksheetHasRow = false;
        m_worksheetLine = m_line;
        m_rowOpen = false;
    }

    void beginScreenBlock() {
        if (m_inWorksheet)
            fail("a screen block cannot begin inside a mini-worksheet");
        if (m_inScreen)
            fail("a screen block cannot begin inside a screen block");
        m_inScreen = true;
        m_hadScreenBlock = true;
        m_screenLine = m_line;
        m_screenFirstRow = -1;
        m_rowOpen = false;
    }

    void endBlock() {
        if (m_inScreen)
            endScreenBlock();
        else
            endWorksheet();
    }

    void endScreenBlock() {
        if (m_screenFirstRow < 0)
            fail("the screen block has no rows");
        m_inScreen = false;
        m_rowOpen = false;
    }

    void endWorksheet() {
        if (!m_inWorksheet)
            fail("\"end\" without a mini-worksheet or screen block");
        if (!m_worksheetHasRow)
            fail("the mini-worksheet has no rows");
        m_inWorksheet = false;
        m_worksheetJustEnded = true;
        // Its last row stays in the worksheet: nothing more may be put on it.
        m_rowOpen = false;
    }

    void readPage() {
        if (m_inWorksheet)
            fail("a page cannot begin inside a mini-worksheet");
        if (m_inScreen)
            fail("a page cannot begin inside a screen block");
        if (m_row < 0)
            fail("a page cannot begin before the first row");
        if (m_pagePending)
            fail("the page begun on line " + std::to_string(m_pageLine) + " has no row");
        m_pagePending = true;
        m_pageLine = m_line;
    }

    void readBreak() {
        requireRow();
        if (m_inScreen)
            fail("a page break cannot stand inside a screen block");
        const std::string which = wordArgument("shown or hidden");
        if (which != "shown" && which != "hidden")
            fail("\"" + which + "\" is neither shown nor hidden");
        placeAt(0);
        const bool shown = which == "shown";
        m_builder.mark(shown ? ';' : ':');
        m_filing.mark(shown ? ';' : ':');
        ++(shown ? m_shownBreaks : m_hiddenBreaks);
    }

    void readFormId() {
        const int id = number(wordArgument("a form id"), 1, 65535);
        if (id != m_form.getID())
            fail("the layout's fields are fields of form " + std::to_string(m_form.getID()) +
                 ", not of form " + std::to_string(id));
        m_builder.formId(id);
        m_filing.formId(id);
    }

    // The items of a row.

    void readItem() {
        requireRow();
        const int column = number(m_tokens[0].text, 0, kMaxByte);
        const std::string kind = wordArgument("an item");
        if (kind == "text")
            readText('L', column);
        else if (kind == "centre")
            readText('C', column);
        else if (kind == "right")
            readText('R', column);
        else if (kind == "dots")
            readText('.', column);
        else if (kind == "field")
            readField(column);
        else if (kind == "shape")
            readShape(column);
        else if (kind == "hline")
            readLineItem(column, false);
        else if (kind == "vline")
            readLineItem(column, true);
        else if (kind == "rect")
            readRect(column);
        else
            fail("unknown item \"" + kind + "\"");
    }

    void readText(unsigned char opcode, int column) {
        const int width = opcode == 'L' ? 0 : number(wordArgument("a width"), 0, kMaxByte);
        int font = 1;
        if (m_next < m_tokens.size() && !m_tokens[m_next].quoted) {
            const std::string& name = m_tokens[m_next++].text;
            const auto found = fontIds().find(name);
            if (found == fontIds().end())
                fail("unknown font \"" + name + "\"");
            font = found->second;
        }
        const std::string text = textArgument();
        const int most = opcode == 'L' ? kMaxLineText : kMaxWidthText;
        if (static_cast<int>(text.size()) > most)
            fail("the text is longer than " + std::to_string(most) + " characters");
        placeAt(column);
        if (opcode == 'L')
            forEach([&](DisplayListBuilder& b) { b.text(font, text); });
        else
            forEach([&](DisplayListBuilder& b) { b.alignedText(opcode, font, width, text); });
    }

    void readField(int column) {
        const int id = number(wordArgument("a field id"), 1, 2147483647);
        const FormFieldDescPtr* field = m_form.findFieldDesc(id);
        if (field == nullptr)
            fail("field " + std::to_string(id) + " is not a field of form " + std::to_string(m_form.getID()));
        if ((*field)->get().hidden)
            fail("field " + std::to_string(id) + " is hidden and stands on no page");
        if ((*field)->get().screenOnly != m_inScreen)
            fail("field " + std::to_string(id) +
                 (m_inScreen ? " is printed for filing and cannot stand in a screen block"
                             : " is the program's own and must stand in a screen block"));
        const auto shown = m_shownFields.emplace(id, m_line);
        if (!shown.second)
            fail("field " + std::to_string(id) + " already stands on line " +
                 std::to_string(shown.first->second));
        int width = (*field)->get().displayLength;
        width = width < 1 ? 1 : width > kMaxByte ? kMaxByte : width;
        if (m_next < m_tokens.size())
            width = number(wordArgument("a width"), 1, kMaxByte);
        placeAt(column);
        forEach([&](DisplayListBuilder& b) { b.field(id, width); });
    }

    void readShape(int column) {
        const std::string name = wordArgument("a shape");
        const auto found = shapeOpcodes().find(name);
        if (found == shapeOpcodes().end())
            fail("unknown shape \"" + name + "\"");
        placeAt(column);
        forEach([&](DisplayListBuilder& b) { b.mark(found->second); });
    }

    void readLineItem(int column, bool vertical) {
        const int length = number(wordArgument("a length"), 0, kMaxByte);
        int kind = vertical ? 2 : 1;
        if (m_next < m_tokens.size())
            kind = number(wordArgument("a line kind"), 0, kMaxByte);
        const bool verticalKind = kind >= 2 && kind <= 4;
        if (vertical != verticalKind)
            fail("a " + std::string(vertical ? "vertical" : "horizontal") + " line cannot be of kind " +
                 std::to_string(kind));
        if (vertical && !m_inScreen)
            m_verticalLines.emplace_back(m_row, m_row + length);
        m_builder.line(m_row, column, kind, length);
        if (!m_inScreen)
            m_filing.line(m_row - m_filingShift, column, kind, length);
    }

    void readRect(int column) {
        const int width = number(wordArgument("a width"), 0, kMaxByte);
        const int height = number(wordArgument("a height"), 1, kMaxByte);
        const std::string look = wordArgument("shaded or white");
        if (look != "shaded" && look != "white")
            fail("\"" + look + "\" is neither shaded nor white");
        m_builder.rectangle(m_row, column, look == "white" ? 1 : 0, width, height);
        if (!m_inScreen)
            m_filing.rectangle(m_row - m_filingShift, column, look == "white" ? 1 : 0, width, height);
    }

    // Helpers.

    void requireRow() {
        if (!m_rowOpen)
            fail(m_row < 0 ? "an item before the first row" : "an item outside a row");
    }

    // The origin item that puts the next item at this column of the current
    // row; inside a mini-worksheet the worksheet's own.
    void placeAt(int column) {
        if (m_inWorksheet) {
            m_builder.worksheet(m_row, column);
            m_filing.worksheet(m_row - m_filingShift, column);
        } else {
            m_builder.origin(m_row, column);
            if (!m_inScreen)
                m_filing.origin(m_row - m_filingShift, column);
        }
    }

    // Writes an item into the screen's list and, outside a screen block, into
    // the filing list too.
    template <class Write> void forEach(Write write) {
        write(m_builder);
        if (!m_inScreen)
            write(m_filing);
    }

    const std::string& wordArgument(const char* what) {
        if (m_next >= m_tokens.size())
            fail(std::string(what) + " is missing");
        const Token& token = m_tokens[m_next++];
        if (token.quoted)
            fail(std::string("a text where ") + what + " belongs");
        return token.text;
    }

    const std::string& textArgument() {
        if (m_next >= m_tokens.size())
            fail("the text is missing");
        const Token& token = m_tokens[m_next++];
        if (!token.quoted)
            fail("\"" + token.text + "\" is not a text in double quotes");
        return token.text;
    }

    int number(const std::string& text, long min, long max) {
        bool ok = isDigits(text);
        const long value = ok ? Utils::strToNum(text, ok) : 0;
        if (!ok || value < min || value > max)
            fail("\"" + text + "\" is not a number from " + std::to_string(min) + " to " +
                 std::to_string(max));
        return static_cast<int>(value);
    }

    std::vector<Token> tokenize(const std::string& line) {
        std::vector<Token> tokens;
        std::size_t at = 0;
        while (true) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
                ++at;
            if (at >= line.size())
                return tokens;
            Token token;
            if (line[at] == '"') {
                token.quoted = true;
                at = readQuoted(line, at + 1, token.text);
            } else {
                while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
                    if (line[at] == '"' || line[at] == '\0')
                        fail("a word cannot hold a quote or a zero byte");
                    token.text += line[at++];
                }
            }
            tokens.push_back(std::move(token));
        }
    }

    // Reads a text up to its closing quote; answers the position after it.
    std::size_t readQuoted(const std::string& line, std::size_t at, std::string& text) {
        while (at < line.size()) {
            const char c = line[at++];
            if (c == '"')
                return at;
            if (c == '\0')
                fail("a text cannot hold a zero byte");
            if (c != '\\') {
                text += c;
                continue;
            }
            if (at >= line.size())
                break;
            const char escaped = line[at++];
            if (escaped == '"' || escaped == '\\') {
                text += escaped;
            } else if (escaped == 'x' && at + 2 <= line.size() &&
                       std::isxdigit(static_cast<unsigned char>(line[at])) &&
                       std::isxdigit(static_cast<unsigned char>(line[at + 1]))) {
                const int code = std::stoi(line.substr(at, 2), nullptr, 16);
                if (code == 0)
                    fail("a text cannot hold a zero byte");
                text += static_cast<char>(code);
                at += 2;
            } else {
                fail("unknown escape \"\\" + std::string(1, escaped) + "\" in a text");
            }
        }
        fail("the text has no closing quote");
    }

    [[noreturn]] void fail(const std::string& why) {
        throw Exceptions::MavletException(m_source + ", line " + std::to_string(m_line) + ": " + why,
                                          "FormLayout", "read");
    }

    const std::string& m_source;
    const TaxFormDesc& m_form;
    int m_line = 0;
    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    DisplayListBuilder m_builder;
    // The page as printed for filing: without the screen blocks, the rows
    // after each moved up by the rows it took.
    DisplayListBuilder m_filing;
    bool m_inScreen = false;
    bool m_hadScreenBlock = false;
    int m_screenLine = 0;
    int m_screenFirstRow = -1;
    int m_filingShift = 0;
    std::vector<std::pair<int, int>> m_verticalLines; // first row, row below the end

    bool m_haveForm = false;
    int m_row = -1;
    bool m_rowOpen = false;
    bool m_inWorksheet = false;
    bool m_worksheetHasRow = false;
    bool m_worksheetJustEnded = false;
    int m_worksheetLine = 0;
    bool m_pagePending = false;
    int m_pageLine = 0;
    int m_hiddenBreaks = 0;
    int m_shownBreaks = 0;
    std::map<int, int> m_shownFields; // field id -> line
};

} // namespace

std::unique_ptr<FormLayout> FormLayout::read(std::istream& in, const std::string& sourceName,
                                             const TaxFormDesc& form) {
    LayoutReader reader(sourceName, form);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        reader.readLine(number, line);
    }
    return reader.finish(number);
}

std::unique_ptr<FormLayout> FormLayout::load(const IOMgmt::FileName& file, const TaxFormDesc& form) {
    std::unique_ptr<std::istream> in(file.makeInputStream());
    if (!in)
        throw Exceptions::MavletException("The form layout " + file.getDisplayName(-1) + " cannot be read.",
                                          "FormLayout", "load");
    return read(*in, file.getDisplayName(-1), form);
}

const FormLayout* FormLayout::forForm(TaxFormDesc& form) {
    if (form.getLayout() == nullptr && !form.get().layoutFile.empty()) {
        const IOMgmt::FileNamePtr file =
            FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFormLayoutFile(
                form.get().layoutFile);
        form.setLayout(load(*file, form));
    }
    return form.getLayout();
}

} // namespace DataMgmt
