#include "datatier/printing/FormRenderer.h"

#include <cstring>

#include "platform/win32/gdi/Gdi.h"

namespace {

Print2DCallback s_callback = nullptr;
const DataMgmt::TaxFormHandle* s_currentForm = nullptr;

// A US Letter page in page units.
constexpr int PageWidth = 850;
constexpr int PageHeight = 1100;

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
              UINT align) {
    HFONT font = CreateFontA(-height, 0, escapement, escapement, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0x22, "Arial");
    HGDIOBJ previous = SelectObject(hdc, font);
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(hdc, align);
    TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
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

void ZMDL_Render(HDC hdc, int, int, const char* pageFile, const char* pageName, int, bool notForFiling,
                 bool) {
    mapPageUnits(hdc);
    drawFrame(hdc, 50, 50, PageWidth - 50, PageHeight - 50);
    std::string title = pageFile == nullptr ? std::string() : pageFile;
    const std::size_t slash = title.find_last_of("\\/");
    if (slash != std::string::npos)
        title.erase(0, slash + 1);
    if (pageName != nullptr && *pageName != '\0')
        title += std::string(" ") + pageName;
    drawText(hdc, 75, 70, title, 14, FW_BOLD, 0, TA_LEFT | TA_TOP);
    if (s_callback != nullptr && s_currentForm != nullptr) {
        const std::string code = s_callback(s_currentForm, pageName == nullptr ? "" : pageName);
        drawFrame(hdc, 75, PageHeight - 130, 400, PageHeight - 70);
        drawText(hdc, 85, PageHeight - 115, code, 10, FW_NORMAL, 0, TA_LEFT | TA_TOP);
    }
    if (notForFiling)
        drawText(hdc, 200, 800, "NOT FOR FILING", 72, FW_HEAVY, 450, TA_LEFT | TA_TOP);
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
void FT_Render_FreeMem() {}
