#pragma once

#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"

namespace GraphicsMgmtImp {

// The memory bitmap a window paints into before the result is copied to
// the screen at once, for one paint. The windows on the screen share one
// bitmap, kept from one paint to the next and made anew only when an area
// to paint outgrows it: a bitmap made for every paint, cleared and given
// back, cost as much as the drawing into it, and a bitmap kept by each
// window cost a window full of new memory for every window opened (a
// window of many panes opened slowly). A paint made while another is
// under way, or on a printer, has a bitmap of its own.
class PaintBuffer {
public:
    // A bitmap compatible with `reference` and at least `size` large.
    PaintBuffer(CDC& reference, CSize size);
    ~PaintBuffer();
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    CBitmap& bitmap() { return *m_bitmap; }

private:
    CBitmap m_own;
    CBitmap* m_bitmap = &m_own;
    bool m_shared = false;
};

} // namespace GraphicsMgmtImp
