#include "datatier/printing/FormRenderer.h"

#include <cstdlib>
#include <cstring>

#include "datatier/model/DescHandles.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/printing/FilingFormArtist.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/printing/Pdf417.h"
#include "platform/win32/gdi/Gdi.h"

namespace {

Print2DCallback s_callback = nullptr;
const DataMgmt::TaxFormHandle* s_currentForm = nullptr;

// A US Letter page in page units.
constexpr int PageWidth = 850;
constexpr int PageHeight = 1100;

// The barcode stands this far below the form, at its left edge.
constexpr int BarcodeGap = 15;

// "NOT FOR FILING" stands in light grey across the lower half of the page,
// beneath the form: the form's lines and values are drawn over it and stay
// as readable as on a page without it.
constexpr COLORREF NotForFilingColor = RGB(200, 200, 200);
constexpr int NotForFilingLeft = 200;
constexpr int NotForFilingTop = 800;
constexpr int NotForFilingHeight = 72;

constexpr char HeaderTaxYear[] = "2006";

// Page units to device pixels, measured from the paper's corner rather than
// from the printable area's.
void mapPageUnits(HDC hdc) {
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowOrgEx(hdc, 0, 0, nullptr);
    SetWindowExtEx(hdc, PageWidth, PageHeight, nullptr);
    SetViewportExtEx(hdc, GetDeviceCaps(hdc, LOGPIXELSX) * PageWidth / 100,
                     GetDeviceCaps(hdc, LOGPIXELSY) * PageHeight / 100, nullptr);
    SetViewportOrgEx(hdc, -GetDeviceCaps(hdc, PHYSICALOFFSETX), -GetDeviceCaps(hdc, PHYSICALOFFSETY),
                     nullptr);
}

void drawText(HDC hdc, int x, int y, const std::string& text, int height, int weight, int escapement,
              UINT align, COLORREF color = RGB(0, 0, 0)) {
    HFONT font = CreateFontA(-height, 0, escapement, escapement, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0x22, "Arial");
    HGDIOBJ previous = SelectObject(hdc, font);
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(hdc, align);
    const COLORREF oldColor = SetTextColor(hdc, color);
    TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
    SetTextColor(hdc, oldColor);
    SetTextAlign(hdc, oldAlign);
    SetBkMode(hdc, mode);
    SelectObject(hdc, previous);
    DeleteObject(font);
}

void drawFrame(HDC hdc, int left, int top, int right, int bottom) {
    HGDIOBJ brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, left, top, right, bottom);
    SelectObject(hdc, brush);
}

} // namespace

void Set2DPrintMgrCallback(Print2DCallback callback) {
    s_callback = callback;
}

void Set2DCurForm(const DataMgmt::TaxFormHandle* form) {
    s_currentForm = form;
}

void FT_Render_SetPrintDC(HDC) {}

void FT_Render_GetDCMapInfo(HDC hdc, FT_MapInfo* info) {
    if (info != nullptr)
        info->savedDC = SaveDC(hdc);
}

void FT_Render_RestoreDCMapMode(HDC hdc, const FT_MapInfo* info) {
    if (info != nullptr && info->savedDC != 0)
        RestoreDC(hdc, info->savedDC);
}

namespace {

// The page's number in the form's filing layout: its name is "p<n>".
int pageNumber(const char* pageName) {
    if (pageName == nullptr || pageName[0] != 'p')
        return 0;
    return std::atoi(pageName + 1);
}

void drawRule(HDC hdc, int left, int y, int right) {
    MoveToEx(hdc, left, y, nullptr);
    LineTo(hdc, right, y);
}

// Without an artist the form is a plain list: its name, title and year at
// the top, then each field's line and description on the line its value
// is printed on, with a rule under it.
void drawFormList(HDC hdc, const DataMgmt::TaxFormHandle& form, int page) {
    const DataMgmt::TaxFormDescHandle desc = form.getDescriptorHandle();
    drawText(hdc, 75, 60, desc.getMenuName(), 24, FW_BOLD, 0, TA_LEFT | TA_TOP);
    drawText(hdc, 75, 95, desc.getTitle(), 14, FW_BOLD, 0, TA_LEFT | TA_TOP);
    drawText(hdc, PageWidth - 75, 60, HeaderTaxYear, 24, FW_BOLD, 0, TA_RIGHT | TA_TOP);
    drawRule(hdc, 75, 125, PageWidth - 75);
    int number = 0;
    for (auto pages = DataPrintMgmt::getPrintedPageDescriptors(form); !pages.atEOL(); pages.next()) {
        if (++number != page)
            continue;
        for (auto fields = pages.getFormPagePrintingDesc()->getFieldPrintingDescriptors(); !fields.atEOL();
             fields.next()) {
            const DataPrintMgmt::FieldPrintingDescPtr& field = fields.getFieldPrintingDesc();
            const DataMgmt::FormFieldDesc::Definition& definition =
                desc.getBody()->getFieldDesc(field->getFieldId().getImmutableID())->get();
            const int y = field->getYCoord();
            drawText(hdc, 75, y, definition.lineNumber, 10, FW_BOLD, 0, TA_LEFT | TA_TOP);
            drawText(hdc, 115, y, definition.displayName, 10, FW_NORMAL, 0, TA_LEFT | TA_TOP);
            drawRule(hdc, 75, y + 18, PageWidth - 75);
        }
    }
}

// The symbol is drawn in thousandths of an inch, finer than page units.
void drawBarcode(HDC hdc, const RECT& formArea, const std::string& text) {
    const int saved = SaveDC(hdc);
    SetWindowExtEx(hdc, PageWidth * 10, PageHeight * 10, nullptr);
    DataPrintMgmt::drawPdf417(hdc, formArea.left * 10, (formArea.bottom + BarcodeGap) * 10, text);
    RestoreDC(hdc, saved);
}

} // namespace

