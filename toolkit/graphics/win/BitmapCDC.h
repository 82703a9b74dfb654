#pragma once

#include "platform/mfc/CDC.h"

namespace GraphicsMgmtImp {

// A memory device context that keeps one bitmap selected for repeated
// blitting (the check images of the toggle list). Its text and visibility
// operations go straight to its own device context.
class BitmapCDC : public CDC {
public:
    // A memory context compatible with `compatible`, holding `bitmap`.
    BitmapCDC(CDC* compatible, CBitmap* bitmap);
    // Gives the memory context its first bitmap back before it is deleted.
    ~BitmapCDC() override;

    BOOL PtVisible(int x, int y) const override;
    BOOL RectVisible(const RECT* rect) const override;
    BOOL TextOut(int x, int y, LPCSTR text, int count) override;
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                    const INT* widths) override;
    CSize TabbedTextOut(int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                        int tabOrigin) override;
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format) override;
    BOOL GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                    int height) override;
    int Escape(int escape, int inCount, LPCSTR inData, LPVOID outData) override;

private:
    HGDIOBJ m_previousBitmap = nullptr;
};

} // namespace GraphicsMgmtImp
