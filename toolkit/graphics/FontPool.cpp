/*
 * Builds the table of house fonts and answers lookups by id. Constructing a pool runs each row's
 * creator on the registered font factory, files the resulting body under the row's id, and then
 * publishes the pool through a file-level pointer that getInstance hands out. A font factory must
 * therefore be registered before a pool is constructed, and callers of getInstance must expect
 * null before that and after the pool has gone.
 */
#include "toolkit/graphics/FontPool.h"

#include <cstdio>

#include "datatier/base/MavletException.h"
#include "toolkit/graphics/FontFactory.h"

namespace GraphicsMgmt {

namespace {

FontPool* theFontPool = nullptr;

// One row of the table: the member pointer lets a single loop call a different factory method for
// each id.
struct PoolFont {
    int id;
    const char* name;
    FontImpPtr (FontFactory::*create)();
};

// Lookup goes by id, so row order only decides the order of creation. An id without a row makes
// getFont throw, and a repeated id would keep only the later font.
constexpr PoolFont houseFonts[] = {
    {FontId_NormalFont, "FontId_NormalFont", &FontFactory::createNormalFont},
    {FontId_ItalicFont, "FontId_ItalicFont", &FontFactory::createItalicFont},
    {FontId_BoldFont, "FontId_BoldFont", &FontFactory::createBoldFont},
    {FontId_LargeFont, "FontId_LargeFont", &FontFactory::createLargeFont},
    {FontId_RVBoldFont, "FontId_RVBoldFont", &FontFactory::createRVBoldFont},
    {FontId_ValueFont, "FontId_ValueFont", &FontFactory::createValueFont},
    {FontId_SmallFont, "FontId_SmallFont", &FontFactory::createSmallFont},
    {FontId_SpecialFont, "FontId_SpecialFont", &FontFactory::createSpecialFont},
    {FontId_SmallSpecialFont, "FontId_SmallSpecialFont", &FontFactory::createSmallSpecialFont},
    {FontId_MonospaceFont, "FontId_MonospaceFont", &FontFactory::createMonospaceFont},
    {FontId_H0Font, "FontId_H0Font", &FontFactory::createH0Font},
    {FontId_H1Font, "FontId_H1Font", &FontFactory::createH1Font},
    {FontId_H2Font, "FontId_H2Font", &FontFactory::createH2Font},
    {FontId_H3Font, "FontId_H3Font", &FontFactory::createH3Font},
    {FontId_H4Font, "FontId_H4Font", &FontFactory::createH4Font},
    {FontId_H5Font, "FontId_H5Font", &FontFactory::createH5Font},
    {FontId_KBFont, "FontId_KBFont", &FontFactory::createKBFont},
    {FontId_BoldKBFont, "FontId_BoldKBFont", &FontFactory::createBoldKBFont},
    {FontId_SmallKBFont, "FontId_SmallKBFont", &FontFactory::createSmallKBFont},
    {FontId_SmallBoldKBFont, "FontId_SmallBoldKBFont", &FontFactory::createSmallBoldKBFont},
    {FontId_NavBtnFont, "FontId_NavBtnFont", &FontFactory::createNavBtnFont},
    {FontId_ActionBtnFont, "FontId_ActionBtnFont", &FontFactory::createActionBtnFont},
    {FontId_FormBtnFont, "FontId_FormBtnFont", &FontFactory::createFormBtnFont},
    {FontId_TinyFont, "FontId_TinyFont", &FontFactory::createTinyFont},
    {FontId_TinyBoldFont, "FontId_TinyBoldFont", &FontFactory::createTinyBoldFont},
    {FontId_ErrorCheckBoldFont, "FontId_ErrorCheckBoldFont", &FontFactory::createErrorCheckBoldFont},
    {FontId_BigKBFont, "FontId_BigKBFont", &FontFactory::createBigKBFont},
    {FontId_VHLFont, "FontId_VHLFont", &FontFactory::createVHLFont},
};

} // namespace

FontPool::FontPool() {
    FontFactory* factory = getFontFactory();
    for (const PoolFont& entry : houseFonts) {
        m_fonts[entry.id] = (factory->*entry.create)();
        m_names[entry.id] = entry.name;
    }
    // Published last, so that a creator that throws leaves no pointer to a half-built pool.
    theFontPool = this;
}

// Clears the pointer only if it still names this pool; a pool made later stays published.
FontPool::~FontPool() {
    if (theFontPool == this)
        theFontPool = nullptr;
}

FontPool* FontPool::getInstance() {
    return theFontPool;
}

FontImpPtr FontPool::getFont(int fontId) {
    const auto found = m_fonts.find(fontId);
    // Uses find because operator[] would insert a null font for an unknown id, such as 0 or 29,
    // instead of reporting it.
    if (found == m_fonts.end()) {
        char text[80];
        std::snprintf(text, sizeof text, "Font not found.  Invalid fontID (%d)", fontId);
        throw Exceptions::MavletException(text, "FontPool", "getFont");
    }
    return found->second;
}

} // namespace GraphicsMgmt
