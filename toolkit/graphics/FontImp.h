#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace GraphicsMgmt {

class Graphics;

// The vertical measures of a font on one graphics context, in its logical
// units.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
};

// The platform body of a font, made by the registered font factory.
class FontImp {
public:
    virtual ~FontImp() = default;
    virtual std::string getFaceName() const = 0;
    virtual void getMetrics(const Graphics& graphics, FontMetrics& metrics) const = 0;
    // Fonts carry no id unless a platform assigns one.
    virtual int getFontId() const { return -1; }
    virtual void setFontId(int) {}
};

SMARTPOINTERS_DECLARE_PTR(FontImpPtr, FontImp);

} // namespace GraphicsMgmt
