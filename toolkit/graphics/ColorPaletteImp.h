#pragma once

#include "core/smartpointers/CountedPtr.h"

namespace GraphicsMgmt {

// The platform body of a colour palette.
class ColorPaletteImp {
public:
    virtual ~ColorPaletteImp() = default;
};

SMARTPOINTERS_DECLARE_PTR(ColorPaletteImpPtr, ColorPaletteImp);

} // namespace GraphicsMgmt
