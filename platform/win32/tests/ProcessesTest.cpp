/*
 * Checks how a Windows program name or command line is turned into a program of the host and run,
 * and which codes come back when it cannot be. The settings' program map is consulted through
 * mappedProgram, and WinExec and CreateProcessA start what is found; a change to the settings
 * counts once applySettings has run. The programs started are small shell scripts on the test's
 * drive C, and the tests judge them by the files they leave there. PATH belongs to the whole
 * process, so it is replaced only for the length of a scope. The version and startup records are
 * checked at the end.
 */
#include "KernelTestRoot.h"

#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/ProgramMap.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Gives the tests a program that can be started and a way to run it to its end. makeProbe has to
// come before a runAndWait that names the probe; command lines call it probe.exe although the file
// has no extension.
class ProcessesTest : public KernelTestRoot {
protected:
    // A program at C:\tools\probe that writes its arguments, one a line,
    // to args.txt in the folder it runs in.
    void makeProbe() {
        // The quoted "$@" keeps an argument with blanks in one piece, and printf with %s writes
        // backslashes as they are. The relative name args.txt makes the place of the file show
        // which folder the script ran in.
        makeFile("tools/probe", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n");
        // The right to execute is added to the rights the file has; a file without it is not taken
        // for a program.
        std::filesystem::permissions(driveC + "/tools/probe", std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }

    // Starts a command line and waits for its process to end.
    void runAndWait(const std::string& commandLine, const char* folder = nullptr) {
        // CreateProcessA takes a command line it may write to, so it gets a copy of its own.
        std::string line = commandLine;
        STARTUPINFOA startup;
        GetStartupInfoA(&startup);
        PROCESS_INFORMATION process{};
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks run all the same.
        ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                                   nullptr, folder, &startup, &process))
            << GetLastError();
        EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
        // The thread handle is signalled once the process has ended, so a wait of no length is
        // enough.
        EXPECT_EQ(WaitForSingleObject(process.hThread, 0), WAIT_OBJECT_0);
        EXPECT_TRUE(CloseHandle(process.hThread));
        EXPECT_TRUE(CloseHandle(process.hProcess));
        // A closed handle makes the wait fail at once, even with no time limit.
        EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_FAILED);
    }
};

// PATH set to the given folders while it lives, then back as it was.
class PathFolders {
public:
    // The old value is copied before setenv runs, since the pointer from getenv need not stay
    // valid after it.
    explicit PathFolders(const std::string& folders) {
        if (const char* path = std::getenv("PATH"))
            m_saved = path;
        setenv("PATH", folders.c_str(), 1);
    }
    // A PATH that was not set is removed again rather than left empty, which would be a different
    // state.
    ~PathFolders() {
        if (m_saved)
            setenv("PATH", m_saved->c_str(), 1);
        else
            unsetenv("PATH");
    }
    // A copy would restore PATH a second time, at the end of its own life.
    PathFolders(const PathFolders&) = delete;
    PathFolders& operator=(const PathFolders&) = delete;

private:
    // Empty when there was no PATH to begin with.
    std::optional<std::string> m_saved;
};

TEST_F(ProcessesTest, TheProgramMapFindsProgramsByNameOrPathWithOrWithoutExe) {
    settings.setValue("Programs", "calc.exe", "/usr/bin/calculator");
    settings.setValue("Programs", "c:\\program files\\mavlet\\state\\ca\\MVWINCA", "record only");
    settings.setValue("Programs", "wordpad", "bin/viewer");
    applySettings();
    struct Case {
        const char* program;
        const char* executable; // nullptr: not mapped; "": record only
    } cases[] = {
        {"calc.exe", "/usr/bin/calculator"},
        {"CALC", "/usr/bin/calculator"},
        {"C:\\WINDOWS\\system32\\calc.exe", nullptr},
        {"C:\\Program Files\\Mavlet\\State\\CA\\mvwinCA.exe", ""},
        {"mvwinCA.exe", nullptr},
        {"WordPad.EXE", "config/mavlet/bin/viewer"},
        {"notepad.exe", nullptr},
        {"", nullptr},
        {"C:\\Program Files\\Mavlet\\Mavlet.exe", "<self>"},
        {"c:/program files/mavlet/MAVLET", "<self>"},
        {"Mavlet.exe", nullptr},
    };
    for (const Case& c : cases) {
        // An optional: no value means not mapped, while a record-only entry does give a target,
        // with its flag set.
        const auto target = win32::mappedProgram(c.program);
        if (c.executable == nullptr) {
            EXPECT_FALSE(target) << c.program;
            continue;
        }
        ASSERT_TRUE(target) << c.program;
        // The form of the expected text picks the check: the marker for the running executable is
        // compared with /proc/self/exe, an absolute path is compared as it stands, and a relative
        // one is completed from the test's root, as bin/viewer is found in the settings' folder.
        if (*c.executable == '\0')
            EXPECT_TRUE(target->recordOnly) << c.program;
        else if (std::string(c.executable) == "<self>")
            EXPECT_EQ(target->executable, std::filesystem::read_symlink("/proc/self/exe").string());
        else if (*c.executable == '/')
            EXPECT_EQ(target->executable, c.executable) << c.program;
        else
            EXPECT_EQ(target->executable, root + "/" + c.executable) << c.program;
    }
}

