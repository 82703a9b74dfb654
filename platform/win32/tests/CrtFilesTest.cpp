/*
 * Checks the C runtime's file functions on Windows paths: fopen with its text and binary modes,
 * _access and _unlink. The streams they open are ordinary FILE pointers, read and closed with the
 * standard functions, while the fixture looks at the bytes that reached the disk. Read-only files,
 * folders and missing files are tried for the errno each must leave.
 */
#include "KernelTestRoot.h"

#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/Files.h"

#include <cerrno>

namespace {

using CrtFilesTest = KernelTestRoot;

// Reads from the current position to the end, so a caller can seek first.
std::string readStream(std::FILE* file) {
    std::string text;
    char buffer[3]; // small, so that CR LF pairs fall across reads
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    return text;
}

TEST_F(CrtFilesTest, TextModeTranslatesLineEndsAndBinaryModeDoesNot) {
    std::FILE* file = crt::fopen("C:\\Sbr.cfg", "wt");
    ASSERT_NE(file, nullptr);
    std::fputs("first\nsecond\n", file);
    std::fclose(file);
    EXPECT_EQ(contents("Sbr.cfg"), "first\r\nsecond\r\n");

    // Just the pair CR LF becomes a line feed; a lone CR or LF stays. The last CR has nothing
    // after it and must still be delivered when the file ends.
    makeFile("mixed.txt", "a\r\nb\rc\n\r\n\r");
    file = crt::fopen("c:\\MIXED.TXT", "rt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readStream(file), "a\nb\rc\n\n\r");
    std::fclose(file);

    // A mode without "t" is binary here, so "r" reads the same bytes as "rb"; the "w" below
    // likewise writes its line feeds unchanged.
    for (const char* mode : {"rb", "r"}) {
        file = crt::fopen("C:\\mixed.txt", mode);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(readStream(file), "a\r\nb\rc\n\r\n\r") << mode;
        std::fclose(file);
    }
    file = crt::fopen("C:\\plain.bin", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("x\ny\n", file);
    std::fclose(file);
    EXPECT_EQ(contents("plain.bin"), "x\ny\n");
}

TEST_F(CrtFilesTest, TextModeAppendsAndSeeksOnTheFileOnDisk) {
    makeFile("log.txt", "one\r\n");
    std::FILE* file = crt::fopen("C:\\log.txt", "at");
    ASSERT_NE(file, nullptr);
    std::fputs("two\n", file);
    std::fclose(file);
    EXPECT_EQ(contents("log.txt"), "one\r\ntwo\r\n");

    file = crt::fopen("C:\\log.txt", "rt");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
    // Positions count the bytes on disk: two lines of three letters with CR LF make 10, though a
    // reader gets 8 characters.
    EXPECT_EQ(std::ftell(file), 10);
    // Byte 5 is the start of the second line on disk, after "one" and its CR LF.
    ASSERT_EQ(std::fseek(file, 5, SEEK_SET), 0);
    EXPECT_EQ(readStream(file), "two\n");
    std::fclose(file);
}

TEST_F(CrtFilesTest, ReadOnlyAndMissingFiles) {
    makeFile("ro.txt", "keep");
    ASSERT_TRUE(SetFileAttributesA("C:\\ro.txt", FILE_ATTRIBUTE_READONLY));
    for (const char* mode : {"w", "a", "r+", "wt"}) {
        // Cleared in each round, so that an EACCES from the round before cannot pass for this
        // one's.
        errno = 0;
        EXPECT_EQ(crt::fopen("C:\\ro.txt", mode), nullptr) << mode;
        EXPECT_EQ(errno, EACCES) << mode;
    }
    std::FILE* file = crt::fopen("C:\\ro.txt", "r");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // The refusal has to come before the file is opened for writing: "w" would otherwise have
    // emptied it.
    EXPECT_EQ(contents("ro.txt"), "keep");

    EXPECT_EQ(crt::fopen("C:\\none.txt", "r"), nullptr);
    EXPECT_EQ(crt::fopen("Q:\\none.txt", "w"), nullptr);
    EXPECT_EQ(crt::fopen("C:\\x.txt", "bogus"), nullptr);
    // Belongs to the call just above: an unknown mode is an invalid argument, not a missing file.
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(CrtFilesTest, AccessAndUnlink) {
    makeFile("Data/file.txt");
    makeFile("Data/ro.txt");
    ASSERT_TRUE(SetFileAttributesA("C:\\Data\\ro.txt", FILE_ATTRIBUTE_READONLY));
    struct Case {
        const char* path;
        int mode;
        int result;
    };
    // Mode 0 asks whether the path exists, 2 whether it can be written, 4 read and 6 both. A
    // folder exists too, and the read-only attribute refuses 2 but not 4.
    const Case cases[] = {
        {"C:\\DATA\\FILE.TXT", 0, 0}, {"C:\\Data\\file.txt", 6, 0}, {"C:\\Data", 0, 0},
        {"C:\\Data\\ro.txt", 4, 0},   {"C:\\Data\\ro.txt", 2, -1},  {"C:\\Data\\none", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_access(c.path, c.mode), c.result) << c.path << " " << c.mode;

    // The read-only attribute protects a file from deletion, as on Windows; a POSIX unlink would
    // go by the rights on the folder instead. A folder is refused with the same errno.
    EXPECT_EQ(_unlink("C:\\Data\\ro.txt"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(_unlink("C:\\Data"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(_unlink("C:\\Data\\none"), -1);
    EXPECT_EQ(errno, ENOENT);
    // The name differs in case from the one on disk and must still find the file.
    EXPECT_EQ(_unlink("c:\\data\\FILE.txt"), 0);
    EXPECT_FALSE(existsOnDisk("Data/file.txt"));
}

} // namespace
