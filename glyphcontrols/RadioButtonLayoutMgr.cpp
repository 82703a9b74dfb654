/*
 * Lines up a container's children by their current sizes and measures the room they ask for.
 * Placing uses just the top-left corner of the bounds, so children that do not fit run on past the
 * edge instead of wrapping. The minimum and maximum methods measure again through
 * preferredLayoutSize, which overwrites the stored preferred size as well.
 */
#include "glyphcontrols/RadioButtonLayoutMgr.h"

#include <algorithm>

#include "toolkit/mvc/MvcContainer.h"

namespace ControlMgmt {

void RadioButtonLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    GraphicsMgmt::Rect place = container->getBounds();
    for (MvcMgmt::MvcComponentIter it = container->getComponents(); !it.isDone(); it.advance()) {
        const MvcMgmt::MvcComponentPtr child = it.nextField();
        // The next position depends on this child's current size, so children must have their
        // sizes before the layout runs.
        child->setLocation(place.left, place.top);
        if (m_vertical)
            place.top += child->getHeight() + m_gap;
        else
            place.left += child->getWidth() + m_gap;
    }
}

const GraphicsMgmt::Size& RadioButtonLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    int width = 0;
    int height = 0;
    for (MvcMgmt::MvcComponentIter it = container->getComponents(); !it.isDone(); it.advance()) {
        const MvcMgmt::MvcComponentPtr child = it.nextField();
        if (!child->isVisible())
            continue;
        // Visible children 50 and 60 wide with a gap of 5 ask for 120 in a row, the last gap
        // included; with none visible the size is 0 by 0.
        if (m_vertical) {
            width = std::max(width, child->getWidth());
            height += m_gap + child->getHeight();
        } else {
            height = std::max(height, child->getHeight());
            width += m_gap + child->getWidth();
        }
    }
    container->setPreferredSize(width, height);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& RadioButtonLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    const GraphicsMgmt::Size size = preferredLayoutSize(container);
    container->setMinimumSize(size.width, size.height);
    return container->getMinimumSizeValue();
}

const GraphicsMgmt::Size& RadioButtonLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    const GraphicsMgmt::Size size = preferredLayoutSize(container);
    container->setMaximumSize(size.width, size.height);
    return container->getMaximumSizeValue();
}

} // namespace ControlMgmt
