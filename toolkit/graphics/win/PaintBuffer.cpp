#include "toolkit/graphics/win/PaintBuffer.h"

#include <algorithm>

namespace GraphicsMgmtImp {

CBitmap& PaintBuffer::bitmapFor(CDC& reference, CSize size) {
    if (m_bitmap.GetSafeHandle() != nullptr && size.cx <= m_size.cx && size.cy <= m_size.cy)
        return m_bitmap;
    m_bitmap.DeleteObject();
    m_size = CSize(std::max(size.cx, m_size.cx), std::max(size.cy, m_size.cy));
    m_bitmap.CreateCompatibleBitmap(&reference, m_size.cx, m_size.cy);
    return m_bitmap;
}

} // namespace GraphicsMgmtImp
