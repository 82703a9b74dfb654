#pragma once

#include "toolkit/graphics/FontFactory.h"

namespace GraphicsMgmtImp {

// The Win32 font factory the application object makes at start-up: maps
// the portable faces to Windows faces and sizes fonts in points for the
// screen's resolution at the time they are made.
class WinFontFactory : public GraphicsMgmt::FontFactory {
public:
    // Nothing asks; always false.
    bool queryFace(std::string face) override;
    // "Courier", "Times Roman" and "Helvetica" in any case become "Courier
    // New", "Times New Roman" and "Arial"; any other face stays as given.
    std::string mapFaceName(std::string face) override;
    GraphicsMgmt::FontImpPtr createFont(std::string face, char style, int size) override;
};

} // namespace GraphicsMgmtImp
