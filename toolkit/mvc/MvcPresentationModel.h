#pragma once

#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcTransactionModel.h"

namespace MvcMgmt {

class MvcViewport;

// The model of one window: a container that runs the window's commands and
// notifies its observers. Painting, validating, positioning and laying out
// the model act on its viewport, which must be set first.
class MvcPresentationModel : public MvcContainer, public MvcTransactionModel {
public:
    MvcPresentationModel() = default;
    ~MvcPresentationModel() override;

    using MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void validate() override;
    void setBounds(int x, int y, int width, int height) override;
    void setLayout(MvcLayoutMgr* layout) override;

    virtual void setViewport(MvcViewport* viewport) { m_viewport = viewport; }
    virtual MvcViewport* getViewport() const { return m_viewport; }

private:
    MvcViewport* m_viewport = nullptr;
};

} // namespace MvcMgmt
