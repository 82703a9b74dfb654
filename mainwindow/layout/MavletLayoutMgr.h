#pragma once

#include "toolkit/mvc/MvcLayoutMgr.h"

namespace GraphicsMgmt {
class Rect;
}

namespace UIMgmt {

// The keys of the main window's children that its layout places.
enum MainWindowKey {
    Main_TabRack = 6,
    Main_Title = 6003,
    Main_ToolBar = 6005,
    Main_BtnPanel = 6006,
    Main_Content = 6010,
    Main_WelcomeSteps = 6012,
    Main_FederalSteps = 6013,
    Main_StateSteps = 6014,
    Main_StateStepsOther = 6015,
    Main_FileSteps = 6016,
    Main_PlanSteps = 6017,
    Main_TopicButton = 6023,
    Main_ShowFormButton = 6039,
    Main_HideFormButton = 6040,
    Main_SaveIndicator = 6043,
    Main_FederalRefund = 6046,
    Main_FederalOwe = 6047,
    Main_StateRefund = 6048,
    Main_StateOwe = 6049,
    Main_MeterCombo = 6051,
    Main_MeterEndCap = 6117,
    Main_StepEndCap = 6118,
    Main_StepWelcomeCap = 6119,
    Main_TabRowCap = 6120,
    Main_BottomLeftCap = 6121,
    Main_BottomLeftFormCap = 6122,
    Main_BottomRightCap = 6123,
    Main_TopLeftCap = 6125,
    Main_TopRightCap = 6126,
    Main_StateName = 5553,
};

// Lays the main window out as one column at most 788 pixels wide, centred
// with equal margins in a wider window. It keeps no state of its own: it
// reads the children's sizes and visibility and the content area's modes.
class MavletLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    static constexpr int ColumnWidth = 788;
    static constexpr int PanelWidth = 165;

    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    // Records the children's saved bounds; it moves nothing.
    void invalidateLayout(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    // The maximum size, stored as the minimum too.
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    // (788, -1): the column's width, any height.
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;

private:
    int columnMargin(MvcMgmt::MvcContainer* container);
    void placeMeterRow(MvcMgmt::MvcContainer& container, const GraphicsMgmt::Rect& r);
    void placeTabsAndSteps(MvcMgmt::MvcContainer& container, GraphicsMgmt::Rect& r, int dx, int titleHeight);
    void placeButtonPanel(MvcMgmt::MvcContainer& container, GraphicsMgmt::Rect r);
};

} // namespace UIMgmt
