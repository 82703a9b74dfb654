#pragma once

namespace GraphicsMgmt {
class Size;
}

namespace MvcMgmt {

class MvcContainer;

// Places a container's children. The three size operations compute a size,
// store it in the container (setPreferredSize and so on) and answer the
// stored value through the container's get...SizeValue; they must not call
// the container's get...Size, which would come back here. A dimension of -1
// means no limit.
class MvcLayoutMgr {
public:
    virtual ~MvcLayoutMgr() = default;

    virtual void layoutContainer(MvcContainer* container) = 0;
    virtual void invalidateLayout(MvcContainer* container) {}
    virtual const GraphicsMgmt::Size& preferredLayoutSize(MvcContainer* container) = 0;
    virtual const GraphicsMgmt::Size& minimumLayoutSize(MvcContainer* container) = 0;
    virtual const GraphicsMgmt::Size& maximumLayoutSize(MvcContainer* container) = 0;
};

} // namespace MvcMgmt
