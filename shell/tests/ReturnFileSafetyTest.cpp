// Return files in the running program: a damaged return named on the command
// line offers its backup, and a save at shut-down leaves one whole,
// owner-only file, or says the file is busy and keeps the program running.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ShellTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/io/FileLock.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "shell/MavletRetailWin.h"

namespace {

using shelltest::ShellTest;

const char* const kReturn = "C:\\Returns\\Lee.m06";
const char* const kBackupFolder = "C:\\Backups";
const char* const kBackup = "C:\\Backups\\Lee.m06";

// A return file as the program writes it, with its digest.
std::string returnFile(const std::string& firstName) {
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mavlet-return format=\"1\" tax-year=\"2006\">\n"
                                 "  <return type=\"1\" abbreviation=\"us\">\n"
                                 "    <form id=\"92\" copy=\"1\">\n"
                                 "      <field id=\"1\" value=\"" +
                                 firstName +
                                 "\"/>\n"
                                 "    </form>\n"
                                 "  </return>\n"
                                 "</mavlet-return>\n";
    return PersistanceMgmt::ReturnFile::withDigest(document);
}

std::string firstName(DataMgmt::TaxDataStoreHandle store) {
    return store.getTaxReturn(DataMgmt::kFederalReturn)
        .getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false), 1, 1);
}

class ReturnFileSafetyTest : public ShellTest {
protected:
    ReturnFileSafetyTest() {
        storeSettings([](DataMgmt::MavletConfiguration& settings) {
            settings.setDefaultBackupPath(IOMgmt::FileNamePtr(new IOMgmt::FileName(kBackupFolder)));
        });
        m_session.setCommandLine({std::string("-file:") + kReturn});
    }
    ~ReturnFileSafetyTest() override { IOMgmt::FileLock::setPatience(std::chrono::milliseconds(3000)); }

    static DataMgmt::TaxDataStoreHandle openReturn(MavletRetailWin& application) {
        return application.getPresentationModel()->getTaxDataStore();
    }
};

TEST_F(ReturnFileSafetyTest, ADamagedReturnOnTheCommandLineOffersItsBackupAndYesOpensIt) {
    std::string damaged = returnFile("Pat");
    damaged[damaged.find("Pat")] = 'C'; // "Cat": the digest no longer matches
    testdriver::writeFile(kReturn, damaged);
    testdriver::writeFile(kBackup, returnFile("Pat"));

    testdriver::answerMessageBox(IDYES, {"is damaged: its contents differ from what was saved.", "Mavlet",
                                         MB_YESNO | MB_ICONQUESTION});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    ASSERT_EQ(testdriver::messageBoxes().size(), 1u);
    EXPECT_EQ(
        testdriver::messageBoxes()[0].text,
        std::string("The return file ") + kReturn +
            " is damaged: its contents differ from what was saved.\n\nA backup of this return is kept in " +
            kBackup + ".\nDo you want to open the backup instead?");

    const DataMgmt::TaxDataStoreHandle store = openReturn(application);
    EXPECT_EQ(store.getDisplayName(-1), kBackup);
    EXPECT_EQ(firstName(store), "Pat");
    EXPECT_EQ(testdriver::readFile(kReturn), damaged) << "the damaged file is left as it was";
    // The backup was opened, not changed: closing asks nothing.
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
}

TEST_F(ReturnFileSafetyTest, ASaveAtShutDownLeavesOneWholeOwnerOnlyFileOrSaysItIsBusy) {
    testdriver::writeFile(kReturn, returnFile("Pat"));
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    DataMgmt::TaxDataStoreHandle store = openReturn(application);
    ASSERT_EQ(store.getDisplayName(-1), kReturn);
    store.getTaxReturn(DataMgmt::kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Chris", false);
    HWND main = AfxGetMainWnd()->m_hWnd;

    // Another copy of the program is saving the same file the whole time.
    IOMgmt::FileLock::setPatience(std::chrono::milliseconds(50));
    {
        const IOMgmt::FileLock otherCopy(kReturn);
        ASSERT_TRUE(otherCopy.isHeld());
        // The person is told, and the program goes on as after Cancel.
        testdriver::answerMessageBox(IDYES, {"Do you want to save existing return?"});
        testdriver::answerMessageBox(IDOK, {std::string("The return file ") + kReturn +
                                            " is busy: another copy of the program is saving it. The return "
                                            "was not saved; try again in a moment."});
        application.exitApplication();
        EXPECT_EQ(testdriver::pendingAnswers(), 0u);
        EXPECT_TRUE(IsWindow(main)) << "the return was not saved: the program goes on";
        EXPECT_TRUE(store.isSaveNeeded());
        EXPECT_EQ(testdriver::readFile(kReturn), returnFile("Pat"));
    }

    testdriver::answerMessageBox(IDYES, {"Do you want to save existing return?"});
    application.exitApplication();
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(testdriver::readFile(kReturn).find("Chris") != std::string::npos, true);
    const std::filesystem::path saved(testdriver::posixPath(kReturn));
    EXPECT_EQ(std::filesystem::status(saved).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // (The mark that the return is open here, "Lee.m06.~lock", is no file
    // the save left.)
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(saved.parent_path()))
        files += entry.is_regular_file() && !entry.path().string().ends_with(".~lock") ? 1 : 0;
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

} // namespace
