/*
 * Checks the mapping between Windows paths and the files on disk, in both directions.
 * fullWindowsPath makes a path full against the current directory, mapPath turns it into a POSIX
 * path through the [Drives] settings and the names found on disk, and unmapPath goes back. The
 * tests lay out files through the fixture, then ask these functions or the Windows file calls. A
 * changed drive or folder setting takes effect only after applySettings.
 */
#include "KernelTestRoot.h"

#include "platform/win32/kernel/Files.h"

namespace {

using PathSpaceTest = KernelTestRoot;

TEST_F(PathSpaceTest, FullPathsResolveAgainstTheCurrentDirectoryAndDrive) {
    makeFolder("Work/Sub");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Work"));
    struct Case {
        const char* input;
        const char* full;
    };
    // Only the drive letter is made upper case; other names stay as typed, so c:/work gives
    // C:\work though the folder is Work. C:rel.txt starts from the current directory, while D:,
    // which is not the current drive, starts from its root. A closing backslash is dropped except
    // after the drive, and ".." at the root is ignored.
    const Case cases[] = {
        {"c:/work/file.txt", "C:\\work\\file.txt"},
        {"name.txt", "C:\\Work\\name.txt"},
        {"Sub\\..\\.\\name.txt", "C:\\Work\\name.txt"},
        {"\\top.txt", "C:\\top.txt"},
        {"C:rel.txt", "C:\\Work\\rel.txt"},
        {"D:rel.txt", "D:\\rel.txt"},
        {"C:\\a\\\\b\\", "C:\\a\\b"},
        {"C:\\", "C:\\"},
        {"C:\\..\\..\\x", "C:\\x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32::fullWindowsPath(c.input).value_or("<none>"), c.full) << c.input;
    // No full path comes from an empty string, a network share, a wildcard, an angle bracket or a
    // colon after the drive.
    for (const char* bad : {"", "\\\\server\\share\\x", "C:\\a*b", "C:\\a?", "C:\\x\\a:b", "C:\\<x>"})
        EXPECT_FALSE(win32::fullWindowsPath(bad)) << bad;
}

TEST_F(PathSpaceTest, DotDotNeverLeavesTheDrivesFolder) {
    makeFile("inside.txt", "in");
    for (const char* path : {"C:\\..\\..\\..\\etc\\passwd", "\\..\\etc", "C:\\a\\..\\..\\..\\inside.txt"}) {
        const auto posix = win32::mapPath(path);
        ASSERT_TRUE(posix) << path;
        // rfind from position 0 can match only at the start, so this asks whether the path begins
        // with the drive's folder.
        EXPECT_EQ(posix->rfind(driveC, 0), 0u) << path << " -> " << *posix;
    }
    // The first ".." cancels x; the second is at the root and has nothing to remove.
    EXPECT_EQ(*win32::mapPath("C:\\x\\..\\..\\inside.txt"), driveC + "/inside.txt");
}

TEST_F(PathSpaceTest, ExistingNamesAreFoundWithoutRegardToCaseAndNewNamesKeepTheirs) {
    makeFile("Returns/Smith.M06", "return");
    EXPECT_EQ(*win32::mapPath("C:\\RETURNS\\smith.m06"), driveC + "/Returns/Smith.M06");
    // A new file in an existing folder: the folder as on disk, the name as given.
    EXPECT_EQ(*win32::mapPath("c:\\returns\\New.Txt"), driveC + "/Returns/New.Txt");
    // Below a missing folder nothing can be found, so everything is kept.
    EXPECT_EQ(*win32::mapPath("C:\\Missing\\Deeper\\x"), driveC + "/Missing/Deeper/x");

    // Creating a file follows the same rule: RETURNS finds the folder Returns, and the new name
    // keeps its capitals.
    HANDLE file =
        CreateFileA("C:\\RETURNS\\NewName.TXT", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(existsOnDisk("Returns/NewName.TXT"));
}

// The three files differ only in case, so the disk must tell cases apart. In byte order capitals
// come first: at the second letter E (0x45) precedes e (0x65), which puts README.TXT before the
// other two.
TEST_F(PathSpaceTest, TheExactSpellingWinsOverOtherCases) {
    makeFile("dir/readme.txt", "lower");
    makeFile("dir/README.TXT", "upper");
    makeFile("dir/ReadMe.txt", "mixed");
    EXPECT_EQ(*win32::mapPath("C:\\dir\\README.TXT"), driveC + "/dir/README.TXT");
    EXPECT_EQ(*win32::mapPath("C:\\dir\\readme.txt"), driveC + "/dir/readme.txt");
    // No exact spelling: the first in byte order.
    EXPECT_EQ(*win32::mapPath("C:\\dir\\Readme.Txt"), driveC + "/dir/README.TXT");
}

TEST_F(PathSpaceTest, TheSpelledPathIsThePathAsWrittenWithoutLookingAtTheDisk) {
    makeFile("Returns/Smith.M06", "return");
    struct Case {
        const char* windows;
        std::string posix; // empty: no path
    };
    const Case cases[] = {
        {"C:\\Returns\\Smith.M06", driveC + "/Returns/Smith.M06"},
        // Another case is kept as written; mapPath is what finds the file.
        {"c:\\RETURNS\\smith.m06", driveC + "/RETURNS/smith.m06"},
        {"C:\\Missing\\New.txt", driveC + "/Missing/New.txt"},
        {"C:\\x\\..\\Returns", driveC + "/Returns"},
        {"C:\\", driveC},
        {"C:\\R\xE9sum\xE9.txt", driveC + "/R\xC3\xA9sum\xC3\xA9.txt"},
        {"D:\\unmapped.txt", ""},
        {"C:\\a*b", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32::spelledPath(c.windows).value_or(""), c.posix) << c.windows;
    // The same input as the second case, which now finds the file with its spelling on disk.
    EXPECT_EQ(*win32::mapPath("c:\\RETURNS\\smith.m06"), driveC + "/Returns/Smith.M06");
}

TEST_F(PathSpaceTest, WindowsNamesAreUtf8OnDisk) {
    // "Résumé ‰.txt" in Windows-1252: é is 0xE9, ‰ is 0x89.
    const std::string ansiName = "R\xE9sum\xE9 \x89.txt";
    HANDLE file =
        CreateFileA(("C:\\" + ansiName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // One Windows-1252 byte can become several in UTF-8: 0xE9 turns into C3 A9, and 0x89 into E2
    // 80 B0.
    EXPECT_TRUE(existsOnDisk("R\xC3\xA9sum\xC3\xA9 \xE2\x80\xB0.txt"));
    EXPECT_EQ(win32::unmapPath(driveC + "/R\xC3\xA9sum\xC3\xA9 \xE2\x80\xB0.txt").value_or(""),
              "C:\\" + ansiName);
    // A name that Windows-1252 cannot write has no Windows path.
    EXPECT_FALSE(win32::unmapPath(driveC + "/\xE6\x97\xA5.txt"));
}

TEST_F(PathSpaceTest, UnmapPathFindsTheDeepestEntryOfTheDriveMap) {
    const std::string program = root + "/opt/mavlet";
    std::filesystem::create_directories(program);
    // This folder is not below drive_c, so paths under C:\Program Files\Mavlet must leave the C:
    // folder for it.
    settings.setValue("Drives", "C:\\Program Files\\Mavlet", program);
    settings.setValue("Drives", "D:", root + "/drive_d");
    applySettings();
    EXPECT_EQ(win32::unmapPath(driveC).value_or(""), "C:\\");
    EXPECT_EQ(win32::unmapPath(driveC + "/a/./b/../c.txt").value_or(""), "C:\\a\\c.txt");
    EXPECT_EQ(win32::unmapPath(program + "/install/forms").value_or(""),
              "C:\\Program Files\\Mavlet\\install\\forms");
    EXPECT_EQ(win32::unmapPath(root + "/drive_d/x").value_or(""), "D:\\x");
    // root is the parent of the mapped folders and so lies in none of them. A backslash inside a
    // POSIX name would read as a separator in a Windows path.
    for (const std::string& outside :
         {std::string("/etc/passwd"), root, std::string("relative/path"), driveC + "/back\\slash"})
        EXPECT_FALSE(win32::unmapPath(outside)) << outside;

    // The other way round, and the nested entry appears as a folder of C:.
    EXPECT_EQ(*win32::mapPath("c:\\program files\\MAVLET\\x.exe"), program + "/x.exe");
    EXPECT_EQ(GetFileAttributesA("C:\\Program Files\\Mavlet"), FILE_ATTRIBUTE_DIRECTORY);
    // The test makes no such folder below drive_c, so its presence comes from the kernel.
    EXPECT_TRUE(existsOnDisk("Program Files/Mavlet"));
}

TEST_F(PathSpaceTest, AnUnmappedDriveHasNoPath) {
    // Cleared first, so that the error seen below comes from mapPath.
    SetLastError(0);
    EXPECT_FALSE(win32::mapPath("Q:\\file.txt"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesA("Q:\\file.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(PathSpaceTest, CurrentDirectoryIsWindowsFormAndMustExist) {
    makeFolder("Data/Returns");
    char buffer[MAX_PATH];
    ASSERT_TRUE(SetCurrentDirectoryA("c:/data/returns/"));
    // On success the answer leaves out the terminator, here 15; for the short buffer below it
    // counts it, 7 + 1 = 8. The names are as typed, not as on disk.
    EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, buffer), std::string("C:\\data\\returns").size());
    EXPECT_STREQ(buffer, "C:\\data\\returns");
    ASSERT_TRUE(SetCurrentDirectoryA(".."));
    GetCurrentDirectoryA(MAX_PATH, buffer);
    EXPECT_STREQ(buffer, "C:\\data");

    EXPECT_FALSE(SetCurrentDirectoryA("C:\\Nowhere"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    makeFile("plain.txt");
    // A file is no folder. Neither failed call moves the current directory from C:\data.
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\plain.txt"));
    GetCurrentDirectoryA(MAX_PATH, buffer);
    EXPECT_STREQ(buffer, "C:\\data");

    // A short buffer gets nothing and the answer is the size needed.
    char small[4] = "xyz";
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), std::string("C:\\data").size() + 1);
    EXPECT_STREQ(small, "xyz");
}

TEST_F(PathSpaceTest, TempAndWindowsFoldersComeFromTheSettings) {
    char buffer[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, buffer), 0u);
    EXPECT_STREQ(buffer, "C:\\TEMP\\");
    struct stat info {};
    ASSERT_EQ(stat((driveC + "/TEMP").c_str(), &info), 0);
    // The folder was not made by the test, and only its owner may use it.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(GetWindowsDirectoryA(buffer, MAX_PATH), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");

    // Written with slashes and no closing one; the answer has backslashes and ends in one.
    settings.setValue("Folders", "Temp", "c:/users/me/tmp");
    settings.setValue("Folders", "Windows", "C:\\WinNT");
    applySettings();
    GetTempPathA(MAX_PATH, buffer);
    EXPECT_STREQ(buffer, "C:\\users\\me\\tmp\\");
    EXPECT_TRUE(existsOnDisk("users/me/tmp"));
    GetWindowsDirectoryA(buffer, MAX_PATH);
    EXPECT_STREQ(buffer, "C:\\WinNT");
}

TEST_F(PathSpaceTest, WithoutDriveSettingsCIsInTheUsersDataFolder) {
    settings.removeSection("Drives");
    applySettings();
    const auto map = win32::driveMap();
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.back().windowsFolder, "C:");
    EXPECT_EQ(map.back().posixFolder, root + "/data/mavlet/drive_c");
    EXPECT_EQ(*win32::mapPath("C:\\x.txt"), root + "/data/mavlet/drive_c/x.txt");
    // Nothing in the test makes this folder, so a missing default drive folder is created by the
    // kernel.
    struct stat info {};
    ASSERT_EQ(stat((root + "/data/mavlet/drive_c").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// A line under [Drives] adds a drive: C: stays where the program keeps its
// settings and work files, until a line names C: itself.
TEST_F(PathSpaceTest, AnEntryAddsADriveAndLeavesCWhereItWas) {
    const std::string away = root + "/away";
    std::filesystem::create_directories(away);
    settings.removeSection("Drives");
    settings.setValue("Drives", "D", away);
    applySettings();
    EXPECT_EQ(*win32::mapPath("D:\\Mine.m06"), away + "/Mine.m06");
    EXPECT_EQ(*win32::mapPath("C:\\Users\\x.cfg"), root + "/data/mavlet/drive_c/Users/x.cfg");
    EXPECT_EQ(win32::unmapPath(away + "/Mine.m06").value_or(""), "D:\\Mine.m06");

    // The key may carry the colon or not: D above, C: here. The D line stays in force beside it.
    settings.setValue("Drives", "C:", driveC);
    applySettings();
    EXPECT_EQ(*win32::mapPath("C:\\Users\\x.cfg"), driveC + "/Users/x.cfg");
    EXPECT_EQ(*win32::mapPath("D:\\Mine.m06"), away + "/Mine.m06");
}

} // namespace
