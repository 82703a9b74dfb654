/*
 * Implements a scrolling viewport over a scroll view window, or over a host window when it is
 * hosted. Showing, repainting, drawing and focus go to whichever of the two is the target, while
 * sizes, scrolling and the wait cursor use the viewport's own window. Without the window they
 * need, most calls do nothing or answer zero. Keyboard movement between the child controls is
 * worked out here from the window tree.
 */
#include "toolkit/controls/win/WinViewportImp.h"

#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "toolkit/controls/win/WinWindowOps.h"
#include "toolkit/graphics/Graphics.h"

namespace ControlMgmtImp {

using GraphicsMgmt::Size;

WinViewportImp::~WinViewportImp() {
    // The window is not deleted here, so it is told that its viewport is going away.
    if (m_window)
        m_window->forgetViewport();
}

CWnd* WinViewportImp::target() const {
    if (m_hosted)
        return m_host;
    return m_window;
}

void WinViewportImp::setVisible(bool visible) {
    CWnd* window = target();
    if (!window)
        return;
    window->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    // Hiding also disables the window, so it takes no mouse or keyboard input until it is shown
    // again.
    window->EnableWindow(visible);
}

void WinViewportImp::setBounds(int x, int y, int width, int height) {
    // A hosted viewport leaves the position and size of the host window alone.
    if (!m_hosted && m_window)
        m_window->MoveWindow(x, y, width, height, TRUE);
}

Size WinViewportImp::getClientSize() {
    if (!m_window)
        return Size(0, 0);
    CRect client;
    m_window->GetClientRect(&client);
    return Size(client.Width(), client.Height());
}

void WinViewportImp::repaint(const GraphicsMgmt::Rect* area) {
    if (CWnd* window = target())
        repaintWindow(*window, area);
}

GraphicsMgmt::Graphics WinViewportImp::getGraphics() {
    return windowGraphics(target());
}

void WinViewportImp::requestFocus() {
    if (CWnd* window = target())
        window->SetFocus();
}

// The page of the vertical bar leaves 20 pixels of the last screenful in
// view when scrolling a page.
void WinViewportImp::setScrollSize(Size size) {
    if (!m_window)
        return;
    // Must come before the page is set below, because SetScrollSizes updates the bars itself and
    // would overwrite that page.
    m_window->SetScrollSizes(MM_TEXT, CSize(size.width, size.height), CScrollView::sizeDefault,
                             CScrollView::sizeDefault);
    SCROLLINFO info{};
    m_window->GetScrollInfo(SB_VERT, &info, SIF_ALL);
    CRect client;
    m_window->GetClientRect(&client);
    const int height = client.Height();
    // Only the page is written back, so the range and position just set up stay as they are.
    info.fMask = SIF_PAGE;
    // A client height of 300 gives a page of 280. A height of exactly 20 keeps 20, as the
    // subtraction would leave a page of 0.
    info.nPage = static_cast<UINT>(height == 20 ? 20 : height - 20);
    m_window->SetScrollInfo(SB_VERT, &info, TRUE);
}

Size WinViewportImp::getScrollSize() {
    if (!m_window)
        return Size(0, 0);
    const CSize total = m_window->GetTotalSize();
    return Size(total.cx, total.cy);
}

void WinViewportImp::setVerticalScrollPosition(int y, bool) {
    // The other axis is passed back unchanged, since ScrollToPosition takes both. It limits
    // positions beyond the scroll range.
    if (m_window)
        m_window->ScrollToPosition(CPoint(m_window->GetScrollPosition().x, y));
}

void WinViewportImp::setHorizontalScrollPosition(int x, bool) {
    if (m_window)
        m_window->ScrollToPosition(CPoint(x, m_window->GetScrollPosition().y));
}

int WinViewportImp::getVerticalScrollPosition() {
    return m_window ? m_window->GetScrollPos(SB_VERT) : 0;
}

int WinViewportImp::getHorizontalScrollPosition() {
    return m_window ? m_window->GetScrollPos(SB_HORZ) : 0;
}

void WinViewportImp::setMouseInside(bool inside) {
    if (m_window)
        m_window->setMouseInside(inside);
}

void WinViewportImp::setCursor(int cursorType) {
    showCursorOfType(cursorType, true);
}

void WinViewportImp::beginWaitCursor() {
    // MFC counts these calls, so each begin needs its matching end before the normal cursor
    // returns.
    if (m_window)
        m_window->BeginWaitCursor();
}

void WinViewportImp::endWaitCursor() {
    if (m_window)
        m_window->EndWaitCursor();
}

void WinViewportImp::setTabStop() {
    if (m_window)
        m_window->ModifyStyle(0, WS_TABSTOP);
}

bool WinViewportImp::focusNextControl() {
    if (!m_window)
        return false;
    HWND own = m_window->m_hWnd;
    HWND focus = GetFocus();
    // With the focus on the viewport window itself, the move goes inwards to its first tab stop
    // child.
    if (focus == own) {
        HWND first = firstTabStopChild(own);
        if (first)
            SetFocus(first);
        return first != nullptr;
    }
    // The child of the viewport window that holds the focus.
    HWND start = focus;
    // The focus may sit deeper than a direct child, so this climbs until the parent is the
    // viewport window. It ends at null if the focus is elsewhere or nowhere, and the answer is
    // then false.
    while (start && GetParent(start) != own)
        start = GetParent(start);
    if (!start)
        return false;
    // Goes forward through the siblings without wrapping. With children A, B and C, where B is no
    // tab stop, focus inside A moves to C; from C the answer is false and the focus stays.
    for (HWND sibling = GetWindow(start, GW_HWNDNEXT); sibling && sibling != start;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (isTabStop(sibling)) {
            SetFocus(sibling);
            return true;
        }
    }
    return false;
}

bool WinViewportImp::focusPreviousControl() {
    return false;
}

} // namespace ControlMgmtImp
