#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/cmd/CmdIds.h"

#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/charts/ChartReports.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/EntryRules.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/HandleErrors.h"
#include "datatier/model/PageMacros.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/regex/Validator.h"

namespace DataMgmt {

namespace {

// Message type of an information box with OK.

FormField& fieldBody(const FormFieldHandle& field, const char* method) {
    if (field.isEmpty())
        throwEmptyHandle("TaxDataMgrHandle", method);
    return field.body(method);
}

void showMessage(const std::string& text) {
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    if (ui == nullptr)
        return;
    unsigned char answer = 0;
    ui->displayMessage(text, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
}

// The stored text of an entry, or false (after telling the user why) when
// the field refuses it (model/EntryRules.h). A blank entry clears the field.
bool acceptEntry(const TaxForm& copy, const FormField& field, const std::string& text, std::string& stored) {
    const std::string refusal = EntryRules::refusalOfEntry(copy, field, text, stored);
    if (!refusal.empty()) {
        showMessage(refusal);
        return false;
    }
    return true;
}

// Stores a value; true when it changed.
bool storeValue(FormField& field, const StoreStatePtr& state, const std::string& stored) {
    if (stored == field.getValue())
        return false;
    field.setValue(stored);
    state->dataChanged = true;
    state->calcNeeded = true;
    return true;
}

// Stores an entry the user made, with the entries that go with it
// (model/EntryRules.h); true when the entry changed the field.
bool storeEntry(const TaxForm& copy, FormField& field, const StoreStatePtr& state,
                const std::string& stored) {
    if (!storeValue(field, state, stored))
        return false;
    for (const EntryRules::FollowingEntry& following : EntryRules::followingEntries(copy, field, stored)) {
        const FormFieldPtr other = copy.findField(following.fieldId);
        if (!other.isNull())
            storeValue(*other, state, following.value);
    }
    return true;
}

// The answers of the field-edit dialog.
struct FieldProperties {
    bool hasNewValue = false;
    std::string newValue;
    bool tentative = false;
    bool hasList = false;
    std::vector<UIBridgeMgmt::ItemizedListItem> items;
    std::string title;
    bool carried = false;
};

// Applies the answers; true when the field's value changed. A carried list
// gives the field its total, whatever value the dialog handed back (a
// dialog confirmed without showing the list page hands back none).
bool applyProperties(const TaxForm& copy, FormField& field, const StoreStatePtr& state,
                     const FieldProperties& answers) {
    state->dataChanged = true;
    field.tentative = answers.tentative;
    field.itemized = answers.hasList;
    field.listCarried = answers.hasList && answers.carried;
    field.items.clear();
    field.listTitle = answers.hasList ? answers.title : "";
    long long total = 0;
    if (answers.hasList)
        for (const auto& item : answers.items) {
            field.items.emplace_back(item.description, item.amount);
            total += item.amount;
        }
    if (field.listCarried)
        return storeValue(field, state,
                          Formatter::fromCents(total, amountDecimals(field.getDesc()->get().editCode)));
    if (!answers.hasNewValue)
        return false;
    std::string stored;
    if (!acceptEntry(copy, field, answers.newValue, stored))
        return false;
    const FormFieldDesc::Definition& definition = field.getDesc()->get();
    if (definition.calculated || definition.directCarry) {
        // An override; an empty one gives the field back to the calculation.
        field.overridden = !stored.empty();
        state->calcNeeded = true;
        if (stored.empty())
            return false;
    }
    return storeValue(field, state, stored);
}

} // namespace

TaxDataMgrHandle& TaxDataMgrHandle::getInstance() {
    static TaxDataMgrHandle instance;
    return instance;
}

void TaxDataMgrHandle::freeInstance() {
    TaxDataMgr::freeInstance();
}

TaxDataMgr& TaxDataMgrHandle::manager() const {
    return TaxDataMgr::getInstance();
}

void TaxDataMgrHandle::setUserInterface(UIBridgeMgmt::UserInterface* userInterface) {
    manager().setUserInterface(userInterface);
}

UIBridgeMgmt::UserInterface* TaxDataMgrHandle::getUserInterface() const {
    return manager().getUserInterfaceHandle();
}

void TaxDataMgrHandle::setPersistanceBridge(PersistanceMgmt::PersistanceBridge* bridge) {
    manager().setPersistanceBridge(bridge);
}

void TaxDataMgrHandle::setMavletConfiguration(MavletConfiguration* configuration) {
    manager().setMavletConfiguration(configuration);
}

MavletConfiguration* TaxDataMgrHandle::getMavletConfiguration() const {
    return manager().getMavletConfiguration();
}

void TaxDataMgrHandle::attach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) {
    manager().attach(observer, message);
}

void TaxDataMgrHandle::detach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) {
    manager().detach(observer, message);
}

