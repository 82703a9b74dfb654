/*
 * Converts prior-year returns through the installed conversion library and checks where the result
 * lies, what it is called, which code comes back and when the converted file is deleted. The tests
 * write a source file whose first line scripts the library's answer, pass it to a converter and
 * then examine the result ID and the return code. The fixture sets up the tax year and the
 * utilities around each test. A test that expects a conversion has to install the library first,
 * as the fixture does not do so itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/importers/TT2MV32DLL.h"
#include "import/importers/TurboTaxConverter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/PathSpace.h"

namespace {

using ImportMgmt::TurboTaxConverter;
using Primitives::TaxDataStoreIDPtr;

// Follows the script line in a source file; a successful conversion yields exactly this text,
// without the script line.
const char kReturnText[] = "<return>converted</return>\n";

class TurboTaxConverterTest : public testdriver::SessionTest {
protected:
    void SetUp() override {
        // The installation's tax year names last year's files (T05).
        testdriver::writeFile("C:\\Program Files\\Mavlet\\settings.cfg", "S tax_year=2006\n");
        // Comes after the settings file is written, so the tax year is in place for whatever reads
        // it from here on.
        Utils::UtilitiesMgr::initInstance(0, nullptr, "");
    }
    // Pairs with initInstance in SetUp, so that no test inherits the utilities of the one before.
    void TearDown() override { Utils::UtilitiesMgr::freeInstance(); }

    // Puts the conversion library into the installation folder.
    static void installLibrary() {
        // Binary mode matters, because a library must arrive byte for byte.
        std::ifstream in(MAVLET_TT2MV32_STANDIN, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        testdriver::writeFile("C:\\Program Files\\Mavlet\\TT2MV32.so", bytes.str());
    }

    // A prior-year file that the library converts as its first line says.
    static TaxDataStoreIDPtr priorYearFile(const std::string& path, const std::string& script) {
        // The first line reads as a code, then optionally the password it requires: "TT2MV32 -4"
        // fails with -4, and "TT2MV32 0 tiger" succeeds only with the password "tiger". A second
        // call with the same path replaces the file.
        testdriver::writeFile(path, script + "\n" + kReturnText);
        return TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
            IOMgmt::FileNamePtr(new IOMgmt::FileName(path)), Primitives::kOtherVendorPriorYearFile));
    }

    static std::string tempFolder() {
        // Starts empty, so a call that writes nothing still leaves a terminated string.
        char temp[260] = "";
        GetTempPathA(sizeof temp, temp);
        return temp;
    }
};

TEST_F(TurboTaxConverterTest, AConvertedFileLiesInAPrivateFolderOfTheTemporaryFolder) {
    installLibrary();
    TurboTaxConverter converter;
    TaxDataStoreIDPtr result;
    ASSERT_TRUE(converter.convert(priorYearFile("C:\\Returns\\Smith.tax2005", "TT2MV32 0"), "", result));
    EXPECT_EQ(converter.getReturnCode(), 0);
    // Asserted rather than expected, since the lines below dereference the result.
    ASSERT_FALSE(result.isNull());

    IOMgmt::FileNamePtr file = result->getFileName();
    EXPECT_EQ(file->getShortName(), "Smith.T05");
    const std::string folder = file->getDisplayPath(true);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(folder.rfind(tempFolder(), 0), 0u) << folder;
    // The temporary folder itself would pass the prefix test; this demands a folder below it.
    EXPECT_NE(folder, tempFolder());
    EXPECT_EQ(testdriver::readFile(file->getDisplayName(-1)), kReturnText);
    auto* fileId = dynamic_cast<PersistanceMgmt::TaxDataStoreFileID*>(result.get());
    ASSERT_NE(fileId, nullptr);
    // The source went in as another vendor's prior-year file, while the result is typed as the
    // program's own return.
    EXPECT_EQ(fileId->getStoreType(), Primitives::kOwnReturnFile);
}

struct NameCase {
    const char* source;
    const char* converted;
};

// Only the last extension is replaced, so "a.b.c" keeps "a.b". A point in a folder name does not
// count, as "Returns.2005\Jones" shows, and forward slashes separate folders too.
TEST_F(TurboTaxConverterTest, TheConvertedFileIsNamedAfterTheSourceWithLastYearsExtension) {
    installLibrary();
    const NameCase cases[] = {
        {"C:\\Returns\\Smith.tax2005", "Smith.T05"},   {"C:\\Returns\\a.b.c", "a.b.T05"},
        {"C:\\Returns\\NoPoint", "NoPoint.T05"},       {"C:\\Returns.2005\\Jones", "Jones.T05"},
        {"C:/Returns/Slashes.tax2005", "Slashes.T05"}, {"Plain.tax2005", "Plain.T05"},
    };
    for (const NameCase& c : cases) {
        TurboTaxConverter converter;
        TaxDataStoreIDPtr result;
        ASSERT_TRUE(converter.convert(priorYearFile(c.source, "TT2MV32 0"), "", result)) << c.source;
        EXPECT_EQ(result->getFileName()->getShortName(), c.converted) << c.source;
    }
}

struct FailureCase {
    const char* name;
    std::string script;
    // May be null, which gives the same -6 as an empty or wrong password where one is needed.
    const char* password;
    bool converts;
    int code;
};

TEST_F(TurboTaxConverterTest, AFailedConversionLeavesTheResultAndReportsTheLibrarysCode) {
    installLibrary();
    const FailureCase cases[] = {
        {"not a prior-year file", "Some other file", "", false, -3},
        {"password needed", "TT2MV32 0 tiger", "", false, -6},
        {"wrong password", "TT2MV32 0 tiger", "lion", false, -6},
        {"null password", "TT2MV32 0 tiger", nullptr, false, -6},
        {"right password", "TT2MV32 0 tiger", "tiger", true, 0},
        {"conversion problem", "TT2MV32 -4", "", false, -4},
        {"large code kept in 16 bits", "TT2MV32 -12", "", false, -12},
    };
    for (const FailureCase& c : cases) {
        TurboTaxConverter converter;
        // The result starts out as a real ID, so that a failure which cleared it could be told
        // from one which left it alone.
        TaxDataStoreIDPtr before(new DataMgmt::TaxDataStoreTemporaryID());
        TaxDataStoreIDPtr result = before;
        EXPECT_EQ(
            converter.convert(priorYearFile("C:\\Returns\\Smith.tax2005", c.script), c.password, result),
            c.converts)
            << c.name;
        EXPECT_EQ(converter.getReturnCode(), c.code) << c.name;
        if (!c.converts) {
            EXPECT_EQ(result.get(), before.get()) << c.name;
        }
    }
}

TEST_F(TurboTaxConverterTest, WithoutTheLibraryInTheInstallationTheConversionFails) {
    // A library in the current folder is not taken.
    testdriver::writeFile("C:\\Returns\\TT2MV32.so", "not a library");
    // A lookup by bare name that included the current folder would find the file just written; the
    // kNotInstalled code shows that it was not used.
    SetCurrentDirectoryA("C:\\Returns");
    TurboTaxConverter converter;
    TaxDataStoreIDPtr result;
    EXPECT_FALSE(converter.convert(priorYearFile("C:\\Returns\\Smith.tax2005", "TT2MV32 0"), "", result));
    EXPECT_EQ(converter.getReturnCode(), ImportMgmt::TT2MV32DLL::kNotInstalled);
    EXPECT_TRUE(result.isNull());

    // Nor is a conversion without a source.
    EXPECT_FALSE(converter.convert(TaxDataStoreIDPtr(), "", result));
    EXPECT_TRUE(result.isNull());
}

TEST_F(TurboTaxConverterTest, TheConvertedFileGoesWithTheNextConversionAndWithTheConverter) {
    installLibrary();
    std::string first;
    // Both names are kept as strings outside the block, because they are checked after the
    // converter has been destroyed.
    std::string second;
    {
        TurboTaxConverter converter;
        TaxDataStoreIDPtr result;
        ASSERT_TRUE(converter.convert(priorYearFile("C:\\Returns\\Smith.tax2005", "TT2MV32 0"), "", result));
        first = result->getDisplayName(-1);
        ASSERT_TRUE(testdriver::fileExists(first));

        // Another converter at the same time gets a folder of its own.
        TurboTaxConverter other;
        TaxDataStoreIDPtr otherResult;
        ASSERT_TRUE(other.convert(priorYearFile("C:\\Returns\\Smith.tax2005", "TT2MV32 0"), "", otherResult));
        // Both sources have the same name, so both results are called Smith.T05 and only their
        // folders can differ.
        EXPECT_NE(otherResult->getDisplayName(-1), first);

        // A retry (say with a password) converts again and drops the first file.
        TaxDataStoreIDPtr retried;
        ASSERT_TRUE(converter.convert(priorYearFile("C:\\Returns\\Smith.tax2005", "TT2MV32 0"), "", retried));
        second = retried->getDisplayName(-1);
        EXPECT_FALSE(testdriver::fileExists(first));
        EXPECT_TRUE(testdriver::fileExists(second));
    }
    EXPECT_FALSE(testdriver::fileExists(second));
    // The private folder has to go with the converter as well, not just the file inside it.
    EXPECT_FALSE(testdriver::fileExists(IOMgmt::FileName(second).getDisplayPath(false)));
}

} // namespace
