/*
 * Prepares the colours for drawing one owner-drawn item.
 */
#include "toolkit/controls/OwnerDrawState.h"

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"

namespace ControlMgmt {

void setItemColors(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Color& background,
                   const GraphicsMgmt::Color& text, bool filling) {
    // Without filling, the caller's pen and fill colours stay as they were; only background and
    // text change.
    if (filling) {
        graphics.setFillColor(background);
        graphics.setPenColor(background);
    }
    graphics.setBackgroundColor(background);
    graphics.setTextColor(text);
}

} // namespace ControlMgmt
