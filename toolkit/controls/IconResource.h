#pragma once

#include <string>

#include "toolkit/controls/Control.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/mvc/MvcComponent.h"

namespace ControlMgmt {

// An icon of the program's resources without a window, painted at its own
// size at the top-left corner of its bounds by the container that paints
// it.
class IconResource : public MvcMgmt::MvcComponent, public Control {
public:
    explicit IconResource(std::string iconName);

    using MvcMgmt::MvcComponent::setBounds;

    // Nothing while invisible.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Needs a container to lay out again.
    void setBounds(int x, int y, int width, int height) override;

    void requestFocus() override {}

private:
    GraphicsMgmt::Icon m_icon;
};

} // namespace ControlMgmt
