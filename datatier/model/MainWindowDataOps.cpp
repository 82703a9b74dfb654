// What the main window asks of the data tier beyond the data stores and the
// interview: autosave on request and the calculation of one form.

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

void TaxDataMgrHandle::triggerAutoSave(const TaxDataStoreHandle& store, bool force) {
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    if (ui == nullptr || store.isEmpty())
        return;
    TaxDataStoreHandle saved = store;
    ui->saveIfNeeded(saved, force ? 1 : 0);
}

namespace {
bool guiShown = false;
}

void TaxDataMgrHandle::setGUIIsShown(bool shown) {
    guiShown = shown;
}

bool TaxDataMgrHandle::isGUIShown() const {
    return guiShown;
}

// The calculation runs over the whole return a form belongs to: a form's
// lines take values from the return's other forms.
void TaxDataStoreHandle::calcForm(const TaxFormHandle& form) {
    body("calcForm");
    if (form.isEmpty())
        return;
    TaxDataMgr::getInstance().recalc(*this);
}

// The locator finds the offices near a ZIP code; the taxpayer information's
// ZIP code goes along when it holds one, digits only.
std::string TaxReturnHandle::getOfficeLocatorURL(TaxReturnType type) const {
    std::string address = "https://www.pellworth.com/officelocator/";
    if (type != kFederalReturn)
        address += "?return=" + std::to_string(type);
    std::string zip;
    for (char c : getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false), 1,
                                   Primitives::MVImmutableIdentifier(24)))
        if (c >= '0' && c <= '9')
            zip += c;
    if (!zip.empty())
        address += (type != kFederalReturn ? "&zip=" : "?zip=") + zip;
    return address;
}

bool TaxReturnHandle::isFileExtension() const {
    const Primitives::MVImmutableFormIdentifier taxpayerInformation(92, false);
    return formExists(taxpayerInformation, 1) &&
           getFieldBool(taxpayerInformation, 1, Primitives::MVImmutableIdentifier(1206));
}

void TaxReturnHandle::setUpdateStatusFields(bool on) {
    setMVInt8Property("ui_prop_update_status_fields", on ? 1 : 0);
}

} // namespace DataMgmt
