#pragma once

#include "toolkit/controls/ComboBox.h"

namespace UIMgmt {

class MainNavigationViewport;

// The refund meter's choice of state return: one entry per state return of
// the open store, its abbreviation drawn in the meter's font; picking one
// makes the state meter show that return.
class StateMeterComboBox : public ControlMgmt::OwnerDrawnComboBox {
public:
    StateMeterComboBox(unsigned short id, MainNavigationViewport* viewport);

    GraphicsMgmt::Color getSelectedTextColor() override;
    GraphicsMgmt::Color getSelectedBackgroundColor() override;
    void drawItemText(GraphicsMgmt::Graphics& graphics, int index, const GraphicsMgmt::Rect& rect,
                      bool selected) override;
    void itemSelected(MvcMgmt::MvcItemEvent& event) override;

private:
    MainNavigationViewport* m_viewport;
};

} // namespace UIMgmt
