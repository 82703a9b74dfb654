/*
 * Reads and writes INI files through the Windows profile calls and compares the results with the
 * text on disk. Each test lays down a file under the test's root, names it by its Windows path,
 * and checks either the value returned or the whole file after a write. A bare file name leads to
 * the WINDOWS folder of drive C, while GetProfileStringA reads win.ini in the settings' folder,
 * where a provider function can answer for a section instead.
 */
#include "KernelTestRoot.h"

#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Profile.h"

#include <cstring>

namespace {

class ProfileTest : public KernelTestRoot {
protected:
    // The returned length leaves out the terminating zero, for a value that was cut as well, so it
    // must equal the length of the text in the buffer.
    static std::string read(const char* section, const char* key, const char* fallback, const char* file,
                            DWORD size = 260) {
        std::vector<char> buffer(size + 1, '#');
        const DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file);
        EXPECT_EQ(length, std::strlen(buffer.data()));
        return buffer.data();
    }
};

// Blanks around a key and its value are dropped, but those inside quotes stay and the quotes go. A
// key that is there with nothing behind it gives an empty value, not the fallback. The fallback
// itself loses its trailing blanks, and a null one counts as empty. Key 1 stands in two sections,
// so a search that ran past its section would show.
TEST_F(ProfileTest, ReadsValuesWithDefaultsAndTruncation) {
    makeFile("cfg/app.ini", "; a comment\r\n"
                            "[RecentFiles]\r\n"
                            "1 = C:\\Data\\Budget.QDF  \r\n"
                            "Quoted=\"  spaced  \"\r\n"
                            "empty=\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "1=other\r\n");
    const char* file = "C:\\cfg\\app.ini";
    struct Case {
        const char* section;
        const char* key;
        const char* fallback;
        const char* expected;
    };
    const Case cases[] = {
        {"RecentFiles", "1", "", "C:\\Data\\Budget.QDF"},
        {"recentfiles", "1", "", "C:\\Data\\Budget.QDF"},
        {"RecentFiles", "Quoted", "", "  spaced  "},
        {"RecentFiles", "empty", "dflt", ""},
        {"RecentFiles", "missing", "dflt", "dflt"},
        {"RecentFiles", "missing", nullptr, ""},
        {"RecentFiles", "missing", "trailing  ", "trailing"},
        {"Nowhere", "1", ",,,", ",,,"},
        {"Other", "1", "", "other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.section, c.key, c.fallback, file), c.expected) << c.section << "/" << c.key;
    // A file that does not exist is no error for a reader: the fallback is returned.
    EXPECT_EQ(read("RecentFiles", "1", "", "C:\\cfg\\missing.ini"), "");
    // A size of 8 leaves room for 7 characters and the zero, which is just C:\Data.
    EXPECT_EQ(read("RecentFiles", "1", "", file, 8), "C:\\Data");
}

TEST_F(ProfileTest, ABareFileNameIsLookedForInTheWindowsFolder) {
    makeFile("WINDOWS/QUICKEN.INI", "[RecentFiles]\n1=C:\\Quicken\\home.qdf\n");
    EXPECT_EQ(read("RecentFiles", "1", "", "QUICKEN.INI"), "C:\\Quicken\\home.qdf");
    EXPECT_EQ(read("RecentFiles", "1", "", "quicken.ini"), "C:\\Quicken\\home.qdf");
}

// A replaced line stays in its place but takes the key's spelling from the call; the section
// header keeps its own. A new key goes behind the last line of its section, before the blank line
// that follows, and a new section goes to the end of the file.
TEST_F(ProfileTest, WritingReplacesInPlaceAndKeepsEveryOtherLine) {
    const std::string before = "; driver settings\r\n"
                               "[Parameters]\r\n"
                               "Output File=old.pdf\r\n"
                               "Keep=this  ; and its comment\r\n"
                               "\r\n"
                               "[Later]\r\n"
                               "x=1\r\n";
    makeFile("pdf/res/pdf995.ini", before);
    const char* file = "C:\\pdf\\res\\pdf995.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("parameters", "OUTPUT FILE", "C:\\out\\new.pdf", file));
    ASSERT_TRUE(WritePrivateProfileStringA("Parameters", "ProcessPDF", "removeflag.exe", file));
    ASSERT_TRUE(WritePrivateProfileStringA("New", "Autolaunch", "0", file));
    EXPECT_EQ(contents("pdf/res/pdf995.ini"), "; driver settings\r\n"
                                              "[Parameters]\r\n"
                                              "OUTPUT FILE=C:\\out\\new.pdf\r\n"
                                              "Keep=this  ; and its comment\r\n"
                                              "ProcessPDF=removeflag.exe\r\n"
                                              "\r\n"
                                              "[Later]\r\n"
                                              "x=1\r\n"
                                              "[New]\r\n"
                                              "Autolaunch=0\r\n");
    EXPECT_EQ(read("Parameters", "Output File", "", file), "C:\\out\\new.pdf");

    // A null value removes the key's line, with the comment on it.
    ASSERT_TRUE(WritePrivateProfileStringA("Parameters", "Keep", nullptr, file));
    // A null key removes the whole section. The blank line before its header belongs to the
    // section above and stays.
    ASSERT_TRUE(WritePrivateProfileStringA("Later", nullptr, nullptr, file));
    EXPECT_EQ(contents("pdf/res/pdf995.ini"), "; driver settings\r\n"
                                              "[Parameters]\r\n"
                                              "OUTPUT FILE=C:\\out\\new.pdf\r\n"
                                              "ProcessPDF=removeflag.exe\r\n"
                                              "\r\n"
                                              "[New]\r\n"
                                              "Autolaunch=0\r\n");
}

// A missing file is made with just the section and key, but a missing folder makes the write fail.
// A read-only file is refused and keeps its old text.
TEST_F(ProfileTest, WritingCreatesTheFileButNotItsFolder) {
    ASSERT_TRUE(WritePrivateProfileStringA("Parameters", "Combine Documents", "1", "C:\\new.ini"));
    EXPECT_EQ(contents("new.ini"), "[Parameters]\r\nCombine Documents=1\r\n");
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "C:\\no\\such\\folder.ini"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    makeFile("ro.ini", "[S]\nk=old\n");
    ASSERT_TRUE(SetFileAttributesA("C:\\ro.ini", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "new", "C:\\ro.ini"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(contents("ro.ini"), "[S]\nk=old\n");
}

TEST_F(ProfileTest, TheProfileIsWinIniOfTheSettingsAndSomeSectionsAreMade) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the first read.
    std::ofstream(root + "/config/mavlet/win.ini") << "[windows]\nDevice=PDF995,winspool,PDF995PORT\n";
    char buffer[80];
    // The 26 characters of the value, without the zero.
    EXPECT_EQ(GetProfileStringA("Windows", "device", "", buffer, sizeof buffer), 26u);
    EXPECT_STREQ(buffer, "PDF995,winspool,PDF995PORT");

    // The section is found without regard to case. A key for which the provider returns no value
    // gets the caller's fallback.
    win32::setProfileSectionProvider("devices", [](const std::string& key) -> std::optional<std::string> {
        if (key == "PDF995")
            return "winspool,PDF995PORT";
        return std::nullopt;
    });
    GetProfileStringA("Devices", "PDF995", ",,,", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "winspool,PDF995PORT");
    GetProfileStringA("devices", "Other", ",,,", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, ",,,");
    // An empty function withdraws the provider, and the key it answered for falls back again.
    win32::setProfileSectionProvider("devices", {});
    GetProfileStringA("devices", "PDF995", ",,,", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, ",,,");
}

} // namespace
