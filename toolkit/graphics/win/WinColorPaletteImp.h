#pragma once

#include "platform/mfc/CGdiObject.h"
#include "toolkit/graphics/ColorPaletteImp.h"

namespace GraphicsMgmtImp {

class WinDIBitmapImp;

// The program's palette as a GDI palette. One without a GDI handle stands
// for no palette: painting code then selects none.
class WinColorPaletteImp : public GraphicsMgmt::ColorPaletteImp {
public:
    WinColorPaletteImp() = default;

    // Makes the GDI palette from the bitmap's colour table; a bitmap without
    // one leaves the palette without handle.
    void createFromBitmap(const WinDIBitmapImp& bitmap);

    CPalette& getPalette() { return m_palette; }
    bool hasPalette() const { return m_palette.GetSafeHandle() != nullptr; }

private:
    CPalette m_palette;
};

} // namespace GraphicsMgmtImp
