#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/utils/Installation.h"

namespace {

using FileNameMgmt::FileNameDictionary;
using FileNameMgmt::FileNameDictionaryMgr;
using FileNameMgmt::FileNameRoots;

FileNameDictionary sample() {
    return FileNameDictionary(
        FileNameRoots{"D:\\Mavlet", "C:\\Users\\Pat\\Mavlet", "C:\\TEMP", "D:\\Mavlet"});
}

TEST(FileNameDictionary, NamesEachKindOfFileInItsFolder) {
    const FileNameDictionary dictionary = sample();
    struct Case {
        const char* what;
        IOMgmt::FileNamePtr file;
        const char* expected;
    } cases[] = {
        {"bitmap", dictionary.getFileName("palette", "bmp"), "D:\\Mavlet\\bitmaps\\palette.bmp"},
        {"bitmap, dot given", dictionary.getFileName("wnextbtn", ".BMP"),
         "D:\\Mavlet\\bitmaps\\wnextbtn.bmp"},
        {"style sheet", dictionary.getFileName("MavletSummary", "xsl"), "D:\\Mavlet\\xsl\\MavletSummary.xsl"},
        {"image", dictionary.getFileName("logo", "gif"), "D:\\Mavlet\\images\\logo.gif"},
        {"post body", dictionary.getFileName("Submit", "post"), "C:\\Users\\Pat\\Mavlet\\Work\\Submit.post"},
        {"request", dictionary.getFileName("ICEReqW2", "xml"), "C:\\Users\\Pat\\Mavlet\\Work\\ICEReqW2.xml"},
        {"work file", dictionary.getWorkFile("EFileResponse", "txt"),
         "C:\\Users\\Pat\\Mavlet\\Work\\EFileResponse.txt"},
        {"media clip", dictionary.getMediaFile("intro"), "D:\\Mavlet\\media\\intro.avi"},
        {"media folder", dictionary.getMediaFile(""), "D:\\Mavlet\\media"},
        {"page", dictionary.getPageFile("MVPrintContent"), "D:\\Mavlet\\pages\\MVPrintContent.html"},
        {"readme", dictionary.getReadMeFile(), "D:\\Mavlet\\README.txt"},
        {"returns", dictionary.getReturnFolder(), "C:\\Users\\Pat\\Mavlet\\Returns"},
        {"untitled", dictionary.getUntitledReturnFile(), "C:\\Users\\Pat\\Mavlet\\Returns\\Untitled.m06"},
        {"companion", dictionary.getCompanionProgram(), "D:\\Mavlet\\MavletUpdate.exe"},
        {"program", dictionary.getProgramFolder(), "D:\\Mavlet"},
        {"installation", dictionary.getInstallationFolder(), "D:\\Mavlet"},
        {"temporary", dictionary.getTemporaryFolder(), "C:\\TEMP"},
        {"trusted CAs", dictionary.getTrustedCAFile(), "D:\\Mavlet\\certs\\trusted-ca.pem"},
        {"partner logo", dictionary.getPartnerLogoFile("17"), "C:\\Users\\Pat\\Mavlet\\Work\\AtrLogo17.bmp"},
        {"settings", dictionary.getConfigurationFile(), "C:\\Users\\Pat\\Mavlet\\Mavlet.cfg"},
        {"update file", dictionary.getLocalUpdateFile("us", "2006.1.0", 'B'),
         "C:\\Users\\Pat\\Mavlet\\Updates\\us-2006.1.0-B.upd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.file->getDisplayName(-1), c.expected) << c.what;
    EXPECT_EQ(dictionary.getReturnFileExtension(), ".m06");
    EXPECT_EQ(dictionary.getLastYearFileExtension(), ".m05");
    EXPECT_EQ(dictionary.getSeparator(), "\\");
}

TEST(FileNameDictionary, RefusesNamesThatWouldLeaveTheirFolder) {
    const FileNameDictionary dictionary = sample();
    for (const char* name : {"..\\..\\WINDOWS\\win", "a/b", "C:x", "..", "", "a\x01"}) {
        EXPECT_THROW(dictionary.getFileName(name, "bmp"), Exceptions::MavletException) << name;
        EXPECT_THROW(dictionary.getWorkFile(name, "txt"), Exceptions::MavletException) << name;
    }
    EXPECT_THROW(dictionary.getMediaFile("..\\secret"), Exceptions::MavletException);
    EXPECT_THROW(dictionary.getPartnerLogoFile("1\\..\\..\\x"), Exceptions::MavletException);
    EXPECT_THROW(dictionary.getLocalUpdateFile("us", "1\\..\\..", 'A'), Exceptions::MavletException);
    try {
        dictionary.getFileName("..", "post");
        FAIL();
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "The file name \"..\" is not allowed.");
        EXPECT_EQ(e.getClassName(), "FileNameDictionary");
        EXPECT_EQ(e.getMethodName(), "getFileName");
    }
}

class InstalledDictionaryTest : public datatiertest::InstalledTest {};

TEST_F(InstalledDictionaryTest, StandsOnTheProgramFolderAndTheUsersDriveByDefault) {
    FileNameDictionary& dictionary = FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    EXPECT_EQ(dictionary.getInstallationFolder()->getDisplayName(-1), kInstallation);
    EXPECT_EQ(Utils::Installation().getInstallationDirectory()->getDisplayName(-1), kInstallation);
    EXPECT_EQ(dictionary.getTemporaryFolder()->getDisplayName(-1), "C:\\TEMP");
    EXPECT_EQ(dictionary.getReturnFolder()->getDisplayName(-1).rfind("C:\\Users\\", 0), 0u);
    EXPECT_TRUE(dictionary.getReadMeFile()->fileExist());
    EXPECT_TRUE(dictionary.getFormCatalogFile()->fileExist());

    // Set roots stay until the default ones are asked for again.
    FileNameDictionaryMgr::getInstance().setRoots(FileNameRoots{"E:\\I", "E:\\U", "E:\\T", "E:\\P"});
    session.setSetting("Folders", "Temp", "C:\\Elsewhere");
    EXPECT_EQ(
        FileNameDictionaryMgr::getInstance().getFileNameDictionary().getTemporaryFolder()->getDisplayName(-1),
        "E:\\T");
    FileNameDictionaryMgr::getInstance().useDefaultRoots();
    EXPECT_EQ(
        FileNameDictionaryMgr::getInstance().getFileNameDictionary().getTemporaryFolder()->getDisplayName(-1),
        "C:\\Elsewhere");
}

} // namespace
