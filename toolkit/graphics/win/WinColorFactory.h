#pragma once

#include "toolkit/graphics/ColorFactory.h"

namespace GraphicsMgmtImp {

// The Win32 colour factory the application object makes at start-up.
class WinColorFactory : public GraphicsMgmt::ColorFactory {
public:
    // The components are kept unchanged.
    GraphicsMgmt::ColorImpPtr createColor(int red, int green, int blue) override;
    // The palette from the colour table of the installed bitmap of that name;
    // no GDI palette when there is no such bitmap or it has no colour table.
    GraphicsMgmt::ColorPaletteImpPtr createPalette(std::string name) override;
};

} // namespace GraphicsMgmtImp
