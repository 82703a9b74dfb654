/*
 * Checks that a test session gives a test its own platform and takes it away again: drives in a
 * temporary folder, settings, environment variables, command line, clock and registered strings.
 * The first test notes the outer state, changes things inside a session and compares after it has
 * ended. The fixture tests use the helpers that prepare files, drives and settings, and the last
 * test fixes the order in which a session takes itself down. Only one session can be active at a
 * time.
 */
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/SessionTest.h"

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/kernel/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// An unset variable gets a text of its own, so that restoring it as empty would be noticed.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "<unset>";
}

std::string currentDirectory() {
    char buffer[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, buffer);
    return buffer;
}

TEST(Session, GivesAFreshPlatformAndPutsEverythingBack) {
    const std::string configBefore = environment("XDG_CONFIG_HOME");
    const std::string settingsBefore = win32::settings::folder();
    const std::string directoryBefore = currentDirectory();
    // Held as a string and not as the pointer, because the session changes the command line and
    // the text must survive for the comparison.
    const std::string commandLineBefore = GetCommandLineA();
    win32::TimeSource* clockBefore = &win32::timeSource();
    // Declared outside the block, since the folder's removal is checked after the session is gone.
    std::string root;
    {
        testdriver::Session session;
        root = session.root();
        EXPECT_EQ(testdriver::Session::active(), &session);
        EXPECT_EQ(win32::settings::folder(), root + "/config/mavlet");
        EXPECT_EQ(environment("XDG_DATA_HOME"), root + "/data");
        EXPECT_EQ(session.driveRoot('c'), root + "/drive_c");
        EXPECT_EQ(*win32::mapPath("C:\\x.txt"), root + "/drive_c/x.txt");
        EXPECT_EQ(currentDirectory(), "C:\\");
        EXPECT_STREQ(GetCommandLineA(), "\"C:\\Program Files\\Mavlet\\Mavlet.exe\"");
        EXPECT_EQ(&win32::timeSource(), &session.clock());
        EXPECT_EQ(GetFileAttributesA("C:\\WINDOWS"), FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_EQ(GetFileAttributesA("C:\\Program Files\\Mavlet"), FILE_ATTRIBUTE_DIRECTORY);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        EXPECT_STREQ(temp, "C:\\TEMP\\");

        // The profile is new and empty.
        char value[16];
        GetProfileStringA("windows", "device", "none", value, sizeof value);
        EXPECT_STREQ(value, "none");

        testdriver::writeFile("C:\\Data\\kept.txt", "x");
        win32::registerString(nullptr, 4242, "only in this test");
        session.setCommandLine({"print"});
        // The second session must fail in its constructor and leave the first one active; the next
        // line checks that the attempt did not disturb it.
        EXPECT_THROW(testdriver::Session second, std::logic_error);
        EXPECT_EQ(testdriver::Session::active(), &session);
    }
    EXPECT_EQ(testdriver::Session::active(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_EQ(environment("XDG_CONFIG_HOME"), configBefore);
    EXPECT_EQ(win32::settings::folder(), settingsBefore);
    EXPECT_EQ(currentDirectory(), directoryBefore);
    EXPECT_EQ(GetCommandLineA(), commandLineBefore);
    EXPECT_EQ(&win32::timeSource(), clockBefore);
    char buffer[32];
    // LoadStringA returns the number of characters copied, so 0 means that the string registered
    // in the session is no longer known.
    EXPECT_EQ(LoadStringA(nullptr, 4242, buffer, sizeof buffer), 0);
}

using SessionFixture = testdriver::SessionTest;

TEST_F(SessionFixture, OtherDrivesAndFoldersCanBeMapped) {
    const std::string d = session.mapDrive('D');
    EXPECT_EQ(d, session.root() + "/drive_d");
    testdriver::writeFile("D:\\Money\\file.mny", "money");
    // Reading with other upper and lower case finds the same file, while on disk the name keeps
    // the case it was written with.
    EXPECT_EQ(testdriver::readFile("d:\\money\\FILE.MNY"), "money");
    EXPECT_TRUE(std::filesystem::exists(d + "/Money/file.mny"));

    // An existing folder (a test may map one of the source tree) keeps its mode.
    const std::string install = session.root() + "/install";
    std::filesystem::create_directory(install);
    std::filesystem::permissions(install, std::filesystem::perms(0755));
    // The mapped folder lies below C:, which has a mapping of its own. The more specific mapping
    // must win for the file written next, and unmapPath must lead back through it too.
    session.mapFolder("C:\\Program Files\\Mavlet\\install", install);
    EXPECT_EQ(std::filesystem::status(install).permissions(), std::filesystem::perms(0755));
    testdriver::writeFile("C:\\Program Files\\Mavlet\\install\\forms\\f1040.xml", "<form/>");
    EXPECT_TRUE(std::filesystem::exists(install + "/forms/f1040.xml"));
    EXPECT_EQ(win32::unmapPath(install + "/forms").value_or(""), "C:\\Program Files\\Mavlet\\install\\forms");
}

TEST_F(SessionFixture, FileHelpersSetWhatATestNeeds) {
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after one character.
    testdriver::writeFile("C:\\Returns\\old.m06", std::string("a\0b", 3));
    testdriver::setModificationTime("C:\\Returns\\old.m06", 1136073600); // 2006-01-01
    testdriver::setReadOnly("C:\\Returns\\old.m06", true);
    WIN32_FIND_DATAA data{};
    HANDLE search = FindFirstFileA("C:\\Returns\\*.m06", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    // The comparison is exact: read-only is the sole attribute, with no archive bit beside it.
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(data.nFileSizeLow, 3u);
    const auto ticks = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                       data.ftLastWriteTime.dwLowDateTime;
    // A FILETIME counts steps of 100 nanoseconds from 1601. Dividing by 10000000 gives seconds,
    // and taking off the 11644473600 seconds between 1601 and 1970 gives the Unix time set above.
    EXPECT_EQ(ticks / 10000000 - 11644473600ULL, 1136073600u);
    EXPECT_EQ(testdriver::readFile("C:\\Returns\\old.m06"), std::string("a\0b", 3));
    EXPECT_TRUE(testdriver::fileExists("C:\\Returns"));
    EXPECT_FALSE(testdriver::fileExists("C:\\Returns\\none"));
    EXPECT_THROW(testdriver::readFile("C:\\none.txt"), std::runtime_error);
    // No drive Q: has been mapped, so there is no folder to write to.
    EXPECT_THROW(testdriver::writeFile("Q:\\x.txt", ""), std::runtime_error);
    // The root is removed even with read-only files in it (checked by the destructor).
}

TEST_F(SessionFixture, SettingsAndModulePathCanBeChanged) {
    session.setSetting("Screen", "Width", "800");
    EXPECT_EQ(win32::settings::value("Screen", "Width").value_or(""), "800");
    session.setModulePath("C:\\Apps\\Other.exe");
    session.setCommandLine({"-money:C:\\Data\\x.mny"});
    // The module path is put in quotes in front of the arguments and counts as __argv[0], which
    // makes __argc 2 for one argument.
    EXPECT_STREQ(GetCommandLineA(), "\"C:\\Apps\\Other.exe\" -money:C:\\Data\\x.mny");
    EXPECT_EQ(__argc, 2);
    EXPECT_STREQ(__argv[0], "C:\\Apps\\Other.exe");
}

// Writes down when it is destroyed and whether the session is still active then. The list is
// static because it must outlive the part, which dies with its session.
struct RecordingPart : testdriver::SessionPart {
    ~RecordingPart() override { events().push_back("part gone, session active: " + activeText()); }
    static std::vector<std::string>& events() {
        static std::vector<std::string> list;
        return list;
    }
    static std::string activeText() { return testdriver::Session::active() ? "yes" : "no"; }
    int uses = 0;
};

TEST(Session, PartsAndCleanupsEndBeforeThePlatformIsRestored) {
    // The list lasts as long as the process, so entries of an earlier run have to go first.
    RecordingPart::events().clear();
    {
        testdriver::Session session;
        // The part is made at the first request and the same object is returned later; a new one
        // each time would leave uses at 0.
        session.part<RecordingPart>().uses++;
        session.part<RecordingPart>().uses++;
        EXPECT_EQ(session.part<RecordingPart>().uses, 2);
        session.addCleanup([] { RecordingPart::events().push_back("first cleanup"); });
        session.addCleanup([] { RecordingPart::events().push_back("second cleanup"); });
    }
    // Cleanups run last added first, so a later one can still rely on what an earlier one will
    // undo. The parts go after them, while Session::active() still answers.
    EXPECT_EQ(RecordingPart::events(), (std::vector<std::string>{"second cleanup", "first cleanup",
                                                                 "part gone, session active: yes"}));
}

} // namespace
