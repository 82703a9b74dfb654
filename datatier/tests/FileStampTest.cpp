// A file's stamp tells a changed file from the one read before, without
// reading it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "DataTierTest.h"
#include "datatier/io/FileStamp.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using IOMgmt::FileStamp;

const char* const kStamped = "C:\\Users\\Pat\\Data\\stamped.cfg";

class FileStampTest : public datatiertest::InstalledTest {};

TEST_F(FileStampTest, ChangesWhenTheFileChangesAndSettlesOnceItsTimesLieInThePast) {
    writeFile(kStamped, "S tax_year=2006\n");
    const std::optional<FileStamp> read = FileStamp::of(kStamped);
    ASSERT_TRUE(read);
    EXPECT_EQ(FileStamp::of(kStamped), read) << "unchanged";
    EXPECT_FALSE(read->isSettled()) << "written this very moment";

    writeFile(kStamped, "S tax_year=20060\n");
    EXPECT_NE(FileStamp::of(kStamped), read) << "written again, longer";

    // Another file of the same size put in its place.
    const std::optional<FileStamp> longer = FileStamp::of(kStamped);
    writeFile(std::string(kStamped) + ".new", "S tax_year=20100\n");
    std::filesystem::rename(testdriver::posixPath(std::string(kStamped) + ".new"),
                            testdriver::posixPath(kStamped));
    EXPECT_NE(FileStamp::of(kStamped), longer) << "replaced";

    EXPECT_FALSE(FileStamp::of("C:\\Users\\Pat\\Data\\missing.cfg"));

    // The tree's own file, reached through a link, was last changed long ago.
    const std::string old = "C:\\Users\\Pat\\Data\\old.cfg";
    std::filesystem::create_symlink(std::string(MAVLET_SOURCE_DIR) + "/install/settings.cfg",
                                    testdriver::posixPath(old));
    ASSERT_TRUE(FileStamp::of(old));
    EXPECT_TRUE(FileStamp::of(old)->isSettled());
}

} // namespace
