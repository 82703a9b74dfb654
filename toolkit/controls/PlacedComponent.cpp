/*
 * Stores bounds under a flag that holds back the layout request MvcComponent::setBounds would
 * otherwise make through invalidate.
 */
#include "toolkit/controls/PlacedComponent.h"

namespace ControlMgmt {

void PlacedComponent::invalidate() {
    if (!m_storingBounds)
        MvcComponent::invalidate();
}

void PlacedComponent::storeBounds(int x, int y, int width, int height) {
    m_storingBounds = true;
    MvcComponent::setBounds(x, y, width, height);
    m_storingBounds = false;
}

} // namespace ControlMgmt
