#include <gtest/gtest.h>

#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "DataTierTest.h"
#include "datatier/io/FileName.h"
#include "datatier/io/WinFileNameImpl.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/win32/kernel/PathSpace.h"

namespace {

using IOMgmt::FileName;
using IOMgmt::WinFileNameImpl;

TEST(FileName, ShowsWindowsPathsAndSplitsThemIntoFolderAndName) {
    struct Case {
        const char* path;
        const char* displayName;
        const char* shortName;
        const char* pathWithSeparator;
        const char* pathWithout;
    } cases[] = {
        {"C:\\Users\\Pat\\Mavlet\\Returns\\Untitled.m06", "C:\\Users\\Pat\\Mavlet\\Returns\\Untitled.m06",
         "Untitled.m06", "C:\\Users\\Pat\\Mavlet\\Returns\\", "C:\\Users\\Pat\\Mavlet\\Returns"},
        {"C:/Users/Pat/a.txt", "C:\\Users\\Pat\\a.txt", "a.txt", "C:\\Users\\Pat\\", "C:\\Users\\Pat"},
        {"c:\\AESavedXML\\", "c:\\AESavedXML\\", "", "c:\\AESavedXML\\", "c:\\AESavedXML"},
        {"C:\\boot.ini", "C:\\boot.ini", "boot.ini", "C:\\", "C:\\"}, // the root keeps its separator
        {"C:notes.txt", "C:notes.txt", "notes.txt", "C:", "C:"},
        {"\\Temp\\x", "\\Temp\\x", "x", "\\Temp\\", "\\Temp"},
        {"readme", "readme", "readme", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const FileName name(c.path);
        EXPECT_EQ(name.getDisplayName(-1), c.displayName) << c.path;
        EXPECT_EQ(name.getShortName(), c.shortName) << c.path;
        EXPECT_EQ(name.getDisplayPath(true), c.pathWithSeparator) << c.path;
        EXPECT_EQ(name.getDisplayPath(false), c.pathWithout) << c.path;
        // What callers that cut names apart rely on.
        const std::string full = name.getDisplayName(-1);
        EXPECT_EQ(full.substr(0, full.size() - name.getShortName().size()), name.getDisplayPath(true))
            << c.path;
    }
}

// The embedded browser decodes the address back into the Windows path, so
// every byte that would end or change the path is escaped.
TEST(FileName, AddressesFilesAsFileURLs) {
    const struct {
        const char* path;
        const char* url;
    } cases[] = {
        {"C:\\Install\\images\\a b.gif", "file:///C:/Install/images/a%20b.gif"},
        {"C:/Install/pages/help.htm", "file:///C:/Install/pages/help.htm"},
        {"C:\\100%\\#1?.htm", "file:///C:/100%25/%231%3F.htm"},
        {"C:\\say \"hi\".htm", "file:///C:/say%20%22hi%22.htm"},
        {"c:\\Caf\xE9\tx\x7F.bmp", "file:///c:/Caf%E9%09x%7F.bmp"},
        {"C:\\a&b<c>.htm", "file:///C:/a&b<c>.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileName(c.path).getURLName(), c.url) << c.path;
}

TEST(FileName, ShortensLongNamesByDroppingMiddleFolders) {
    const FileName name("C:\\Documents and Settings\\Pat\\My Documents\\Mavlet\\Returns\\Smith 2006.m06");
    struct Case {
        int width;
        const char* expected;
    } cases[] = {
        {-1, "C:\\Documents and Settings\\Pat\\My Documents\\Mavlet\\Returns\\Smith 2006.m06"},
        {200, "C:\\Documents and Settings\\Pat\\My Documents\\Mavlet\\Returns\\Smith 2006.m06"},
        {40, "C:\\...\\Mavlet\\Returns\\Smith 2006.m06"},
        {30, "C:\\...\\Returns\\Smith 2006.m06"},
        {20, "...\\Smith 2006.m06"},
        {10, "...006.m06"},
        {2, "06"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(name.getDisplayName(c.width), c.expected) << c.width;
        if (c.width >= 0) {
            EXPECT_LE(name.getDisplayName(c.width).size(), static_cast<std::size_t>(c.width));
        }
    }
}

class FileNameOnDiskTest : public testdriver::SessionTest {};

TEST_F(FileNameOnDiskTest, NamesTheFilePartsAndTheMessagesOfItsChecks) {
    WinFileNameImpl impl("C:\\Returns\\Smith.M06");
    EXPECT_EQ(impl.getFileName(".m06"), "Smith"); // the extension compares without case
    EXPECT_EQ(impl.getFileName("m06"), "Smith");
    EXPECT_EQ(impl.getFileName(".tax2005"), "Smith.M06");
    impl.set("C:\\Returns\\2006", "Jones", "m06");
    EXPECT_EQ(impl.getPath(), "C:\\Returns\\2006\\Jones.m06");
    EXPECT_EQ(impl.getShortDirName(12), "C:\\...\\2006");

    std::string message;
    EXPECT_TRUE(impl.isValidFileName(message));
    for (const char* bad : {"C:\\Returns\\a?b.m06", "C:\\Returns\\a|b.m06", "C:\\Returns\\", "C:\\x\\.."}) {
        WinFileNameImpl invalid(bad);
        message.clear();
        EXPECT_FALSE(invalid.isValidFileName(message)) << bad;
        EXPECT_EQ(message,
                  "The file name contains characters that are not allowed.\nPlease choose another name.");
    }
}

TEST_F(FileNameOnDiskTest, ReachesTheDiskThroughThePathSpace) {
    testdriver::writeFile("C:\\Data\\Old.m06", "old");
    const FileName file("c:/data/old.M06"); // found without regard to case
    EXPECT_TRUE(file.fileExist());
    EXPECT_TRUE(file.directoryExist());
    EXPECT_FALSE(FileName("C:\\Data").fileExist());
    EXPECT_TRUE(FileName("C:\\Data").directoryExist());
    EXPECT_FALSE(FileName("C:\\Nowhere\\x.txt").directoryExist());

    std::unique_ptr<std::istream> in(file.makeInputStream());
    ASSERT_TRUE(in);
    std::string text;
    *in >> text;
    EXPECT_EQ(text, "old");
    EXPECT_EQ(FileName("C:\\Data\\missing.txt").makeInputStream(), nullptr);
    EXPECT_EQ(FileName("C:\\Data").makeInputStream(), nullptr) << "a folder is no file to read";
    EXPECT_EQ(FileName("C:\\Nowhere\\old.m06").makeInputStream(), nullptr);

    {
        std::unique_ptr<std::ostream> out(FileName("C:\\Data\\New.txt").makeOutputStream());
        ASSERT_TRUE(out);
        *out << "line 1\r\n";
    }
    EXPECT_EQ(testdriver::readFile("C:\\Data\\New.txt"), "line 1\r\n"); // byte-exact

    EXPECT_TRUE(file.deleteFile());
    EXPECT_FALSE(file.fileExist());
    EXPECT_FALSE(file.deleteFile());
}

// A file is read where its path is spelt when it lies there, and found
// without regard to case when not; either way it reads whole, past the
// stream's buffer, and again from its start.
TEST_F(FileNameOnDiskTest, ReadsTheFileItsPathSpellsWholeAndAgain) {
    std::string lower = "lower\n";
    while (lower.size() < 40000)
        lower += "line " + std::to_string(lower.size()) + "\r\n";
    testdriver::writeFile("C:\\Pages\\w2.htm", lower);
    // A second spelling beside it, made on the disk itself (the path space
    // would find the first one).
    const std::optional<std::string> folder = win32::mapPath("C:\\Pages");
    ASSERT_TRUE(folder);
    std::ofstream(*folder + "/W2.HTM", std::ios::binary) << "upper\n";
    struct Case {
        const char* path;
        const std::string& text;
    };
    const std::string upper = "upper\n";
    const Case cases[] = {
        {"C:\\Pages\\w2.htm", lower},
        {"C:\\Pages\\W2.HTM", upper},
        {"c:/pages/W2.HTM", upper}, // the folder in another case
        {"C:\\PAGES\\w2.htm", lower},
    };
    for (const Case& c : cases) {
        std::unique_ptr<std::istream> in(FileName(c.path).makeInputStream());
        ASSERT_TRUE(in) << c.path;
        const std::string read((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(read == c.text) << c.path << ": " << read.size() << " bytes read of " << c.text.size();
        in->clear();
        in->seekg(0);
        std::string first;
        std::getline(*in, first);
        EXPECT_EQ(first + "\n", c.text.substr(0, c.text.find('\n') + 1)) << c.path;
    }
}

TEST_F(FileNameOnDiskTest, TellsTheKindsOfFilesOtherProgramsLeave) {
    testdriver::writeFile("C:\\Gifts\\This\\donations.D06", "x");
    testdriver::writeFile("C:\\Gifts\\Last\\donations.d05", "x");
    testdriver::writeFile("C:\\Gifts\\Folders\\inside.d06\\readme.txt", "x");
    struct Case {
        const char* path;
        int type;
        bool matches;
    } cases[] = {
        {"C:\\Returns\\Smith.tax2005", 1112, true},
        {"C:\\Returns\\Smith.TAX2005", 1112, true},
        {"C:\\Returns\\Smith.tax2004", 1112, false},
        {"C:\\Returns\\Smith.m05", 1112, false},
        {"C:\\Gifts\\This\\donations.D06", 1113, true},
        {"C:\\Gifts\\Last\\donations.d05", 1113, false},
        {"C:\\Gifts\\This", 1113, true},     // a folder holding one
        {"C:\\Gifts\\Last", 1113, false},    // only last year's
        {"C:\\Gifts\\Folders", 1113, false}, // a folder named so is no data file
        {"C:\\Gifts\\Nowhere", 1113, false},
        {"C:\\Gifts\\This\\donations.D06", 1111, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileName(c.path).isFileType(c.type, c.type == 1112 ? "05" : "06"), c.matches)
            << c.path << " " << c.type;
}

TEST_F(FileNameOnDiskTest, CreatesFoldersAndTellsWhetherAFileCanBeWritten) {
    const FileName folder("C:\\AESavedXML\\2006\\");
    EXPECT_FALSE(folder.directoryExist());
    EXPECT_TRUE(folder.createDirectory());
    EXPECT_TRUE(testdriver::fileExists("C:\\AESavedXML\\2006"));
    EXPECT_TRUE(folder.isThisWriteable(false));

    const FileName inMissingFolder("C:\\Later\\Smith.m06");
    EXPECT_FALSE(inMissingFolder.isThisWriteable(false));
    EXPECT_TRUE(inMissingFolder.isThisWriteable(true)); // makes the folder
    EXPECT_TRUE(FileName("C:\\Later").directoryExist());

    testdriver::writeFile("C:\\Later\\Locked.m06", "x");
    testdriver::setReadOnly("C:\\Later\\Locked.m06", true);
    const FileName locked("C:\\Later\\Locked.m06");
    EXPECT_FALSE(locked.isThisWriteable(false));
    EXPECT_EQ(locked.makeOutputStream(), nullptr);
    EXPECT_EQ(testdriver::readFile("C:\\Later\\Locked.m06"), "x");

    std::string message;
    EXPECT_FALSE(WinFileNameImpl("C:\\Later\\None.m06").fileExist2(true, message));
    EXPECT_EQ(message, "C:\\Later\\None.m06\nFile not found.");
    message.clear();
    EXPECT_TRUE(WinFileNameImpl("C:\\Later\\Locked.m06").fileExist2(false, message));
    EXPECT_EQ(message, "C:\\Later\\Locked.m06 already exists.\nDo you want to replace it?");
    message.clear();
    EXPECT_TRUE(WinFileNameImpl("C:\\Later\\Locked.m06").fileExist2(true, message));
    EXPECT_EQ(message, "");
}

} // namespace
