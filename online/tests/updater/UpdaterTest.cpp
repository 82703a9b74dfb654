/*
 * Checks what the updater derives from an installation: server folders, version file names,
 * installed versions, local file names and error texts. Each fixture test first calls install,
 * which writes the catalog and settings, and only then makes a WinUpdater and asks it about return
 * types. The types come from the catalog by abbreviation, or are made by hand to try ones the
 * catalog does not hold.
 */
#include "UpdaterFixture.h"

#include "online/updater/WinUpdater.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DescHandles.h"

#include <gtest/gtest.h>

namespace onlinetest {
namespace {

using DataMgmt::TaxReturnDescHandle;
using UIBridgeMgmt::WinUpdater;

// Makes a type that does not come from the catalog. Its version "7.7" must never turn up in a
// result, which shows that the updater looks the version up in the installation instead of
// trusting the descriptor.
TaxReturnDescHandle describedType(int id, const std::string& abbreviation) {
    return TaxReturnDescHandle(
        DataMgmt::TaxReturnDescPtr(new DataMgmt::TaxReturnDesc{id, abbreviation, abbreviation, "7.7"}));
}

// On the server the version file is called ver.txt for every type here, while getVersionFileName
// gives the federal one Dver.txt.
TEST_F(UpdaterTest, EachReturnTypesUpdatesLiveInItsYearPlatformAndVersionFolder) {
    install(std::string(kCatalog) + "return|33|ny|New York|\n");
    WinUpdater updater{DataMgmt::TaxReturnHandle()};
    struct Case {
        const char* abbreviation;
        const char* folder;
        const char* versionFileName;
    } cases[] = {
        {"us", "/updates/2006/win/us/2006.1.0/", "Dver.txt"},
        {"ca", "/updates/2006/win/ca/1.0/", "ver.txt"},
        // Without an installed version the folder has no version part.
        {"ny", "/updates/2006/win/ny/", "ver.txt"},
    };
    for (const Case& c : cases) {
        const TaxReturnDescHandle type = installedType(c.abbreviation);
        EXPECT_EQ(updater.getUpdateFolderURL(type), c.folder);
        EXPECT_EQ(updater.getVersionFileURL(type), std::string(c.folder) + "ver.txt");
        EXPECT_EQ(updater.getVersionFileName(type), c.versionFileName);
    }
    // The address is the ui_url_update_server setting that install writes, with the asked-for
    // scheme in front.
    EXPECT_EQ(updater.getUpdateServerURL("http"), "http://updates.example/mavlet2006");
    EXPECT_EQ(updater.getUpdateServerURL("https"), "https://updates.example/mavlet2006");
}

TEST_F(UpdaterTest, TheFederalVersionIsTheProgramsAndAStateWithoutOneHasAnEmptyVersion) {
    // The catalog's 9.9 for the federal return differs from program_version 2006.1.0 in the
    // settings, so the result tells which of the two was used.
    install("return|1|us|Federal|9.9\nreturn|5|ca|California|\n");
    WinUpdater updater{DataMgmt::TaxReturnHandle()};
    EXPECT_EQ(updater.getInstalledVersion(installedType("us")), "2006.1.0");
    EXPECT_EQ(updater.getInstalledVersion(installedType("ca")), "");
    // Only a federal type with an abbreviation counts as the federal return.
    EXPECT_EQ(updater.getInstalledVersion(describedType(1, "")), "9.9");
    EXPECT_EQ(updater.getVersionFileName(describedType(1, "")), "ver.txt");
    // A type the installation does not know has no version either.
    EXPECT_EQ(updater.getInstalledVersion(describedType(7, "nv")), "");
}

// The expected path comes from the file name dictionary, so the test does not fix the folder, only
// the name "ca-1.0-A.upd" at its end.
TEST_F(UpdaterTest, LocalUpdateFilesAreNamedAfterTheTypeAndItsVersion) {
    install(kCatalog);
    WinUpdater updater{DataMgmt::TaxReturnHandle()};
    const TaxReturnDescHandle california = installedType("ca");
    const std::string folder = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                   .getFileNameDictionary()
                                   .getLocalUpdateFile("ca", "1.0", 'A')
                                   ->getDisplayName(-1);
    ASSERT_NE(folder.find("\\ca-1.0-A.upd"), std::string::npos);
    EXPECT_EQ(updater.getLocalUpdateFileA(california)->getDisplayName(-1), folder);
    // Dropping the last five characters, "A.upd", leaves the common part of the three paths.
    EXPECT_EQ(updater.getLocalUpdateFileB(california)->getDisplayName(-1),
              folder.substr(0, folder.size() - 5) + "B.upd");
    EXPECT_EQ(updater.getLocalUpdateFileC(california)->getDisplayName(-1),
              folder.substr(0, folder.size() - 5) + "C.upd");
}

// Adding a name again leaves its table entry alone but still lengthens the item list, so "ca"
// keeps 12 and is listed twice.
TEST_F(UpdaterTest, TablesKeepTheFirstEntryAndTheItemListKeepsEveryName) {
    install(kCatalog);
    WinUpdater updater{DataMgmt::TaxReturnHandle()};
    updater.addUpdateItem("ca", 12);
    updater.addUpdateItem("us", 70000);
    updater.addUpdateItem("ca", 13);
    updater.setItemValue("size", 5);
    updater.setItemValue("size", 6);
    updater.setItemText("note", "first");
    updater.setItemText("note", "second");

    EXPECT_EQ(updater.getItemList(), (std::vector<std::string>{"ca", "us", "ca"}));
    EXPECT_EQ(updater.getItemTable().at("ca"), 12);
    // 70000 does not fit in 16 bits, and 70000 - 65536 = 4464 remains.
    EXPECT_EQ(updater.getItemTable().at("us"), 4464); // 16 bits kept
    EXPECT_EQ(updater.getValueTable().at("size"), 5);
    EXPECT_EQ(updater.getTextTable().at("note"), "first");
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is not a
// digit, so "2006.1.0" gives 2006. Text without a leading number gives 0. Numbers too large wrap
// round: "32768" becomes -32768.
TEST(UpdaterVersionNumberTest, IsTheLeadingDecimalNumberInSixteenBits) {
    struct Case {
        const char* version;
        std::int16_t number;
    } cases[] = {
        {"12b", 12}, {"", 0},  {"2006.1.0", 2006}, {"  -3x", -3},     {"+7", 7},
        {"abc", 0},  {"-", 0}, {"70000", 4464},    {"32768", -32768},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinUpdater::versionNumber(c.version), c.number) << c.version;
}

// The federal return is recognised by its id, so it is called Federal even without an
// abbreviation. Kinds without a text, such as 0, 9 and -1, give an empty string.
TEST_F(UpdaterTest, ErrorTextsNameTheFederalReturnOrTheStateInCapitals) {
    install(kCatalog);
    WinUpdater updater{DataMgmt::TaxReturnHandle()};
    const TaxReturnDescHandle federal = installedType("us");
    const TaxReturnDescHandle california = installedType("ca");
    const std::string connection =
        "We were unable to establish an Internet connection.  Please check your Internet connection and try "
        "again. If you are using a dialup connection, establish the connection and then try again.";
    struct Case {
        int kind;
        TaxReturnDescHandle type;
        std::string text;
    } cases[] = {
        {1, california, connection},
        {257, california, connection}, // the kind is taken as 8 bits
        {2, california, "CA must be updated from within the CA program."},
        {2, describedType(1, ""), "Federal must be updated from within the Federal program."},
        {4, federal,
         "We encountered an error while trying to determine if you need an update for Federal. Please try to "
         "update again later."},
        {6, california,
         "We encountered an error while trying to access the latest available Federal update. Please try "
         "again."},
        {7, california,
         "We encountered a problem while trying to access the latest available update for CA. Download and "
         "install the federal update. Please try to update this state again later."},
        {0, federal, ""},
        {9, federal, ""},
        {-1, federal, ""},
    };
    // 257 is 256 + 1, so its low 8 bits select the same text as kind 1.
    for (const Case& c : cases)
        EXPECT_EQ(updater.getErrorText(c.kind, c.type), c.text) << c.kind;
}

} // namespace
} // namespace onlinetest
