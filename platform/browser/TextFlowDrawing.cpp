#include "platform/browser/TextFlowDrawing.h"

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/spool/PrintDialog.h"
#include "platform/win32/spool/Spool.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace browser {

namespace {

constexpr COLORREF Black = 0x000000;

struct FontKey {
    int points;
    bool bold;
    bool fixedPitch;
    bool operator<(const FontKey& other) const {
        return std::tie(points, bold, fixedPitch) < std::tie(other.points, other.bold, other.fixedPitch);
    }
};

// The fonts of one DC, made at its resolution as they are first needed.
class Fonts {
public:
    explicit Fonts(HDC dc) : m_dc(dc), m_dpi(GetDeviceCaps(dc, LOGPIXELSY)) {
        if (m_dpi <= 0)
            m_dpi = 96;
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts() {
        for (const auto& entry : m_fonts)
            DeleteObject(entry.second);
    }

    // Selects the font of the line's kind and answers the line height.
    int select(const TextLine& line) { return select(keyOf(line)); }
    int select(const FontKey& key) {
        HFONT& font = m_fonts[key];
        if (font == nullptr)
            font = CreateFontA(-MulDiv(key.points, m_dpi, 72), 0, 0, 0, key.bold ? FW_BOLD : 400, 0, 0, 0,
                               ANSI_CHARSET, 0, 0, 0, 0, key.fixedPitch ? "Courier New" : "Arial");
        SelectObject(m_dc, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(m_dc, &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    static FontKey body() { return {10, false, false}; }

private:
    static FontKey keyOf(const TextLine& line) {
        switch (line.kind) {
        case TextLine::Kind::Heading:
            return {line.level <= 1 ? 16 : line.level == 2 ? 14 : line.level == 3 ? 12 : 11, true, false};
        case TextLine::Kind::Preformatted:
            return {9, false, true};
        default:
            return body();
        }
    }

    HDC m_dc;
    int m_dpi;
    std::map<FontKey, HFONT> m_fonts;
};

// One line as drawn: a piece of a flow line that fits the width.
struct Row {
    const TextLine* line;
    std::string text;
    int indent;
    int height;
    // The space left below the row (after the last row of a flow line).
    int gap;
};

int widthOf(HDC dc, const std::string& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Breaks text between words so that each piece fits width; a word wider
// than the width is broken between characters.
std::vector<std::string> wrap(HDC dc, const std::string& text, int width) {
    std::vector<std::string> pieces;
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        const std::string joined = current.empty() ? word : current + " " + word;
        if (widthOf(dc, joined) <= width) {
            current = joined;
            continue;
        }
        if (!current.empty())
            pieces.push_back(current);
        current.clear();
        for (char c : word) {
            if (!current.empty() && widthOf(dc, current + c) > width) {
                pieces.push_back(current);
                current.clear();
            }
            current += c;
        }
    }
    if (!current.empty() || pieces.empty())
        pieces.push_back(current);
    return pieces;
}

std::vector<Row> layOut(HDC dc, Fonts& fonts, const TextFlow& flow, int width) {
    std::vector<Row> rows;
    const int bodyHeight = fonts.select(Fonts::body());
    for (const TextLine& line : flow) {
        if (line.kind == TextLine::Kind::Rule) {
            rows.push_back({&line, {}, 0, bodyHeight / 2, bodyHeight / 2});
            continue;
        }
        const int height = fonts.select(line);
        const int indent = line.kind == TextLine::Kind::ListItem ? bodyHeight : 0;
        std::string text = line.text;
        if (line.kind == TextLine::Kind::ListItem)
            text = "- " + text;
        const std::vector<std::string> pieces = line.kind == TextLine::Kind::Preformatted
                                                    ? std::vector<std::string>{text}
                                                    : wrap(dc, text, width > indent ? width - indent : 1);
        for (const std::string& piece : pieces)
            rows.push_back({&line, piece, indent, height, 0});
        if (line.kind != TextLine::Kind::Preformatted && line.kind != TextLine::Kind::TableRow)
            rows.back().gap = height / 3;
    }
    return rows;
}

// Draws rows [begin, end) from (x, y) and answers the y below them.
int drawRows(HDC dc, Fonts& fonts, const std::vector<Row>& rows, std::size_t begin, std::size_t end, int x,
             int y, int width) {
    for (std::size_t i = begin; i < end; ++i) {
        const Row& row = rows[i];
        if (row.line->kind == TextLine::Kind::Rule) {
            MoveToEx(dc, x, y + row.height / 2, nullptr);
            LineTo(dc, x + width, y + row.height / 2);
        } else {
            fonts.select(*row.line);
            TextOutA(dc, x + row.indent, y, row.text.data(), static_cast<int>(row.text.size()));
        }
        y += row.height + row.gap;
    }
    return y;
}

// A header or footer of the print request for one page: "&p" is the page,
// "&P" the number of pages, "&u" the address, "&&" an "&"; "&b" separates
// the left, centred and right parts. Other codes (title, date, time) have
// nothing to show here and are left out.
std::vector<std::string> pageTextParts(const std::string& text, int page, int pages,
                                       const PrintRequest& request) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&' || i + 1 == text.size()) {
            parts.back() += text[i];
            continue;
        }
        const char code = text[++i];
        if (code == 'p')
            parts.back() += std::to_string(page);
        else if (code == 'P')
            parts.back() += std::to_string(pages);
        else if (code == 'u')
            parts.back() += request.location;
        else if (code == '&')
            parts.back() += '&';
        else if (code == 'b')
            parts.emplace_back();
    }
    return parts;
}

void drawPageText(HDC dc, const std::string& text, int page, int pages, const PrintRequest& request, int left,
                  int y, int width) {
    const std::vector<std::string> parts = pageTextParts(text, page, pages, request);
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        const std::string& part = parts[i];
        const int partWidth = widthOf(dc, part);
        int x = left;
        if (parts.size() == 2 && i == 1)
            x = left + width - partWidth;
        else if (parts.size() == 3 && i == 1)
            x = left + (width - partWidth) / 2;
        else if (parts.size() == 3 && i == 2)
            x = left + width - partWidth;
        TextOutA(dc, x, y, part.data(), static_cast<int>(part.size()));
    }
}

// The DC of the printer the user chose (or of the default printer), NULL
// when there is none or the user cancelled.
HDC printerDC(bool prompt) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | (prompt ? 0 : PD_RETURNDEFAULT);
    dialog.nCopies = 1;
    const BOOL chosen = PrintDlgA(&dialog);
    if (dialog.hDevMode != nullptr)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr)
        GlobalFree(dialog.hDevNames);
    return chosen ? dialog.hDC : nullptr;
}

} // namespace

