// The data tier's requests about the fields of form copies that the
// windows with form panes make: finding a field in a copy, and asking the
// windows to show a field.

#include "datatier/base/MavletException.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

FormFieldHandle TaxDataMgrHandle::getFormFieldOrCreate(const TaxDataStoreHandle& store,
                                                       const FormFieldDescHandle& field, int copy) {
    if (field.isEmpty())
        throw Exceptions::MavletException("There is no field to find.", "TaxDataMgrHandle",
                                          "getFormFieldOrCreate");
    TaxDataStoreHandle owner = store;
    TaxReturnHandle& taxReturn = owner.getTaxReturn(field.getTaxReturnType());
    return taxReturn.getOrCreateForm(field.getFormID(), copy < 1 ? 1 : copy).getFormField(field.getID());
}

void TaxDataMgrHandle::jumpToFieldCmd(const TaxDataStoreHandle& store, const FormFieldDescHandle& field,
                                      int copy, bool mayAddCopy) {
    if (field.isEmpty())
        throw Exceptions::MavletException("There is no field to show.", "TaxDataMgrHandle", "jumpToFieldCmd");
    TaxDataStoreHandle owner = store;
    TaxReturnHandle& taxReturn = owner.getTaxReturn(field.getTaxReturnType());
    if (copy == -1) {
        copy = 1;
        if (taxReturn.propertyExists("ui_prop_form_copy"))
            copy = taxReturn.getMVInt16Property("ui_prop_form_copy");
        if (copy < 1 || copy > taxReturn.getMaxCopies(field.getFormID()))
            copy = 1;
    }
    if (!taxReturn.formExists(field.getFormID(), copy)) {
        if (!mayAddCopy)
            return;
        taxReturn.getOrCreateForm(field.getFormID(), copy);
    }
    TaxDataMgr::getInstance().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::JumpToFieldCmd(field, copy)));
}

} // namespace DataMgmt
