/*
 * Checks how openUrlInBrowser opens an address: first through the shell, then, if that fails, with
 * the command registered for .htm files. The test driver records each launch and gives the results
 * queued with answer, so a test sets the registry and the answers before the call and reads the
 * launches after it.
 */
#include "online/internet/WebHelpers.h"

#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/user/UserTypes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using InternetMgmt::openUrlInBrowser;
using testdriver::LaunchCall;
using testdriver::processes;

class BrowserLaunchTest : public testdriver::SessionTest {
protected:
    // The lookup has two steps: the default value of .htm names the class htmlfile, and that class
    // holds the open command. Without the first value the command cannot be found.
    static void registerBrowser() {
        testdriver::seedRegistryString("HKEY_CLASSES_ROOT\\.htm", "", "htmlfile");
        testdriver::seedRegistryString("HKEY_CLASSES_ROOT\\htmlfile\\shell\\open\\command", "",
                                       "\"C:\\Browser\\b.exe\" -nohome \"%1\"");
    }
};

TEST_F(BrowserLaunchTest, TheShellOpensTheAddressRestored) {
    EXPECT_TRUE(openUrlInBrowser("https://review.example/board?UGUID=1&x=2"));
    const auto& launches = processes().launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].call, LaunchCall::ShellExecute);
    EXPECT_EQ(launches[0].verb, "open");
    EXPECT_EQ(launches[0].file, "https://review.example/board?UGUID=1&x=2");
    EXPECT_EQ(launches[0].parameters, "");
    EXPECT_EQ(launches[0].folder, "");
    EXPECT_EQ(launches[0].show, SW_RESTORE);
}

TEST_F(BrowserLaunchTest, WhenTheShellFailsTheCommandRegisteredForHtmFilesIsRun) {
    // The document has to exist, as a path to a missing file is refused before any launch.
    testdriver::writeFile("C:\\My Documents\\ffp.htm", "<html></html>");
    registerBrowser();
    processes().answer({LaunchCall::ShellExecute, "", SE_ERR_NOASSOC, {}});
    EXPECT_TRUE(openUrlInBrowser("C:\\My Documents\\ffp.htm"));
    const auto& launches = processes().launches();
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].call, LaunchCall::WinExec);
    // The path is quoted because of its blank, so it stays one argument in the split form below.
    // The two blanks before it belong to the expected text.
    EXPECT_EQ(launches[1].commandLine, "\"C:\\Browser\\b.exe\" -nohome  \"C:\\My Documents\\ffp.htm\"");
    EXPECT_EQ(launches[1].arguments,
              (std::vector<std::string>{"C:\\Browser\\b.exe", "-nohome", "C:\\My Documents\\ffp.htm"}));
    EXPECT_EQ(launches[1].show, SW_RESTORE);
}

TEST_F(BrowserLaunchTest, TheAnswerFollowsTheShellAndThenTheFallback) {
    // The two calls have different limits: ShellExecute succeeds above 32, WinExec above 31. So 32
    // from the shell leads to the fallback, while 32 from WinExec counts as opened.
    struct Case {
        DWORD shell;
        bool registered;
        std::optional<DWORD> winExec; // nullopt: not called
        bool opened;
    } cases[] = {
        {33, true, std::nullopt, true},
        {32, true, 33, true},
        {SE_ERR_FNF, true, 32, true},
        {SE_ERR_FNF, true, 31, false},
        {SE_ERR_NOASSOC, true, ERROR_FILE_NOT_FOUND, false},
        {SE_ERR_NOASSOC, false, std::nullopt, false},
    };
    // Registry and launch list carry over from case to case, so the unregistered case removes the
    // .htm value, and launches are counted as a difference.
    for (const Case& c : cases) {
        if (c.registered)
            registerBrowser();
        else
            testdriver::deleteRegistryValue("HKEY_CLASSES_ROOT\\.htm", "");
        processes().answer({LaunchCall::ShellExecute, "", c.shell, {}});
        if (c.winExec)
            processes().answer({LaunchCall::WinExec, "", *c.winExec, {}});
        const std::size_t before = processes().launches().size();
        EXPECT_EQ(openUrlInBrowser("http://partner.example/"), c.opened) << c.shell;
        EXPECT_EQ(processes().launches().size() - before, c.winExec ? 2u : 1u) << c.shell;
    }
}

// Covers a leading dash, a quote that could start a new argument, blanks, line breaks, a bare
// program name, a file URL and a missing document. The empty launch list shows that not even the
// shell was asked.
TEST_F(BrowserLaunchTest, WhatIsNotAWebAddressOrADocumentIsNeverHandedOn) {
    registerBrowser();
    for (const char* url : {"", "-http://a/", "http://a/\"--flag", "http://a/ & calc", "calc.exe",
                            "file:///etc/passwd", "C:\\My Documents\\missing.htm", "http://a/\r\nb"})
        EXPECT_FALSE(openUrlInBrowser(url)) << url;
    EXPECT_TRUE(processes().launches().empty());
}

} // namespace
