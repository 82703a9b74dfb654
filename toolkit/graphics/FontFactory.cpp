/*
 * Registers the process-wide font factory and defines the house fonts as fixed face, style and
 * size triples. Every creator ends in the virtual createFont, so a platform factory supplies that
 * one method to realise them all, and may override a single creator to change one font.
 */
#include "toolkit/graphics/FontFactory.h"

#include "toolkit/graphics/Font.h"

namespace GraphicsMgmt {

namespace {
FontFactory* registeredFontFactory = nullptr;
}

FontFactory::FontFactory() {
    // Registered before the derived constructor has run, so no font may be made through the
    // pointer until construction is complete.
    registeredFontFactory = this;
}

FontFactory::~FontFactory() {
    // Only the factory still registered clears the pointer; an older one leaves its successor in
    // place.
    if (registeredFontFactory == this)
        registeredFontFactory = nullptr;
}

std::string FontFactory::mapFaceName(std::string face) {
    // The creators below do not call this; they hand their portable names straight to createFont,
    // which has to do any mapping itself.
    return face;
}

// The house style. Faces are the portable names; the platform maps them.
FontImpPtr FontFactory::createNormalFont() {
    return createFont("Arial", Font::PLAIN, 9);
}
FontImpPtr FontFactory::createItalicFont() {
    return createFont("Helvetica", Font::ITALIC, 9);
}
FontImpPtr FontFactory::createBoldFont() {
    return createFont("Arial", Font::BOLD, 9);
}
FontImpPtr FontFactory::createLargeFont() {
    return createFont("Helvetica", Font::PLAIN, 15);
}
FontImpPtr FontFactory::createRVBoldFont() {
    return createFont("Helvetica", Font::BOLD, 9);
}
FontImpPtr FontFactory::createValueFont() {
    // Same triple as the monospace font, but a separate creator, so either can be overridden
    // alone.
    return createFont("Courier", Font::PLAIN, 9);
}
FontImpPtr FontFactory::createSmallFont() {
    return createFont("Helvetica", Font::PLAIN, 9);
}
FontImpPtr FontFactory::createTinyFont() {
    return createFont("Verdana", Font::PLAIN, 7);
}
FontImpPtr FontFactory::createTinyBoldFont() {
    return createFont("Verdana", Font::BOLD, 7);
}
FontImpPtr FontFactory::createSpecialFont() {
    // A symbol face: its characters show as pictures, so it does not suit ordinary text.
    return createFont("WingDings", Font::PLAIN, 16);
}
FontImpPtr FontFactory::createSmallSpecialFont() {
    return createFont("WingDings", Font::PLAIN, 9);
}
FontImpPtr FontFactory::createMonospaceFont() {
    return createFont("Courier", Font::PLAIN, 9);
}
FontImpPtr FontFactory::createH0Font() {
    // Heading sizes fall from H0 to H5 as 16, 14, 11, 10, 10 and 9 points, all bold Arial; H3 and
    // H4 come out alike.
    return createFont("Arial", Font::BOLD, 16);
}
FontImpPtr FontFactory::createH1Font() {
    return createFont("Arial", Font::BOLD, 14);
}
FontImpPtr FontFactory::createH2Font() {
    return createFont("Arial", Font::BOLD, 11);
}
FontImpPtr FontFactory::createH3Font() {
    return createFont("Arial", Font::BOLD, 10);
}
FontImpPtr FontFactory::createH4Font() {
    return createFont("Arial", Font::BOLD, 10);
}
FontImpPtr FontFactory::createH5Font() {
    return createFont("Arial", Font::BOLD, 9);
}
FontImpPtr FontFactory::createKBFont() {
    return createFont("Arial", Font::PLAIN, 10);
}
FontImpPtr FontFactory::createBoldKBFont() {
    return createFont("Arial", Font::BOLD, 10);
}
FontImpPtr FontFactory::createSmallKBFont() {
    return createFont("Arial", Font::PLAIN, 9);
}
FontImpPtr FontFactory::createBigKBFont() {
    return createFont("Arial", Font::PLAIN, 14);
}
FontImpPtr FontFactory::createSmallBoldKBFont() {
    return createFont("Arial", Font::BOLD, 9);
}
FontImpPtr FontFactory::createNavBtnFont() {
    return createFont("Arial", Font::BOLD, 10);
}
FontImpPtr FontFactory::createActionBtnFont() {
    return createFont("Arial", Font::BOLD, 9);
}
FontImpPtr FontFactory::createFormBtnFont() {
    // The only creator using the narrow face.
    return createFont("Arial Narrow", Font::PLAIN, 15);
}
FontImpPtr FontFactory::createErrorCheckBoldFont() {
    return createFont("Arial", Font::BOLD, 12);
}
FontImpPtr FontFactory::createVHLFont() {
    return createFont("Arial", Font::PLAIN, 8);
}

FontFactory* getFontFactory() {
    return registeredFontFactory;
}

} // namespace GraphicsMgmt
