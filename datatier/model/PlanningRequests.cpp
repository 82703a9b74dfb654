// The Plan tab's requests to the maker's partners: an application for a
// Rindle IRA, sent with the taxpayer's name, address and figures, whose
// answer is told to the user; and a free financial plan from the return's
// figures alone, which the main window's model asks for (RequestFinancialPlanCmd).

#include <string>
#include <utility>
#include <vector>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/ServiceRequest.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

namespace {

struct Entry {
    const char* element;
    int form;
    int field;
};

const Entry kApplicantEntries[] = {
    {"FirstName", FormLines::TaxpayerForm, 1},
    {"LastName", FormLines::TaxpayerForm, 3},
    {"Street", FormLines::TaxpayerForm, 20},
    {"City", FormLines::TaxpayerForm, 22},
    {"State", FormLines::TaxpayerForm, 23},
    {"Zip", FormLines::TaxpayerForm, 24},
    {"DaytimePhone", FormLines::TaxpayerForm, 671},
    {"FilingStatus", FormLines::TaxpayerForm, 30},
    {"AdjustedGrossIncome", FormLines::Form1040, 119},
};

// No name, address or number that leads to the person: figures only.
const Entry kPlanEntries[] = {
    {"FilingStatus", FormLines::TaxpayerForm, 30},
    {"Dependents", FormLines::TaxpayerForm, 35},
    {"AdjustedGrossIncome", FormLines::Form1040, 119},
    {"TaxableIncome", FormLines::Form1040, 136},
    {"Tax", FormLines::Form1040, 597},
    {"Refund", FormLines::Form1040, 183},
    {"AmountOwed", FormLines::Form1040, 186},
};

template <std::size_t N> std::string elementsOf(const TaxReturnHandle& federal, const Entry (&entries)[N]) {
    std::string xml;
    for (const Entry& entry : entries) {
        const std::string value =
            federal.getFieldAsString(Primitives::MVImmutableFormIdentifier(entry.form, false), 1,
                                     Primitives::MVImmutableIdentifier(entry.field));
        xml += std::string("<") + entry.element + ">" + EFileMgmt::xmlEscaped(value) + "</" + entry.element +
               ">";
    }
    return xml;
}

} // namespace

void TaxDataMgrHandle::applyForRindleIRA(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    const TaxReturnHandle federal = EFileMgmt::federalReturnOf(store);
    if (ui == nullptr || federal.isEmpty())
        return;
    const std::string data =
        "<RindleIRARequest year=\"2006\">" + elementsOf(federal, kApplicantEntries) + "</RindleIRARequest>";
    std::string message;
    const bool accepted = ui->requestRindleIRA(message, data);
    // Without a connection the request says nothing itself.
    if (message.empty() && !accepted)
        message = "The Rindle IRA service cannot be reached. Please check your Internet connection and try "
                  "again later.";
    if (message.empty())
        return;
    unsigned char answer = 0;
    ui->displayMessage(message, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "RindleIRA");
}

void TaxDataMgrHandle::requestFinancialPlan(const TaxDataStoreHandle& store) {
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    const TaxReturnHandle federal = EFileMgmt::federalReturnOf(store);
    MavletConfiguration* configuration = manager.getMavletConfiguration();
    if (federal.isEmpty() || configuration == nullptr)
        return;
    manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::RequestFinancialPlanCmd(
        elementsOf(federal, kPlanEntries), EFileMgmt::clientId(*configuration))));
}

} // namespace DataMgmt
