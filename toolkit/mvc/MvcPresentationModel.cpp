/*
 * Forwards painting, validation, bounds and layout to the viewport, leaving the model's own
 * container state untouched by these calls.
 */
#include "toolkit/mvc/MvcPresentationModel.h"

#include "toolkit/mvc/MvcViewport.h"

namespace MvcMgmt {

// The viewport is held by plain pointer and is not deleted through it.
MvcPresentationModel::~MvcPresentationModel() = default;

void MvcPresentationModel::paint(GraphicsMgmt::Graphics& graphics) {
    m_viewport->paint(graphics);
}

void MvcPresentationModel::validate() {
    m_viewport->validate();
}

void MvcPresentationModel::setBounds(int x, int y, int width, int height) {
    m_viewport->setBounds(x, y, width, height);
}

void MvcPresentationModel::setLayout(MvcLayoutMgr* layout) {
    m_viewport->setLayout(layout);
}

} // namespace MvcMgmt
