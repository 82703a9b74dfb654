/*
 * Asks the shell to open addresses, documents and folders, and checks both the code it returns and
 * the argument that reaches the desktop's opener. The fixture puts a script ahead of the real
 * opener in PATH and reads the script's output from a named pipe. The later tests check where the
 * common programs folder lies and which folders are made for a path.
 */
#include "KernelTestRoot.h"

#include "platform/win32/imagehlp/ImageHlp.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/shell/Shell.h"

#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Restore = 9;

// Gives ShellExecuteA's result as a number, where values above 32 mean success. Inside this
// namespace it hides the system call of the same name, which is why openAndRead writes ::open.
INT_PTR open(const char* file, const char* verb = "open", const char* directory = nullptr) {
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file, nullptr, directory, Restore));
}

// The desktop's opener is a stand-in found first in PATH. It writes its
// arguments, one a line, into a named pipe that it opens for reading and
// writing, so that it never waits for the test; the test reads them until
// the stand-in ends.
class ShellTest : public KernelTestRoot {
protected:
    void SetUp() override {
        KernelTestRoot::SetUp();
        const char* path = std::getenv("PATH");
        // Copied at once, because the setenv below may invalidate the pointer from getenv.
        savedPath = path ? path : "";
        const std::string bin = root + "/bin";
        std::filesystem::create_directories(bin);
        fifo = root + "/opened";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        {
            // The inner block closes the script, so that it is complete on disk before anything
            // runs it.
            std::ofstream script(bin + "/xdg-open");
            script << "#!/bin/sh\nexec 3<>'" << fifo
                   << "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >&3\n";
        }
        chmod((bin + "/xdg-open").c_str(), 0700);
        setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    }

    void TearDown() override {
        // PATH belongs to the whole process, so without this later tests would still search this
        // test's folder.
        setenv("PATH", savedPath.c_str(), 1);
        KernelTestRoot::TearDown();
    }

    // Opens a file and answers the shell's code and, when the opener was
    // started, what it was given (read for at most ten seconds).
    std::pair<INT_PTR, std::string> openAndRead(const char* file, const char* verb = "open",
                                                const char* directory = nullptr) {
        // Opened before the shell call so that the pipe has a reader when the script writes;
        // otherwise text written by a script that has already ended would be lost. O_NONBLOCK
        // keeps this open from waiting for a writer, and O_CLOEXEC keeps the descriptor out of the
        // started program.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const INT_PTR answer = open(file, verb, directory);
        std::string text;
        // At 32 or below nothing was started, so there is nothing to wait for and the text stays
        // empty.
        while (answer > 32) {
            pollfd ready{reader, POLLIN, 0};
            // Waiting here also holds back the first read until the script has opened the pipe: a
            // read with no writer gives 0, which would pass for the end.
            if (poll(&ready, 1, 10000) <= 0) {
                text += "<timed out>";
                break;
            }
            char buffer[256];
            // A count of 0 means that the last writer has closed the pipe. EAGAIN and EINTR only
            // lead back to the poll.
            const ssize_t got = read(reader, buffer, sizeof buffer);
            if (got > 0)
                text.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || (errno != EAGAIN && errno != EINTR))
                break;
        }
        close(reader);
        return {answer, text};
    }

    std::string savedPath;
    std::string fifo;
};

TEST_F(ShellTest, AddressesAndDocumentsReachTheOpenerAsOneArgument) {
    makeFile("My Docs/ffp.htm", "<html></html>");
    makeFolder("Work");
    // The script prints one line for each argument, so an address split at its blanks or expanded
    // by a shell would not match. Addresses arrive unchanged, while Windows paths arrive as host
    // paths in the spelling on disk. A null verb opens as well, and a bare file name is taken in
    // the given directory.
    struct Case {
        const char* file;
        const char* verb;
        const char* directory;
        std::string given;
    } cases[] = {
        {"https://review.example/board?a=1&b=$(id);x `y` 'z'", "open", nullptr,
         "https://review.example/board?a=1&b=$(id);x `y` 'z'\n"},
        {"HTTP://partner.example/", "open", nullptr, "HTTP://partner.example/\n"},
        {"C:\\my docs\\FFP.HTM", nullptr, nullptr, driveC + "/My Docs/ffp.htm\n"},
        {"ffp.htm", "Open", "C:\\My Docs", driveC + "/My Docs/ffp.htm\n"},
        {"C:\\Work", "open", nullptr, driveC + "/Work\n"},
    };
    for (const Case& c : cases) {
        const auto [answer, given] = openAndRead(c.file, c.verb, c.directory);
        EXPECT_GT(answer, 32) << c.file;
        EXPECT_EQ(given, c.given) << c.file;
    }
}

