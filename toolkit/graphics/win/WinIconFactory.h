#pragma once

#include "toolkit/graphics/Icon.h"

namespace GraphicsMgmtImp {

// The Win32 icon factory the application object makes at start-up.
class WinIconFactory : public GraphicsMgmt::IconFactory {
public:
    // An icon that is not found draws nothing.
    GraphicsMgmt::IconImpPtr createIcon(std::string name) override;
    GraphicsMgmt::IconImpPtr createEmptyIcon() override;
};

} // namespace GraphicsMgmtImp
