/*
 * Carries out the operations common to simple window controls by forwarding them to an
 * implementation that the subclass owns. Visibility and the enabled state are recorded in the
 * component before the window is told. The pointer used here is a plain one, so the subclass sets
 * it through setWindowImp before the first operation and again whenever it replaces its
 * implementation.
 */
#include "toolkit/controls/WindowControl.h"

#include "toolkit/graphics/Font.h"

namespace ControlMgmt {

WindowControl::WindowControl() {
    // Only the component link is made here; m_windowImp is still null when the subclass
    // constructor begins.
    setComponent(this);
}

void WindowControl::paint(GraphicsMgmt::Graphics&) {}

void WindowControl::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_windowImp->setVisible(visible);
}

void WindowControl::setEnabled(bool enabled) {
    MvcComponent::setEnabled(enabled);
    m_windowImp->setEnabled(enabled);
}

void WindowControl::setBounds(int x, int y, int width, int height) {
    storeBounds(x, y, width, height);
    m_windowImp->setBounds(x, y, width, height);
}

void WindowControl::requestFocus() {
    m_windowImp->requestFocus();
}

void WindowControl::setReadOnly(bool readOnly) {
    m_windowImp->setReadOnly(readOnly);
}

void WindowControl::setBackgroundColor(GraphicsMgmt::Color color) {
    m_windowImp->setBackgroundColor(color);
}

void WindowControl::setForegroundColor(GraphicsMgmt::Color color) {
    m_windowImp->setForegroundColor(color);
}

void WindowControl::setFont(GraphicsMgmt::Font font) {
    m_windowImp->setFont(font);
}

void WindowControl::clearModified() {
    m_windowImp->clearModified();
}

void WindowControl::setModified() {
    m_windowImp->setModified();
}

bool WindowControl::isModified() {
    return m_windowImp->isModified();
}

bool WindowControl::hasFocus() {
    return m_windowImp->hasFocus();
}

} // namespace ControlMgmt
