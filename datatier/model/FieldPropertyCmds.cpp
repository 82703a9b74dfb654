// The data manager's operations behind a form pane's field commands: the
// tentative mark, itemized lists and the dialogs of calculated and carried
// entries.

#include <string>
#include <vector>

#include "datatier/base/UtilsTypes.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/HandleErrors.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

namespace {

// Asks an open form pane to open its editor again after a dialog.
constexpr short kMsg_ReopenFieldEditor = 1230;

FormField& bodyOf(const FormFieldHandle& field, const char* method) {
    if (field.isEmpty())
        throwEmptyHandle("TaxDataMgrHandle", method);
    return field.body(method);
}

TaxDataStoreHandle storeOf(const FormFieldHandle& field) {
    return field.getTaxFormHandle().getTaxReturnHandle().getTaxDataStoreHandle();
}

void sendProperties(TaxDataMgr& manager, int status, const FormFieldHandle& field) {
    manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::EditFieldPropertiesCmd(status, field)));
}

void setTentative(TaxDataMgr& manager, const FormFieldHandle& field, bool tentative, const char* method) {
    FormField& body = bodyOf(field, method);
    if (body.tentative != tentative) {
        body.tentative = tentative;
        storeOf(field).getBody()->getState()->dataChanged = true;
    }
    sendProperties(manager, 0, field);
}

} // namespace

void TaxDataMgrHandle::editCalculatedField(const FormFieldHandle& field) {
    editFieldProperties(Utils::kEditFieldProperties_Override, field);
    manager().send(kMsg_ReopenFieldEditor);
}

void TaxDataMgrHandle::editCarriedField(const FormFieldHandle& field) {
    bodyOf(field, "editCarriedField");
    if (UIBridgeMgmt::UserInterface* ui = manager().getUserInterfaceHandle()) {
        TaxDataStoreHandle store = storeOf(field);
        FormFieldHandle target = field;
        ui->editDirectCarry(store, target);
    }
    manager().send(kMsg_ReopenFieldEditor);
}

void TaxDataMgr::openFormAtField(const TaxDataStoreHandle& store, const FormFieldDescHandle& field, int copy,
                                 bool mayAddCopy) {
    TaxDataMgrHandle::getInstance().jumpToFieldCmd(store, field, copy, mayAddCopy);
}

void TaxDataMgr::editCarriedFieldHere(const FormFieldHandle& field) {
    bodyOf(field, "editCarriedFieldHere");
    FormFieldDescHandleIter origins = field.getCarriedFromFields();
    if (origins.atEOL() || m_userInterface == nullptr)
        return;
    const FormFieldDescHandle origin = origins.getFormFieldDescriptorHandle();
    // The origin on the same copy number when its form has that many copies.
    TaxDataStoreHandle store = storeOf(field);
    const TaxReturnHandle& taxReturn = store.getTaxReturn(origin.getTaxReturnType());
    int copy = field.getTaxFormHandle().getCopy();
    if (copy < 1 || copy > taxReturn.getMaxCopies(origin.getFormID()))
        copy = 1;
    TaxDataMgrHandle& data = TaxDataMgrHandle::getInstance();
    const FormFieldHandle source = data.getFormFieldOrCreate(store, origin, copy);

    std::string text = *source.getData(true);
    const std::string prompt = origin.getLineNumber();
    const auto longest = static_cast<std::int16_t>(source.getDisplayLength());
    if (m_userInterface->getInput(text, prompt.c_str(), "Carried Entry", 0, longest, 0) != 1)
        return;
    data.editFormField(source, text);
}

void TaxDataMgrHandle::openItemizedList(const FormFieldHandle& field) {
    editFieldProperties(Utils::kEditFieldProperties_ItemizedList, field);
}

void TaxDataMgrHandle::moveItemizedList(const FormFieldHandle& field) {
    FormField& target = bodyOf(field, "moveItemizedList");
    std::vector<FormFieldHandle> sources;
    std::vector<std::string> names;
    for (FormFieldHandleIter it = field.getTaxFormHandle().getFields(); !it.atEOL(); it.next()) {
        const FormFieldHandle& other = it.getFormFieldHandle();
        if (other == field || !other.isItemized())
            continue;
        sources.push_back(other);
        const std::string title = other.getItemizedListTitle();
        names.push_back(title.empty() ? "Line " + other.getLineNumber() : title);
    }
    UIBridgeMgmt::UserInterface* ui = manager().getUserInterfaceHandle();
    if (sources.empty() || ui == nullptr)
        return;
    const int chosen = ui->selectFromList(names, "Move Itemized List", "&Move", 0, "");
    if (chosen < 0 || chosen >= static_cast<int>(sources.size()))
        return;

    FormField& source = sources[chosen].body("moveItemizedList");
    target.itemized = true;
    target.listCarried = source.listCarried;
    target.items = std::move(source.items);
    target.listTitle = std::move(source.listTitle);
    source.itemized = false;
    source.listCarried = false;
    source.items.clear();
    source.listTitle.clear();
    // A carried total goes with its list.
    bool changed = false;
    if (target.listCarried && target.getValue() != source.getValue()) {
        target.setValue(source.getValue());
        source.setValue("");
        changed = true;
    }
    const TaxDataStoreHandle store = storeOf(field);
    store.getBody()->getState()->dataChanged = true;
    sendProperties(manager(), 0, field);
    if (changed)
        manager().recalc(store);
}

void TaxDataMgrHandle::markEstimated(const FormFieldHandle& field) {
    setTentative(manager(), field, true, "markEstimated");
}

void TaxDataMgrHandle::unMarkEstimated(const FormFieldHandle& field) {
    setTentative(manager(), field, false, "unMarkEstimated");
}

} // namespace DataMgmt
