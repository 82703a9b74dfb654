#pragma once

#include <string>

#include "toolkit/controls/Control.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcComponent.h"

namespace ControlMgmt {

// A picture without a window: a bitmap of the installation, painted at its
// own size from its top-left corner into the bounds (smaller bounds show
// only part of it, larger ones leave the rest to the container) by the
// container that paints it. Its size is the
// bitmap's, whatever its bounds.
class Image : public MvcMgmt::MvcComponent, public Control {
public:
    explicit Image(std::string bitmapName);

    using MvcMgmt::MvcComponent::setBounds;

    // Nothing while invisible.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Needs a container to lay out again.
    void setBounds(int x, int y, int width, int height) override;
    int getWidth() const override;
    int getHeight() const override;

    void requestFocus() override {}

private:
    GraphicsMgmt::DIBitmap m_bitmap;
};

} // namespace ControlMgmt
