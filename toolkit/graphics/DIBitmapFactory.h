#pragma once

#include <string>

#include "toolkit/graphics/DIBitmapImp.h"

namespace GraphicsMgmt {

// Makes the platform bodies of bitmaps. Constructing one registers it as the
// process-wide factory; the application object owns it for the life of the
// process.
class DIBitmapFactory {
public:
    DIBitmapFactory();
    DIBitmapFactory(const DIBitmapFactory&) = delete;
    DIBitmapFactory& operator=(const DIBitmapFactory&) = delete;
    virtual ~DIBitmapFactory();

    virtual DIBitmapImpPtr createBitmap(std::string name, bool media) = 0;
    virtual DIBitmapImpPtr createEmptyBitmap() = 0;
};

// The factory registered last, or null once it has gone.
DIBitmapFactory* getDIBitmapFactory();

} // namespace GraphicsMgmt
