// The State tab's "Check My California Program" as a person meets it when
// the e-file service the journey runs on 127.0.0.1 refuses, fails or offers
// a newer California program: the wait window "Checking in progress" while
// the program asks (the service holds its answer until the journey has seen
// it), the trouble told in a box above every window of the program with the
// wait window gone once it is answered, and a newer program, once the
// person says Yes, asked for under "Download in progress" and handed to
// the update program. The return's figures stay as they were.

#include "journeys/ServiceJourney.h"

#include "TestPeers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int StateTab = 5503;
constexpr char Checking[] = "Checking in progress";
constexpr char Downloading[] = "Download in progress";
constexpr char CheckingText[] = "We are sending your state availability request to the server.";
constexpr char DownloadingText[] = "We are sending your state download request to the server.";
// The sample's California program, and a newer one the service offers.
constexpr char NewerOffer[] = "MAVLET-STATES 1\nSTATE=ca,AVAILABLE,1.1\nEND\n";
// The offer as the box shows it (its lines, "\n\n" between the two, joined
// with a blank each).
constexpr char Question[] = "Version 1.1 of the California program is available (you have version 1.0).  "
                            "Do you want to download it now?";

class StateRequestsJourney : public ServiceJourney {
protected:
    // The program on the sample, the return opened for work, the State
    // tab, "Yes" to preparing the California return: its first page, with
    // the button that asks the service.
    std::optional<Shown> toTheCaliforniaWelcome() {
        start();
        openTheReturnForWork();
        clickControl(mainWindow(), StateTab);
        const auto yes = waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Yes"; });
        if (!yes) {
            ADD_FAILURE() << pageHeading() << "\n" << describe().texts();
            return std::nullopt;
        }
        click(*yes);
        const auto check = waitForShown(
            [](const Shown& s) { return s.kind == "element" && s.text == "Check My California Program"; });
        if (!check)
            ADD_FAILURE() << pageHeading() << "\n" << describe().texts();
        else
            EXPECT_EQ(pageHeading(), "Your California Return");
        return check;
    }
};

TEST_F(StateRequestsJourney, ARefusedAvailabilityRequestIsToldOnTopAndTheWaitWindowGoes) {
    ASSERT_NO_FATAL_FAILURE(
        useService("ui_url_efile_state_availability", address(onlinetest::closedPort(), "/states")));
    const auto check = toTheCaliforniaWelcome();
    ASSERT_TRUE(check);
    const auto figures = refundMeter();
    click(*check);
    ASSERT_TRUE(waitForMessage(Refused));
    ASSERT_NO_FATAL_FAILURE(expectTheWaitWindowSays(Checking, CheckingText));
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(Refused, Checking, "refused"));
    EXPECT_FALSE(waitForMessage("California program", 2000)) << "a failed request was told as an answer";
    EXPECT_EQ(pageHeading(), "Your California Return");
    EXPECT_EQ(refundMeter(), figures) << "the refund meter changed";
}

TEST_F(StateRequestsJourney, AFailingAvailabilityServiceIsToldOnTopAndTheWaitWindowGoes) {
    HeldReply hold;
    onlinetest::ScriptedServer service({held(onlinetest::httpReply("out of order", 500), hold)},
                                       &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(
        useService("ui_url_efile_state_availability", address(service.port(), "/states")));
    const auto check = toTheCaliforniaWelcome();
    ASSERT_TRUE(check);
    const auto figures = refundMeter();
    click(*check);
    seeTheWaitWindow(Checking, hold, "checking");
    ASSERT_TRUE(waitForMessage(Failed));
    ASSERT_NO_FATAL_FAILURE(expectTheWaitWindowSays(Checking, CheckingText));
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(Failed, Checking, "server-error"));
    EXPECT_FALSE(waitForMessage("California program", 2000)) << "a failed request was told as an answer";
    EXPECT_EQ(service.finish().size(), 1u);
    EXPECT_EQ(refundMeter(), figures) << "the refund meter changed";
}

// The download service's answers after the offer of a newer program was
// taken: ready (handed to the update program), refused connection, 500.
struct DownloadCase {
    const char* name;
    bool listening;    // false: nothing listens at the download address
    const char* reply; // the download service's answer (with listening)
    int status;        // its HTTP status
    const char* told;  // what the person is told after the wait (nothing: "")
};

