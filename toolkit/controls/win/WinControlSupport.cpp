/*
 * Helpers that carry colours, text, fonts and owner-draw requests between Win32 windows and the
 * toolkit's classes. Helpers that need a Win32 object behind a toolkit one find it with
 * dynamic_cast and cope with a different or null implementation. Owner-draw requests take the
 * longest path: raiseItemPaint selects the pool's palette for the length of the call, wraps the
 * device context in a Graphics and dispatches a paint event. Apart from the palette selection
 * object, nothing here keeps state between calls.
 */
#include "toolkit/controls/win/WinControlSupport.h"

#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/OwnerDrawState.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinFontImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"

namespace ControlMgmtImp {

GraphicsMgmt::Color systemColor(int index) {
    const COLORREF color = GetSysColor(index);
    return GraphicsMgmt::Color(GetRValue(color), GetGValue(color), GetBValue(color));
}

std::string windowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    // Zero covers both an empty text and a failed call; either gives an empty string.
    if (length <= 0)
        return std::string();
    // The length leaves out the terminating null, which GetWindowTextA also writes. For "OK" the
    // length is 2, the buffer holds 3 and the call returns 2. The returned count decides the
    // string's size, as the reported length may exceed the real one.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(hwnd, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

// Visibility and enabling move together, so showing a window also enables one that was disabled
// before. To show a disabled control, disable it after this call.
void showAndEnable(CWnd& window, bool visible) {
    window.ShowWindow(visible ? SW_SHOW : SW_HIDE);
    window.EnableWindow(visible);
}

void setWindowFont(CWnd& window, const GraphicsMgmt::Font& font) {
    auto* imp = dynamic_cast<GraphicsMgmtImp::WinFontImp*>(font.getImpPtr().get());
    // A font without a Win32 implementation gives a null handle, on which WM_SETFONT makes the
    // control use the system font.
    HGDIOBJ handle = imp ? imp->getCFont().GetSafeHandle() : nullptr;
    window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
}

bool isFocusWindow(const CWnd& window) {
    return window.m_hWnd != nullptr && GetFocus() == window.m_hWnd;
}

void drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect) {
    auto* imp = dynamic_cast<GraphicsMgmtImp::WinGraphicsImp*>(graphics);
    if (!imp || !imp->getDC())
        return;
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    imp->getDC()->DrawFocusRect(&area);
}

PoolPaletteSelection::PoolPaletteSelection(CDC& dc) : m_dc(dc) {
    GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance();
    auto* palette =
        pool ? dynamic_cast<GraphicsMgmtImp::WinColorPaletteImp*>(pool->getPalette().get()) : nullptr;
    if (!palette || !palette->hasPalette())
        return;
    // FALSE lets the palette be realized as a foreground palette when the window is in front. The
    // old one is kept for the destructor, so the device context must outlive this object.
    m_previous = dc.SelectPalette(&palette->getPalette(), FALSE);
    dc.RealizePalette();
    m_selected = true;
}

PoolPaletteSelection::~PoolPaletteSelection() {
    if (m_selected)
        m_dc.SelectPalette(m_previous, FALSE);
}

// The dispatcher is used unchecked once there is a source, so it must not be null then. The
// Graphics lives on this stack frame: handlers may use it only during the dispatch.
void raiseItemPaint(MvcMgmt::MvcDispatcher* dispatcher, MvcMgmt::MvcComponent* source,
                    const DRAWITEMSTRUCT& item) {
    if (!source)
        return;
    CDC* dc = CDC::FromHandle(item.hDC);
    PoolPaletteSelection palette(*dc);
    int state = 0;
    if (item.itemAction == ODA_DRAWENTIRE)
        state = ControlMgmt::DrawEntireItem;
    else if (item.itemAction == ODA_SELECT)
        state = ControlMgmt::DrawSelectionChange;
    else if (item.itemAction == ODA_FOCUS)
        state = ControlMgmt::DrawFocusChange;
    // The reason for drawing and the item's condition share one word. A selection change on a
    // selected, focused item gives DrawSelectionChange | ItemSelected | ItemFocused.
    if (item.itemState & ODS_SELECTED)
        state |= ControlMgmt::ItemSelected;
    if (item.itemState & ODS_FOCUS)
        state |= ControlMgmt::ItemFocused;
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setDC(dc);
    GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
    const RECT& r = item.rcItem;
    // An empty list can ask for its focus to be drawn with an itemID of all one bits, which the
    // cast turns into item -1.
    MvcMgmt::MvcPaintEvent event(source, &graphics, static_cast<int>(item.itemID),
                                 GraphicsMgmt::Rect(r.left, r.top, r.right, r.bottom), state);
    dispatcher->dispatchEvent(event);
}

void raiseItemEvent(MvcMgmt::MvcDispatcher* dispatcher, MvcMgmt::MvcComponent* source, int id, int item) {
    if (!source)
        return;
    MvcMgmt::MvcItemEvent event(source, id, item);
    dispatcher->dispatchEvent(event);
}

} // namespace ControlMgmtImp
