/*
 * Holds the bitmap factory registration and the bitmap handle's forwarding to its body.
 * Constructing a bitmap, even an empty one, goes through the registered factory, so that must
 * exist first.
 */
#include "toolkit/graphics/DIBitmap.h"

#include "toolkit/graphics/DIBitmapFactory.h"

namespace GraphicsMgmt {

namespace {
DIBitmapFactory* registeredBitmapFactory = nullptr;
}

DIBitmapFactory::DIBitmapFactory() {
    registeredBitmapFactory = this;
}

DIBitmapFactory::~DIBitmapFactory() {
    // Leaves a later factory's registration alone.
    if (registeredBitmapFactory == this)
        registeredBitmapFactory = nullptr;
}

DIBitmapFactory* getDIBitmapFactory() {
    return registeredBitmapFactory;
}

DIBitmap::DIBitmap() : m_imp(getDIBitmapFactory()->createEmptyBitmap()) {}

DIBitmap::DIBitmap(std::string name, bool media)
    : m_imp(getDIBitmapFactory()->createBitmap(std::move(name), media)) {}

void DIBitmap::draw(const Graphics& graphics, const Rect& destination, const Point& source) {
    m_imp->draw(graphics, destination, source);
}

// Without a source point this overload tiles, hence drawPart.
void DIBitmap::draw(const Graphics& graphics, const Rect& area) {
    m_imp->drawPart(graphics, area);
}

} // namespace GraphicsMgmt