void ZMDL_Render(HDC hdc, int, int, const char* pageFile, const char* pageName, int, bool notForFiling,
                 bool) {
    mapPageUnits(hdc);
    if (notForFiling)
        drawText(hdc, NotForFilingLeft, NotForFilingTop, "NOT FOR FILING", NotForFilingHeight, FW_HEAVY, 450,
                 TA_LEFT | TA_TOP, NotForFilingColor);
    const int page = pageNumber(pageName);
    if (s_currentForm != nullptr && page > 0) {
        if (DataPrintMgmt::FilingFormArtist* artist = DataPrintMgmt::getFilingFormArtist()) {
            const int saved = SaveDC(hdc);
            artist->drawPage(hdc, *s_currentForm, page);
            RestoreDC(hdc, saved);
        } else {
            drawFormList(hdc, *s_currentForm, page);
        }
    } else {
        // A page of no form: its layout file's name and page stand for it.
        drawFrame(hdc, 50, 50, PageWidth - 50, PageHeight - 50);
        std::string title = pageFile == nullptr ? std::string() : pageFile;
        const std::size_t slash = title.find_last_of("\\/");
        if (slash != std::string::npos)
            title.erase(0, slash + 1);
        if (pageName != nullptr && *pageName != '\0')
            title += std::string(" ") + pageName;
        drawText(hdc, 75, 70, title, 14, FW_BOLD, 0, TA_LEFT | TA_TOP);
    }
    // The barcode below the form, where the page keeps room for it; a form
    // the IRS does not take has none.
    if (s_callback != nullptr && s_currentForm != nullptr) {
        const std::string barcode = s_callback(s_currentForm, pageName == nullptr ? "" : pageName);
        if (!barcode.empty())
            drawBarcode(hdc, DataPrintMgmt::filingArea(s_currentForm->getID().getImmutableID()), barcode);
    }
}

void FT_Render_ValueString(HDC hdc, std::int16_t x, std::int16_t y, std::int32_t attributes, std::int16_t,
                           std::int16_t, const char* text, int, int, int) {
    if (text == nullptr || *text == '\0')
        return;
    const int points = (attributes >> 8) & 0xFF;
    const int height = (points == 0 ? 10 : points) * 100 / 72;
    const std::string shown = (attributes & 0x4) != 0 ? std::string("X") : std::string(text);
    UINT align = TA_LEFT;
    if ((attributes & 0x3) == 1)
        align = TA_RIGHT;
    else if ((attributes & 0x3) == 2)
        align = TA_CENTER;
    drawText(hdc, x, y, shown, height, FW_NORMAL, 0, align | TA_TOP);
}

void FT_Render_FlushFontCache() {}
void FT_Render_FlushPenCache() {}
void FT_Render_FlushBrushCache() {}
void FT_Render_FreeMem() {
    if (DataPrintMgmt::FilingFormArtist* artist = DataPrintMgmt::getFilingFormArtist())
        artist->forget();
}

namespace DataPrintMgmt {

namespace {
FilingFormArtist* s_artist = nullptr;
}

void setFilingFormArtist(FilingFormArtist* artist) {
    s_artist = artist;
}

FilingFormArtist* getFilingFormArtist() {
    return s_artist;
}

} // namespace DataPrintMgmt
