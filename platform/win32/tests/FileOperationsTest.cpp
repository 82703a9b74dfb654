#include "KernelTestRoot.h"

#include "platform/win32/kernel/Files.h"

#include <cstring>
#include <fcntl.h>

namespace {

using FileOperationsTest = KernelTestRoot;

// Opens without sharing or a template. A refusal comes back as INVALID_HANDLE_VALUE, not as null,
// with the reason in the last error.
HANDLE openFile(const char* path, DWORD access, DWORD disposition) {
    return CreateFileA(path, access, 0, nullptr, disposition, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

std::string readAll(HANDLE file) {
    std::string text;
    // Smaller than the data the tests read, so the file position has to advance between calls: 16
    // bytes arrive as 7, 7 and 2.
    char buffer[7];
    DWORD got = 0;
    // End of file is a successful read of zero bytes, so the count is tested as well; a failed
    // read ends the loop too.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

TEST_F(FileOperationsTest, DispositionsOnExistingAndMissingFiles) {
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD error;               // last error afterwards
        const char* contentsAfter; // nullptr: no file
    };
    // Both ALWAYS dispositions succeed on an existing file and still report ERROR_ALREADY_EXISTS,
    // which is how a caller learns that the file was there. CREATE_ALWAYS empties "old",
    // OPEN_ALWAYS keeps it.
    const Case cases[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(driveC + "/f.txt");
        if (c.exists)
            makeFile("f.txt", "old");
        // A value no case expects, so a row with ERROR_SUCCESS passes only if the call itself
        // resets the last error.
        SetLastError(12345);
        HANDLE file = openFile("C:\\F.TXT", GENERIC_WRITE, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.disposition << " " << c.exists;
        EXPECT_EQ(GetLastError(), c.error) << c.disposition << " " << c.exists;
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(file));
        }
        // An existing file keeps its spelling on disk while a new one may get that of the request,
        // so either counts.
        const bool any = existsOnDisk("f.txt") || existsOnDisk("F.TXT");
        EXPECT_EQ(any, c.contentsAfter != nullptr) << c.disposition << " " << c.exists;
        if (c.contentsAfter != nullptr) {
            EXPECT_EQ(contents(existsOnDisk("f.txt") ? "f.txt" : "F.TXT"), c.contentsAfter);
        }
        // A leftover F.TXT would turn the next missing-file case into an existing-file one;
        // removing a name that is not there is no error.
        std::filesystem::remove(driveC + "/F.TXT");
    }
}

TEST_F(FileOperationsTest, ReadAndWriteAreByteExact) {
    // The length is passed because the text holds a zero byte, where a constructor without it
    // would stop. Line ends, zero and 0xFF show up any text-mode translation.
    const std::string bytes("line\r\nnext\n\0\xFF end", 16);
    HANDLE file = openFile("C:\\data.bin", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    EXPECT_EQ(written, bytes.size());
    DWORD got = 0;
    char buffer[4];
    EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(file);

    file = openFile("C:\\data.bin", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(file, &high), bytes.size());
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(readAll(file), bytes);
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(file);
    EXPECT_EQ(contents("data.bin"), bytes);
}

TEST_F(FileOperationsTest, ClosedHandlesStayInvalid) {
    HANDLE first = openFile("C:\\one.txt", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_TRUE(CloseHandle(first));
    // Opened while the stale value is still at hand: were it handed out again, the calls on first
    // below would reach two.txt instead of failing.
    HANDLE second = openFile("C:\\two.txt", GENERIC_WRITE, CREATE_ALWAYS);
    EXPECT_NE(second, first); // never reused
    EXPECT_FALSE(CloseHandle(first));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(first, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetFileSize(first, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    CloseHandle(second);
}

TEST_F(FileOperationsTest, MissingFolderAndFileAreDifferentErrors) {
    EXPECT_EQ(openFile("C:\\nofile.txt", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(openFile("C:\\nofolder\\x.txt", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    makeFolder("Folder");
    EXPECT_EQ(openFile("C:\\Folder", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FileOperationsTest, ReadOnlyFilesRefuseWritesUntilTheAttributeIsCleared) {
    makeFile("locked.txt", "keep");
    ASSERT_TRUE(SetFileAttributesA("C:\\locked.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA("C:\\LOCKED.TXT"), FILE_ATTRIBUTE_READONLY);
    struct stat info {};
    ASSERT_EQ(stat((driveC + "/locked.txt").c_str(), &info), 0);
    // The attribute lives in the file's mode as a missing owner write permission, so it is visible
    // to programs outside this layer.
    EXPECT_EQ(info.st_mode & S_IWUSR, 0u);

    // CREATE_ALWAYS and TRUNCATE_EXISTING would empty the file, so the refusal has to come before
    // any truncation; the contents are compared further down.
    for (DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS, TRUNCATE_EXISTING, OPEN_ALWAYS}) {
        EXPECT_EQ(openFile("C:\\locked.txt", GENERIC_WRITE, disposition), INVALID_HANDLE_VALUE)
            << disposition;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    EXPECT_FALSE(DeleteFileA("C:\\locked.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    HANDLE reader = openFile("C:\\locked.txt", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    EXPECT_EQ(contents("locked.txt"), "keep");

    ASSERT_TRUE(SetFileAttributesA("C:\\locked.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA("C:\\locked.txt"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteFileA("C:\\locked.txt"));
    EXPECT_FALSE(existsOnDisk("locked.txt"));
}

TEST_F(FileOperationsTest, CopyOverAReadOnlyTargetFailsUntilTheBitIsCleared) {
    makeFile("src.txt", "new contents");
    makeFile("dst.txt", "old");
    ASSERT_TRUE(SetFileAttributesA("C:\\dst.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CopyFileA("C:\\src.txt", "C:\\dst.txt", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(contents("dst.txt"), "old");
    ASSERT_TRUE(SetFileAttributesA("C:\\dst.txt", 0));
    ASSERT_TRUE(CopyFileA("C:\\src.txt", "C:\\DST.TXT", FALSE));
    EXPECT_EQ(contents("dst.txt"), "new contents");

    EXPECT_FALSE(CopyFileA("C:\\src.txt", "C:\\dst.txt", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_FALSE(CopyFileA("C:\\none.txt", "C:\\x.txt", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A copy that created its target before opening its source would leave an empty x.txt behind.
    EXPECT_FALSE(existsOnDisk("x.txt"));
}

TEST_F(FileOperationsTest, CopyKeepsAttributesAndTimeAndNeverEmptiesItsSource) {
    makeFile("src.txt", "data");
    // Access time, then modification time, both far in the past so that a copy stamped with the
    // present time cannot pass.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (driveC + "/src.txt").c_str(), old, 0), 0);
    ASSERT_TRUE(SetFileAttributesA("C:\\src.txt", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CopyFileA("C:\\src.txt", "C:\\copy.txt", TRUE));
    EXPECT_EQ(GetFileAttributesA("C:\\copy.txt"), FILE_ATTRIBUTE_READONLY);
    struct stat info {};
    ASSERT_EQ(stat((driveC + "/copy.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);

    // Without this, the read-only bit alone would make the next copy fail and prove nothing about
    // copying a file onto itself.
    ASSERT_TRUE(SetFileAttributesA("C:\\src.txt", 0));
    // Both paths name one file. Truncating the target before reading the source would leave it
    // empty.
    EXPECT_FALSE(CopyFileA("C:\\src.txt", "c:\\SRC.TXT", FALSE));
    EXPECT_EQ(contents("src.txt"), "data");
}

TEST_F(FileOperationsTest, DirectoriesAreMadeOneLevelAtATimeAndRemovedWhenEmpty) {
    EXPECT_TRUE(CreateDirectoryA("C:\\Level1", nullptr));
    EXPECT_FALSE(CreateDirectoryA("C:\\level1", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryA("C:\\NoParent\\Child", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // The parent is found whatever its case and keeps its spelling on disk, so Child lands in
    // Level1 and not in a second folder.
    EXPECT_TRUE(CreateDirectoryA("C:\\LEVEL1\\Child", nullptr));
    EXPECT_TRUE(existsOnDisk("Level1/Child"));
    EXPECT_EQ(GetFileAttributesA("C:\\level1\\child"), FILE_ATTRIBUTE_DIRECTORY);

    makeFile("Level1/Child/file.txt");
    EXPECT_FALSE(RemoveDirectoryA("C:\\Level1\\Child"));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(DeleteFileA("C:\\Level1\\Child"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(RemoveDirectoryA("C:\\Level1\\Child\\file.txt"));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    EXPECT_TRUE(DeleteFileA("C:\\Level1\\Child\\file.txt"));
    EXPECT_TRUE(RemoveDirectoryA("C:\\Level1\\Child"));
    EXPECT_FALSE(existsOnDisk("Level1/Child"));
    EXPECT_FALSE(RemoveDirectoryA("C:\\"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FileOperationsTest, AttributesOfMissingPaths) {
    EXPECT_EQ(GetFileAttributesA("C:\\none.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesA("C:\\none\\x.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(SetFileAttributesA("C:\\none.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFileA("C:\\none.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

} // namespace
