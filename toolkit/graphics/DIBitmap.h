#pragma once

#include <string>

#include "toolkit/graphics/DIBitmapImp.h"

namespace GraphicsMgmt {

// A device-independent bitmap of the installation, found by name. Copies
// share the body. A bitmap that is not installed is empty: no size, and
// drawing it does nothing.
class DIBitmap {
public:
    // An empty bitmap.
    DIBitmap();
    // `media` true looks the name up among the media pictures.
    DIBitmap(std::string name, bool media);
    explicit DIBitmap(const DIBitmapImpPtr& imp) : m_imp(imp) {}
    DIBitmap(const DIBitmap&) = default;
    DIBitmap& operator=(const DIBitmap&) = default;
    virtual ~DIBitmap() = default;

    int getWidth() const { return m_imp->getWidth(); }
    int getHeight() const { return m_imp->getHeight(); }
    void draw(const Graphics& graphics, const Rect& destination, const Point& source);
    // Tiles the bitmap over the area.
    void draw(const Graphics& graphics, const Rect& area);

    // For back-ends, which know the concrete body they made.
    const DIBitmapImpPtr& getImpPtr() const { return m_imp; }

private:
    DIBitmapImpPtr m_imp;
};

} // namespace GraphicsMgmt
