/*
 * Keeps the process-wide colour factory pointer and the shared black body.
 */
#include "toolkit/graphics/ColorFactory.h"

namespace GraphicsMgmt {

namespace {
ColorFactory* registeredColorFactory = nullptr;
}

ColorFactory::ColorFactory() {
    registeredColorFactory = this;
}

ColorFactory::~ColorFactory() {
    // An older factory going away must not clear the registration of a newer one.
    if (registeredColorFactory == this)
        registeredColorFactory = nullptr;
}

ColorPaletteImpPtr ColorFactory::createPalette(std::string) {
    return ColorPaletteImpPtr();
}

const ColorImpPtr& ColorFactory::getBlack() {
    // Waits for first use because createColor is pure virtual during construction.
    if (m_black.isNull())
        m_black = createColor(0, 0, 0);
    return m_black;
}

ColorFactory* getColorFactory() {
    return registeredColorFactory;
}

} // namespace GraphicsMgmt