// An entry of the map is asked before the built-in answer for the module path, and it matches here
// without its .exe.
TEST_F(ProcessesTest, AnEntryForTheModulePathReplacesTheProgramsOwnExecutable) {
    settings.setValue("Programs", "C:\\Program Files\\Mavlet\\Mavlet", "/opt/mavlet/bin/mavlet");
    applySettings();
    EXPECT_EQ(win32::mappedProgram("C:\\Program Files\\Mavlet\\Mavlet.exe")->executable,
              "/opt/mavlet/bin/mavlet");
}

TEST_F(ProcessesTest, TheProgramGetsTheArgumentsSplitByTheWindowsRulesAndNoShellSeesThem) {
    makeProbe();
    makeFolder("work");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\work"));
    runAndWait("\"C:\\tools\\probe.exe\" \"a b\" $(touch&pwned) ;rm \"c\\\"d\" C:\\x\\y\\ `id` *.txt "
               "\"e\\\\\" caf\xE9");
    EXPECT_EQ(contents("work/args.txt"),
              "a b\n$(touch&pwned)\n;rm\nc\"d\nC:\\x\\y\\\n`id`\n*.txt\ne\\\ncaf\xC3\xA9\n");
    EXPECT_FALSE(existsOnDisk("work/pwned"));
    EXPECT_FALSE(existsOnDisk("pwned"));
}

// With no folder given, the probe's file appears in C:\a, the current directory; a folder that is
// given wins over it.
TEST_F(ProcessesTest, TheProgramRunsInTheFolderGivenOrElseInTheCurrentDirectory) {
    makeProbe();
    makeFolder("a");
    makeFolder("b");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\a"));
    runAndWait("C:\\tools\\probe.exe one");
    runAndWait("C:\\tools\\probe.exe two", "C:\\b");
    EXPECT_EQ(contents("a/args.txt"), "one\n");
    EXPECT_EQ(contents("b/args.txt"), "two\n");
}

TEST_F(ProcessesTest, CalcStandsForTheFirstDesktopCalculatorOnThePath) {
    // A stand-in calculator that notes it was started, in the second folder
    // of PATH; the first holds a "gnome-calculator" that cannot be run.
    makeFile("first/gnome-calculator", "not a program");
    // The script writes its own process id, which is later used to see whether it has been reaped.
    makeFile("second/galculator", "#!/bin/sh\necho $$ > '" + driveC + "/second/ran.txt'\n");
    std::filesystem::permissions(driveC + "/second/galculator", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // This one can be run too, but comes after galculator both on PATH and in the list of
    // calculators, so it must not be chosen.
    makeFile("third/xcalc", "");
    std::filesystem::permissions(driveC + "/third/xcalc", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    {
        // Only these folders are searched, so a calculator installed on the machine cannot be
        // picked. The script still runs, as its first line names the shell by full path.
        PathFolders path(driveC + "/first:" + driveC + "/second:" + driveC + "/third");
        const auto target = win32::mappedProgram("calc.exe");
        ASSERT_TRUE(target);
        EXPECT_EQ(target->executable, driveC + "/second/galculator");
        // WinExec reports success by a value above 31; lower values are error codes.
        EXPECT_GT(WinExec("calc.exe", 4), 31u);
        // The stand-in runs beside the test: its line (its process id) is
        // waited for, not the file, which it creates before it writes the line.
        std::string noted;
        // At most 3000 rounds of 10 ms, which makes the 30 s of the message below.
        for (int i = 0; i < 3000 && noted.empty(); ++i) {
            if (existsOnDisk("second/ran.txt") && contents("second/ran.txt").ends_with("\n"))
                noted = contents("second/ran.txt");
            else
                usleep(10000);
        }
        ASSERT_FALSE(noted.empty()) << "the stand-in calculator did not write its line within 30 s";
        // Closed, it leaves no defunct process behind: it is reaped as it ends.
        const std::string process = "/proc/" + noted.substr(0, noted.size() - 1);
        bool reaped = false;
        for (int i = 0; i < 3000 && !reaped; ++i) {
            // A process that has ended but was not waited for keeps its entry in /proc, so the
            // entry goes only when it is reaped.
            reaped = !std::filesystem::exists(process);
            if (!reaped)
                usleep(10000);
        }
        EXPECT_TRUE(reaped) << "the calculator that ended was not reaped within 30 s";
    }
    {
        // Only a path names the calculator by its own name; none on PATH: none.
        PathFolders path(driveC + "/first");
        EXPECT_FALSE(win32::mappedProgram("calc.exe"));
        EXPECT_FALSE(win32::mappedProgram("C:\\WINDOWS\\system32\\calc.exe"));
        EXPECT_EQ(WinExec("calc.exe", 4), 2u);
    }
    EXPECT_EQ(win32::desktopCalculators(),
              (std::vector<std::string>{"gnome-calculator", "kcalc", "galculator", "xcalc"}));
}

TEST_F(ProcessesTest, ProgramsThatCannotBeStartedGiveWindowsCodes) {
    // No desktop calculator on this PATH.
    makeFolder("empty");
    PathFolders path(driveC + "/empty");
    makeFile("tools/notes.exe", "not a program");
    makeFolder("State/CA");
    settings.setValue("Programs", "C:\\State\\CA\\mvwinCA.exe", "record only");
    applySettings();
    // WinExec and CreateProcessA must agree on each line: 2 for a missing file in a folder that
    // exists, 3 for a missing folder, 11 for a file that is no program. A record-only program
    // counts as started, with 33 from WinExec.
    struct Case {
        const char* commandLine;
        UINT winExec;
        DWORD createProcessError; // ERROR_SUCCESS: created
    } cases[] = {
        {"calc.exe", 2, ERROR_FILE_NOT_FOUND},
        {"C:\\tools\\prog.exe", 2, ERROR_FILE_NOT_FOUND},
        {"C:\\missing\\prog.exe -x", 3, ERROR_PATH_NOT_FOUND},
        {"C:\\tools\\notes.exe", 11, ERROR_BAD_FORMAT},
        {"\"C:\\State\\CA\\mvwinCA.exe\"", 33, ERROR_SUCCESS},
        {"", 2, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinExec(c.commandLine, 1), c.winExec) << c.commandLine;
        std::string line = c.commandLine;
        PROCESS_INFORMATION process{};
        const BOOL created = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                            nullptr, nullptr, &process);
        if (c.createProcessError != ERROR_SUCCESS) {
            EXPECT_FALSE(created) << c.commandLine;
            EXPECT_EQ(GetLastError(), c.createProcessError) << c.commandLine;
            continue;
        }
        // Nothing was started: the process has ended already.
        ASSERT_TRUE(created) << c.commandLine;
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), WAIT_OBJECT_0);
        EXPECT_TRUE(CloseHandle(process.hProcess));
        EXPECT_TRUE(CloseHandle(process.hThread));
    }
}

