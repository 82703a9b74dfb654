/*
 * Connects the data tier's review interface to the wizard: the factory makes an initiator, whose
 * startReview hands the open store's federal return to a wizard on the stack and turns the button
 * that closed it into a bool.
 */
#include "online/review/BaseReviewInitiator.h"

#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/persistence/TaxDataStoreManager.h"
#include "online/review/MavletReviewWizard.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ReviewMgmt {

bool BaseReviewInitiator::startReview(MvcMgmt::MvcPresentationModel* model) {
    // A null model, or a viewport of another type, gives a null owner, and the wizard is still
    // run.
    ControlMgmt::Viewport* owner =
        model ? dynamic_cast<ControlMgmt::Viewport*>(model->getViewport()) : nullptr;
    DataMgmt::TaxDataStoreHandleIter stores = DataMgmt::TaxDataMgrHandle::getInstance().getTaxDataStores();
    // Throws MavletException when no store is open.
    DataMgmt::TaxDataStoreHandle store = stores.getTaxDataStoreHandle();

    WizardMgmt::MavletReviewWizard wizard(0, owner, this);
    wizard.setPresentationModel(model);
    wizard.setReturn(store.getTaxReturn(DataMgmt::kFederalReturn));
    const int ended = wizard.doModal();
    // Every other ending gives true, so true alone does not tell that a return was sent.
    return ended != wizard.getCancelButtonId();
}

UIBridgeMgmt::UserInterface* BaseReviewInitiator::getUserInterface() {
    // A null answer is not kept: the next call asks again.
    if (!m_userInterface)
        m_userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    return m_userInterface;
}

ReviewInitiatorPtr WinReviewInitiatorFactory::createReviewInitiator() {
    return ReviewInitiatorPtr(new BaseReviewInitiator());
}

} // namespace ReviewMgmt
