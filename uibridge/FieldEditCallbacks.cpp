// The data tier's call-back for an entry carried from another form: the
// Carried Entry dialog asks, and the choice is carried out here.

#include "datatier/base/UtilsTypes.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DirectCarryDialog.h"

namespace UIBridgeMgmt {

bool DataUIRetailBridgeImp::editDirectCarry(DataMgmt::TaxDataStoreHandle& store,
                                            DataMgmt::FormFieldHandle& field) {
    DataMgmt::FormFieldDescHandleIter origins = field.getCarriedFromFields();
    const DataMgmt::FormFieldDescHandle origin =
        origins.atEOL() ? DataMgmt::FormFieldDescHandle() : origins.getFormFieldDescriptorHandle();

    int choice = IDC_CARRY_EDIT_HERE;
    if (!m_alwaysEditCarriedHere) {
        DirectCarryDialog dialog(origin.isEmpty() ? std::string() : origin.getLineNumber(), field.isNoEntry(),
                                 focusOwner());
        choice = static_cast<int>(dialog.DoModal());
        if (choice != IDCANCEL && dialog.isDontAskAgain())
            m_alwaysEditCarriedHere = true;
    }

    switch (choice) {
    case IDCANCEL:
        return false;
    case IDC_CARRY_OVERRIDE:
        DataMgmt::TaxDataMgrHandle::getInstance().editFieldProperties(Utils::kEditFieldProperties_Override,
                                                                      field);
        return true;
    case IDC_CARRY_EDIT_HERE:
        DataMgmt::TaxDataMgr::getInstance().editCarriedFieldHere(field);
        return true;
    case IDC_CARRY_OPEN_FORM:
        if (!origin.isEmpty())
            DataMgmt::TaxDataMgr::getInstance().openFormAtField(store, origin, -1, false);
        return true;
    default:
        return true;
    }
}

} // namespace UIBridgeMgmt
