#pragma once

#include "toolkit/graphics/DIBitmapFactory.h"

namespace GraphicsMgmtImp {

// The Win32 bitmap factory the application object makes at start-up. It
// finds bitmap files through the data tier's file-name dictionary.
class WinDIBitmapFactory : public GraphicsMgmt::DIBitmapFactory {
public:
    // `media` false: the installed bitmap "<name>.bmp"; true: the media
    // picture of the name without its last ".bmp". An empty bitmap when the
    // file does not exist.
    GraphicsMgmt::DIBitmapImpPtr createBitmap(std::string name, bool media) override;
    GraphicsMgmt::DIBitmapImpPtr createEmptyBitmap() override;
};

} // namespace GraphicsMgmtImp
