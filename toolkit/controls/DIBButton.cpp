/*
 * Builds a bitmap button through the registered factory and keeps the component in step with its
 * window: bounds, visibility and enabling are recorded here first, then passed on. Checked state,
 * transparency and focus go straight to the implementation, with no copy kept here.
 */
#include "toolkit/controls/DIBButton.h"

#include "toolkit/controls/ControlFactory.h"

namespace ControlMgmt {

DIBButton::DIBButton(std::string bitmapName, unsigned short id, Viewport* parent) {
    setComponent(this);
    m_imp =
        DIBButtonImpPtr(ControlFactory::getInstance()->createDIBButtonImp(std::move(bitmapName), id, parent));
}

DIBButton::~DIBButton() = default;

void DIBButton::paint(GraphicsMgmt::Graphics&) {}

int DIBButton::getHeight() const {
    return m_imp->getHeight();
}

int DIBButton::getWidth() const {
    return m_imp->getWidth();
}

// The stored width does not feed getWidth: with images 30 wide, setBounds(0, 0, 50, 20) still
// leaves it answering 30.
void DIBButton::setBounds(int x, int y, int width, int height) {
    storeBounds(x, y, width, height);
    m_imp->setBounds(x, y, width, height);
}

void DIBButton::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_imp->setVisible(visible);
}

void DIBButton::setEnabled(bool enabled) {
    MvcComponent::setEnabled(enabled);
    m_imp->setEnabled(enabled);
}

void DIBButton::setChecked(bool checked) {
    m_imp->setChecked(checked);
}

bool DIBButton::isChecked() {
    return m_imp->isChecked();
}

void DIBButton::setTransparent(bool transparent) {
    m_imp->setTransparent(transparent);
}

void DIBButton::requestFocus() {
    m_imp->requestFocus();
}

} // namespace ControlMgmt
