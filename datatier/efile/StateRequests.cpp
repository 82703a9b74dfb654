// Whether the installed states' programs are ready for the year, asked of
// the e-file service from the State tab, and a newer state program asked
// for and handed to the update program.
//
// The availability answer names each state the service knows:
//
//     MAVLET-STATES 1
//     STATE=<abbreviation>,<AVAILABLE | NOT-YET>,<latest version>
//     END
//
// and the download answer says whether the download is ready:
//
//     MAVLET-STATEDOWNLOAD 1
//     STATUS=READY | REFUSED
//     REASON=<text>              (with REFUSED)
//     END

#include <cctype>
#include <optional>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/ServiceRequest.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/utils/VersionOrder.h"

namespace DataMgmt {

namespace {

using namespace EFileMgmt;

constexpr char HelpKey[] = "StateAvailability";

// What the service says of one state: whether its program is ready, and the latest version as
// text.
struct StateOffer {
    bool available = false;
    std::string version;
};

// For messages that ask nothing; the answer displayMessage hands back is dropped.
void tell(UIBridgeMgmt::UserInterface& ui, const std::string& text) {
    unsigned char answer = 0;
    ui.displayMessage(text, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, HelpKey);
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The service's line for the state, when it has one that reads soundly.
std::optional<StateOffer> offerFor(const std::vector<std::pair<std::string, std::string>>& lines,
                                   const std::string& abbreviation) {
    for (const auto& [key, value] : lines) {
        if (key != "STATE")
            continue;
        const std::size_t first = value.find(',');
        // Without a first comma the search is not repeated, and second becomes npos too. For
        // "NY,AVAILABLE,1.2" first is 2 and second is 12, so the status is the 9 characters from 3
        // and the version is what follows 12.
        const std::size_t second = first == std::string::npos ? first : value.find(',', first + 1);
        if (second == std::string::npos || lowerCase(value.substr(0, first)) != lowerCase(abbreviation))
            continue;
        const std::string status = value.substr(first + 1, second - first - 1);
        // The first line that matches the state decides. An unknown status ends the search, even
        // if a later line names the state again.
        if (status != "AVAILABLE" && status != "NOT-YET")
            return std::nullopt;
        return StateOffer{status == "AVAILABLE", value.substr(second + 1)};
    }
    return std::nullopt;
}

// An empty string stands for a version that could not be had. checkStateAvailability then leaves
// the version out of its messages, so the exception does not stop the round over the states.
std::string installedVersion(const TaxReturnDescHandle& state) {
    try {
        return TaxDataMgrHandle::getInstance().getVersion(state);
    } catch (const Exceptions::MavletException&) {
        return "";
    }
}

// The two parameters both state requests begin with; requestDownload adds its own to them.
ServiceParameters identity(MavletConfiguration& configuration) {
    ServiceParameters parameters;
    parameters.set(kEFile_SoftwareId, "SoftwareId", softwareId(configuration));
    parameters.set(kEFile_ClientId, "ClientId", clientId(configuration));
    return parameters;
}

// Asks the service to make the state's newer program ready for the update
// program; true when it did.
bool requestDownload(UIBridgeMgmt::UserInterface& ui, MavletConfiguration& configuration,
                     const TaxReturnDescHandle& state, const std::string& installed) {
    ServiceParameters parameters = identity(configuration);
    // The index only says where a parameter stands, and this request fills some places with other
    // things than a transmission does: the Manifest place holds the platform and the ReturnData
    // place the installed version. The name sent along tells what the value is.
    parameters.set(kEFile_Manifest, "Platform", "win");
    parameters.set(kEFile_StateCode, "StateCode", state.getAbbreviation());
    parameters.set(kEFile_ReturnData, "InstalledVersion", installed);
    parameters.set(kEFile_SubmissionId, "RequestId", randomHexId());
    parameters.set(kEFile_TaxYear, "TaxYear", "2006");
    const char* names[kEFile_ParameterCount];
    const char* values[kEFile_ParameterCount];
    parameters.fill(names, values);
    IOMgmt::FileNamePtr reply;
    if (!ui.requestStateDownload(configuration.getEFileURL("state_download"), names, values, reply))
        return false;
    const auto lines = readServiceReply(readReplyFile(reply), "STATEDOWNLOAD");
    std::string status;
    std::string reason;
    // An unreadable answer is treated as one with no lines, so status stays empty and the message
    // about an unreadable answer follows below. The first filled STATUS and REASON count, and
    // other keys are passed over, unlike in parseEFileReply.
    for (const auto& [key, value] : lines.value_or(std::vector<std::pair<std::string, std::string>>{})) {
        if (key == "STATUS" && status.empty())
            status = value;
        else if (key == "REASON" && reason.empty())
            reason = value;
    }
    if (status == "READY")
        return true;
    const std::string name = state.getDisplayName();
    // The service's own words are shown only for REFUSED with a reason. REFUSED without one gets
    // the same message as an answer that could not be read.
    tell(ui, status == "REFUSED" && !reason.empty()
                 ? "The " + name + " program cannot be downloaded now:\n\n" + reason
                 : "The answer of the state download service could not be read, so the " + name +
                       " program was not downloaded. Please try again later.");
    return false;
}

} // namespace

// Asks the service once for all states, then goes through the installed programs and looks up each
// one's line in that single answer. A state with nothing to offer gets its message and the loop
// moves on, so one state's trouble does not keep the next from being checked.
void TaxDataMgrHandle::checkStateAvailability(const TaxDataStoreHandle& store) {
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    UIBridgeMgmt::UserInterface* ui = manager.getUserInterfaceHandle();
    MavletConfiguration* configuration = manager.getMavletConfiguration();
    if (ui == nullptr || configuration == nullptr)
        return;
    ServiceParameters parameters = identity(*configuration);
    const char* names[kEFile_ParameterCount];
    const char* values[kEFile_ParameterCount];
    parameters.fill(names, values);
    IOMgmt::FileNamePtr reply;
    if (!ui->requestStateAvailability(configuration->getEFileURL("state_availability"), names, values, reply))
        return; // the user interface said what went wrong
    const auto lines = readServiceReply(readReplyFile(reply), "STATES");
    if (!lines) {
        tell(*ui, "The answer of the state availability service could not be read. Please try again later.");
        return;
    }
    for (TaxReturnDescHandleIter types = getInstalledTaxReturnTypes(); !types.atEOL(); types.next()) {
        const TaxReturnDescHandle state = types.getTaxReturnDescriptorHandle();
        // The request is about state programs, so the federal one is passed over.
        if (state.getId() == kFederalReturn || state.isQVX())
            continue;
        const std::string name = state.getDisplayName();
        // Empty when the service has no line for the state or its line has an unknown status; the
        // user is told the same in both cases.
        const std::optional<StateOffer> offer = offerFor(*lines, state.getAbbreviation());
        if (!offer) {
            tell(*ui, "The state availability service did not say whether the " + name +
                          " program is ready. Please try again later.");
            continue;
        }
        if (!offer->available) {
            tell(*ui, "The " + name + " program for 2006 is not available yet. Please check again later.");
            continue;
        }
        const std::string installed = installedVersion(state);
        const std::optional<int> order = Utils::compareVersions(offer->version, installed);
        // A download is offered only when the comparison gives a positive order, meaning the
        // service's version is the newer. Equal or older versions, and versions that cannot be
        // compared, end here with the message that the program is ready.
        if (!order || *order <= 0) {
            tell(*ui,
                 "Your " + name + " program is ready for 2006" +
                     (installed.empty() ? std::string(".") : " and up to date (version " + installed + ")."));
            continue;
        }
        // Starts as 0 and is filled in by displayMessage; anything but AnswerYes leaves this state
        // as it is and goes on to the next.
        unsigned char answer = 0;
        ui->displayMessage("Version " + offer->version + " of the " + name + " program is available" +
                               (installed.empty() ? std::string() : " (you have version " + installed + ")") +
                               ".\n\nDo you want to download it now?",
                           UIBridgeMgmt::UserInterface::YesNoQuestion, 1, answer, 0, HelpKey);
        if (answer != UIBridgeMgmt::UserInterface::AnswerYes)
            continue;
        TaxReturnHandle federal = federalReturnOf(store);
        // requestDownload stands first, so the service is asked before the federal return is
        // looked at. The updater starts only when the service answered READY and the store has a
        // federal return to hand over. When the download is refused or the answer unreadable,
        // requestDownload has already told the user.
        if (requestDownload(*ui, *configuration, state, installed) && !federal.isEmpty())
            ui->runUpdater(federal);
    }
}

} // namespace DataMgmt
