#include "toolkit/graphics/ColorFactory.h"

namespace GraphicsMgmt {

namespace {
ColorFactory* registeredColorFactory = nullptr;
}

ColorFactory::ColorFactory() {
    registeredColorFactory = this;
}

ColorPaletteImpPtr ColorFactory::createPalette(std::string) {
    return ColorPaletteImpPtr();
}

ColorFactory* getColorFactory() {
    return registeredColorFactory;
}

} // namespace GraphicsMgmt
