// The helper program run for real, as the driver and the program run it: in
// the user's folders of the session, "-ip" installs the printer that the
// program then finds in its store, and a run without it removes the flag.

#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/PdfDriver.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/spool/PrinterManagement.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace testdriver;

// Runs the helper with the session's environment; answers its exit code.
int runHelper(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), REMOVEFLAG_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using RemoveFlagTest = SessionTest;

TEST_F(RemoveFlagTest, InstallingThePrinterMakesItThereForTheProgram) {
    HANDLE printer = nullptr;
    EXPECT_FALSE(OpenPrinterA("PDF995", &printer, nullptr));
    EXPECT_EQ(runHelper({"-ip"}), 0);
    ASSERT_TRUE(OpenPrinterA("PDF995", &printer, nullptr));
    ClosePrinter(printer);
    char device[80] = "";
    GetProfileStringA("devices", "PDF995", ",,,", device, sizeof device);
    EXPECT_STREQ(device, "winspool,PDF995PORT");
    EXPECT_EQ(runHelper({"-ip"}), 0); // there already
}

TEST_F(RemoveFlagTest, RunAfterAPdfItRemovesTheFlagFile) {
    installPdfDriver();
    writeFile(pdfFlagFile(), "");
    EXPECT_EQ(runHelper({}), 0);
    EXPECT_FALSE(fileExists(pdfFlagFile()));
}

TEST(RemoveFlagWithoutDriverTest, WithoutTheDriverThereIsNoFlagToRemove) {
    Session session;
    EXPECT_EQ(runHelper({"C:\\out.pdf"}), 1);
}

} // namespace
