// The maker's notices, asked for as the program starts online: the wait
// window "Notification in progress" shows while the program asks a service
// the journey runs on 127.0.0.1, and whatever the service does, the person
// can read and answer what the program tells, and the wait window goes.

#include "journeys/Journey.h"

#include "TestPeers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr char Waiting[] = "Notification in progress";

class NoticesJourney : public Journey {
protected:
    // The machine is online (dialled in, so the program does not try its
    // site first), the test authority is trusted, and the notices service
    // is the journey's.
    void useNoticesService(const std::string& address) {
        std::ofstream(installation().root() / "config" / "mavlet" / "platform.ini", std::ios::app)
            << "[Network]\nConnected=1\nFlags=1\n";
        const fs::path certificates = installation().programFolder() / "certs";
        fs::create_directories(certificates);
        fs::copy_file(onlinetest::certificates().authority, certificates / "trusted-ca.pem",
                      fs::copy_options::overwrite_existing);
        const fs::path settings = installation().programFolder() / "settings.cfg";
        std::string text = onlinetest::readWholeFile(settings);
        const std::string line = "S ui_url_efile_notifications=";
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find('\n', at) - at, line + address);
        std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
    }

    // The main window takes a person's click: its Tools menu opens and closes.
    void expectTheMainWindowTakesInput() {
        menu({"Tools"});
        EXPECT_EQ(waitForMenus(1).size(), 1u) << "the main window took no click";
        key("Escape");
        EXPECT_TRUE(testdriver::waitUntil([&] { return openMenus().empty(); }, WaitMs));
        expectAnswering();
    }
};

TEST_F(NoticesJourney, ARefusedRequestIsToldOnTopAndTheWaitWindowGoesOnceAnswered) {
    ASSERT_NO_FATAL_FAILURE(
        useNoticesService("https://127.0.0.1:" + std::to_string(onlinetest::closedPort()) + "/notify"));
    start();
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop("unable to connect to the server", Waiting, "refused"));
    expectTheMainWindowTakesInput();
}

TEST_F(NoticesJourney, AServiceThatFailsIsToldOnTopAndTheWaitWindowGoesOnceAnswered) {
    onlinetest::ScriptedServer service({{onlinetest::httpReply("out of order", 500)}},
                                       &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(
        useNoticesService("https://127.0.0.1:" + std::to_string(service.port()) + "/notify"));
    start();
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop("Internal Server Error", Waiting, "server-error"));
    EXPECT_EQ(service.finish().size(), 1u);
    expectTheMainWindowTakesInput();
}

TEST_F(NoticesJourney, TheNewsIsToldOnTopAndTheWaitWindowIsGone) {
    const std::string notices = "MAVLET-NOTICES 1\nNOTICE=3,The Schedule C worksheet changed.\nEND\n";
    onlinetest::ScriptedServer service({{onlinetest::httpReply(notices)}}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(
        useNoticesService("https://127.0.0.1:" + std::to_string(service.port()) + "/notify"));
    start();
    const auto news = waitForMessage("News from Mavlet:");
    ASSERT_TRUE(news);
    EXPECT_THAT(*news, HasSubstr("The Schedule C worksheet changed."));
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop("News from Mavlet:", Waiting, "news"));
    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0], HasSubstr("POST /notify HTTP/1.0"));
    EXPECT_THAT(requests[0], HasSubstr("SoftwareId=Mavlet+2006"));
    expectTheMainWindowTakesInput();
}

} // namespace
} // namespace journeys
