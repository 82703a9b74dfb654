#pragma once

#include <string>

#include "toolkit/graphics/FontImp.h"

namespace GraphicsMgmt {

// Makes the platform bodies of fonts and decides the program's typography:
// one creator per house font, each a face, style and size handed to
// createFont. Constructing a factory registers it as the process-wide one;
// the application object owns it for the life of the process.
class FontFactory {
public:
    FontFactory();
    FontFactory(const FontFactory&) = delete;
    FontFactory& operator=(const FontFactory&) = delete;
    virtual ~FontFactory();

    virtual bool queryFace(std::string face) = 0;
    // A portable face name as the platform knows it; unchanged here.
    virtual std::string mapFaceName(std::string face);
    // Size in points; style as Font's bits.
    virtual FontImpPtr createFont(std::string face, char style, int size) = 0;

    virtual FontImpPtr createNormalFont();
    virtual FontImpPtr createItalicFont();
    virtual FontImpPtr createBoldFont();
    virtual FontImpPtr createLargeFont();
    virtual FontImpPtr createRVBoldFont();
    virtual FontImpPtr createValueFont();
    virtual FontImpPtr createSmallFont();
    virtual FontImpPtr createTinyFont();
    virtual FontImpPtr createTinyBoldFont();
    virtual FontImpPtr createSpecialFont();
    virtual FontImpPtr createSmallSpecialFont();
    virtual FontImpPtr createMonospaceFont();
    virtual FontImpPtr createH0Font();
    virtual FontImpPtr createH1Font();
    virtual FontImpPtr createH2Font();
    virtual FontImpPtr createH3Font();
    virtual FontImpPtr createH4Font();
    virtual FontImpPtr createH5Font();
    virtual FontImpPtr createKBFont();
    virtual FontImpPtr createBoldKBFont();
    virtual FontImpPtr createSmallKBFont();
    virtual FontImpPtr createBigKBFont();
    virtual FontImpPtr createSmallBoldKBFont();
    virtual FontImpPtr createNavBtnFont();
    virtual FontImpPtr createActionBtnFont();
    virtual FontImpPtr createFormBtnFont();
    virtual FontImpPtr createErrorCheckBoldFont();
    virtual FontImpPtr createVHLFont();
};

// The factory registered last, or null once it has gone.
FontFactory* getFontFactory();

} // namespace GraphicsMgmt
