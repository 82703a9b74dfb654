// The program update from the running program's Tools menu: the update
// configuration is written for the installation and the update program is
// started with it and the update server.

#include <gtest/gtest.h>

#include <string>

#include "RunningProgramSupport.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Processes.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"

namespace {

using namespace testdriver;

// Checks two traces of one menu choice: the process launch recorded by the test driver and the
// configuration file that the launch names. The fixture just starts the program. The test stores a
// server address before it picks the menu entry, so the address is in place when the command runs,
// and reads both traces afterwards.
class ProgramUpdateTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }
};

TEST_F(ProgramUpdateTest, TheToolsMenuWritesTheUpdateConfigurationAndStartsTheUpdateProgram) {
    DataMgmt::MavletConfiguration::getInstance().setStringProperty("ui_url_update_server",
                                                                   "https://127.0.0.1:8443");
    chooseMenu(m_main->m_hWnd, {"Tools", "Update Mavlet..."});

    // Fatal, because the next line takes the first record by index.
    ASSERT_EQ(processes().launches().size(), 1u);
    const LaunchRecord& started = processes().launches()[0];
    ASSERT_EQ(started.arguments.size(), 2u);
    EXPECT_EQ(started.arguments[0], "C:\\Program Files\\Mavlet\\MavletUpdate.exe");
    const std::string configuration = "C:\\Program Files\\Mavlet\\download.cfg";
    // rfind() from position 0 is a prefix test: the path and "/N " must open the argument with
    // nothing between them.
    EXPECT_EQ(started.arguments[1].rfind(configuration + "/N ", 0), 0u) << started.arguments[1];

    const std::string written = readFile(configuration);
    // Compared byte for byte: the first line ends in two carriage returns and a newline, the
    // second in one.
    EXPECT_EQ(written.rfind("prom=UPDT\r\r\ncamp=999999\r\n", 0), 0u) << written;
    EXPECT_NE(written.find("product=us\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("output=C:\\Program Files\\Mavlet\\Update\\"), std::string::npos) << written;
    // Nothing half-written is left beside it.
    EXPECT_FALSE(fileExists(configuration + ".new"));
    // 0 is the fallback for a missing property, so another value shows that a reminder time was
    // stored.
    EXPECT_NE(DataMgmt::MavletConfiguration::getInstance().getIntegerProperty("ui_prop_last_upd_reminder", 0),
              0);
}

} // namespace
