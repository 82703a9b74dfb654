#include "toolkit/controls/Image.h"

#include "toolkit/graphics/Point.h"

namespace ControlMgmt {

Image::Image(std::string bitmapName) : m_bitmap(bitmapName, false) {
    setComponent(this);
}

void Image::paint(GraphicsMgmt::Graphics& graphics) {
    if (isVisible())
        m_bitmap.draw(graphics, getBounds(), GraphicsMgmt::Point(0, 0));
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
