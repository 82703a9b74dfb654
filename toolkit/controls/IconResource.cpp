/*
 * Draws an icon at the top-left corner of its bounds while it is visible; the width and height of
 * the bounds do not affect the drawing.
 */
#include "toolkit/controls/IconResource.h"

#include "toolkit/graphics/Point.h"

namespace ControlMgmt {

IconResource::IconResource(std::string iconName) : m_icon(iconName) {
    setComponent(this);
}

void IconResource::paint(GraphicsMgmt::Graphics& graphics) {
    if (isVisible())
        m_icon.draw(graphics, GraphicsMgmt::Point(getBounds().left, getBounds().top));
}

void IconResource::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

} // namespace ControlMgmt
