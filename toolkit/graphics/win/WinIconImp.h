#pragma once

#include <string>

#include "platform/win32/base/WinTypes.h"
#include "toolkit/graphics/Icon.h"

namespace GraphicsMgmtImp {

// An icon of the program's resources. The handle is shared with the rest of
// the program and never destroyed here.
class WinIconImp : public GraphicsMgmt::IconImp {
public:
    WinIconImp() = default;

    // At the point, at the icon's own size; nothing without an icon.
    void draw(const GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Point& at) override;
    // The icon resource of that name; false when there is none.
    bool load(std::string name);

private:
    HICON m_icon = nullptr;
};

} // namespace GraphicsMgmtImp
