/*
 * Makes fonts either directly through the registered factory or by id from the font pool, then
 * forwards metrics to the body. Asking by id without a pool throws.
 */
#include "toolkit/graphics/Font.h"

#include "datatier/base/MavletException.h"
#include "toolkit/graphics/FontFactory.h"
#include "toolkit/graphics/FontPool.h"

namespace GraphicsMgmt {

namespace {

FontPool& fontPool() {
    FontPool* pool = FontPool::getInstance();
    if (pool == nullptr)
        throw Exceptions::MavletException("FontPool has not been initialized.", "FontPool", "getInstance");
    return *pool;
}

} // namespace

// Takes the factory route, so it needs no font pool.
Font::Font() : Font("System", PLAIN, 8) {}

Font::Font(std::string face, char style, int size)
    : m_imp(getFontFactory()->createFont(std::move(face), style, size)) {}

Font::Font(int fontId) : m_imp(fontPool().getFont(fontId)) {}

void Font::getMetrics(const Graphics& graphics, FontMetrics& metrics) const {
    m_imp->getMetrics(graphics, metrics);
}

} // namespace GraphicsMgmt
