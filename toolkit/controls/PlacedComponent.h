#pragma once

#include "toolkit/mvc/MvcComponent.h"

namespace ControlMgmt {

// A component with a window that its owner places itself: storing new
// bounds does not ask the container to lay out again, so such a control
// can be moved while it is not (yet) in a container.
class PlacedComponent : public MvcMgmt::MvcComponent {
public:
    using MvcMgmt::MvcComponent::setBounds;

    // Skipped while the bounds are being stored.
    void invalidate() override;

protected:
    // The bounds become (x, y, x + width, y + height); nothing else happens.
    void storeBounds(int x, int y, int width, int height);

private:
    bool m_storingBounds = false;
};

} // namespace ControlMgmt
