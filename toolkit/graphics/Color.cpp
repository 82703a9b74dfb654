/*
 * Builds colour handles from two sources: default and component colours come from the registered
 * factory, colours by id from the pool. Each source must exist before its constructors run;
 * otherwise the helpers throw instead of dereferencing null.
 */
#include "toolkit/graphics/Color.h"

#include "datatier/base/MavletException.h"
#include "toolkit/graphics/ColorFactory.h"
#include "toolkit/graphics/ColorPool.h"

namespace GraphicsMgmt {

namespace {

ColorPool& pool() {
    ColorPool* pool = ColorPool::getInstance();
    if (pool == nullptr)
        throw Exceptions::MavletException("ColorPool has not been initialized.", "ColorPool", "getInstance");
    return *pool;
}

ColorFactory& factory() {
    ColorFactory* factory = getColorFactory();
    if (factory == nullptr)
        throw Exceptions::MavletException("ColorFactory has not been initialized.", "ColorFactory",
                                          "getColorFactory");
    return *factory;
}

} // namespace

// Needs no pool, so default colours work before one is built.
Color::Color() : m_imp(factory().getBlack()) {}

Color::Color(int red, int green, int blue) : m_imp(factory().createColor(red, green, blue)) {}

Color::Color(int colorId) : m_imp(pool().getColor(colorId)) {}

} // namespace GraphicsMgmt
