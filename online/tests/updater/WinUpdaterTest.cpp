/*
 * Drives WinUpdater::run() against the fake Win32 platform and checks what it leaves behind: the
 * bytes of download.cfg, the program it launches, the message boxes it raises and the stored
 * reminder time. A test first lays out an installation with install(), queues answers for the
 * boxes it expects, then calls runUpdater() and reads the recorded state. The launch tests pin the
 * argument format that splitUpdateArgument() takes apart on the receiving side, and the file tests
 * pin the sections that readUpdateConfiguration() parses, so a change to either format has to be
 * made on both sides.
 */
#include "UpdaterFixture.h"

#include "online/updater/WinUpdater.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/user/UserTypes.h"

#include <gtest/gtest.h>

namespace onlinetest {
namespace {

using UIBridgeMgmt::WinUpdater;

constexpr const char kConfigurationFile[] = "C:\\Program Files\\Mavlet\\download.cfg";
constexpr const char kUpdateProgram[] = "C:\\Program Files\\Mavlet\\MavletUpdate.exe";
// No blank stands before "/N": the tail is joined straight onto the configuration path, giving
// "...\download.cfg/N updates.example/mavlet2006".
constexpr const char kServerTail[] = "/N updates.example/mavlet2006";
constexpr std::int64_t kNow = 1167000000; // late December 2006

class WinUpdaterTest : public UpdaterTest {
protected:
    void SetUp() override {
        UpdaterTest::SetUp();
        // The clock is set to a known second so that the recorded reminder can be compared with
        // kNow exactly.
        session.clock().setWallClockSeconds(kNow);
    }

    // Runs an updater as the user-interface bridge does.
    static bool runUpdater(std::vector<std::string>* items = nullptr) {
        // A default-constructed return handle is enough here: the sections come from the catalogue
        // that install() sets up.
        WinUpdater updater{DataMgmt::TaxReturnHandle()};
        const bool result = updater.run();
        if (items != nullptr)
            *items = updater.getItemList();
        return result;
    }

    // Gives 0 when the property was not written, which is how a test tells that a run recorded no
    // reminder.
    static std::int32_t lastReminder() {
        return DataMgmt::MavletConfiguration::getInstance().getIntegerProperty("ui_prop_last_upd_reminder",
                                                                               0);
    }

