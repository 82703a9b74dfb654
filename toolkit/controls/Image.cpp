#include "toolkit/controls/Image.h"

#include <algorithm>

#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"

namespace ControlMgmt {

Image::Image(std::string bitmapName) : m_bitmap(bitmapName, false) {
    setComponent(this);
}

void Image::paint(GraphicsMgmt::Graphics& graphics) {
    if (!isVisible())
        return;
    // Bounds wider or taller than the picture (a layout that gives it the
    // whole row) leave what lies beyond the picture as the container drew it.
    const GraphicsMgmt::Rect bounds = getBounds();
    const GraphicsMgmt::Rect shown(bounds.left, bounds.top,
                                   bounds.left + std::min(bounds.getWidth(), m_bitmap.getWidth()),
                                   bounds.top + std::min(bounds.getHeight(), m_bitmap.getHeight()));
    m_bitmap.draw(graphics, shown, GraphicsMgmt::Point(0, 0));
}

void Image::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

int Image::getWidth() const {
    return m_bitmap.getWidth();
}

int Image::getHeight() const {
    return m_bitmap.getHeight();
}

} // namespace ControlMgmt
