/*
 * Loads icons by name from the program's resources and draws them on a device context, with a null
 * handle standing for an icon that draws nothing.
 */
#include "platform/mfc/CDC.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/graphics/win/WinIconFactory.h"
#include "toolkit/graphics/win/WinIconImp.h"

namespace GraphicsMgmtImp {

void WinIconImp::draw(const GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Point& at) {
    // The cast gives null for any other kind of graphics implementation, and drawing is then
    // skipped.
    const auto* surface = dynamic_cast<const WinGraphicsImp*>(graphics.getImpPtr().get());
    CDC* dc = surface != nullptr ? surface->getDC() : nullptr;
    if (m_icon != nullptr && dc != nullptr)
        dc->DrawIcon(at.x, at.y, m_icon);
}

bool WinIconImp::load(std::string name) {
    m_icon = LoadIconA(win32::programInstance(), name.c_str());
    return m_icon != nullptr;
}

GraphicsMgmt::IconImpPtr WinIconFactory::createIcon(std::string name) {
    auto* icon = new WinIconImp();
    // The counted pointer takes the icon before load runs; the raw pointer serves only to reach
    // load.
    GraphicsMgmt::IconImpPtr result(icon);
    icon->load(std::move(name));
    return result;
}

GraphicsMgmt::IconImpPtr WinIconFactory::createEmptyIcon() {
    return GraphicsMgmt::IconImpPtr(new WinIconImp());
}

} // namespace GraphicsMgmtImp
