#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace GraphicsMgmt {

class Graphics;
class Point;
class Rect;

// The platform body of a device-independent bitmap, made by the registered
// bitmap factory.
class DIBitmapImp {
public:
    virtual ~DIBitmapImp() = default;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Draws the part of the bitmap from `source` into `destination`.
    virtual void draw(const Graphics& graphics, const Rect& destination, const Point& source) = 0;
    // Tiles the bitmap over the area.
    virtual void drawPart(const Graphics& graphics, const Rect& area) = 0;
    virtual void setTransparent(bool transparent) = 0;
    virtual bool isLoaded() const = 0;
    // Loads the program's bitmap resource of that name; false when there is none.
    virtual bool load(std::string name) = 0;
};

SMARTPOINTERS_DECLARE_PTR(DIBitmapImpPtr, DIBitmapImp);

} // namespace GraphicsMgmt
