/*
 * Supplies the defaults for controls with nothing to forward: setters ignore their argument and
 * queries answer false, so isModified stays false even after setModified.
 */
#include "toolkit/controls/Control.h"

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"

namespace ControlMgmt {

void Control::setReadOnly(bool) {}

void Control::setBackgroundColor(GraphicsMgmt::Color) {}

void Control::setForegroundColor(GraphicsMgmt::Color) {}

void Control::setFont(GraphicsMgmt::Font) {}

void Control::clearModified() {}

void Control::setModified() {}

bool Control::isModified() {
    return false;
}

bool Control::hasFocus() {
    return false;
}

void Control::onControlNotify(int) {}

} // namespace ControlMgmt
