#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/TaxDataStoreManager.h"

namespace DataMgmt {

void TaxDataMgrHandle::createFormCopy(const TaxFormDescHandle& form) {
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    TaxDataStoreHandle store = manager.getStoreManager().getOpenStore();
    if (store.isEmpty() || form.isEmpty())
        throw Exceptions::MavletException("There is no open return to add the copy to.", "TaxDataMgrHandle",
                                          "createFormCopy");
    const TaxFormDesc& desc = *form.getBody();
    TaxReturnHandle& taxReturn = store.getTaxReturn(desc.get().returnType);
    TaxReturn& body = taxReturn.body("createFormCopy");
    if (static_cast<int>(body.getCopies(desc.getID()).size()) >= desc.getMaxCopies()) {
        if (UIBridgeMgmt::UserInterface* ui = manager.getUserInterfaceHandle()) {
            unsigned char answer = 0;
            ui->displayMessage("You already have the maximum number of copies of this form.", 3, 0, answer, 0,
                               "");
        }
        return;
    }
    const TaxFormHandle copy(taxReturn, body.addCopy(desc.getID()));
    body.getState()->dataChanged = true;
    manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::CreateFormCopyCmd(copy)));
}

void TaxDataMgrHandle::showErrorCheck(bool warnBeforeOpening, bool inEFiling) {
    TaxDataMgr::getInstance().send(
        MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenErrorCheckCmd(warnBeforeOpening, inEFiling)));
}

std::string TaxDataMgrHandle::getHelpAddressForKey(const std::string& key) const {
    return "topic:" + key;
}

} // namespace DataMgmt
