#include "toolkit/controls/win/WinViewportPeer.h"

#include "platform/mfc/CPaintDC.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinInputEvents.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinWindowOps.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/PaintBuffer.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinDIBitmapImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace ControlMgmtImp {

namespace {

// The media device's notification that a clip has played to its end.
constexpr UINT MediaNotifyMessage = 0x03B9;
constexpr WPARAM MediaNotifySuccessful = 1;

WinViewportPeer::ReadOnlyFormTest g_readOnlyFormTest = nullptr;

// The nearest sibling that is a tab stop, following or preceding.
HWND nearestTabStopSibling(HWND hwnd, UINT direction) {
    for (HWND sibling = GetWindow(hwnd, direction); sibling; sibling = GetWindow(sibling, direction))
        if (isTabStop(sibling))
            return sibling;
    return nullptr;
}

bool isMultiLineEdit(HWND hwnd) {
    return isWindowOfClass(hwnd, "Edit") && (GetWindowLongA(hwnd, GWL_STYLE) & ES_MULTILINE);
}

int leftButtonModifiers(UINT keyFlags) {
    int modifiers = MvcMgmt::LeftButtonModifier;
    if (keyFlags & MK_SHIFT)
        modifiers |= MvcMgmt::ShiftModifier;
    if (keyFlags & MK_CONTROL)
        modifiers |= MvcMgmt::ControlModifier;
    return modifiers;
}

GraphicsMgmt::Graphics graphicsOn(CDC& dc) {
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setDC(&dc);
    return GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr(imp));
}

GraphicsMgmt::ColorPaletteImpPtr poolPaletteImp() {
    GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance();
    return pool ? pool->getPalette() : GraphicsMgmt::ColorPaletteImpPtr();
}

} // namespace

WinViewportPeer::WinViewportPeer(ControlMgmt::Viewport* viewport)
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_viewport(viewport), m_palette(poolPaletteImp()) {
}

WinViewportPeer::~WinViewportPeer() {
    if (!m_viewport)
        return;
    auto* imp = dynamic_cast<WinViewportImp*>(m_viewport->getImp());
    if (imp && imp->getWindow() == this)
        imp->setWindow(nullptr);
}

void WinViewportPeer::setReadOnlyFormTest(ReadOnlyFormTest test) {
    g_readOnlyFormTest = test;
}

// ---------------------------------------------------------------- events

void WinViewportPeer::raiseMouseEvent(int id, int modifiers, CPoint point) {
    if (!m_viewport)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(&point);
    GraphicsMgmt::Graphics graphics = graphicsOn(dc);
    MvcMgmt::MvcMouseEvent event(m_viewport, &graphics, id, 0, modifiers, point.x, point.y);
    m_dispatcher->dispatchEvent(event);
}

void WinViewportPeer::rightPress(UINT keyFlags, CPoint point) {
    m_lastRightPress = point;
    int modifiers = MvcMgmt::RightButtonModifier;
    if (keyFlags & MK_SHIFT)
        modifiers |= MvcMgmt::ShiftModifier;
    if (keyFlags & MK_CONTROL)
        modifiers |= MvcMgmt::ControlModifier;
    raiseMouseEvent(501, modifiers, point);
}

void WinViewportPeer::raiseKeyPressed(UINT virtualKey) {
    if (m_viewport)
        dispatchKeyPressed(m_dispatcher, m_viewport, virtualKey);
}

void WinViewportPeer::raiseFocusEvent(int id) {
    if (!m_viewport)
        return;
    MvcMgmt::MvcFocusEvent event(m_viewport, id);
    m_dispatcher->dispatchEvent(event);
}

// ---------------------------------------------------------------- messages

int WinViewportPeer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CScrollView::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

// Painting covers the whole area to repaint.
BOOL WinViewportPeer::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void WinViewportPeer::OnLButtonDown(UINT nFlags, CPoint point) {
    raiseMouseEvent(501, leftButtonModifiers(nFlags), point);
    CScrollView::OnLButtonDown(nFlags, point);
}

void WinViewportPeer::OnLButtonUp(UINT nFlags, CPoint point) {
    raiseMouseEvent(502, leftButtonModifiers(nFlags), point);
    CScrollView::OnLButtonUp(nFlags, point);
}

