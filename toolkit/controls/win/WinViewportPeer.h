#pragma once

#include "platform/mfc/CView.h"
#include "toolkit/graphics/ColorPaletteImp.h"

namespace ControlMgmt {
class Viewport;
}

namespace MvcMgmt {
class MvcDispatcher;
}

namespace ControlMgmtImp {

// The window of a viewport that has one: a scrolling child view that turns
// window messages into toolkit events with the viewport as their source,
// paints the viewport double-buffered over the area to repaint, passes
// commands to it, keeps the keyboard focus among its controls and tracks the
// pointer's hover. Tab and Enter pressed anywhere inside it (a multi-line
// edit box excepted) become key events of the viewport.
//
// The window object deletes itself when its window is destroyed. It and the
// viewport's implementation forget each other when either goes first.
class WinViewportPeer : public CScrollView {
public:
    explicit WinViewportPeer(ControlMgmt::Viewport* viewport);
    ~WinViewportPeer() override;

    ControlMgmt::Viewport* getViewport() const { return m_viewport; }
    // The viewport's implementation is going: no more events for it.
    void forgetViewport() { m_viewport = nullptr; }

    // Where the right button last went down (or a context menu was asked
    // for from the keyboard), in client coordinates: where the window stands
    // on the screen, whatever its page's scroll position.
    CPoint getLastRightPress() const { return m_lastRightPress; }

    bool isMouseInside() const { return m_mouseInside; }
    void setMouseInside(bool inside) { m_mouseInside = inside; }

    // Prints the viewport on the application's printer (the print manager
    // calls it after choosing the printer).
    void print();

    // A left press on a child control of a read-only form pane reaches the
    // pane's listeners too. The form pane's viewport is a screen's class,
    // above the toolkit: it hands this window the test that tells it apart.
    using ReadOnlyFormTest = bool (*)(ControlMgmt::Viewport* viewport);
    static void setReadOnlyFormTest(ReadOnlyFormTest test);

    // A printer DC maps one logical unit to one screen pixel at the screen's
    // resolution; a screen DC is scrolled.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    void OnParentNotify(UINT message, LPARAM lParam) override;
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    // Mouse event `id` at a client point (device units) with a Graphics on
    // the prepared client area.
    void raiseMouseEvent(int id, int modifiers, CPoint point);
    void rightPress(UINT keyFlags, CPoint point);
    void raiseKeyPressed(UINT virtualKey);
    void raiseFocusEvent(int id);
    void handFocusToFirstControl(CWnd* previous);

    MvcMgmt::MvcDispatcher* m_dispatcher;
    ControlMgmt::Viewport* m_viewport;
    // The colour pool's palette when the window was made; it may have no
    // GDI palette.
    GraphicsMgmt::ColorPaletteImpPtr m_palette;
    bool m_mouseInside = false;
    // A right press came from the mouse, on this window or a child, and was
    // reported; what its release brings (a context-menu request, or a
    // child's release passed on as a press) is the same press.
    bool m_mouseRightPressPending = false;
    CPoint m_lastRightPress{0, 0};
};

} // namespace ControlMgmtImp
