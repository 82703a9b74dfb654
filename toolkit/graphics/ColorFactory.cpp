#include "toolkit/graphics/ColorFactory.h"

namespace GraphicsMgmt {

namespace {
ColorFactory* registeredColorFactory = nullptr;
}

ColorFactory::ColorFactory() {
    registeredColorFactory = this;
}

ColorFactory::~ColorFactory() {
    if (registeredColorFactory == this)
        registeredColorFactory = nullptr;
}

ColorPaletteImpPtr ColorFactory::createPalette(std::string) {
    return ColorPaletteImpPtr();
}

ColorFactory* getColorFactory() {
    return registeredColorFactory;
}

} // namespace GraphicsMgmt