// A control that keeps its own menu from showing passes its right release
// on as a press, with the button no longer down; the press itself was
// reported when the control told this window about it.
void WinViewportPeer::OnRButtonDown(UINT nFlags, CPoint point) {
    const bool releaseOfAReportedPress = (nFlags & MK_RBUTTON) == 0 && m_mouseRightPressPending;
    m_mouseRightPressPending = !releaseOfAReportedPress;
    if (!releaseOfAReportedPress)
        rightPress(nFlags, point);
    CScrollView::OnRButtonDown(nFlags, point);
}

void WinViewportPeer::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_mouseInside) {
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point) && startHoverTracking(m_hWnd)) {
            m_mouseInside = true;
            Invalidate(FALSE);
        }
    }
    const bool dragging = (nFlags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0;
    raiseMouseEvent(dragging ? 506 : 503, 0, point);
    CScrollView::OnMouseMove(nFlags, point);
}

void WinViewportPeer::OnKeyDown(UINT nChar, UINT, UINT) {
    raiseKeyPressed(nChar);
}

void WinViewportPeer::OnSetFocus(CWnd* pOldWnd) {
    CScrollView::OnSetFocus(pOldWnd);
    handFocusToFirstControl(pOldWnd);
    raiseFocusEvent(1004);
}

// Tabbing forwards into the viewport lands on its first control; tabbing
// backwards into it (from the next tab stop after it) leaves the focus on
// the viewport itself.
void WinViewportPeer::handFocusToFirstControl(CWnd* previous) {
    HWND first = firstTabStopChild(m_hWnd);
    if (!first)
        return;
    HWND next = nearestTabStopSibling(m_hWnd, GW_HWNDNEXT);
    HWND before = nearestTabStopSibling(m_hWnd, GW_HWNDPREV);
    HWND old = previous ? previous->m_hWnd : nullptr;
    if (old == before || old != next)
        ::SetFocus(first);
}

void WinViewportPeer::OnKillFocus(CWnd* pNewWnd) {
    CScrollView::OnKillFocus(pNewWnd);
    raiseFocusEvent(1005);
}

// A click activates the frame, not the view's own way.
int WinViewportPeer::OnMouseActivate(CWnd*, UINT, UINT) {
    return MA_ACTIVATE;
}

void WinViewportPeer::OnParentNotify(UINT message, LPARAM lParam) {
    const CPoint point(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
    if (LOWORD(message) == WM_RBUTTONDOWN) {
        m_mouseRightPressPending = true;
        rightPress(0, point);
        return;
    }
    if (LOWORD(message) == WM_LBUTTONDOWN && m_viewport && g_readOnlyFormTest &&
        g_readOnlyFormTest(m_viewport)) {
        OnLButtonDown(0, point);
        return;
    }
    CScrollView::OnParentNotify(message, lParam);
}

// The menu's position comes in screen coordinates, (-1, -1) from the menu
// key; the press is reported where the pointer (or, from the keyboard, the
// focused control) is in the viewport. A right click asks for the menu when
// the button comes up, after its press was reported: that press is not
// reported twice, or its listener would open its menu twice.
void WinViewportPeer::OnContextMenu(CWnd*, CPoint pos) {
    const bool fromKeyboard = pos.x == -1 && pos.y == -1;
    if (!fromKeyboard && m_mouseRightPressPending) {
        m_mouseRightPressPending = false;
        return;
    }
    CPoint point = pos;
    if (fromKeyboard) {
        point = CPoint(0, 0);
        ClientToScreen(&point);
        HWND focus = ::GetFocus();
        if (focus && focus != m_hWnd && ::IsChild(m_hWnd, focus)) {
            RECT r;
            ::GetWindowRect(focus, &r);
            point = CPoint(r.left, r.top);
        }
    }
    ScreenToClient(&point);
    rightPress(0, point);
}

void WinViewportPeer::OnTimer(UINT_PTR nIDEvent) {
    if (!m_viewport)
        return;
    MvcMgmt::MvcTimerEvent event(m_viewport, 550, static_cast<int>(nIDEvent));
    CClientDC dc(this);
    OnPrepareDC(&dc);
    GraphicsMgmt::Graphics graphics = graphicsOn(dc);
    event.setGraphics(&graphics);
    m_dispatcher->dispatchEvent(event);
}

LRESULT WinViewportPeer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSELEAVE) {
        m_mouseInside = false;
        if (m_viewport) {
            MvcMgmt::MvcMouseEvent event(m_viewport, nullptr, 505, 0, 0, 0, 0);
            m_dispatcher->dispatchEvent(event);
        }
        return 1;
    }
    if (message == MediaNotifyMessage) {
        if (wParam == MediaNotifySuccessful && m_viewport) {
            MvcMgmt::MvcMultiMediaEvent event(m_viewport, 1120);
            m_dispatcher->dispatchEvent(event);
        }
        return 0;
    }
    return CScrollView::WindowProc(message, wParam, lParam);
}

