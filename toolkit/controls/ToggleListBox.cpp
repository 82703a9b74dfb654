/*
 * Adds marked, valued items to the list box by passing each toggle operation to a platform
 * implementation. The base gets the same object through setImp, so inherited and toggle operations
 * act on one list.
 */
#include "toolkit/controls/ToggleListBox.h"

#include "datatier/base/MavletException.h"
#include "toolkit/controls/ControlFactory.h"

namespace ControlMgmt {

ToggleListBox::ToggleListBox(unsigned short id, Viewport* parent)
    : m_toggleImp(ControlFactory::getInstance()->createToggleListBoxImp(id, parent, this)) {
    setImp(m_toggleImp);
}

void ToggleListBox::addString(std::string) {
    throw Exceptions::MavletException("don't call this function.  Call addToggleItem instead.",
                                      "ToggleListBox", "addItem");
}

void ToggleListBox::addToggleItem(std::string text, int value, bool toggled) {
    m_toggleImp->addToggleItem(std::move(text), value, toggled);
}

// The implementation takes a short, so indexes up to 32767 pass through unchanged.
int ToggleListBox::getItemValue(unsigned short index) {
    return m_toggleImp->getItemValue(static_cast<short>(index));
}

bool ToggleListBox::isItemToggled(int index) {
    return m_toggleImp->isItemToggled(index);
}

void ToggleListBox::setItemToggled(int index, bool toggled) {
    m_toggleImp->setItemToggled(index, toggled);
}

} // namespace ControlMgmt
