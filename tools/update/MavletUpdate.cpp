// The update program the tax program starts to update itself:
//
//   MavletUpdate "<folder>\download.cfg/N <update server>"
//
// It downloads the updates that download.cfg asks for from the update
// server over HTTPS, checks each against the digest of its version file,
// which the maker's update key must have signed, and starts
// their installers only when all arrived whole. What happened is told in a
// message box on a display, else on standard error (failures) or standard
// output. The exit status is 0 when the program is up to date or the
// installers started, 1 when the update failed, 2 for a wrong command line.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "online/updater/UpdateDownload.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/X11Display.h"

namespace {

constexpr const char Caption[] = "Mavlet Update";
// How long one request may wait for the update server, in seconds.
constexpr const char TimeoutKey[] = "ui_prop_update_timeout";
constexpr int DefaultTimeout = 60;

bool onDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return false;
    std::string error;
    auto driver = win32::user::openX11Display(display, &error);
    if (!driver)
        return false;
    win32::user::setDisplayDriver(std::move(driver));
    return true;
}

void tell(const std::string& text, bool failed, bool shown) {
    if (shown) {
        MessageBoxA(nullptr, text.c_str(), Caption, MB_OK | (failed ? MB_ICONERROR : MB_ICONINFORMATION));
        return;
    }
    std::fprintf(failed ? stderr : stdout, "%s\n", win32::ansiToUtf8(text).c_str());
}

} // namespace

int main(int, char**) {
    const std::vector<std::string>& arguments = win32::programArguments();
    std::string configuration;
    std::string server;
    const bool shown = onDisplay();
    if (arguments.size() != 1 || !UIBridgeMgmt::splitUpdateArgument(arguments[0], configuration, server)) {
        tell("The update program is started by Mavlet: MavletUpdate \"<folder>\\download.cfg/N <server>\"", true,
             shown);
        win32::user::setDisplayDriver(nullptr);
        return 2;
    }

    int timeout = DefaultTimeout;
    {
        // The user's settings: the proxy the requests go through, and the time-out.
        PersistanceMgmt::PersistanceBridge* settings =
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge();
        DataMgmt::MavletConfiguration::initInstance(settings);
        timeout = DataMgmt::MavletConfiguration::getInstance().getIntegerProperty(TimeoutKey, DefaultTimeout);
        if (timeout < 1 || timeout > 3600)
            timeout = DefaultTimeout;
    }

    // The public update key lies beside the installation's trusted certificates.
    std::string keyFile = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                              .getFileNameDictionary()
                              .getTrustedCAFile()
                              ->getDisplayName(-1);
    keyFile = keyFile.substr(0, keyFile.find_last_of('\\') + 1) + "update-key.pem";
    UIBridgeMgmt::UpdateDownload update(server, static_cast<std::uint16_t>(timeout), keyFile);
    const UIBridgeMgmt::UpdateDownload::Outcome outcome = update.run(configuration);
    const bool failed = outcome == UIBridgeMgmt::UpdateDownload::Outcome::Failed;
    tell(update.getMessage(), failed, shown);

    DataMgmt::MavletConfiguration::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    win32::user::setDisplayDriver(nullptr);
    return failed ? 1 : 0;
}
