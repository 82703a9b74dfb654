// Two copies of the program as a person starts them, each a process of its
// own on one user's session: the second hands its return file to the first,
// which opens it, and ends, also when both start in the same instant; a
// first copy that crashed leaves nothing that stops the next start.

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramRunSupport.h"
#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/XvfbSession.h"

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

class SecondCopyProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testdriver::XvfbSession::installed())
            GTEST_SKIP() << "Xvfb is not installed: scripts/install-deps installs it";
        ASSERT_TRUE(m_x.available()) << m_x.problem();
        fs::copy_file(m_program.sampleReturn(), m_program.driveC() / "Returns" / "Pat.m06");
    }

    // A copy of the program on the display, with these arguments.
    std::unique_ptr<testdriver::ChildProcess> start(std::vector<std::string> arguments,
                                                    const std::string& display) {
        arguments.insert(arguments.begin(), MAVLET_PROGRAM);
        auto copy = std::make_unique<testdriver::ChildProcess>(arguments, m_program.environment(display));
        EXPECT_TRUE(copy->started());
        return copy;
    }

    programtest::ProgramInstallation m_program;
    testdriver::XvfbSession m_x;
};

TEST_F(SecondCopyProgramTest, TheSecondCopyHandsItsReturnToTheFirstAndEnds) {
    auto first = start({"-file:" + m_program.sampleReturn().string()}, m_x.displayName());
    ASSERT_TRUE(m_x.waitForWindow("sample - Mavlet 2006")) << first->errors();

    auto second = start({"-file:C:\\Returns\\Pat.m06"}, m_x.displayName());
    const testdriver::ProcessResult ended = second->wait(30000);
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_TRUE(m_x.waitForWindow("Pat - Mavlet 2006")) << first->errors();
    // The first copy's splash may still be up: only main windows count.
    std::size_t mainWindows = 0;
    for (const testdriver::XWindowInfo& window : m_x.windows())
        mainWindows += window.name.find(" - Mavlet 2006") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mainWindows, 1u) << "one main window: the second copy showed none";
    EXPECT_TRUE(first->running());
}

// Two copies started in the same instant, each with a return, round after
// round: one runs and opens its return; the other waits until the first can
// take its return (the first serves DDE once its window is up), hands it
// over and ends without a word. The window then shows the return handed
// over, and the two returns are the two most recent ones, the handed one
// first: no return is dropped.
// Rounds of starts take a while: a suite of their own runs beside the others.
class CopiesStartedTogetherProgramTest : public SecondCopyProgramTest {};

TEST_F(CopiesStartedTogetherProgramTest, BothReturnsOpenEveryTime) {
    const fs::path returns = m_program.driveC() / "Returns";
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string names[] = {"Lee" + std::to_string(round), "Kim" + std::to_string(round)};
        for (const std::string& name : names)
            fs::copy_file(m_program.sampleReturn(), returns / (name + ".m06"));
        std::unique_ptr<testdriver::ChildProcess> copies[] = {
            start({"-file:C:\\Returns\\" + names[0] + ".m06"}, m_x.displayName()),
            start({"-file:C:\\Returns\\" + names[1] + ".m06"}, m_x.displayName())};
        ASSERT_TRUE(
            testdriver::waitUntil([&] { return !copies[0]->running() || !copies[1]->running(); }, 120000))
            << "neither copy ended";
        const int later = copies[0]->running() ? 1 : 0;
        const testdriver::ProcessResult handedOver = copies[later]->wait(10000);
        EXPECT_EQ(handedOver.exitCode, 0) << handedOver.err;
        EXPECT_THAT(handedOver.err, Not(HasSubstr("already running")));
        const auto window = m_x.waitForWindow(names[later] + " - Mavlet 2006", 120000, true);
        ASSERT_TRUE(window) << copies[1 - later]->errors();
        // Nothing else is up (a message would hold the hand-over back).
        for (const testdriver::XWindowInfo& shown : m_x.windows())
            EXPECT_TRUE(shown.name.empty() || shown.name.find("Mavlet 2006") != std::string::npos)
                << shown.name;

        m_x.closeWindow(window->id);
        const testdriver::ProcessResult first = copies[1 - later]->wait(60000);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        std::ifstream settings(m_program.userData() / "Mavlet.cfg");
        const std::string saved{std::istreambuf_iterator<char>(settings), std::istreambuf_iterator<char>()};
        const auto recent = [&](int entry) {
            const std::string key = "ui_prop_mru_" + std::to_string(entry) + "=";
            const std::size_t at = saved.find(key);
            return at == std::string::npos ? std::string() : saved.substr(at, saved.find('\n', at) - at);
        };
        EXPECT_THAT(recent(0), EndsWith("\\" + names[later] + ".m06")) << saved;
        EXPECT_THAT(recent(1), EndsWith("\\" + names[1 - later] + ".m06")) << saved;
    }
}

// With no display the second copy cannot show its message: it says it on
// standard error and ends with a failure, and the first copy comes forward.
TEST_F(SecondCopyProgramTest, WithNothingToHandOverAndNoDisplayTheSecondCopySaysSoAndFails) {
    auto first = start({"-file:" + m_program.sampleReturn().string()}, m_x.displayName());
    ASSERT_TRUE(m_x.waitForWindow("sample - Mavlet 2006")) << first->errors();

    const testdriver::ProcessResult ended = m_program.run({}, 30000);
    EXPECT_NE(ended.exitCode, 0);
    EXPECT_FALSE(ended.timedOut);
    EXPECT_THAT(ended.err, HasSubstr("This application is already running."));
    EXPECT_TRUE(first->running());
}

TEST_F(SecondCopyProgramTest, AFirstCopyThatCrashedDoesNotStopTheNextStart) {
    auto crashed = start({"-file:" + m_program.sampleReturn().string()}, m_x.displayName());
    ASSERT_TRUE(m_x.waitForWindow("sample - Mavlet 2006")) << crashed->errors();
    ::kill(crashed->pid(), SIGKILL);
    crashed->wait(10000);
    ASSERT_TRUE(m_x.waitForWindowGone("sample - Mavlet 2006"));

    auto next = start({"-file:C:\\Returns\\Pat.m06"}, m_x.displayName());
    ASSERT_TRUE(m_x.waitForWindow("Pat - Mavlet 2006")) << next->errors();
    // It serves the copies after it in turn.
    auto third = start({"-file:" + m_program.sampleReturn().string()}, m_x.displayName());
    EXPECT_EQ(third->wait(30000).exitCode, 0);
    EXPECT_TRUE(m_x.waitForWindow("sample - Mavlet 2006")) << next->errors();
}

} // namespace
