/*
 * Turns colour components into Windows colour values and builds the GDI palette from a bitmap's
 * colour table. The factory hands out WinColorImp objects; the toColorRef overloads pack them for
 * GDI, and equality rests on the packed value. A palette starts without a handle and gains one
 * only if the named bitmap supplies entries.
 */
#include <vector>

#include "platform/win32/gdi/GdiTypes.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinDIBitmapImp.h"

namespace GraphicsMgmtImp {

bool WinColorImp::equals(const GraphicsMgmt::ColorImp& other) const {
    const auto* that = dynamic_cast<const WinColorImp*>(&other);
    // Components differing only above the low byte, such as red 256 and red 0, compare equal.
    return that != nullptr && toColorRef(*this) == toColorRef(*that);
}

COLORREF toColorRef(const WinColorImp& color) {
    // Red 255, green 128, blue 0 gives 0x020080FF.
    return 0x02000000u | (static_cast<COLORREF>(color.getBlue() & 0xFF) << 16) |
           (static_cast<COLORREF>(color.getGreen() & 0xFF) << 8) |
           static_cast<COLORREF>(color.getRed() & 0xFF);
}

COLORREF toColorRef(const GraphicsMgmt::Color& color) {
    // The cast is unchecked, so the colour must hold a WinColorImp.
    return toColorRef(static_cast<const WinColorImp&>(*color.getImpPtr()));
}

GraphicsMgmt::ColorImpPtr WinColorFactory::createColor(int red, int green, int blue) {
    return GraphicsMgmt::ColorImpPtr(new WinColorImp(red, green, blue));
}

GraphicsMgmt::ColorPaletteImpPtr WinColorFactory::createPalette(std::string name) {
    auto* palette = new WinColorPaletteImp();
    // Owned by the result before the bitmap loads, since loading can throw.
    GraphicsMgmt::ColorPaletteImpPtr result(palette);
    const GraphicsMgmt::DIBitmap bitmap(std::move(name), false);
    if (const auto* image = dynamic_cast<const WinDIBitmapImp*>(bitmap.getImpPtr().get()))
        palette->createFromBitmap(*image);
    return result;
}

void WinColorPaletteImp::createFromBitmap(const WinDIBitmapImp& bitmap) {
    const int count = bitmap.getColorCount();
    if (count <= 0)
        return;
    // LOGPALETTE ends in a one-entry array; the other entries follow it.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) +
                                       sizeof(PALETTEENTRY) * static_cast<size_t>(count));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    if (bitmap.getPaletteEntries(*logical))
        m_palette.CreatePalette(logical);
}

} // namespace GraphicsMgmtImp
