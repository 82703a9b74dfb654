/*
 * Sets up a memory device context with a bitmap selected into it and undoes that selection at the
 * end. The overrides pass m_hDC directly to the matching Win32 calls, whose results they return.
 */
#include "toolkit/graphics/win/BitmapCDC.h"

#include "platform/win32/gdi/Gdi.h"

namespace GraphicsMgmtImp {

// The bitmap must not be selected into another device context at this time, since GDI allows only
// one. The object it displaces is kept for the destructor.
BitmapCDC::BitmapCDC(CDC* compatible, CBitmap* bitmap) {
    CreateCompatibleDC(compatible);
    m_previousBitmap = ::SelectObject(m_hDC, bitmap->GetSafeHandle());
}

// Runs before the base class destructor, while the handle is still there to select into.
BitmapCDC::~BitmapCDC() {
    if (m_hDC != nullptr && m_previousBitmap != nullptr)
        ::SelectObject(m_hDC, m_previousBitmap);
}

BOOL BitmapCDC::PtVisible(int x, int y) const {
    return ::PtVisible(m_hDC, x, y);
}

BOOL BitmapCDC::RectVisible(const RECT* rect) const {
    return ::RectVisible(m_hDC, rect);
}

BOOL BitmapCDC::TextOut(int x, int y, LPCSTR text, int count) {
    return ::TextOutA(m_hDC, x, y, text, count);
}

BOOL BitmapCDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                           const INT* widths) {
    return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, widths);
}

CSize BitmapCDC::TabbedTextOut(int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                               int tabOrigin) {
    // The extent comes back packed, width in the low word and height in the high word: 0x00100040
    // means 64 by 16.
    const LONG extent = ::TabbedTextOutA(m_hDC, x, y, text, count, tabCount, tabStops, tabOrigin);
    return CSize(LOWORD(extent), HIWORD(extent));
}

int BitmapCDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawTextA(m_hDC, text, count, rect, format);
}

// A null brush is passed on as a null handle, not dereferenced.
BOOL BitmapCDC::GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y,
                           int width, int height) {
    return ::GrayStringA(m_hDC, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr, output, data, count,
                         x, y, width, height);
}

int BitmapCDC::Escape(int escape, int inCount, LPCSTR inData, LPVOID outData) {
    return ::Escape(m_hDC, escape, inCount, inData, outData);
}

} // namespace GraphicsMgmtImp
