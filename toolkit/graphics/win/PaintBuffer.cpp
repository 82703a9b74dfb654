/*
 * Lends one long-lived off-screen bitmap to one paint buffer at a time, so that most repaints need
 * no new bitmap. The inUse flag is taken in the constructor and given back in the destructor.
 */
#include "toolkit/graphics/win/PaintBuffer.h"

#include <algorithm>

namespace GraphicsMgmtImp {

namespace {

struct SharedBitmap {
    CBitmap bitmap;
    CSize size{0, 0};
    bool inUse = false;
};

// Never destroyed: the drawing objects may be gone when the program ends.
SharedBitmap& shared() {
    static SharedBitmap* const theShared = new SharedBitmap;
    return *theShared;
}

} // namespace

PaintBuffer::PaintBuffer(CDC& reference, CSize size) {
    SharedBitmap& s = shared();
    // A buffer made while another holds the shared bitmap, or for a printer, gets a bitmap of its
    // own.
    if (s.inUse || reference.IsPrinting()) {
        m_own.CreateCompatibleBitmap(&reference, size.cx, size.cy);
        return;
    }
    if (s.bitmap.GetSafeHandle() == nullptr || size.cx > s.size.cx || size.cy > s.size.cy) {
        s.bitmap.DeleteObject();
        // Neither side ever shrinks: a 100 by 50 bitmap asked for 80 by 60 becomes 100 by 60.
        s.size = CSize(std::max(size.cx, s.size.cx), std::max(size.cy, s.size.cy));
        s.bitmap.CreateCompatibleBitmap(&reference, s.size.cx, s.size.cy);
    }
    s.inUse = true;
    m_shared = true;
    m_bitmap = &s.bitmap;
}

PaintBuffer::~PaintBuffer() {
    if (m_shared)
        shared().inUse = false;
}

} // namespace GraphicsMgmtImp
