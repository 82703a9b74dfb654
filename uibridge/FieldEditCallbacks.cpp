// The data tier's call-backs for editing an entry: the field-edit dialog,
// and for an entry carried from another form the Carried Entry dialog,
// whose choice is carried out here.

#include "datatier/base/UtilsTypes.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DirectCarryDialog.h"
#include "uibridge/dialogs/FieldEditDialog.h"

namespace UIBridgeMgmt {

bool DataUIRetailBridgeImp::editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store,
                                      DataMgmt::FormFieldHandle& field, bool* hasNewValue,
                                      std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                                      std::vector<ItemizedListItem>* items, std::string* listTitle,
                                      bool* listCarried) {
    return editFieldWithDialog(firstPage, store, field, hasNewValue, newValue, markedTentative,
                               hasItemizedList, items, listTitle, listCarried);
}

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
