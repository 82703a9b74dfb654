#pragma once

#include <string>

#include "platform/win32/user/UserTypes.h"

class CDC;
class CPalette;
class CWnd;

namespace GraphicsMgmt {
class Color;
class Font;
class GraphicsImp;
class Rect;
} // namespace GraphicsMgmt

namespace MvcMgmt {
class MvcComponent;
class MvcDispatcher;
} // namespace MvcMgmt

namespace ControlMgmtImp {

// What the Win32 peers of the standard controls share.

// An item index as list and combo windows take it: its low 16 bits.
inline WPARAM lowIndex(int index) {
    return static_cast<WPARAM>(static_cast<unsigned short>(index));
}

// A system colour (COLOR_WINDOW ...) as a toolkit colour.
GraphicsMgmt::Color systemColor(int index);

// The window's whole text.
std::string windowText(HWND hwnd);

// Shows and enables the window, or hides and disables it.
void showAndEnable(CWnd& window, bool visible);
// WM_SETFONT with the font's handle, drawing again.
void setWindowFont(CWnd& window, const GraphicsMgmt::Font& font);
bool isFocusWindow(const CWnd& window);

// Inverts the focus rectangle on the device context of a Win32 graphics.
void drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect);

// Selects the colour pool's palette (when it has one) into a device context
// and realizes it for as long as the object lives.
class PoolPaletteSelection {
public:
    explicit PoolPaletteSelection(CDC& dc);
    ~PoolPaletteSelection();
    PoolPaletteSelection(const PoolPaletteSelection&) = delete;
    PoolPaletteSelection& operator=(const PoolPaletteSelection&) = delete;

private:
    CDC& m_dc;
    CPalette* m_previous = nullptr;
    bool m_selected = false;
};

// Raises paint event 931 for one owner-draw request of a list or combo
// box: a Graphics on the item's device context (with the pool's palette),
// the item, its rectangle and the state word of the request.
void raiseItemPaint(MvcMgmt::MvcDispatcher* dispatcher, MvcMgmt::MvcComponent* source,
                    const DRAWITEMSTRUCT& item);

// Item event `id` for the item, when there is a source to name.
void raiseItemEvent(MvcMgmt::MvcDispatcher* dispatcher, MvcMgmt::MvcComponent* source, int id, int item);

} // namespace ControlMgmtImp
