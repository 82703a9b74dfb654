#include "toolkit/controls/NullControl.h"

namespace ControlMgmt {

NullControl::NullControl(unsigned short, Viewport*) {
    setComponent(this);
}

void NullControl::setBounds(int x, int y, int width, int height) {
    m_settingBounds = true;
    MvcComponent::setBounds(x, y, width, height);
    m_settingBounds = false;
}

// The component's own setBounds lays the container out; this control's
// does not.
void NullControl::invalidate() {
    if (!m_settingBounds)
        MvcComponent::invalidate();
}

} // namespace ControlMgmt
