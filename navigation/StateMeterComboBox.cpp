#include "navigation/StateMeterComboBox.h"

#include "navigation/MainNavigationViewport.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

StateMeterComboBox::StateMeterComboBox(unsigned short id, MainNavigationViewport* viewport)
    : ControlMgmt::OwnerDrawnComboBox(id, viewport), m_viewport(viewport) {
    setItemListener(this);
}

GraphicsMgmt::Color StateMeterComboBox::getSelectedTextColor() {
    return GraphicsMgmt::Color(static_cast<GraphicsMgmt::ColorId>(5));
}

GraphicsMgmt::Color StateMeterComboBox::getSelectedBackgroundColor() {
    return GraphicsMgmt::Color(static_cast<GraphicsMgmt::ColorId>(30));
}

void StateMeterComboBox::drawItemText(GraphicsMgmt::Graphics& graphics, int index,
                                      const GraphicsMgmt::Rect& rect, bool) {
    graphics.setFont(GraphicsMgmt::Font(static_cast<GraphicsMgmt::FontId>(25)));
    graphics.drawString(rect.left + 2, rect.top, getString(static_cast<unsigned short>(index)));
}

void StateMeterComboBox::itemSelected(MvcMgmt::MvcItemEvent& event) {
    if (m_viewport != nullptr)
        m_viewport->setMeterReturn(event.getItem());
}

} // namespace UIMgmt
