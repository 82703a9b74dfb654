// Two copies of the program as a person starts them, each a process of its
// own on one user's session: the second hands its return file to the first,
// which opens it, and ends; a first copy that crashed leaves nothing that
// stops the next start.

#include <signal.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramRunSupport.h"
#include "platform/testdriver/XvfbSession.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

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