TEST_F(ProcessesTest, CreateProcessRefusesWhatItCannotHonour) {
    makeProbe();
    std::string line = "C:\\tools\\probe.exe";
    PROCESS_INFORMATION process{};
    EXPECT_FALSE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\nowhere",
                                nullptr, &process));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    // The written zero and the literal's own make the double zero that ends an environment block,
    // so it is refused although it is well formed.
    char environment[] = "A=1\0";
    EXPECT_FALSE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, environment, nullptr,
                                nullptr, &process));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WaitForSingleObject(nullptr, INFINITE), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(ProcessesTest, VersionRecordFromTheSettings) {
    OSVERSIONINFOA version;
    // Filled with a pattern first, so a field that GetVersionExA leaves unset does not pass for a
    // zero.
    std::memset(&version, 0x55, sizeof version);
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExA(&version));
    EXPECT_EQ(version.dwMajorVersion, 5u);
    EXPECT_EQ(version.dwMinorVersion, 1u);
    EXPECT_EQ(version.dwBuildNumber, 2600u);
    EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_STREQ(version.szCSDVersion, "");

    settings.setValue("Version", "Major", "4");
    settings.setValue("Version", "Minor", "10");
    settings.setValue("Version", "Platform", "1");
    // The blanks around the value are dropped.
    settings.setValue("Version", "ServicePack", " A ");
    applySettings();
    ASSERT_TRUE(GetVersionExA(&version));
    EXPECT_EQ(version.dwMajorVersion, 4u);
    EXPECT_EQ(version.dwMinorVersion, 10u);
    EXPECT_EQ(version.dwPlatformId, 1u);
    EXPECT_STREQ(version.szCSDVersion, "A");

    // The caller must state the size of the record; with 0 the call fails.
    version.dwOSVersionInfoSize = 0;
    EXPECT_FALSE(GetVersionExA(&version));
}

TEST(StartupInfo, OnlyTheSizeIsSet) {
    STARTUPINFOA startup;
    std::memset(&startup, 0x55, sizeof startup);
    GetStartupInfoA(&startup);
    EXPECT_EQ(startup.cb, sizeof startup);
    STARTUPINFOA zero;
    std::memset(&zero, 0, sizeof zero);
    zero.cb = sizeof zero;
    // The comparison takes in padding bytes too, so GetStartupInfoA has to clear the whole record
    // and not only its fields. Both records are filled by memset for that reason.
    EXPECT_EQ(std::memcmp(&startup, &zero, sizeof zero), 0);
}

} // namespace
