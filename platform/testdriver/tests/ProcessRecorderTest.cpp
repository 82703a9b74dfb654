/*
 * Checks that WinExec, CreateProcessA and ShellExecuteA are written down in a test session instead
 * of starting anything. Each call adds an entry to processes().launches(), and answers queued
 * beforehand with processes().answer() decide what a matching call returns and may run an action
 * in its place. Most tests use the session fixture. The last ones are plain tests, because they
 * look at what happens when a session ends or when there is none, and so must control its lifetime
 * themselves.
 */
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/SessionTest.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/NamedMutex.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/user/UserTypes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testdriver::LaunchAnswer;
using testdriver::LaunchCall;
using testdriver::processes;

using ProcessRecorderTest = testdriver::SessionTest;

// CreateProcessA as the program calls it; the handles are closed unless the
// caller takes them.
BOOL createProcess(std::string commandLine, DWORD flags = 0, const char* folder = nullptr,
                   PROCESS_INFORMATION* information = nullptr) {
    // The command line is taken by value because CreateProcessA wants a writable buffer, which
    // data() provides. The reference below points at the caller's structure if there is one and at
    // the local one otherwise, so a single call serves both cases.
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    PROCESS_INFORMATION own{};
    PROCESS_INFORMATION& process = information != nullptr ? *information : own;
    const BOOL created = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                                        folder, &startup, &process);
    if (created && information == nullptr) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    return created;
}

// ShellExecuteA returns a number dressed as an HINSTANCE: values above 32 mean success, lower ones
// are error codes such as SE_ERR_NOASSOC.
INT_PTR shellOpen(const char* file, int show = SW_SHOWNORMAL) {
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", file, nullptr, nullptr, show));
}

TEST_F(ProcessRecorderTest, RecordsCommandLinesWithTheirArgumentsSplitByTheWindowsRules) {
    // The fourth row holds the hard cases. A backslash before a quote makes the quote part of the
    // argument (a"b); two backslashes with no quote after them stay two (c\\d); two before a
    // closing quote become one (e\); a pair of quotes alone is an empty argument; and several
    // blanks or a tab separate just once.
    struct Case {
        const char* commandLine;
        std::vector<std::string> arguments;
    } cases[] = {
        {"calc.exe", {"calc.exe"}},
        {"\"C:\\Program Files\\Mavlet\\Mavlet.exe\" -money:\"C:\\Data\\x.mny\"",
         {"C:\\Program Files\\Mavlet\\Mavlet.exe", "-money:C:\\Data\\x.mny"}},
        // The update program gets one argument: the configuration path and its tail.
        {"\"C:\\Mavlet\\Update.exe\" \"C:\\Mavlet\\Data\\download.cfg -restart\"",
         {"C:\\Mavlet\\Update.exe", "C:\\Mavlet\\Data\\download.cfg -restart"}},
        {"b.exe \"a\\\"b\" c\\\\d \"e\\\\\" \"\"  f\tg", {"b.exe", "a\"b", "c\\\\d", "e\\", "", "f", "g"}},
        {"\"C:\\Browser\\b.exe\" -nohome  \"C:\\My Documents\\ffp.htm\"",
         {"C:\\Browser\\b.exe", "-nohome", "C:\\My Documents\\ffp.htm"}},
    };
    for (const Case& c : cases) {
        // With no answer queued, WinExec returns 33, a success because it is above 31.
        EXPECT_EQ(WinExec(c.commandLine, SW_SHOWNORMAL), 33u) << c.commandLine;
        EXPECT_TRUE(createProcess(c.commandLine)) << c.commandLine;
    }
    const auto& launches = processes().launches();
    // Every row is launched twice, so row i owns entries 2i (WinExec) and 2i + 1 (CreateProcessA).
    ASSERT_EQ(launches.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(launches[2 * i].call, LaunchCall::WinExec);
        EXPECT_EQ(launches[2 * i + 1].call, LaunchCall::CreateProcess);
        for (const auto& launch : {launches[2 * i], launches[2 * i + 1]}) {
            EXPECT_EQ(launch.commandLine, cases[i].commandLine);
            EXPECT_EQ(launch.arguments, cases[i].arguments) << cases[i].commandLine;
        }
    }
}

TEST_F(ProcessRecorderTest, RecordsShowStatesFlagsFoldersAndShellRequests) {
    createProcess("\"C:\\pdf995\\removeflag.exe\" -ip", CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                  "C:\\pdf995");
    WinExec("calc.exe", SW_SHOWNOACTIVATE);
    ShellExecuteA(nullptr, "open", "C:\\Docs\\a b.htm", "-x \"y z\"", "C:\\Docs", SW_RESTORE);
    const auto& launches = processes().launches();
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[0].creationFlags, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(launches[0].folder, "C:\\pdf995");
    // The show state is the one given to WinExec or ShellExecuteA; for this CreateProcessA launch
    // the recorder keeps -1 instead.
    EXPECT_EQ(launches[0].show, -1);
    EXPECT_EQ(launches[1].show, SW_SHOWNOACTIVATE);
    EXPECT_EQ(launches[2].call, LaunchCall::ShellExecute);
    EXPECT_EQ(launches[2].verb, "open");
    EXPECT_EQ(launches[2].file, "C:\\Docs\\a b.htm");
    EXPECT_EQ(launches[2].parameters, "-x \"y z\"");
    EXPECT_EQ(launches[2].folder, "C:\\Docs");
    EXPECT_EQ(launches[2].show, SW_RESTORE);
    // The file of a shell request becomes the first argument whole, even with a blank in its name;
    // only the parameters are split.
    EXPECT_EQ(launches[2].arguments, (std::vector<std::string>{"C:\\Docs\\a b.htm", "-x", "y z"}));
}

