// The page buttons that print through the user interface's printing
// call-backs (after the printer-ready question) or open a report window.

#include "datatier/model/PagePrintEvents.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/ServiceRequest.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

namespace {

// The parts of the print-flag word the records copy takes: the filing
// instructions, the extra copy of the forms (those filed and those held but
// not filed, of every return of the store) and the supporting forms.
constexpr int kPrintCoverPage = 0x1;
constexpr int kPrintExtraCopy = 0x4;
constexpr int kPrintSupportingForms = 0x8;
constexpr int kYourEntriesReport = 5;

// The records copy holds the parts ticked for it in the Print dialog's
// "Entire Return for my records", and its forms when none is ticked.
// A copy by its form's name, and its number when the return holds others.
std::string copyName(const TaxFormHandle& form) {
    std::string name = form.getDescriptorHandle().getMenuName();
    if (form.getTaxReturnHandle().getFormCount(form.getID()) > 1)
        name += " (copy " + std::to_string(form.getCopy()) + ")";
    return name;
}

int recordsCopyFlags() {
    const MavletConfiguration& configuration = MavletConfiguration::getInstance();
    int flags = 0;
    if (configuration.getBooleanProperty(ui_prop_print_cover_page, true))
        flags |= kPrintCoverPage;
    if (configuration.getBooleanProperty(ui_prop_print_forms_for_irs, true))
        flags |= kPrintExtraCopy;
    if (configuration.getBooleanProperty(ui_prop_print_supporting_forms, true))
        flags |= kPrintSupportingForms;
    return flags == 0 ? kPrintExtraCopy : flags;
}

} // namespace

bool runPagePrintEvent(const TaxDataStoreHandle& store, int event, int relatedForm, int instance) {
    if (event < kPageEvent_PrintForm1040 || event > kPageEvent_YourEntries)
        return false;
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    TaxReturnHandle federal = EFileMgmt::federalReturnOf(store);
    if (ui == nullptr || federal.isEmpty())
        return true;
    switch (event) {
    case kPageEvent_PrintForm1040: {
        Primitives::MVImmutableFormIdentifier form(FormLines::Form1040, false);
        if (ui->confirmPrintItems({federal.getTaxFormDescriptor(form).getMenuName()}))
            ui->printForm(federal, form);
        break;
    }
    case kPageEvent_PrintRecordsCopy: {
        const int flags = recordsCopyFlags();
        if (ui->countPagesToPrint(federal, kPrintExtraCopy | kPrintSupportingForms) == 0) {
            unsigned char answer = 0;
            ui->displayMessage("Your return has no forms to print yet.",
                               UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
        } else if (ui->confirmPrintItems(ui->listPrintItems(federal, flags))) {
            ui->printWithOptions(federal, flags);
        }
        break;
    }
    case kPageEvent_PrintThisForm: {
        TaxFormHandle form;
        try {
            if (relatedForm > 0)
                form =
                    federal.getTaxForm(Primitives::MVImmutableFormIdentifier(relatedForm, false), instance);
        } catch (const Exceptions::MavletException&) {
            // A copy that is not there prints nothing.
        }
        if (!form.isEmpty() && ui->confirmPrintItems({copyName(form)}))
            ui->printReturn(form);
        break;
    }
    case kPageEvent_YourEntries:
        ui->openReportWindow(kYourEntriesReport);
        break;
    default:
        break;
    }
    return true;
}

} // namespace DataMgmt
