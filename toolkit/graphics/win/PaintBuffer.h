#pragma once

#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"

namespace GraphicsMgmtImp {

// The memory bitmap a window paints into before the result is copied to
// the screen at once. It is kept from one paint to the next and made anew
// only when an area to paint outgrows it: a bitmap made for every paint,
// cleared and given back, cost as much as the drawing into it.
class PaintBuffer {
public:
    // A bitmap compatible with `reference` and at least `size` large.
    CBitmap& bitmapFor(CDC& reference, CSize size);

private:
    CBitmap m_bitmap;
    CSize m_size;
};

} // namespace GraphicsMgmtImp
