#pragma once

#include "toolkit/mvc/MvcLayoutMgr.h"

namespace ControlMgmt {

class DIBLabelButtonRack;

// Places the shown buttons of a DIBLabelButtonRack: in a row, the left group
// (kind 1) from the left edge, the middle group (kind 0) centred, the right
// group (kind 2 and anything else) ending at the right edge; or in a column
// from the top, whatever the kinds. A rack's size is its preferred size:
// it neither shrinks nor grows. Containers that are not racks are left
// alone.
class RackButtonLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    ~RackButtonLayoutMgr() override = default;

    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
    virtual void setVertical() { m_vertical = true; }
    virtual void setHorizontal() { m_vertical = false; }
    virtual bool isVertical() const { return m_vertical; }
    virtual void setGap(unsigned short gap) { m_gap = gap; }
    // Each sum counts a gap after every button: all shown buttons, those of
    // the right group (kind 2), those of the middle group (kind 0).
    virtual int getTotalWidth(MvcMgmt::MvcContainer* container);
    virtual int getRightGroupWidth(MvcMgmt::MvcContainer* container);
    virtual int getMiddleGroupWidth(MvcMgmt::MvcContainer* container);

private:
    // The sum over the shown buttons of kind `kind` (any kind for -1).
    int groupWidth(MvcMgmt::MvcContainer* container, int kind) const;

    bool m_vertical = false;
    unsigned short m_gap = 0;
};

} // namespace ControlMgmt
