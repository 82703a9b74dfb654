// The folders a conversion writes the person's data into: made for the
// person alone and gone when the conversion ends; those a stopped program
// left are removed at the next start, and nothing else of the temporary
// folder is touched.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "import/importers/ConversionFolder.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/PathSpace.h"

namespace {

namespace fs = std::filesystem;

class ConversionFolderTest : public testdriver::SessionTest {
protected:
    fs::path temporary() {
        char temp[260] = "";
        GetTempPathA(sizeof temp, temp);
        return win32::mapPath(temp).value_or("");
    }
    fs::path folder(const char* name, std::initializer_list<const char*> files) {
        const fs::path made = temporary() / name;
        fs::create_directories(made);
        for (const char* file : files)
            std::ofstream(made / file) << "TS\r\nN287\r\n$1,250.40\r\nPFirst Bank\r\n^\r\n";
        return made;
    }
};

TEST_F(ConversionFolderTest, AConversionsFolderIsThePersonsAloneAndGoesWithIt) {
    fs::path made;
    {
        ImportMgmt::ConversionFolder conversion;
        ASSERT_FALSE(conversion.path().empty());
        made = win32::mapPath(conversion.path()).value_or("");
        ASSERT_TRUE(fs::is_directory(made));
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        std::ofstream(made / "QW2MV.TXF") << "V042\r\n^\r\n";
        // While it converts, another start leaves it alone.
        EXPECT_EQ(ImportMgmt::ConversionFolder::removeLeftOvers(), 0);
        EXPECT_TRUE(fs::exists(made / "QW2MV.TXF"));
    }
    EXPECT_FALSE(fs::exists(made));
}

// A program killed while it converted left its folder (its mark no longer
// held), and an older program left one unmarked: both go. A link of such a
// name is not followed, a folder holding anything else, one of another
// name and an empty one stay.
TEST_F(ConversionFolderTest, TheNextStartRemovesOnlyTheFoldersStoppedConversionsLeft) {
    const fs::path killed = folder("conversion-Ab12Cd", {".mavlet-conversion", "QW2MV.TXF", "QW2MVCG.TXF"});
    const fs::path older = folder("conversion-9xYz01", {"QW2MV.TXF"});
    const fs::path outside = fs::path(testdriver::posixPath("C:\\Keep"));
    fs::create_directories(outside);
    std::ofstream(outside / "QW2MV.TXF") << "the person's own";
    fs::create_directory_symlink(outside, temporary() / "conversion-Link01");
    const fs::path notes = folder("conversion-Notes1", {"QW2MV.TXF", "notes.txt"});
    const fs::path other = folder("converted-Ab12Cd", {"QW2MV.TXF"});
    const fs::path empty = folder("conversion-Empty1", {});

    EXPECT_EQ(ImportMgmt::ConversionFolder::removeLeftOvers(), 2);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::is_symlink(temporary() / "conversion-Link01"));
    EXPECT_TRUE(fs::exists(outside / "QW2MV.TXF"));
    for (const fs::path& kept : {notes, other, empty})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::exists(notes / "QW2MV.TXF"));
}

} // namespace
