// The program's start and one of its online requests as a person meets
// them: the splash picture while the main window is made, gone by itself;
// and the State tab's "Check My California Program", clicked with the
// mouse, asking a service the journey runs on 127.0.0.1 over TLS, with the
// wait window up while it asks and the answer told in a message box.

#include "journeys/Journey.h"

#include "TestPeers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr int StateTab = 5503;
constexpr int SplashWidth = 420;
constexpr int SplashHeight = 260;

class BridgeJourney : public Journey {
protected:
    // The splash: a window of the picture's size with no title.
    static bool isSplash(const XWindowInfo& window) {
        return window.viewable && window.name.empty() && window.width == SplashWidth &&
               window.height == SplashHeight;
    }
    std::optional<XWindowInfo> splash() {
        for (const XWindowInfo& window : x().windows())
            if (isSplash(window))
                return window;
        return std::nullopt;
    }
};

TEST_F(BridgeJourney, TheSplashShowsWhileTheProgramStartsAndGoesByItself) {
    bool seen = false;
    std::optional<bool> overTheMainWindow; // once both show
    whileStarting([&] {
        const std::vector<XWindowInfo> windows = x().windows(); // bottom first
        std::optional<std::size_t> picture, main;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (isSplash(windows[i]))
                picture = i;
            else if (windows[i].viewable && windows[i].name.find(" - Mavlet 2006") != std::string::npos)
                main = i;
        }
        if (picture && !seen) {
            seen = true;
            screenshot("splash");
        }
        if (picture && main && !overTheMainWindow) {
            overTheMainWindow = *picture > *main;
            screenshot("splash-over-main");
        }
    });
    start();
    // A screen's worth of the picture was caught while the program started,
    // and it stayed over the main window as that showed.
    EXPECT_TRUE(seen) << "no splash showed while the program started";
    // On a busy machine the splash may have gone before the main window
    // showed; whenever both showed at once, the splash was the one in front.
    if (overTheMainWindow)
        EXPECT_TRUE(*overTheMainWindow) << "the main window hid the splash";
    EXPECT_TRUE(testdriver::waitUntil([&] { return !splash().has_value(); }, WaitMs)) << "the splash stayed";
    screenshot("after-splash");
    expectAnswering();
}

TEST_F(BridgeJourney, TheStatePageAsksTheServiceWithTheWaitWindowUpAndTellsItsAnswer) {
    // The answer dribbles in, so the wait window shows for a few seconds.
    const std::string states = "MAVLET-STATES 1\nSTATE=ca,AVAILABLE,1.0\nEND\n";
    onlinetest::Exchange answer{"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                std::to_string(states.size()) + "\r\n\r\n" + states};
    answer.trickleMilliseconds = 25;
    answer.waitForClientMilliseconds = 150000; // the person first starts the program and finds the page
    onlinetest::ScriptedServer service({answer}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(useService("ui_url_efile_state_availability",
                                       "https://127.0.0.1:" + std::to_string(service.port()) + "/states"));
    start();
    openTheReturnForWork();

    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), StateTab));
    const auto yes = waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Yes"; });
    ASSERT_TRUE(yes) << pageHeading() << "\n" << describe().texts();
    screenshot("prepare-state");
    click(*yes);
    const auto check = waitForShown(
        [](const Shown& s) { return s.kind == "element" && s.text == "Check My California Program"; });
    ASSERT_TRUE(check) << pageHeading() << "\n" << describe().texts();
    EXPECT_EQ(pageHeading(), "Your California Return");
    screenshot("state-welcome");

    click(*check);
    const auto waiting = waitForWindow("Checking in progress");
    ASSERT_TRUE(waiting) << "no wait window";
    screenshot("checking");
    const auto told = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(told);
    const Screen box = describe(*told);
    EXPECT_THAT(box.texts(),
                HasSubstr("Your California program is ready for 2006 and up to date (version 1.0)."));
    screenshot("told");
    clickButton(*told, "OK");
    EXPECT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
    EXPECT_FALSE(x().waitForWindow("Checking in progress", 0).has_value()) << "the wait window went";

    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0], HasSubstr("POST /states HTTP/1.0"));
    EXPECT_THAT(requests[0], HasSubstr("SoftwareId=Mavlet+2006"));
    expectAnswering();
}

} // namespace
} // namespace journeys