void TaxDataMgrHandle::editFormField(const FormFieldHandle& field, const std::string& text) {
    FormField& body = fieldBody(field, "editFormField");
    const TaxDataStoreHandle store = field.getTaxFormHandle().getTaxReturnHandle().getTaxDataStoreHandle();
    const std::string oldValue = body.getValue();
    const FormFieldDesc::Definition& definition = body.getDesc()->get();

    int status = CmdMgmt::EditCmd::kAccepted;
    bool changed = false;
    std::string stored;
    if (definition.noEntry || ((definition.calculated || definition.directCarry) && !body.overridden))
        status = CmdMgmt::EditCmd::kNotAccepted;
    else if (!acceptEntry(field.getTaxFormHandle().body("editFormField"), body, text, stored))
        status = CmdMgmt::EditCmd::kRefused;
    else
        changed = storeEntry(field.getTaxFormHandle().body("editFormField"), body,
                             store.getBody()->getState(), stored);

    // Figured before the edit is reported: a page that shows itself again
    // on the report shows the totals this entry gave, not those before it.
    if (changed)
        manager().figure(store);
    manager().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::EditCmd(status, field, oldValue)));
    if (changed)
        manager().send(CmdMgmt::kMsg_Recalculate);
}

void TaxDataMgrHandle::editFieldProperties(Utils::EditFieldPropertiesMode mode,
                                           const FormFieldHandle& field) {
    FormField& body = fieldBody(field, "editFieldProperties");
    TaxDataStoreHandle store = field.getTaxFormHandle().getTaxReturnHandle().getTaxDataStoreHandle();
    UIBridgeMgmt::UserInterface* ui = manager().getUserInterfaceHandle();

    FieldProperties answers;
    answers.tentative = body.tentative;
    answers.hasList = body.itemized;
    answers.carried = body.listCarried;
    answers.title = body.listTitle;
    for (const ItemizedItem& item : body.items)
        answers.items.push_back({item.getTitle(), item.getValue()});

    FormFieldHandle target = field;
    const unsigned firstPage = mode == Utils::kEditFieldProperties_ItemizedList ? 1 : 0;
    const bool confirmed =
        ui != nullptr &&
        ui->editField(firstPage, store, target, &answers.hasNewValue, answers.newValue, &answers.tentative,
                      &answers.hasList, &answers.items, &answers.title, &answers.carried);
    const bool changed = confirmed && applyProperties(field.getTaxFormHandle().body("editFieldProperties"),
                                                      body, store.getBody()->getState(), answers);

    manager().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::EditFieldPropertiesCmd(confirmed ? 0 : 1, field)));
    if (changed)
        manager().recalc(store);
}

Primitives::StringPtr TaxDataMgrHandle::getDynamicText(const TaxReturnHandle& taxReturn, int macro) const {
    return Primitives::StringPtr(new std::string(pageMacroText(taxReturn, macro)));
}

Primitives::StringPtr TaxDataMgrHandle::getMacroText(const TaxReturnHandle& taxReturn, int macro) const {
    return getDynamicText(taxReturn, macro);
}

ReportMgmt::TaxReviewReportPtr TaxDataMgrHandle::getTaxReviewReport(const TaxReturnHandle& taxReturn) const {
    return ReportMgmt::ChartReports::createTaxReviewReport(taxReturn);
}

ReportMgmt::TaxReviewReportPtr
TaxDataMgrHandle::getTaxBusinessExpenseReport(const TaxReturnHandle& taxReturn) const {
    return ReportMgmt::ChartReports::createTaxBusinessExpenseReport(taxReturn);
}

ReportMgmt::TaxProjectionReportPtr
TaxDataMgrHandle::getTaxProjectionReport(const TaxReturnHandle& taxReturn) const {
    return ReportMgmt::ChartReports::createTaxProjectionReport(taxReturn);
}

TaxReturnDescHandleIter TaxDataMgrHandle::getInstalledTaxReturnTypes() const {
    std::vector<TaxReturnDescHandle> types;
    for (const TaxReturnDescPtr& desc : manager().getCatalog()->getReturnDescs())
        types.emplace_back(desc);
    return TaxReturnDescHandleIter(std::move(types));
}

std::string TaxDataMgrHandle::getVersion(const TaxReturnDescHandle& returnType) const {
    const std::string& version = manager().getCatalog()->getReturnDesc(returnType.getId())->version;
    if (version.empty())
        throw Exceptions::MavletException("The return type " + returnType.getAbbreviation() +
                                              " has no installed version.",
                                          "TaxDataMgrHandle", "getVersion");
    return version;
}

} // namespace DataMgmt
