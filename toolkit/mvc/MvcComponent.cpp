/*
 * Keeps a component's bounds and its link to the container, and passes layout requests up to that
 * container. Moves and resizes go through the four-integer setBounds, whose base body stores the
 * rectangle and then invalidates. A component therefore needs setParent with a live container
 * before its bounds change.
 */
#include "toolkit/mvc/MvcComponent.h"

#include "datatier/base/MavletException.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcMgmtTempStorage.h"

namespace MvcMgmt {

using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

bool MvcComponent::contains(int x, int y) const {
    return m_bounds.contains(GraphicsMgmt::Point(x, y));
}

const MvcComponentPtr& MvcComponent::getComponentAt(int x, int y) {
    return storeNullComponent();
}

void MvcComponent::setMinimumSize(int width, int height) {
    setMinimumSize(Size(width, height));
}

void MvcComponent::setPreferredSize(int width, int height) {
    setPreferredSize(Size(width, height));
}

void MvcComponent::setMaximumSize(int width, int height) {
    setMaximumSize(Size(width, height));
}

MvcContainer* MvcComponent::getParent() const {
    // The token is tested because m_parent keeps its old address after the container is destroyed.
    return m_parentAlive.expired() ? nullptr : m_parent;
}

void MvcComponent::setParent(MvcContainer* parent) {
    m_parent = parent;
    if (parent == nullptr)
        m_parentAlive.reset();
    else
        m_parentAlive = parent->livenessToken();
}

void MvcComponent::invalidate() {
    MvcContainer* parent = getParent();
    if (parent == nullptr)
        throw Exceptions::MavletException("MvcComponent has no container, NULL, use addComponent",
                                          "MvcComponent", "invalidate()");
    parent->invalidate();
}

void MvcComponent::setSavedBounds(const Rect& bounds) {
    setSavedBounds(bounds.left, bounds.top, bounds.getWidth(), bounds.getHeight());
}

void MvcComponent::setSavedBounds(int x, int y, int width, int height) {
    m_savedBounds = Rect(x, y, x + width, y + height);
}

void MvcComponent::setBounds(int x, int y, int width, int height) {
    // Stored as corners: (10, 20, 100, 50) becomes left 10, top 20, right 110, bottom 70. The new
    // bounds stay stored even when invalidate throws for want of a container.
    m_bounds = Rect(x, y, x + width, y + height);
    invalidate();
}

void MvcComponent::setLocation(int x, int y) {
    // This call is virtual, so a subclass that also moves a window does so here.
    setBounds(x, y, getWidth(), getHeight());
    invalidate();
}

void MvcComponent::setSize(int width, int height) {
    setBounds(m_bounds.left, m_bounds.top, width, height);
    invalidate();
}

void MvcComponent::setBounds(const Rect& bounds) {
    setBounds(bounds.left, bounds.top, bounds.getWidth(), bounds.getHeight());
    invalidate();
}

} // namespace MvcMgmt
