#include "uibridge/DataUIRetailBridgeImp.h"

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "uibridge/ApplicationServices.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/SetPasswordDialog.h"
#include "uibridge/dialogs/VerifyPasswordDialog.h"

namespace UIBridgeMgmt {

namespace {

constexpr unsigned char YesNo = 1;
constexpr unsigned char YesNoCancel = 9;
constexpr unsigned char AnswerYes = 1;
constexpr unsigned char AnswerCancel = 3;

} // namespace

bool DataUIRetailBridgeImp::setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) {
    SetPasswordDialog dialog(getApplication(), store, focusOwner());
    if (dialog.DoModal() != IDOK)
        return false;
    password = dialog.newPassword;
    return true;
}

bool DataUIRetailBridgeImp::verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) {
    VerifyPasswordDialog dialog(store, focusOwner());
    return dialog.DoModal() == IDOK;
}

bool DataUIRetailBridgeImp::verifyCurrentFilePassword(std::string& password) {
    VerifyPasswordDialog dialog(focusOwner());
    if (dialog.DoModal() != IDOK)
        return false;
    password = dialog.getPassword();
    return true;
}

bool DataUIRetailBridgeImp::askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) {
    if (store.isEmpty() || !store.isSaveNeeded())
        return true;
    unsigned char answer = 0;
    displayMessage("Do you want to save existing return?", flag == YesNoOnly ? YesNo : YesNoCancel, 1, answer,
                   35, "NoHelp");
    if (answer == AnswerCancel)
        return false;
    if (answer == AnswerYes) {
        // A return never saved asks for its file; cancelling that dialog
        // keeps the return open rather than dropping it unsaved.
        if (store.getID()->isTemporary())
            return store.saveAs();
        // A file that could not be written keeps the return open, unsaved:
        // the person was told why and can still save it elsewhere.
        store.save(true);
        return !store.isSaveNeeded();
    }
    return true;
}

void DataUIRetailBridgeImp::updateMainWindowTitle() {
    // Before start-up hands over the application there is no title to change.
    if (getApplication() != nullptr)
        getApplication()->updateMainWindowTitle();
}

} // namespace UIBridgeMgmt
