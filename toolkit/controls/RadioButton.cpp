/*
 * Picks one of two platform radio buttons by fieldStyle; m_imp holds it, and the base class works
 * through a plain pointer to it.
 */
#include "toolkit/controls/RadioButton.h"

#include "toolkit/controls/ControlFactory.h"

namespace ControlMgmt {

RadioButton::RadioButton(unsigned short id, Viewport* parent, bool fieldStyle)
    : m_imp(fieldStyle ? ControlFactory::getInstance()->createFieldRadioButtonImp(id, parent)
                       : ControlFactory::getInstance()->createRadioButtonImp(id, parent)) {
    setWindowImp(m_imp.get());
}

RadioButton::~RadioButton() = default;

} // namespace ControlMgmt
