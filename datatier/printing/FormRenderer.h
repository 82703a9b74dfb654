#pragma once

// The form renderer: draws one filing-layout page and the field values on
// it on a printer device context. Page units are hundredths of an inch from
// the paper's top-left corner.

#include <cstdint>
#include <string>

#include "platform/win32/base/WinTypes.h"

namespace DataMgmt {
class TaxFormHandle;
}

// Answers the text of a form's two-dimensional barcode.
using Print2DCallback = std::string (*)(const DataMgmt::TaxFormHandle* form, const std::string& text);

// The mapping of a device context, kept while a page is rendered.
struct FT_MapInfo {
    int savedDC = 0;
};

void Set2DPrintMgrCallback(Print2DCallback callback);
// The form whose barcode the next pages carry; null for none.
void Set2DCurForm(const DataMgmt::TaxFormHandle* form);

void FT_Render_SetPrintDC(HDC hdc);
void FT_Render_GetDCMapInfo(HDC hdc, FT_MapInfo* info);
void FT_Render_RestoreDCMapMode(HDC hdc, const FT_MapInfo* info);

// Draws the named page ("p1", "p2" ...) of the current form's filing layout
// as the installed artist draws it (a plain list of the form's lines
// without one), and the form's barcode below it; notForFiling adds the
// watermark "NOT FOR FILING" beneath the form, in light grey. Leaves the
// device context mapped in page units.
void ZMDL_Render(HDC hdc, int, int, const char* pageFile, const char* pageName, int, bool notForFiling,
                 bool interactive);
// A field value at (x, y): attributes bits 0-1 alignment (0 left, 1 right,
// 2 centred), bit 2 check box (a non-empty value is drawn as "X"), bits
// 8-15 point size (0: 10 points).
void FT_Render_ValueString(HDC hdc, std::int16_t x, std::int16_t y, std::int32_t attributes, std::int16_t id2,
                           std::int16_t id3, const char* text, int, int, int);

// Nothing is cached between pages here; kept for the callers' sake.
void FT_Render_FlushFontCache();
void FT_Render_FlushPenCache();
void FT_Render_FlushBrushCache();
void FT_Render_FreeMem();
