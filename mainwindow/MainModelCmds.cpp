#include "mainwindow/MainModelCmds.h"

#include "datatier/model/TaxDataMgrHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "autosave/AutoSave.h"
#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcViewport.h"

namespace UIRetailCmdMgmt {

namespace {

// The main window's "save" image, shown while an autosave runs; null when
// the window has none.
MvcMgmt::MvcComponentPtr saveImage(UIMgmt::MavletPresentationModel& model) {
    MvcMgmt::MvcViewport* viewport = model.getViewport();
    return viewport == nullptr ? MvcMgmt::MvcComponentPtr() : viewport->getWithKey(6043);
}

// Lifts the autosave suspension and hides the save image however the save
// ends: a save that throws must not leave autosave off for the session.
class AutoSaveScope {
public:
    explicit AutoSaveScope(MvcMgmt::MvcComponentPtr image) : m_image(std::move(image)) {
        if (!m_image.isNull())
            m_image->setVisible(true);
        AutoSave::setSuspended(true);
    }
    AutoSaveScope(const AutoSaveScope&) = delete;
    AutoSaveScope& operator=(const AutoSaveScope&) = delete;
    ~AutoSaveScope() {
        AutoSave::setSuspended(false);
        if (!m_image.isNull())
            m_image->setVisible(false);
    }

private:
    MvcMgmt::MvcComponentPtr m_image;
};

} // namespace

void AutoSaveCmd::act() {
    if (m_forced == 0 &&
        !(AutoSave::isInitialized() && !AutoSave::isSuspended() && !AutoSave::isOff() && AutoSave::isDue()))
        return;
    const AutoSaveScope scope(saveImage(*m_model));
    const DataMgmt::TaxDataStoreHandle store = m_model->getTaxDataStore();
    DataMgmt::TaxDataMgrHandle::getInstance().save(store, false, true);
}

void BtnRackCmd::act() {
    if (m_model != nullptr)
        DataMgmt::TaxDataMgrHandle::getInstance().triggerAutoSave(m_model->getTaxDataStore(), false);
}

} // namespace UIRetailCmdMgmt
