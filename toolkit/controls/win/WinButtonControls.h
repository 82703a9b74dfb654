#pragma once

#include "platform/mfc/CButton.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CStatic.h"

class CDC;

namespace ControlMgmtImp {

// The colours a standard check box, radio button or colour box answers its
// parent's WM_CTLCOLOR with: a text colour with a pen of it, and a
// background brush. Palette-relative Windows colours.
class ControlColors {
public:
    // The window's system colours.
    ControlColors();

    void setBackground(COLORREF color);
    void setText(COLORREF color);
    COLORREF background() const { return m_background; }
    COLORREF text() const { return m_text; }
    // Text colour and pen onto the device context; the text background is
    // left as it is. Answers the brush.
    HBRUSH apply(CDC& dc);

private:
    COLORREF m_background;
    COLORREF m_text;
    CBrush m_brush;
    CPen m_pen;
};

// Tab pressed in the window also reaches its parent as a key press.
void forwardTab(CWnd& window, UINT key, UINT repeatCount, UINT flags);

// The standard check box and radio button windows: a Windows button in the
// owner's colours, with a modified flag that only the program changes.
class WinCheckBoxControl : public CButton {
public:
    ControlColors colors;
    int modified = 0;

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class WinRadioButtonControl : public WinCheckBoxControl {};

// The window of a colour box: a static window filled with its brush.
class WinColorBoxControl : public CStatic {
public:
    ControlColors colors;

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

// The self-drawn form-field box and circle. A click (a double click counts
// as a second click) or Space changes the mark, sets the modified flag and
// tells the parent as a button would (BN_CLICKED); a click does not take the
// focus. Tab and Enter also reach the parent as key presses. They draw no
// focus, no disabled look and no text.
class WinFieldButtonControl : public CWnd {
public:
    WinFieldButtonControl();

    bool isChecked() const { return m_checked; }
    // Draws the mark anew.
    void setChecked(bool checked);
    int modified = 0;

    // Palette-relative Windows colours; they show at the next repaint.
    void setBackgroundColor(COLORREF color);
    void setMarkColor(COLORREF color);

protected:
    // What a click does to the mark.
    virtual void click() = 0;
    // The background and the empty mark, then the mark when checked, in the
    // window's rectangle at (0, 0).
    virtual void drawBackground(CDC& dc, CRect area) = 0;
    virtual void drawMark(CDC& dc, CRect area) = 0;

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;

    COLORREF m_background;
    COLORREF m_mark;
    CBrush m_backgroundBrush;
    CPen m_backgroundPen;
    CBrush m_markBrush;
    CPen m_markPen;

private:
    void userChanged();

    bool m_checked = false;
};

// A box with a one-pixel black frame and a frame in the mark colour; a
// check is a cross over the whole window.
class WinFieldCheckBoxControl : public WinFieldButtonControl {
protected:
    void click() override;
    void drawBackground(CDC& dc, CRect area) override;
    void drawMark(CDC& dc, CRect area) override;
};

// A ring in the mark colour; a check is a dot in its middle. A click always
// checks it; Space flips it.
class WinFieldRadioButtonControl : public WinFieldButtonControl {
protected:
    void click() override;
    void drawBackground(CDC& dc, CRect area) override;
    void drawMark(CDC& dc, CRect area) override;
};

} // namespace ControlMgmtImp
