#pragma once

#include "toolkit/mvc/MvcLayoutMgr.h"

namespace ControlMgmt {

// Places a container's children one after the other from its top-left
// corner, in a row or a column, gap pixels apart; nothing is centred.
// Hidden children keep their room in the row but do not count in the
// preferred size. A group's size is its preferred size: it neither shrinks
// nor grows.
class RadioButtonLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    ~RadioButtonLayoutMgr() override = default;

    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
    virtual void setVertical() { m_vertical = true; }
    virtual void setHorizontal() { m_vertical = false; }
    virtual bool isVertical() const { return m_vertical; }
    virtual void setGap(unsigned short gap) { m_gap = gap; }

private:
    bool m_vertical = false;
    unsigned short m_gap = 0;
};

} // namespace ControlMgmt
