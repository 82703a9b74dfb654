#pragma once

#include "toolkit/graphics/ColorPool.h"

#include "datatier/model/TaxDataStoreHandle.h"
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

    // The first return of the run: with openExisting, the most recent
    // return when there is one and it opens; otherwise a new return.
    void openInitialReturn(bool openExisting, bool interactive);
    // The open return file; empty before the first one.
    DataMgmt::TaxDataStoreHandle getTaxDataStore() const;
    bool isInteractive() const { return m_interactive; }

private:
    // Opens the first of the recent returns; false when the list is empty
    // or the return cannot be opened.
    bool openMostRecentReturn();

    bool m_interactive = true;
    GraphicsMgmt::FontPool m_fontPool;
    GraphicsMgmt::ColorPool m_colorPool;
};

} // namespace UIMgmt