int drawTextFlow(HDC dc, const TextFlow& flow, const RECT& area) {
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Black);
    Fonts fonts(dc);
    const int width = area.right - area.left;
    const std::vector<Row> rows = layOut(dc, fonts, flow, width);
    const int bottom = drawRows(dc, fonts, rows, 0, rows.size(), area.left, area.top, width);
    RestoreDC(dc, saved);
    return bottom - area.top;
}

bool printTextFlow(const PrintRequest& request) {
    HDC dc = printerDC(request.prompt);
    if (dc == nullptr)
        return false;
    const std::string name = request.location.empty() ? "Page" : request.location;
    DOCINFOA document{sizeof(DOCINFOA), name.c_str(), nullptr, nullptr, 0};
    bool printed = false;
    if (StartDocA(dc, &document) > 0) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, Black);
        Fonts fonts(dc);
        const int margin = GetDeviceCaps(dc, LOGPIXELSX) / 2;
        const int left = margin;
        const int width = GetDeviceCaps(dc, HORZRES) - 2 * margin;
        const int pageHeight = GetDeviceCaps(dc, VERTRES);
        const int lineHeight = fonts.select(Fonts::body());
        const int bodyTop = margin + 2 * lineHeight;
        const int bodyBottom = pageHeight - margin - 2 * lineHeight;

        const std::vector<Row> rows = layOut(dc, fonts, request.text, width);
        // Page breaks: each page takes the rows that fit; a row taller than
        // a page still gets a page of its own.
        std::vector<std::size_t> pageStarts{0};
        int y = bodyTop;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (y + rows[i].height > bodyBottom && i != pageStarts.back()) {
                pageStarts.push_back(i);
                y = bodyTop;
            }
            y += rows[i].height + rows[i].gap;
        }
        const int pages = static_cast<int>(pageStarts.size());
        printed = true;
        for (int page = 0; page < pages && printed; ++page) {
            if (StartPage(dc) <= 0) {
                printed = false;
                break;
            }
            const std::size_t end = page + 1 < pages ? pageStarts[page + 1] : rows.size();
            drawRows(dc, fonts, rows, pageStarts[page], end, left, bodyTop, width);
            fonts.select(Fonts::body());
            drawPageText(dc, request.header, page + 1, pages, request, left, margin, width);
            drawPageText(dc, request.footer, page + 1, pages, request, left, pageHeight - margin - lineHeight,
                         width);
            printed = EndPage(dc) > 0;
        }
        if (printed)
            printed = EndDoc(dc) > 0;
        else
            AbortDoc(dc);
    }
    DeleteDC(dc);
    return printed;
}

} // namespace browser
