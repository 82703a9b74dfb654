#include "platform/browser/PagePrinting.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PageLayout.h"
#include "platform/browser/Strings.h"
#include "platform/com/Bstr.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/spool/PrintDialog.h"
#include "platform/win32/spool/Spool.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace browser {

namespace {

// Page coordinates are CSS pixels: 96 to the inch on paper as on screen.
constexpr int PixelsPerInch = 96;

// A header or footer of the print request for one page: "&p" is the page,
// "&P" the number of pages, "&u" the address, "&&" an "&"; "&b" separates
// the left, centred and right parts. Other codes (title, date, time) have
// nothing to show here and are left out.
std::vector<std::string> pageTextParts(const std::string& text, int page, int pages, const PrintRequest& request) {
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

void drawPageText(HDC dc, const std::string& text, int page, int pages, const PrintRequest& request, int left, int y,
                  int width) {
    const std::vector<std::string> parts = pageTextParts(text, page, pages, request);
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        const std::string& part = parts[i];
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, part.data(), static_cast<int>(part.size()), &size);
        int x = left;
        if (parts.size() == 2 && i == 1)
            x = left + width - size.cx;
        else if (parts.size() == 3 && i == 1)
            x = left + (width - size.cx) / 2;
        else if (parts.size() == 3 && i == 2)
            x = left + width - size.cx;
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

// The documents a print shows: a frameset's frames in order, else the
// document itself.
void collectDocuments(Document& document, std::vector<Document*>& documents, int depth) {
    const std::vector<Element*> frames = document.frameElements();
    bool frameset = false;
    if (Element* root = document.root()) {
        for (Node* child : root->children()) {
            if (const Element* element = child->asElement(); element != nullptr && element->is(u"frameset"))
                frameset = true;
        }
    }
    if (!frameset || depth > 8) {
        documents.push_back(&document);
        return;
    }
    for (Element* frame : frames)
        collectDocuments(*frame->frameDocument(), documents, depth + 1);
}

// Where a page that may end at `limit` should end: above the lines and
// pictures it would cut, unless one of them is taller than the page.
int pageBreak(const std::vector<std::pair<int, int>>& spans, int start, int limit) {
    int cut = limit;
    bool moved = true;
    while (moved) {
        moved = false;
        for (const auto& [top, bottom] : spans) {
            if (top < cut && bottom > cut && top > start) {
                cut = top;
                moved = true;
            }
        }
    }
    return cut > start ? cut : limit;
}

struct PrintedDocument {
    std::unique_ptr<PageLayout> layout;
    std::vector<std::pair<int, int>> pages;
};

} // namespace

bool printDocument(const PrintRequest& request, Document& document) {
    HDC dc = printerDC(request.prompt);
    if (dc == nullptr)
        return false;
    // The job is named by the page's title, as a person knows the page; a
    // page without one by its address.
    std::string name = request.location.empty() ? "Page" : request.location;
    BSTR title = nullptr;
    if (document.get_title(&title) == S_OK && title != nullptr && *title != 0)
        name = narrowBytes(std::u16string_view(title));
    SysFreeString(title);
    DOCINFOA info{sizeof(DOCINFOA), name.c_str(), nullptr, nullptr, 0};
    bool printed = false;
    if (StartDocA(dc, &info) > 0) {
        const int dpiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
        const int dpiY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
        const int pageWidth = GetDeviceCaps(dc, HORZRES);
        const int pageHeight = GetDeviceCaps(dc, VERTRES);
        const int margin = dpiX / 2;
        HFONT font = CreateFontA(-MulDiv(10, dpiY, 72), 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        HGDIOBJ oldFont = SelectObject(dc, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        // The body between header and footer, in printer units and in
        // page pixels.
        const RECT body{margin, margin + 2 * lineHeight, pageWidth - margin, pageHeight - margin - 2 * lineHeight};
        const int bodyWidth = std::max(1, static_cast<int>((body.right - body.left) * PixelsPerInch / dpiX));
        const int bodyHeight = std::max(1, static_cast<int>((body.bottom - body.top) * PixelsPerInch / dpiY));

        FontCache fonts;
        ImageCache images;
        std::vector<Document*> documents;
        collectDocuments(document, documents, 0);
        std::vector<PrintedDocument> printedDocuments;
        int pages = 0;
        for (Document* shown : documents) {
            PrintedDocument printedDocument;
            printedDocument.layout = std::make_unique<PageLayout>(PageContainer::Medium::Print, fonts, images);
            printedDocument.layout->build(*shown, nullptr);
            printedDocument.layout->layOut(bodyWidth, bodyHeight);
            const std::vector<std::pair<int, int>> spans = printedDocument.layout->unbreakableSpans();
            const int height = std::max(1, printedDocument.layout->height());
            for (int start = 0; start < height;) {
                const int end = pageBreak(spans, start, start + bodyHeight);
                printedDocument.pages.emplace_back(start, end);
                start = end;
            }
            pages += static_cast<int>(printedDocument.pages.size());
            printedDocuments.push_back(std::move(printedDocument));
        }

        printed = true;
        int page = 0;
        for (PrintedDocument& printedDocument : printedDocuments) {
            for (const auto& [top, bottom] : printedDocument.pages) {
                ++page;
                if (StartPage(dc) <= 0) {
                    printed = false;
                    break;
                }
                const int saved = SaveDC(dc);
                SetMapMode(dc, MM_ANISOTROPIC);
                SetWindowExtEx(dc, PixelsPerInch, PixelsPerInch, nullptr);
                SetViewportExtEx(dc, dpiX, dpiY, nullptr);
                SetViewportOrgEx(dc, body.left, body.top, nullptr);
                SetWindowOrgEx(dc, 0, top, nullptr);
                // Only this page's part: what lies below its break goes on the next.
                IntersectClipRect(dc, 0, top, bodyWidth, bottom);
                printedDocument.layout->draw(dc, RECT{0, top, bodyWidth, bottom});
                RestoreDC(dc, saved);
                SelectObject(dc, font);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, RGB(0, 0, 0));
                drawPageText(dc, request.header, page, pages, request, margin, margin, pageWidth - 2 * margin);
                drawPageText(dc, request.footer, page, pages, request, margin, pageHeight - margin - lineHeight,
                             pageWidth - 2 * margin);
                printed = EndPage(dc) > 0;
                if (!printed)
                    break;
            }
            if (!printed)
                break;
        }
        SelectObject(dc, oldFont);
        DeleteObject(font);
        if (printed)
            printed = EndDoc(dc) > 0;
        else
            AbortDoc(dc);
    }
    DeleteDC(dc);
    return printed;
}

} // namespace browser
