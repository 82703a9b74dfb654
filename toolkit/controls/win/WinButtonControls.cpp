/*
 * Implements the windows behind check boxes, radio buttons and colour boxes, in two families. The
 * standard ones let Windows draw them and only supply colours when asked. The form-field ones draw
 * themselves: erasing paints the empty shape, painting adds the mark if checked, and each change
 * of state invalidates the window so that both run again. User input changes the mark first and
 * notifies the parent afterwards, while changes made by the program notify nobody.
 */
#include "toolkit/controls/win/WinButtonControls.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/win32/user/WinUser.h"

namespace ControlMgmtImp {

// ---------------------------------------------------------------- ControlColors

ControlColors::ControlColors()
    : m_background(GetSysColor(COLOR_WINDOW)), m_text(GetSysColor(COLOR_WINDOWTEXT)) {
    m_brush.CreateSolidBrush(m_background);
    m_pen.CreatePen(PS_SOLID, 1, m_text);
}

void ControlColors::setBackground(COLORREF color) {
    m_background = color;
    // The brush object holds one GDI handle at a time, so the old one is released before the new
    // one is created. The same goes for the pens and brushes below.
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(color);
}

void ControlColors::setText(COLORREF color) {
    m_text = color;
    m_pen.DeleteObject();
    m_pen.CreatePen(PS_SOLID, 1, color);
}

// The brush handle still belongs to this object: the caller must not delete it, and it is valid
// only until the next setBackground.
HBRUSH ControlColors::apply(CDC& dc) {
    dc.SetTextColor(m_text);
    dc.SelectObject(&m_pen);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void forwardTab(CWnd& window, UINT key, UINT repeatCount, UINT flags) {
    CWnd* parent = window.GetParent();
    // Rebuilds the message's lParam from its two halves, repeat count low and flags high.
    // SendMessage returns only after the parent has handled the key, so the window's own handling
    // comes second.
    if (key == VK_TAB && parent)
        parent->SendMessage(WM_KEYDOWN, VK_TAB, MAKELPARAM(repeatCount, flags));
}

// ---------------------------------------------------------------- standard windows

HBRUSH WinCheckBoxControl::CtlColor(CDC* pDC, UINT) {
    return colors.apply(*pDC);
}

void WinCheckBoxControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    forwardTab(*this, nChar, nRepCnt, nFlags);
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

HBRUSH WinColorBoxControl::CtlColor(CDC* pDC, UINT) {
    return colors.apply(*pDC);
}

void WinColorBoxControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    forwardTab(*this, nChar, nRepCnt, nFlags);
    CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------- form-field windows

WinFieldButtonControl::WinFieldButtonControl()
    : m_background(GetSysColor(COLOR_WINDOW)), m_mark(GetSysColor(COLOR_WINDOWTEXT)) {
    // The setters create the brushes and pens; the initialisers above store only the colours.
    setBackgroundColor(m_background);
    setMarkColor(m_mark);
}

void WinFieldButtonControl::setChecked(bool checked) {
    m_checked = checked;
    // The state may be set before the window exists. Erasing is requested because an unchecked
    // control paints nothing, so only a new background removes the old mark.
    if (m_hWnd)
        Invalidate(TRUE);
}

void WinFieldButtonControl::setBackgroundColor(COLORREF color) {
    m_background = color;
    m_backgroundBrush.DeleteObject();
    m_backgroundBrush.CreateSolidBrush(color);
    m_backgroundPen.DeleteObject();
    m_backgroundPen.CreatePen(PS_SOLID, 1, color);
}

void WinFieldButtonControl::setMarkColor(COLORREF color) {
    m_mark = color;
    m_markBrush.DeleteObject();
    m_markBrush.CreateSolidBrush(color);
    m_markPen.DeleteObject();
    m_markPen.CreatePen(PS_SOLID, 1, color);
}

// The parent hears it as it would hear a button's click.
void WinFieldButtonControl::userChanged() {
    // Set before the message goes out, so a parent that looks during BN_CLICKED sees both the flag
    // and the new mark.
    modified = 1;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

void WinFieldButtonControl::OnLButtonDown(UINT, CPoint) {
    click();
    userChanged();
}

// Windows reports the second press of a quick pair as a double click instead of a button down.
// Handled alike, two fast clicks on an unchecked box check it and uncheck it again.
void WinFieldButtonControl::OnLButtonDblClk(UINT, CPoint) {
    click();
    userChanged();
}

void WinFieldButtonControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB || nChar == VK_RETURN) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    } else if (nChar == VK_SPACE) {
        // Flips the mark directly instead of calling click(), which for a radio button could only
        // check it.
        setChecked(!m_checked);
        userChanged();
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL WinFieldButtonControl::OnEraseBkgnd(CDC* pDC) {
    CRect area;
    GetClientRect(&area);
    drawBackground(*pDC, area);
    // Tells Windows that the background is done, so no default erasing follows.
    return TRUE;
}

void WinFieldButtonControl::OnPaint() {
    // Must be constructed even when nothing is drawn: it validates the update region, without
    // which Windows would keep sending WM_PAINT. It also triggers any pending erase, so the
    // background is there before the mark.
    CPaintDC dc(this);
    const CRect update(dc.m_ps.rcPaint);
    if (!m_checked || update.IsRectEmpty())
        return;
    CRect area;
    GetClientRect(&area);
    drawMark(dc, area);
}

void WinFieldCheckBoxControl::click() {
    setChecked(!isChecked());
}

void WinFieldCheckBoxControl::drawBackground(CDC& dc, CRect area) {
    // The black fill survives only as the outer pixel. In a 20 by 20 window the rectangle then
    // covers pixels 1 to 18, its border in the mark colour and its inside in the background
    // colour.
    dc.FillSolidRect(&area, RGB(0, 0, 0));
    area.DeflateRect(1, 1);
    CPen* oldPen = dc.SelectObject(&m_markPen);
    CBrush* oldBrush = dc.SelectObject(&m_backgroundBrush);
    dc.Rectangle(&area);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void WinFieldCheckBoxControl::drawMark(CDC& dc, CRect area) {
    CPen* oldPen = dc.SelectObject(&m_markPen);
    dc.MoveTo(0, 0);
    // LineTo leaves out its end point, so aiming one past the corner still paints the last pixel:
    // (19, 19) in a 20 by 20 window.
    dc.LineTo(area.Width(), area.Height());
    dc.MoveTo(0, area.Height() - 1);
    dc.LineTo(area.Width() - 1, 0);
    dc.SelectObject(oldPen);
}

void WinFieldRadioButtonControl::click() {
    setChecked(true);
}

void WinFieldRadioButtonControl::drawBackground(CDC& dc, CRect area) {
    dc.FillSolidRect(&area, m_background);
    CPen* oldPen = dc.SelectObject(&m_backgroundPen);
    CBrush* oldBrush = dc.SelectObject(&m_markBrush);
    // The ring is a full disc in the mark colour with a smaller background disc on top. At 20 by
    // 20 the inner disc is 14 wide, leaving a ring about 3 pixels thick.
    dc.Ellipse(&area);
    // The brush returned here is the mark brush, so it is ignored; oldBrush still holds the one to
    // restore.
    dc.SelectObject(&m_backgroundBrush);
    area.DeflateRect(3, 3);
    dc.Ellipse(&area);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void WinFieldRadioButtonControl::drawMark(CDC& dc, CRect area) {
    // Two pixels further in than the ring's inner edge, so a gap stays between ring and dot: 10 by
    // 10 in a 20 by 20 window.
    area.DeflateRect(5, 5);
    CBrush* oldBrush = dc.SelectObject(&m_markBrush);
    dc.Ellipse(&area);
    dc.SelectObject(oldBrush);
}

} // namespace ControlMgmtImp
