#pragma once

#include "toolkit/controls/Control.h"
#include "toolkit/mvc/MvcComponent.h"

namespace ControlMgmt {

class Viewport;

// A placeholder that takes a place in a container and does nothing: the
// field editor uses it for a field that gets no editor. It paints nothing
// and needs no container to be moved.
class NullControl : public MvcMgmt::MvcComponent, public Control {
public:
    // The id and the parent are not used; placing the control is the
    // caller's business.
    NullControl(unsigned short id, Viewport* parent);

    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics&) override {}
    // Only the bounds change; the container is not asked to lay out again.
    void setBounds(int x, int y, int width, int height) override;
    void invalidate() override;

    void requestFocus() override {}

private:
    bool m_settingBounds = false;
};

} // namespace ControlMgmt
