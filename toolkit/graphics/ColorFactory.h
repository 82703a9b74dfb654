#pragma once

#include <string>

#include "toolkit/graphics/ColorImp.h"
#include "toolkit/graphics/ColorPaletteImp.h"

namespace GraphicsMgmt {

// Makes the platform bodies of colours and palettes. Constructing one
// registers it as the process-wide factory; the application object owns the
// one factory for the life of the process. A factory that goes while still
// registered leaves no registration behind rather than a dangling one.
class ColorFactory {
public:
    ColorFactory();
    ColorFactory(const ColorFactory&) = delete;
    ColorFactory& operator=(const ColorFactory&) = delete;
    virtual ~ColorFactory();

    virtual ColorImpPtr createColor(int red, int green, int blue) = 0;
    // No palette unless the platform makes one from the named bitmap.
    virtual ColorPaletteImpPtr createPalette(std::string name);

    // Black, made by createColor on first use and then shared: every
    // component holds default colours, and a colour never changes.
    const ColorImpPtr& getBlack();

private:
    ColorImpPtr m_black;
};

// The factory registered last.
ColorFactory* getColorFactory();

} // namespace GraphicsMgmt