    static std::string currentDirectory() {
        // Zeroed beforehand, so a failed call yields an empty string rather than stray bytes.
        char buffer[260] = {};
        GetCurrentDirectoryA(sizeof buffer, buffer);
        return buffer;
    }
};

// The federal section differs from a state's: it has an "edition" line, and its version file is
// called Dver.txt both on the server and locally. "installed-ver" has to come last, since the
// reader closes a section there.
const std::string kFederalSection = "edition=2\r\n"
                                    "year=2006\r\n"
                                    "product=us\r\n"
                                    "ver=Dver.txt\r\n"
                                    "output=C:\\Program Files\\Mavlet\\Update\\Dver.txt\r\n"
                                    "file-bytes=0\r\n"
                                    "installed-ver=2006.1.0\r\n";

TEST_F(WinUpdaterTest, TheFederalReturnAloneGivesTheHeadAndOneSectionAndStartsTheUpdateProgram) {
    install("return|1|us|Federal|2006.1.0\n");
    std::vector<std::string> items;
    EXPECT_TRUE(runUpdater(&items));

    // The comparison is byte for byte. With no promotion passed to install(), the first line ends
    // in two carriage returns; the reader strips both along with the line feed.
    EXPECT_EQ(testdriver::readFile(kConfigurationFile), "prom=UPDT\r\r\ncamp=999999\r\n" + kFederalSection);
    EXPECT_EQ(items, std::vector<std::string>{"us"});
    ASSERT_EQ(testdriver::processes().launches().size(), 1u);
    const testdriver::LaunchRecord& launch = testdriver::processes().launches()[0];
    EXPECT_EQ(launch.call, testdriver::LaunchCall::CreateProcess);
    // Both parts are quoted because the paths contain blanks. Path, "/N " and server share one
    // pair of quotes, so the started program sees them as a single argument.
    EXPECT_EQ(launch.commandLine,
              "\"" + std::string(kUpdateProgram) + "\" \"" + kConfigurationFile + kServerTail + "\"");
    EXPECT_EQ(launch.arguments,
              (std::vector<std::string>{kUpdateProgram, kConfigurationFile + std::string(kServerTail)}));
    // The program is named in the command line only, and the folder is left empty, so the new
    // process inherits the current directory checked below.
    EXPECT_EQ(launch.application, "");
    EXPECT_EQ(launch.folder, "");
    EXPECT_EQ(launch.creationFlags, NORMAL_PRIORITY_CLASS);
    // It runs in the program folder, which the updater made current.
    EXPECT_EQ(currentDirectory(), kProgramFolder);
    EXPECT_EQ(lastReminder(), kNow);
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

TEST_F(WinUpdaterTest, EveryStateSectionRepeatsThePromotionLines) {
    // New York's version is empty on purpose: its section must still end with a bare
    // "installed-ver=" line, or the reader would never close it.
    install("return|1|us|Federal|2006.1.0\n"
            "return|5|ca|California|12b\n"
            "return|33|ny|New York|\n",
            "SPRING", "C42");
    std::vector<std::string> items;
    EXPECT_TRUE(runUpdater(&items));

    const std::string promotion = "prom=SPRING\r\ncamp=C42\r\n";
    // On the server each state's file is called ver.txt, so the local copy carries the product in
    // front (caver.txt, nyver.txt) to keep the states from overwriting one another in the Update
    // folder.
    EXPECT_EQ(testdriver::readFile(kConfigurationFile),
              promotion + kFederalSection + promotion +
                  "year=2006\r\nproduct=ca\r\nver=ver.txt\r\n"
                  "output=C:\\Program Files\\Mavlet\\Update\\caver.txt\r\n"
                  "file-bytes=0\r\ninstalled-ver=12b\r\n" +
                  promotion +
                  "year=2006\r\nproduct=ny\r\nver=ver.txt\r\n"
                  "output=C:\\Program Files\\Mavlet\\Update\\nyver.txt\r\n"
                  "file-bytes=0\r\ninstalled-ver=\r\n");
    EXPECT_EQ(items, (std::vector<std::string>{"us", "ca", "ny"}));
}

TEST_F(WinUpdaterTest, SeparatelyInstalledStateProgramsAreNamedAndGetNoSection) {
    // The trailing Q field is what sets these two states apart from those of the test before.
    install("return|1|us|Federal|2006.1.0\n"
            "return|5|ca|California|1.0|Q\n"
            "return|33|ny|New York|2.0|Q\n");
    testdriver::answerMessageBox(IDOK, {"", "Mavlet", MB_ICONINFORMATION});
    std::vector<std::string> items;
    EXPECT_TRUE(runUpdater(&items));

    // One box names both states, joined by a comma, instead of one box for each.
    ASSERT_EQ(testdriver::messageBoxes().size(), 1u);
    EXPECT_EQ(testdriver::messageBoxes()[0].text,
              "California, New York need(s) to be updated seperately, from "
              "within the state interview process.");
    EXPECT_EQ(testdriver::messageBoxes()[0].owner, nullptr);
    // The skipped states leave no trace in the file or the item list, yet the federal update is
    // still launched.
    EXPECT_EQ(testdriver::readFile(kConfigurationFile), "prom=UPDT\r\r\ncamp=999999\r\n" + kFederalSection);
    EXPECT_EQ(items, std::vector<std::string>{"us"});
    EXPECT_EQ(testdriver::processes().launches().size(), 1u);
}

TEST_F(WinUpdaterTest, TheServerGoesToTheUpdateProgramUnlessTheProgramWasGivenOne) {
    install(kCatalog);
    struct Case {
        std::vector<std::string> arguments;
        std::string tail;
    } cases[] = {
        {{}, kServerTail},
        {{"/N", "mirror.example", "/mru"}, " /N mirror.example"},
        {{"/mru", "/N", "mirror.example"}, "  /N mirror.example"},
        {{"C:\\Returns\\My Return.m06"}, kServerTail},
        {{"/Nmirror.example"}, kServerTail},
    };
    for (const Case& c : cases) {
        session.setCommandLine(c.arguments);
        EXPECT_TRUE(runUpdater());
        // Launches pile up over the loop, so the latest one is examined; the size is asserted
        // first because the next line indexes the second argument.
        ASSERT_EQ(testdriver::processes().launches().back().arguments.size(), 2u);
        EXPECT_EQ(testdriver::processes().launches().back().arguments[1], kConfigurationFile + c.tail)
            << testing::PrintToString(c.arguments);
    }
}

TEST_F(WinUpdaterTest, ACommandLineWithoutExeIsReportedAndTheUpdateGoesOn) {
    install(kCatalog);
    // The module path loses its ".exe" ending, which is what the updater looks for in its own
    // command line.
    session.setModulePath("C:\\Program Files\\Mavlet\\Mavlet");
    testdriver::answerMessageBox(IDOK, {"Could not find .exe", "GetCommandLine()", MB_ICONERROR});
    EXPECT_TRUE(runUpdater());
    // After the error box the launch still happens, with the default server.
    ASSERT_EQ(testdriver::processes().launches().size(), 1u);
    EXPECT_EQ(testdriver::processes().launches()[0].arguments[1],
              kConfigurationFile + std::string(kServerTail));
}

TEST_F(WinUpdaterTest, AMissingUpdateProgramIsNotReportedAndTheTimeIsRecordedAllTheSame) {
    install(kCatalog);
    // The fake CreateProcess is told to fail with "file not found" for this program.
    testdriver::processes().answer(
        {testdriver::LaunchCall::CreateProcess, "MavletUpdate.exe", DWORD{ERROR_FILE_NOT_FOUND}, nullptr});
    // run() reports success although nothing started, and the reminder is stored, so its result
    // can't be read as proof of a launch.
    EXPECT_TRUE(runUpdater());
    EXPECT_EQ(lastReminder(), kNow);
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

TEST_F(WinUpdaterTest, WithoutAConfigurationFileNothingIsStarted) {
    install(kCatalog);
    // A folder of the same name occupies the path, so the file cannot be created there.
    testdriver::makeFolder(kConfigurationFile);
    testdriver::answerMessageBox(IDOK, {"Couldn't create cfg file", "Mavlet", MB_ICONINFORMATION});
    EXPECT_FALSE(runUpdater());
    EXPECT_TRUE(testdriver::processes().launches().empty());
    // The reminder stays unset, unlike after a failed launch.
    EXPECT_EQ(lastReminder(), 0);
}

TEST_F(WinUpdaterTest, AProgramFolderThatCannotBeMadeCurrentIsReported) {
    install(kCatalog);
    FileNameMgmt::FileNameRoots roots;
    roots.installation = kProgramFolder;
    roots.userData = "C:\\Users\\Pat\\Mavlet";
    roots.temporary = "C:\\TEMP";
    // Only the program root points to a folder that was never made; the other roots stay usable.
    roots.program = "C:\\Gone";
    FileNameMgmt::FileNameDictionaryMgr::getInstance().setRoots(roots);
    testdriver::answerMessageBox(IDOK,
                                 {"Could not reset local directory", "Mavlet Update Process", MB_ICONERROR});
    // A single run is expected to raise both boxes: the failed change of directory is reported,
    // and then the configuration file cannot be created either.
    testdriver::answerMessageBox(IDOK, {"Couldn't create cfg file", "Mavlet", MB_ICONINFORMATION});
    EXPECT_FALSE(runUpdater());
    // The current directory is left where it was.
    EXPECT_EQ(currentDirectory(), "C:\\");
    EXPECT_TRUE(testdriver::processes().launches().empty());
}

} // namespace
} // namespace onlinetest
