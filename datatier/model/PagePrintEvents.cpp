// The page buttons that print through the user interface's printing
// call-backs (after the printer-ready question) or open a report window.

#include "datatier/model/PagePrintEvents.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/efile/ServiceRequest.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

namespace {

// The parts of the print-flag word the records copy takes: the forms to
// file and the supporting forms.
constexpr int kPrintFormsToFile = 0x2;
constexpr int kPrintSupportingForms = 0x8;
constexpr int kYourEntriesReport = 5;

} // namespace

bool runPagePrintEvent(const TaxDataStoreHandle& store, int event, int relatedForm, int instance) {
    if (event < kPageEvent_PrintForm1040 || event > kPageEvent_YourEntries)
        return false;
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    TaxReturnHandle federal = EFileMgmt::federalReturnOf(store);
    if (ui == nullptr || federal.isEmpty())
        return true;
    switch (event) {
    case kPageEvent_PrintForm1040:
        if (ui->confirmPrintItems()) {
            Primitives::MVImmutableFormIdentifier form(FormLines::Form1040, false);
            ui->printForm(federal, form);
        }
        break;
    case kPageEvent_PrintRecordsCopy: {
        const int flags = kPrintFormsToFile | kPrintSupportingForms;
        if (ui->countPagesToPrint(federal, flags) == 0) {
            unsigned char answer = 0;
            ui->displayMessage("Your return has no forms to print yet.",
                               UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
        } else if (ui->confirmPrintItems()) {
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
        if (!form.isEmpty() && ui->confirmPrintItems())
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
