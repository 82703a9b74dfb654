/*
 * Draws buttons from a strip of images and tracks the pointer and keys that decide which image
 * shows. Mouse and key messages change the hot flag or post a command, and a change of look
 * invalidates the window; Windows then asks DrawItem for a new picture, and sourceX picks the
 * image from the latch, the hot flag and the item state. The window should exist before loadBitmap
 * is called, since that call also sizes it.
 */
#include "toolkit/controls/win/WinDIBButtonImp.h"

#include "platform/mfc/CDC.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinInputEvents.h"
#include "toolkit/graphics/ColorPalette.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/win/WinDIBitmapImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace ControlMgmtImp {

namespace {

// The key flags of the first press of the main Enter key: its scan code,
// not extended, not repeated.
constexpr UINT MainEnterFirstPress = 0x1C;

} // namespace

// ---------------------------------------------------------------- WinBitmapButton

BOOL WinBitmapButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void WinBitmapButton::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_hot) {
        CRect client;
        GetClientRect(&client);
        // The flag is set only if tracking began, because WM_MOUSELEAVE alone clears it; otherwise
        // the button could stay hot for good. While it is set, further moves cause no repainting.
        if (client.PtInRect(point) && startHoverTracking(m_hWnd)) {
            m_hot = true;
            Invalidate(FALSE);
        }
    }
    CButton::OnMouseMove(nFlags, point);
}

void WinBitmapButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Comparing the whole flag word excludes other presses: a held key repeats with 0x401C, and
    // the keypad's Enter arrives as 0x11C.
    if (nChar == VK_RETURN && nFlags == MainEnterFirstPress) {
        // Posted, not sent, so the parent acts after this key message is done. The high word of
        // the id is 0, which is BN_CLICKED.
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    }
    onKey(nChar);
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT WinBitmapButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSELEAVE) {
        m_hot = false;
        Invalidate(TRUE);
        return 1;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- WinDIBButtonImp

WinDIBButtonImp::~WinDIBButtonImp() = default;

void WinDIBButtonImp::loadBitmap(const std::string& name, int imageCount) {
    m_bitmap = GraphicsMgmt::DIBitmap(name, false);
    // Whole division: 203 pixels in 5 images gives 40, and the last 3 are never shown. The count
    // must not be 0.
    m_imageWidth = static_cast<unsigned short>(m_bitmap.getWidth() / imageCount);
    // The region belongs to the old bitmap; emptying it makes the next DrawItem build a new one.
    m_clip.DeleteObject();
    CRect place(0, 0, 0, 0);
    if (m_hWnd) {
        // GetWindowRect gives screen coordinates, but a child window is moved in its parent's
        // client coordinates.
        GetWindowRect(&place);
        if (CWnd* parent = GetParent())
            parent->ScreenToClient(&place);
    }
    setBounds(place.left, place.top, m_imageWidth, m_bitmap.getHeight());
    if (m_hWnd)
        Invalidate(TRUE);
}

int WinDIBButtonImp::getHeight() {
    return m_bitmap.getHeight();
}

int WinDIBButtonImp::getWidth() {
    return m_imageWidth;
}

void WinDIBButtonImp::setBounds(int x, int y, int width, int height) {
    MoveWindow(x, y, width, height, TRUE);
}

void WinDIBButtonImp::setVisible(bool visible) {
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    EnableWindow(visible);
}

void WinDIBButtonImp::setEnabled(bool enabled) {
    EnableWindow(enabled);
}

void WinDIBButtonImp::requestFocus() {
    SetFocus();
}

void WinDIBButtonImp::setChecked(bool checked) {
    // The latch, not the window's check state, is what isChecked and sourceX read.
    if (checked == m_latched)
        return;
    m_latched = checked;
    SendMessage(BM_SETCHECK, checked);
    Invalidate(FALSE);
}

void WinDIBButtonImp::setTransparent(bool transparent) {
    m_bitmap.getImpPtr()->setTransparent(transparent);
}

// The first match wins, so a disabled button shows the disabled image even when latched. With
// images of 40 in a strip of 200, pressed starts at 40, hot at 80, disabled at 120 and focused at
// 160. In a strip of 120 the disabled image would start at the end, so the normal one is used.
int WinDIBButtonImp::sourceX(UINT itemState) const {
    const int width = m_imageWidth;
    const int stripWidth = m_bitmap.getWidth();
    if (itemState & ODS_DISABLED)
        return stripWidth > 3 * width ? 3 * width : 0;
    if (m_latched || (itemState & ODS_SELECTED))
        return width;
    if (isHot())
        return stripWidth > 2 * width ? 2 * width : 0;
    if (itemState & ODS_FOCUS)
        return stripWidth > 4 * width ? 4 * width : 0;
    return 0;
}

void WinDIBButtonImp::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setDC(dc);
    GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
    if (GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance())
        graphics.setPalette(GraphicsMgmt::ColorPalette(pool->getPalette()));
    const int x = sourceX(lpDrawItemStruct->itemState);
    // The window region of one image: a button's rounded corners let the
    // background show.
    if (!m_clip.GetSafeHandle()) {
        // Built once from the first image and used for every state, so all images should share its
        // outline.
        if (auto* image = dynamic_cast<GraphicsMgmtImp::WinDIBitmapImp*>(m_bitmap.getImpPtr().get()))
            image->buildRegion(m_clip, m_imageWidth, 0);
    }
    if (m_clip.GetSafeHandle())
        dc->SelectClipRgn(&m_clip);
    const RECT& r = lpDrawItemStruct->rcItem;
    m_bitmap.draw(graphics, GraphicsMgmt::Rect(r.left, r.top, r.right, r.bottom), GraphicsMgmt::Point(x, 0));
}

} // namespace ControlMgmtImp