class StateDownloadJourney : public StateRequestsJourney,
                             public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(StateDownloadJourney, ANewerProgramTakenIsAskedForUnderItsOwnWaitWindow) {
    const DownloadCase& c = GetParam();
    HeldReply checking;
    HeldReply downloading;
    std::vector<onlinetest::Exchange> script{held(onlinetest::httpReply(NewerOffer), checking)};
    if (c.listening) {
        onlinetest::Exchange download{onlinetest::httpReply(c.reply, c.status)};
        download.waitForClientMilliseconds = 60000; // the person reads the offer and says Yes
        download.beforeReply = downloading.gate();
        script.push_back(download);
    }
    onlinetest::ScriptedServer service(script, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(
        useService("ui_url_efile_state_availability", address(service.port(), "/states")));
    ASSERT_NO_FATAL_FAILURE(
        useService("ui_url_efile_state_download",
                   address(c.listening ? service.port() : onlinetest::closedPort(), "/statedownload")));
    const fs::path handedOver = installation().programFolder() / "download.cfg";
    fs::remove(handedOver);
    const auto check = toTheCaliforniaWelcome();
    ASSERT_TRUE(check);
    const auto figures = refundMeter();
    click(*check);
    seeTheWaitWindow(Checking, checking, "checking");

    const auto offered = waitForMessage("Do you want to download it now?");
    ASSERT_TRUE(offered);
    EXPECT_EQ(*offered, Question);
    EXPECT_TRUE(x().waitForWindowGone(Checking, WaitMs)) << "the wait window stayed over the offer";
    const auto box = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(box);
    ASSERT_NO_FATAL_FAILURE(expectOnTop(*box));
    screenshot(std::string(c.name) + "-offer");
    clickButton(*box, "Yes");

    if (c.listening) {
        EXPECT_TRUE(x().waitForWindow(Downloading, WaitMs)) << "no wait window \"" << Downloading << "\"";
        // The offer answered has gone while the program asks (its place
        // shows what it showed until the main window paints again, once
        // the answer is in).
        EXPECT_FALSE(x().waitForWindow("Mavlet", 0, true)) << "the offer stayed up while the program asks";
        screenshot(std::string(c.name) + "-downloading");
        downloading.release();
    }
    if (*c.told != '\0') {
        const auto said = waitForMessage(c.told);
        ASSERT_TRUE(said);
        const bool turnedDown = c.listening && c.status == 200;
        if (turnedDown) {
            EXPECT_THAT(*said, HasSubstr("Try again after noon."));
        } else {
            ASSERT_NO_FATAL_FAILURE(expectTheWaitWindowSays(Downloading, DownloadingText));
        }
        ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(c.told, Downloading, c.name));
        EXPECT_FALSE(fs::exists(handedOver)) << "a download not made ready was handed to the update program";
    } else {
        // Ready: the update program is told to fetch California's program
        // (it is not part of this installation, so nothing more shows).
        ASSERT_TRUE(waitForFile(handedOver)) << "the update program was not told";
        const std::string told = onlinetest::readWholeFile(handedOver.string());
        EXPECT_THAT(told, HasSubstr("product=ca\r\n"));
        EXPECT_THAT(told, HasSubstr("installed-ver=1.0\r\n"));
        EXPECT_TRUE(x().waitForWindowGone(Downloading, WaitMs)) << "the wait window stayed";
        screenshot(std::string(c.name) + "-handed-over");
        expectAnswering();
    }
    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), c.listening ? 2u : 1u);
    if (c.listening) {
        EXPECT_THAT(requests[1], HasSubstr("POST /statedownload HTTP/1.0"));
        EXPECT_THAT(requests[1], HasSubstr("StateCode=ca"));
        EXPECT_THAT(requests[1], HasSubstr("InstalledVersion=1%2E0"));
    }
    EXPECT_THAT(describe().texts(), Not(HasSubstr("Do you want to download it now?")));
    EXPECT_EQ(refundMeter(), figures) << "the refund meter changed";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StateDownloadJourney,
    ::testing::Values(DownloadCase{"ready", true, "MAVLET-STATEDOWNLOAD 1\nSTATUS=READY\nEND\n", 200, ""},
                      DownloadCase{"refused", false, "", 0, Refused},
                      DownloadCase{"server-error", true, "out of order", 500, Failed},
                      DownloadCase{
                          "turned-down", true,
                          "MAVLET-STATEDOWNLOAD 1\nSTATUS=REFUSED\nREASON=Try again after noon.\nEND\n", 200,
                          "The California program cannot be downloaded now:"}),
    [](const ::testing::TestParamInfo<DownloadCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

} // namespace
} // namespace journeys
