/*
 * Wraps a counted palette pointer as a value: the pointer is stored as given, null included, and
 * handed back through getImpPtr without being dereferenced.
 */
#pragma once

#include "toolkit/graphics/ColorPaletteImp.h"

namespace GraphicsMgmt {

// A palette handle; copies share the body.
class ColorPalette {
public:
    explicit ColorPalette(const ColorPaletteImpPtr& imp) : m_imp(imp) {}
    ColorPalette(const ColorPalette&) = default;
    ColorPalette& operator=(const ColorPalette&) = default;
    virtual ~ColorPalette() = default;

    const ColorPaletteImpPtr& getImpPtr() const { return m_imp; }

private:
    ColorPaletteImpPtr m_imp;
};

} // namespace GraphicsMgmt
