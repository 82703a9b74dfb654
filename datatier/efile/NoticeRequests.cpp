// The maker's notices for this version of the program (a form changed, a
// service moved), asked for as the program starts when the computer is
// online. Each notice is told once: the highest number told is kept.
//
//     MAVLET-NOTICES 1
//     NOTICE=<number>,<text>
//     END

#include <cstdlib>
#include <map>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/ServiceRequest.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace DataMgmt {

namespace {

using namespace EFileMgmt;

constexpr char LastNoticeKey[] = "ui_prop_last_notice";
// Where a notice about e-filed returns goes besides the screen; none asked for here.
constexpr char NotificationAddressKey[] = "ui_prop_notification_address";

// The notices by number; a line whose number does not read is left out.
std::map<long, std::string> noticesOf(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::map<long, std::string> notices;
    for (const auto& [key, value] : lines) {
        const std::size_t comma = value.find(',');
        if (key != "NOTICE" || comma == std::string::npos || comma == 0)
            continue;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (end != value.c_str() + comma || number <= 0 || value.size() == comma + 1)
            continue;
        notices.emplace(number, value.substr(comma + 1));
    }
    return notices;
}

} // namespace

void TaxDataMgrHandle::checkNotifications() {
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    UIBridgeMgmt::UserInterface* ui = manager.getUserInterfaceHandle();
    MavletConfiguration* configuration = manager.getMavletConfiguration();
    if (ui == nullptr || configuration == nullptr || !ui->isProductSiteReachable())
        return;
    ServiceParameters parameters;
    parameters.set(kEFile_SoftwareId, "SoftwareId", softwareId(*configuration));
    parameters.set(kEFile_ClientId, "ClientId", clientId(*configuration));
    parameters.set(kEFile_NotificationAddress, "NotificationAddress",
                   configuration->getStringProperty(NotificationAddressKey, ""));
    parameters.set(kEFile_ProgramVersion, "ProgramVersion", configuration->getVersion());
    const char* names[kEFile_ParameterCount];
    const char* values[kEFile_ParameterCount];
    parameters.fill(names, values);
    IOMgmt::FileNamePtr reply;
    if (!ui->requestNotifications(configuration->getEFileURL("notifications"), names, values, reply))
        return;
    const auto lines = readServiceReply(readReplyFile(reply), "NOTICES");
    if (!lines)
        return; // a notice that cannot be read is no news to the user
    const long lastTold = configuration->getIntegerProperty(LastNoticeKey, 0);
    std::string text;
    long highest = lastTold;
    for (const auto& [number, notice] : noticesOf(*lines)) {
        if (number <= lastTold)
            continue;
        text += (text.empty() ? "" : "\n\n") + notice;
        highest = number;
    }
    if (text.empty())
        return;
    configuration->setIntegerProperty(LastNoticeKey, static_cast<std::int32_t>(highest));
    configuration->save(1);
    unsigned char answer = 0;
    ui->displayMessage("News from Mavlet:\n\n" + text, UIBridgeMgmt::UserInterface::InformationMessage, 1,
                       answer, 0, "Notices");
}

} // namespace DataMgmt
