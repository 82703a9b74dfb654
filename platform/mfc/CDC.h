/*
 * Declares the device context wrapper through which drawing, measuring and printing code reaches
 * GDI. A CDC starts empty, gets its DC from a create call or Attach, and gives it up through
 * Detach, DeleteDC or its destructor. Inline overloads that take a POINT, SIZE or RECT unpack it
 * and call the overload with plain coordinates, so behaviour is changed in one place. Both handles
 * are public, and code that sets them directly bypasses the handle map.
 */
#pragma once

// The class library's device context. Output goes to m_hDC and attribute
// queries to m_hAttribDC (one handle for screen, memory and printer DCs);
// setters change both. The text and visibility operations are virtual so
// that a subclass can direct them elsewhere. A CDC deletes the DC it holds
// when it goes, unless it was detached first.

#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"
#include "platform/win32/gdi/GdiTypes.h"

struct DEVMODEA;

class CDC {
public:
    CDC() = default;
    // Copying is barred because two objects holding one handle would both delete it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // The DC that is drawn on. The destructor tests this handle alone when it decides whether
    // there is a DC to delete.
    HDC m_hDC = nullptr;
    // Attach makes this equal to m_hDC. If it is set to another DC, neither Detach nor the
    // destructor deletes that one; Detach only forgets it.
    HDC m_hAttribDC = nullptr;
    // A plain flag that StartDoc and EndDoc leave alone, so it says only what the code that set it
    // wanted to say.
    BOOL m_bPrinting = FALSE;

    HDC GetSafeHdc() const { return m_hDC; }
    // Lets a CDC stand where GDI expects an HDC. Ownership stays with the CDC, so the result must
    // not be deleted.
    operator HDC() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }
    BOOL Attach(HDC hdc);
    // Hands the DC to the caller, who must then delete or release it. Answers null when nothing
    // was held.
    HDC Detach();
    static CDC* FromHandle(HDC hdc);
    // Destroys the temporary wrappers that FromHandle made but leaves their DCs alive. Attached
    // CDCs are not affected.
    static void DeleteTempMap();

    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* initData);
    BOOL CreateCompatibleDC(CDC* dc);
    // Answers FALSE when no DC is held. The CDC object itself lives on and can take another DC.
    BOOL DeleteDC();
    int SaveDC();
    BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const;

    // Objects: each answers the wrapper of the object it replaced.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // The general form behind the pen, brush, font and bitmap overloads. A null object selects
    // nothing and answers null.
    CGdiObject* SelectObject(CGdiObject* object);
    int SelectObject(CRgn* region); // the region type
    // Stock objects belong to the system, so nobody has to delete them after use.
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();

    // Colours, modes and alignment.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    // Acts on the output DC only, unlike the setters for colours and modes.
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

    // Coordinates.
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    // GDI heeds extents only in the isotropic and anisotropic mapping modes, so SetMapMode has to
    // come first.
    CSize SetWindowExt(int x, int y);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize SetViewportExt(int x, int y);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;

    // Clipping.
    int GetClipBox(LPRECT rect) const;
    // Can only shrink the clipping region; SelectClipRgn with null lifts it again. The coordinates
    // are logical.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect) {
        return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    int SelectClipRgn(CRgn* region);

    // Shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(const RECT* rect, POINT ellipse) {
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, ellipse.x, ellipse.y);
    }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Pie(const RECT* rect, POINT start, POINT end) {
        return Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL Polygon(const POINT* points, int count);
    // As GDI does, leaves out the right and bottom edges: a rectangle from 0 to 10 fills pixels 0
    // to 9. A null brush is passed on as a null handle.
    void FillRect(const RECT* rect, CBrush* brush);
    // Fills with the colour through the background colour, which stays set.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void DrawFocusRect(const RECT* rect);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }
    // Reads from the output DC and answers CLR_INVALID for a point outside the clipping region.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop);

    // Text measuring.
    CSize GetTextExtent(LPCSTR text, int count) const;
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const;

    // Printing.
    int StartDoc(const DOCINFOA* info);
    // Starts a job with just a name. Pages then go between StartPage and EndPage, and EndDoc or
    // AbortDoc closes the job.
    int StartDoc(LPCSTR documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int SetAbortProc(ABORTPROC proc);

    // Visibility and text output, which a subclass may direct elsewhere.
    virtual BOOL PtVisible(int x, int y) const;
    // Goes through the virtual overload, so a subclass that overrides that one governs this one
    // too.
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(const RECT* rect) const;
    virtual BOOL TextOut(int x, int y, LPCSTR text, int count);
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                            const INT* widths);
    virtual CSize TabbedTextOut(int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                                int tabOrigin);
    virtual int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    virtual BOOL GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y,
                            int width, int height);
    virtual int Escape(int escape, int inCount, LPCSTR inData, LPVOID outData);
};
