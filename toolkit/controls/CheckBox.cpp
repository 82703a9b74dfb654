/*
 * Picks one of two platform check boxes by fieldStyle, owns the result, and lends WindowControl a
 * bare pointer to that same object.
 */
#include "toolkit/controls/CheckBox.h"

#include "toolkit/controls/ControlFactory.h"

namespace ControlMgmt {

CheckBox::CheckBox(unsigned short id, Viewport* parent, bool fieldStyle)
    : m_imp(fieldStyle ? ControlFactory::getInstance()->createFieldCheckBoxImp(id, parent)
                       : ControlFactory::getInstance()->createCheckBoxImp(id, parent)) {
    setWindowImp(m_imp.get());
}

CheckBox::~CheckBox() = default;

} // namespace ControlMgmt
