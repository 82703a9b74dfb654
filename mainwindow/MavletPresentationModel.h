#pragma once

#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace UIMgmt {

// The main presentation model. It owns the program's only font pool and
// colour pool: from its construction to its destruction they answer
// FontPool::getInstance() and ColorPool::getInstance(). The application
// object's factories must exist before it is made.
class MavletPresentationModel : public MvcMgmt::MvcPresentationModel {
public:
    // The font pool first, then the colour pool with the palette "palette".
    MavletPresentationModel();
    MavletPresentationModel(const MavletPresentationModel&) = delete;
    MavletPresentationModel& operator=(const MavletPresentationModel&) = delete;
    // The colour pool goes first, then the font pool.
    ~MavletPresentationModel() override;

private:
    GraphicsMgmt::FontPool m_fontPool;
    GraphicsMgmt::ColorPool m_colorPool;
};

} // namespace UIMgmt
