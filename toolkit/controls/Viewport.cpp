/*
 * Gives a container its own window by pairing the component side with a platform implementation
 * that this class owns through a raw pointer. The implementation arrives through createPeer or
 * setImp, and most other calls forward to it without a null test. Bounds and visibility are kept
 * in the component as well as in the window. Pagination and printing have empty defaults for
 * subclasses to replace.
 */
#include "toolkit/controls/Viewport.h"

#include "toolkit/controls/ControlFactory.h"
#include "toolkit/controls/ViewportImp.h"
#include "toolkit/graphics/Graphics.h"

namespace ControlMgmt {

using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

// An implementation that does not track the mouse can leave this out; it is the one operation of
// the interface with a default.
void ViewportImp::setMouseInside(bool) {}

Viewport::Viewport() = default;

Viewport::~Viewport() {
    delete m_imp;
}

void Viewport::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_imp->setVisible(visible);
}

void Viewport::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
    m_imp->setBounds(x, y, width, height);
    onBoundsChanged(getBounds());
}

void Viewport::repaint(const Rect* area) {
    m_imp->repaint(area);
}

// The caller gets a pointer to a list the viewport owns and must not delete it. The member is
// private, so a subclass with pages to print returns a list of its own.
PageRectList* Viewport::paginate(GraphicsMgmt::Graphics&, Size) {
    return &m_pageList;
}

void Viewport::printPage(GraphicsMgmt::Graphics&, Rect) {}

void Viewport::createPeer(Viewport* parent, bool noPeer) {
    delete m_imp;
    // Cleared before the factory runs, because the factory calls setImp on this viewport and
    // setImp would otherwise delete the old implementation a second time.
    m_imp = nullptr;
    m_parentViewport = parent;
    // The viewport is now without an implementation until someone calls setImp, as a hosting view
    // does.
    if (noPeer)
        return;
    // The factory has already installed the answer through setImp.
    m_imp = ControlFactory::getInstance()->createViewportImp(parent, this);
}

void Viewport::setImp(ViewportImp* imp) {
    // Installing the same pointer again must change nothing: deleting first would leave m_imp
    // pointing at a freed object.
    if (imp == m_imp)
        return;
    delete m_imp;
    m_imp = imp;
}

GraphicsMgmt::Graphics Viewport::getGraphics() {
    return m_imp->getGraphics();
}

void Viewport::requestFocus() {
    m_imp->requestFocus();
}

void Viewport::setHosted() {
    m_imp->setHosted();
}

bool Viewport::isScrollCompensated() {
    return m_imp->isScrollCompensated();
}

void Viewport::setScrollSize(Size size) {
    m_imp->setScrollSize(size);
}

Size Viewport::getScrollSize() {
    return m_imp->getScrollSize();
}

void Viewport::setVerticalScrollPosition(int y, bool flag) {
    m_imp->setVerticalScrollPosition(y, flag);
}

void Viewport::setHorizontalScrollPosition(int x, bool flag) {
    m_imp->setHorizontalScrollPosition(x, flag);
}

int Viewport::getVerticalScrollPosition() {
    return m_imp->getVerticalScrollPosition();
}

int Viewport::getHorizontalScrollPosition() {
    return m_imp->getHorizontalScrollPosition();
}

void Viewport::setMouseInside(bool inside) {
    m_imp->setMouseInside(inside);
}

void Viewport::setCursor(int cursorType) {
    m_imp->setCursor(cursorType);
}

void Viewport::beginWaitCursor() {
    m_imp->beginWaitCursor();
}

void Viewport::endWaitCursor() {
    m_imp->endWaitCursor();
}

void Viewport::setTabStop() {
    m_imp->setTabStop();
}

void Viewport::onBoundsChanged(Rect) {}

Size Viewport::getClientSize() {
    return m_imp->getClientSize();
}

bool Viewport::focusNextControl() {
    return m_imp->focusNextControl();
}

bool Viewport::focusPreviousControl() {
    return m_imp->focusPreviousControl();
}

// Left and top stay put, so the child shrinks rather than moves. In a viewport 200 wide, a child
// spanning 150 to 250 ends up spanning 150 to 200. A child that already fits is not touched, which
// spares it a needless setBounds.
void Viewport::fitChild(MvcMgmt::MvcComponent* child) {
    Rect bounds = child->getBounds();
    bool changed = false;
    if (getWidth() < bounds.right) {
        bounds.right = getWidth();
        changed = true;
    }
    if (getHeight() < bounds.bottom) {
        bounds.bottom = getHeight();
        changed = true;
    }
    if (changed)
        child->setBounds(bounds);
}

} // namespace ControlMgmt
