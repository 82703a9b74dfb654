/*
 * Owns the colour box implementation the factory makes and lends WindowControl a bare pointer to
 * it.
 */
#include "toolkit/controls/ColorBox.h"

#include "toolkit/controls/ControlFactory.h"

namespace ControlMgmt {

ColorBox::ColorBox(unsigned short id, Viewport* parent)
    : m_imp(ControlFactory::getInstance()->createColorBoxImp(id, parent)) {
    setWindowImp(m_imp.get());
}

ColorBox::~ColorBox() = default;

} // namespace ControlMgmt