// Menu commands and button clicks (not accelerators) go to the viewport
// first.
BOOL WinViewportPeer::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == 0 && m_viewport && m_viewport->onCommand(LOWORD(wParam), 0, nullptr))
        return TRUE;
    return CScrollView::OnCommand(wParam, lParam);
}

BOOL WinViewportPeer::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN) &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && !isMultiLineEdit(::GetFocus())) {
        raiseKeyPressed(static_cast<UINT>(pMsg->wParam));
        return TRUE;
    }
    return CScrollView::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- drawing

void WinViewportPeer::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (!pDC->IsPrinting()) {
        CScrollView::OnPrepareDC(pDC, pInfo);
        return;
    }
    CDC* screen = GetDC();
    const int screenX = screen->GetDeviceCaps(LOGPIXELSX);
    const int screenY = screen->GetDeviceCaps(LOGPIXELSY);
    ReleaseDC(screen);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(screenX, screenY);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

void WinViewportPeer::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(20, 20));
}

// Double-buffered over the area to repaint: the background and the
// viewport's drawing go to the memory bitmap the windows share, which is then copied
// to the window.
void WinViewportPeer::OnDraw(CDC* pDC) {
    if (!m_viewport)
        return;
    auto* palette = dynamic_cast<GraphicsMgmtImp::WinColorPaletteImp*>(m_palette.get());
    const bool withPalette = palette && palette->hasPalette();
    CPalette* oldPalette = nullptr;
    if (withPalette) {
        oldPalette = pDC->SelectPalette(&palette->getPalette(), FALSE);
        pDC->RealizePalette();
    }
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect device = clip;
    pDC->LPtoDP(&device);
    if (!device.IsRectEmpty()) {
        GraphicsMgmtImp::PaintBuffer buffer(*pDC, device.Size());
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        OnPrepareDC(&memory);
        memory.OffsetViewportOrg(-device.left, -device.top);
        CBitmap* oldBitmap = memory.SelectObject(&buffer.bitmap());
        memory.SetBrushOrg(device.left % 8, device.top % 8);
        CPalette* oldMemoryPalette = nullptr;
        if (withPalette) {
            oldMemoryPalette = memory.SelectPalette(&palette->getPalette(), FALSE);
            memory.RealizePalette();
        }
        memory.IntersectClipRect(&clip);

        GraphicsMgmt::DIBitmap* background = m_viewport->getAuxWord();
        auto* tiles = background
                          ? dynamic_cast<GraphicsMgmtImp::WinDIBitmapImp*>(background->getImpPtr().get())
                          : nullptr;
        if (tiles)
            tiles->drawOpaque(*pDC, memory, clip);
        else
            memory.FillSolidRect(&clip, GraphicsMgmtImp::toColorRef(m_viewport->getBackground()));
        {
            GraphicsMgmt::Graphics graphics = graphicsOn(memory);
            m_viewport->paint(graphics);
        }

        for (CDC* dc : {&memory, pDC}) {
            dc->SetViewportOrg(0, 0);
            dc->SetWindowOrg(0, 0);
            dc->SetMapMode(MM_TEXT);
        }
        pDC->BitBlt(device.left, device.top, device.Width(), device.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(oldBitmap);
        if (withPalette)
            memory.SelectPalette(oldMemoryPalette, FALSE);
    }
    if (withPalette)
        pDC->SelectPalette(oldPalette, FALSE);
}

} // namespace ControlMgmtImp
