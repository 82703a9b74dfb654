// Files replaced whole: owner-only, never half-written, never over a
// read-only file, and nothing left beside them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "DataTierTest.h"
#include "StoreTestSupport.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/persistence/Settings.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using datatiertest::filesBeside;
namespace fs = std::filesystem;

const char* const kTarget = "C:\\Users\\Pat\\Data\\request.xml";

class SafeFilesTest : public datatiertest::InstalledTest {
protected:
    static fs::perms permissions(const std::string& windowsPath) {
        return fs::status(testdriver::posixPath(windowsPath)).permissions() & fs::perms::all;
    }
    static constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
};

TEST_F(SafeFilesTest, AReplacedFileIsOwnerOnlyCompleteAndAlone) {
    // The folder is made; the file is its owner's only, whatever it replaced.
    ASSERT_TRUE(IOMgmt::SafeFiles::writeReplacing(kTarget, "first"));
    EXPECT_EQ(readFile(kTarget), "first");
    EXPECT_EQ(permissions(kTarget), kOwnerOnly);
    fs::permissions(testdriver::posixPath(kTarget), fs::perms::owner_all | fs::perms::others_read);
    ASSERT_TRUE(IOMgmt::SafeFiles::writeReplacing(kTarget, "second"));
    EXPECT_EQ(permissions(kTarget), kOwnerOnly);

    // Written through a stream (as the print-data writer does); until
    // committed the old file stands, and an uncommitted one leaves nothing.
    {
        IOMgmt::SafeFiles::ReplacingFile file(kTarget);
        ASSERT_NE(file.stream(), nullptr);
        std::fputs("third", file.stream());
        EXPECT_EQ(readFile(kTarget), "second");
        EXPECT_EQ(filesBeside(kTarget).size(), 2u) << "the temporary file beside it";
        EXPECT_EQ(permissions(file.getTemporaryPath()), kOwnerOnly) << "created owner-only";
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(readFile(kTarget), "third");
    {
        IOMgmt::SafeFiles::ReplacingFile abandoned(kTarget);
        ASSERT_TRUE(abandoned.write("never"));
    }
    EXPECT_EQ(readFile(kTarget), "third");
    EXPECT_EQ(filesBeside(kTarget), std::vector<std::string>{"request.xml"});

    // Two writers at once each have their own temporary file.
    IOMgmt::SafeFiles::ReplacingFile one(kTarget);
    IOMgmt::SafeFiles::ReplacingFile other(kTarget);
    ASSERT_TRUE(one.isOpen() && other.isOpen());
    EXPECT_NE(one.getTemporaryPath(), other.getTemporaryPath());
    ASSERT_TRUE(one.write("one") && other.write("other"));
    EXPECT_TRUE(one.commit());
    EXPECT_TRUE(other.commit());
    EXPECT_EQ(readFile(kTarget), "other");
    EXPECT_EQ(filesBeside(kTarget), std::vector<std::string>{"request.xml"});
}

TEST_F(SafeFilesTest, AReadOnlyFileAFolderOrAMissingFolderIsNeverWritten) {
    ASSERT_TRUE(IOMgmt::SafeFiles::writeReplacing(kTarget, "kept"));
    testdriver::setReadOnly(kTarget, true);
    EXPECT_FALSE(IOMgmt::SafeFiles::writeReplacing(kTarget, "lost"));
    EXPECT_EQ(readFile(kTarget), "kept");
    EXPECT_EQ(filesBeside(kTarget), std::vector<std::string>{"request.xml"});

    // A missing folder is made only when asked.
    IOMgmt::SafeFiles::ReplacingFile nowhere("C:\\No Such Folder\\request.xml");
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(nowhere.write("lost"));
    EXPECT_FALSE(nowhere.commit());
    EXPECT_FALSE(testdriver::fileExists("C:\\No Such Folder"));

    const std::string folder = "C:\\Users\\Pat\\Data\\inside";
    testdriver::makeFolder(folder + "\\deeper");
    EXPECT_FALSE(IOMgmt::SafeFiles::writeReplacing(folder, "lost"));
    EXPECT_TRUE(fs::is_directory(testdriver::posixPath(folder + "\\deeper")));
}

TEST_F(SafeFilesTest, ACopyReplacesItsTargetWhole) {
    testdriver::writeFile("C:\\Users\\Pat\\Data\\~made.pdf", std::string(300000, 'p'));
    ASSERT_TRUE(IOMgmt::SafeFiles::copyReplacing("C:\\Users\\Pat\\Data\\~made.pdf", kTarget));
    EXPECT_EQ(readFile(kTarget), std::string(300000, 'p'));
    EXPECT_EQ(permissions(kTarget), kOwnerOnly);
    EXPECT_FALSE(IOMgmt::SafeFiles::copyReplacing("C:\\Users\\Pat\\Data\\missing.pdf", kTarget));
    EXPECT_EQ(readFile(kTarget), std::string(300000, 'p'));
}

TEST_F(SafeFilesTest, TheSettingsFileIsReplacedTheSameWay) {
    const IOMgmt::FileName file("C:\\Users\\Pat\\Settings\\settings.cfg");
    PersistanceMgmt::writeSettingsFile(file, {{"ui_prop_x", {PersistanceMgmt::Setting::Integer, "7"}}});
    EXPECT_EQ(PersistanceMgmt::readSettingsFile(file).at("ui_prop_x").value, "7");
    EXPECT_EQ(permissions(file.getDisplayName(-1)), kOwnerOnly);
    EXPECT_EQ(filesBeside(file.getDisplayName(-1)), std::vector<std::string>{"settings.cfg"});
}

TEST_F(SafeFilesTest, SettingsTheFileAlreadyHoldsAreNotWrittenAgain) {
    const IOMgmt::FileName file("C:\\Users\\Pat\\Settings\\settings.cfg");
    const std::string posix = testdriver::posixPath(file.getDisplayName(-1));
    const PersistanceMgmt::Settings seven{{"ui_prop_x", {PersistanceMgmt::Setting::Integer, "7"}}};
    const auto inode = [&posix] {
        struct stat info {};
        return ::stat(posix.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    PersistanceMgmt::writeSettingsFile(file, seven);
    const auto written = inode();
    PersistanceMgmt::writeSettingsFile(file, seven);
    EXPECT_EQ(inode(), written) << "the same settings leave the file as it was";

    // Other settings, or the same ones in a file others may read, are written.
    PersistanceMgmt::writeSettingsFile(file, {{"ui_prop_x", {PersistanceMgmt::Setting::Integer, "8"}}});
    EXPECT_NE(inode(), written);
    EXPECT_EQ(PersistanceMgmt::readSettingsFile(file).at("ui_prop_x").value, "8");
    fs::permissions(posix, fs::perms::owner_all | fs::perms::others_read);
    const auto shared = inode();
    PersistanceMgmt::writeSettingsFile(file, {{"ui_prop_x", {PersistanceMgmt::Setting::Integer, "8"}}});
    EXPECT_NE(inode(), shared);
    EXPECT_EQ(permissions(file.getDisplayName(-1)), kOwnerOnly);
}

} // namespace
