/*
 * Forwards a labelled bitmap button's calls to the platform implementation that the constructor
 * gets from ControlFactory and that m_imp then holds. Bounds, visibility and enabling are kept
 * twice, in MvcComponent and in the implementation, so those setters update both, the component
 * first. Font, colours, label and focus go straight to the implementation.
 */
#include "toolkit/controls/DIBLabelButton.h"

#include "toolkit/controls/ControlFactory.h"
#include "toolkit/graphics/Font.h"

namespace ControlMgmt {

DIBLabelButton::DIBLabelButton(std::string label, std::string bitmapName, short leftCap, short rightCapStart,
                               short stateWidth, unsigned short id, Viewport* parent) {
    setComponent(this);
    // The factory takes unsigned sizes, so the casts turn a negative argument into a large one: -1
    // would arrive as 65535.
    m_imp = DIBLabelButtonImpPtr(ControlFactory::getInstance()->createDIBLabelButtonImp(
        std::move(label), std::move(bitmapName), static_cast<unsigned short>(leftCap),
        static_cast<unsigned short>(rightCapStart), static_cast<unsigned short>(stateWidth), id, parent));
}

DIBLabelButton::~DIBLabelButton() = default;

// Empty because the implementation draws the bitmap and the label.
void DIBLabelButton::paint(GraphicsMgmt::Graphics&) {}

// Asks the implementation and not the component's bounds, so the answer need not match the height
// last given to setBounds.
int DIBLabelButton::getHeight() const {
    return m_imp->getHeight();
}

void DIBLabelButton::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
    m_imp->setBounds(x, y, width, height);
}

void DIBLabelButton::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_imp->setVisible(visible);
}

void DIBLabelButton::setEnabled(bool enabled) {
    MvcComponent::setEnabled(enabled);
    m_imp->setEnabled(enabled);
}

void DIBLabelButton::setFont(GraphicsMgmt::Font font) {
    m_imp->setFont(font);
}

void DIBLabelButton::setNormalTextColor(GraphicsMgmt::Color color) {
    m_imp->setNormalTextColor(color);
}

void DIBLabelButton::setPressedTextColor(GraphicsMgmt::Color color) {
    m_imp->setPressedTextColor(color);
}

void DIBLabelButton::setHotTextColor(GraphicsMgmt::Color color) {
    m_imp->setHotTextColor(color);
}

void DIBLabelButton::setDisabledTextColor(GraphicsMgmt::Color color) {
    m_imp->setDisabledTextColor(color);
}

void DIBLabelButton::setFocusTextColor(GraphicsMgmt::Color color) {
    m_imp->setFocusTextColor(color);
}

void DIBLabelButton::setLabel(std::string label) {
    m_imp->setLabel(std::move(label));
}

int DIBLabelButton::measureLabel(std::string label) {
    return m_imp->measureLabel(std::move(label));
}

void DIBLabelButton::requestFocus() {
    m_imp->requestFocus();
}

} // namespace ControlMgmt
