// Feeds arbitrary bytes to the bitmap reader, as a ".bmp" file and as a
// bitmap resource, and uses whatever it accepts the way the program does:
// sizes, colour table, palette, button region and both kinds of drawing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinDIBitmapImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace {

// Larger images are read but not drawn, to keep each run short.
constexpr long MaxDrawnPixels = 256 * 256;

void exercise(GraphicsMgmtImp::WinDIBitmapImp& bitmap) {
    const int width = bitmap.getWidth();
    const int height = bitmap.getHeight();
    GraphicsMgmtImp::WinColorPaletteImp palette;
    palette.createFromBitmap(bitmap);
    CRgn region;
    bitmap.buildRegion(region, width + 3, 0);
    if (static_cast<long>(width) * height > MaxDrawnPixels)
        return;

    HDC screen = GetDC(nullptr);
    CDC memory;
    memory.Attach(CreateCompatibleDC(screen));
    CBitmap surface;
    surface.Attach(CreateCompatibleBitmap(screen, 48, 48));
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(memory.m_hDC, surface.GetSafeHandle());
    {
        auto* target = new GraphicsMgmtImp::WinGraphicsImp();
        target->setDC(&memory);
        const GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(target)};
        bitmap.draw(graphics, GraphicsMgmt::Rect(2, 2, 40, 40), GraphicsMgmt::Point(1, 1));
        bitmap.drawPart(graphics, GraphicsMgmt::Rect(0, 0, 47, 47));
        bitmap.setTransparent(true);
        bitmap.draw(graphics, GraphicsMgmt::Rect(0, 0, 48, 48), GraphicsMgmt::Point(0, 0));
        bitmap.drawOpaque(memory, memory, RECT{0, 0, 48, 48});
    }
    SelectObject(memory.m_hDC, previous);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GraphicsMgmtImp::WinColorFactory colors;

    GraphicsMgmtImp::WinDIBitmapImp file;
    std::string error;
    if (file.loadImage(std::vector<std::uint8_t>(data, data + size), error))
        exercise(file);

    win32::registerResource(nullptr, RT_BITMAP, "fuzzed", data, size);
    GraphicsMgmtImp::WinDIBitmapImp resource;
    if (resource.load("fuzzed"))
        exercise(resource);
    return 0;
}