TEST_F(ShellTest, WhatCannotBeOpenedGetsTheShellsCodes) {
    makeFile("My Docs/ffp.htm");
    // A missing file in a folder that exists gives SE_ERR_FNF, and a missing folder gives
    // SE_ERR_PNF. An address of a kind that is not handled, or a web address with the verb
    // "print", gives SE_ERR_NOASSOC.
    struct Case {
        const char* file;
        const char* verb;
        INT_PTR answer;
    } cases[] = {
        {"money://webcache/Reports/tax.htm", "open", SE_ERR_NOASSOC},
        {"money:navigate/{0A1B2C3D-0000-1111-2222-333344445555}", "open", SE_ERR_NOASSOC},
        {"file:///etc/passwd", "open", SE_ERR_NOASSOC},
        {"https://review.example/", "print", SE_ERR_NOASSOC},
        {"C:\\My Docs\\missing.htm", "open", SE_ERR_FNF},
        {"C:\\No Folder\\x.htm", "open", SE_ERR_PNF},
        {"", "open", SE_ERR_FNF},
    };
    for (const Case& c : cases) {
        const auto [answer, given] = openAndRead(c.file, c.verb);
        EXPECT_EQ(answer, c.answer) << c.file;
        EXPECT_EQ(given, "") << c.file;
    }
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, Restore)),
              SE_ERR_FNF);
}

TEST_F(ShellTest, WithoutAnOpenerAddressesHaveNoHandler) {
    // PATH now names only a folder that does not exist, so neither the script nor a real opener
    // can be found.
    setenv("PATH", (root + "/nothing").c_str(), 1);
    EXPECT_EQ(open("https://review.example/"), SE_ERR_NOASSOC);
}

TEST_F(ShellTest, CommonProgramsFolderFromTheSettings) {
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_COMMON_PROGRAMS, FALSE));
    EXPECT_STREQ(path, "C:\\Documents and Settings\\All Users\\Start Menu\\Programs");
    // With FALSE as the last argument the path is answered but no folder is made; the call with
    // TRUE below makes it.
    EXPECT_FALSE(existsOnDisk("Documents and Settings"));

    settings.setValue("Folders", "CommonPrograms", "C:\\Start Menu\\Programs");
    applySettings();
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_COMMON_PROGRAMS, TRUE));
    EXPECT_STREQ(path, "C:\\Start Menu\\Programs");
    EXPECT_TRUE(std::filesystem::is_directory(driveC + "/Start Menu/Programs"));

    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, 0x0002, FALSE));
}

TEST_F(ShellTest, MakeSureDirectoryPathExistsMakesTheFoldersBeforeTheLastSeparator) {
    makeFile("Taxes/file.txt");
    makeFolder("Existing");
    // What follows the last separator counts as a file name and is not created.
    // "c:/existing/new/deeper/" shows that forward slashes work and that the folder already on
    // disk as "Existing" is used, not doubled. A file in the middle of the path makes the call
    // fail. An empty folder stands for the drive's root, where nothing needs making, and null
    // skips the check on disk.
    struct Case {
        const char* path;
        BOOL result;
        const char* folder; // on disk afterwards, relative to C:
    } cases[] = {
        {"C:\\AESavedXML\\", TRUE, "AESavedXML"},
        {"C:\\Users\\Pat\\My Returns\\Pat's Taxes.mvt", TRUE, "Users/Pat/My Returns"},
        {"c:/existing/new/deeper/", TRUE, "Existing/new/deeper"},
        {"C:\\Taxes\\file.txt\\sub\\", FALSE, nullptr},
        {"C:\\", TRUE, ""},
        {"name-only.txt", TRUE, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeSureDirectoryPathExists(c.path), c.result) << c.path;
        if (c.folder != nullptr) {
            EXPECT_TRUE(std::filesystem::is_directory(driveC + "/" + c.folder)) << c.path;
        }
    }
    EXPECT_FALSE(existsOnDisk("Users/Pat/My Returns/Pat's Taxes.mvt"));
    // The folder must not be made a second time inside itself.
    EXPECT_FALSE(existsOnDisk("AESavedXML/AESavedXML"));
}

} // namespace