TEST_F(ProcessRecorderTest, ScriptedAnswersGoToTheFirstLaterCallTheyMatch) {
    // Patterns match a part of the command line without regard to case, an empty pattern matches
    // any, and std::nullopt stands for any of the calls. An answer is used up by one call, and the
    // earliest one queued wins. So the first calc gets 2, mvwinCA gets 0 although the empty
    // pattern would fit too, the second calc gets 11, and the third finds nothing left and gets
    // the default 33.
    processes().answer({LaunchCall::WinExec, "CALC", 2, {}});
    processes().answer({LaunchCall::ShellExecute, "money://webcache/Reports/tax.htm", SE_ERR_NOASSOC, {}});
    processes().answer({std::nullopt, "mvwinCA", 0, {}});
    processes().answer({LaunchCall::WinExec, "", 11, {}});

    // No queued answer fits this address, so the call gets the default success value, 42.
    EXPECT_EQ(shellOpen("https://review.example/"), 42);
    EXPECT_EQ(shellOpen("money://webcache/Reports/tax.htm"), SE_ERR_NOASSOC);
    EXPECT_EQ(WinExec("C:\\WINDOWS\\system32\\calc.exe", SW_SHOWNOACTIVATE), 2u);
    EXPECT_EQ(WinExec("\"C:\\Mavlet\\State\\CA\\mvwinCA.exe\"", SW_SHOWNORMAL), 0u);
    EXPECT_EQ(WinExec("calc.exe", SW_SHOWNOACTIVATE), 11u);
    EXPECT_EQ(WinExec("calc.exe", SW_SHOWNOACTIVATE), 33u);
    // Calls answered with a failure are recorded like the others.
    EXPECT_EQ(processes().launches().size(), 6u);
}

TEST_F(ProcessRecorderTest, ARecordedProcessActsAndHasEndedWhenItIsWaitedFor) {
    // An answer without a result leaves the call successful and only adds the action. The action
    // runs inside CreateProcessA, so the file is there before anyone waits for the process.
    processes().answer({LaunchCall::CreateProcess, "removeflag", std::nullopt, [](const auto& launch) {
                            if (launch.arguments.size() == 2 && launch.arguments[1] == "-ip")
                                testdriver::writeFile("C:\\pdf995\\installed", "yes");
                        }});
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(createProcess("C:\\pdf995\\removeflag.exe -ip", CREATE_NEW_CONSOLE, nullptr, &process));
    EXPECT_TRUE(testdriver::fileExists("C:\\pdf995\\installed"));
    EXPECT_NE(process.hProcess, process.hThread);
    EXPECT_NE(process.dwProcessId, 0u);
    // The process counts as ended from the start, so even an endless wait returns at once.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(process.hProcess));
    EXPECT_TRUE(CloseHandle(process.hThread));

    // For CreateProcessA the answer's number is an error code: the call returns FALSE and
    // GetLastError gives the number.
    processes().answer({LaunchCall::CreateProcess, "", ERROR_PATH_NOT_FOUND, {}});
    EXPECT_FALSE(createProcess("C:\\pdf995\\removeflag.exe -ip"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(ProcessRecorderTest, NothingIsReallyStarted) {
    // The script would create a file in its working folder if it were run, so the absence of that
    // file at the end is the proof.
    testdriver::writeFile("C:\\tools\\probe", "#!/bin/sh\ntouch started\n");
    std::filesystem::permissions(testdriver::posixPath("C:\\tools\\probe"),
                                 std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(createProcess("C:\\tools\\probe.exe", 0, "C:\\tools", &process));
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_FALSE(testdriver::fileExists("C:\\tools\\started"));
}

TEST(ProcessRecorder, AnswersNeverUsedFailTheTest) {
    // The session is made inside the statement so that it ends there: the unused answer is
    // reported as the session goes away, while the macro is still collecting failures.
    EXPECT_NONFATAL_FAILURE(
        {
            testdriver::Session session;
            testdriver::processes().answer({LaunchCall::WinExec, "calc.exe", 2, {}});
        },
        "1 scripted launch answer(s) were never used");
}

TEST(ProcessRecorder, AProgramStartedOutsideASessionFailsTheTest) {
    // Outside a session the call returns 2, a failure value, and adds a test failure. The inner
    // EXPECT_EQ has to hold, since the macro accepts exactly one failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(WinExec("calc.exe", SW_SHOWNORMAL), 2u),
                            "A program was started outside a test session: calc.exe");
}

TEST(ProcessRecorder, AnotherRunningCopyHoldsTheMutexUntilTheSessionEnds) {
    {
        // The inner block ends this session before the next is made, as two cannot be active
        // together.
        testdriver::Session session;
        testdriver::processes().holdMutexElsewhere("Mavlet 2006");
        HANDLE mutex = CreateMutexA(nullptr, FALSE, "Mavlet 2006");
        // CreateMutexA succeeds even when the mutex exists already; only GetLastError tells the
        // program that another copy is running.
        EXPECT_NE(mutex, nullptr);
        EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
        CloseHandle(mutex);
    }
    testdriver::Session session;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "Mavlet 2006");
    // The same name is new again, so the hold went away with the first session.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(mutex);
}

} // namespace
