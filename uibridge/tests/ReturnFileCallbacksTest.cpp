// Opening, saving, saving under a new name, AutoSave As and backing up a
// return through the data tier's call-backs, with the dialogs answered as a
// person would.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/ApplicationServices.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/tests/DialogTestSupport.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

const char* const kSaved = "C:\\Users\\Pat\\Returns\\Pat's Taxes.m06";

std::string returnsFolder() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance()
        .getFileNameDictionary()
        .getReturnFolder()
        ->getDisplayName(-1);
}

bool exists(const std::string& windowsPath) {
    return std::filesystem::exists(testdriver::posixPath(windowsPath));
}

// The application as far as the call-backs reach it: an AutoSave that
// exists, with its interval.
class AutoSaveApplication : public ApplicationServices {
public:
    void exitApplication() override {}
    void restartApplication() override {}
    void updateMainWindowTitle() override {}
    bool isAutoSaveInitialized() override { return true; }
    int getAutoSaveInterval() override { return interval; }
    void setAutoSaveInterval(int minutes) override { interval = minutes; }
    int enableAutoSave() override { return interval = 10; }
    void disableAutoSave() override { interval = -1; }
    bool isAutoSaveOff() override { return interval < 0; }
    bool isAutoSaveSuspended() override { return false; }
    void setAutoSaveSuspended(bool) override {}

    int interval = -1;
};

class ReturnFileCallbacksTest : public ReturnTest {
protected:
    ReturnFileCallbacksTest() { m_dataBridge.setApplication(&m_application); }

    AutoSaveApplication m_application;

    // A return never saved, with the taxpayer's names.
    static DataMgmt::TaxDataStoreHandle newReturn(const std::string& first, const std::string& last) {
        DataMgmt::TaxDataMgrHandle::getInstance().newTaxDataStore(DataMgmt::TaxDataStoreHandle());
        DataMgmt::TaxDataStoreHandle store = openReturn();
        setName(store, first, last);
        return store;
    }

    static void setName(DataMgmt::TaxDataStoreHandle& store, const std::string& first,
                        const std::string& last) {
        const Primitives::MVImmutableFormIdentifier personal(92, false);
        if (store.getTaxReturns().atEOL()) {
            store.createTaxReturn(1);
            store.populationComplete();
        }
        DataMgmt::TaxReturnHandle& federal = store.getTaxReturn(1);
        federal.setFieldValue(personal, Primitives::MVImmutableIdentifier(1), 1, first, false);
        federal.setFieldValue(personal, Primitives::MVImmutableIdentifier(3), 1, last, false);
        // As the program keeps a return: its lines figured.
        DataMgmt::TaxDataMgr::getInstance().figure(store, false);
    }

    // The file-name dialog is answered: its caption and name are recorded,
    // then the name is typed over (nothing typed: the offered name is taken)
    // and OK pressed.
    void answerFileNameDialog(const std::string& typed = "", std::string* caption = nullptr,
                              std::string* offered = nullptr, std::string* folder = nullptr) {
        testdriver::answerDialog([=](HWND dialog) {
            if (caption != nullptr)
                *caption = testdriver::inspect(dialog).text;
            if (offered != nullptr)
                *offered = testdriver::editState(control(dialog, IDC_FILE_NAME)).text;
            if (folder != nullptr)
                *folder = textOf(dialog, IDC_DIRECTORY);
            if (!typed.empty()) {
                testdriver::click(control(dialog, IDC_FILE_NAME));
                testdriver::pressKey(VK_HOME);
                testdriver::pressKey(VK_END, testdriver::Shift);
                testdriver::pressKey(VK_DELETE);
                testdriver::type(typed);
            }
            clickControl(dialog, IDOK);
        });
    }

    static void cancelFileNameDialog() {
        testdriver::answerDialog([](HWND dialog) { clickControl(dialog, IDCANCEL); });
    }
};

TEST_F(ReturnFileCallbacksTest, AFirstSaveProposesTheTaxpayersNameAndSwitchesAutoSaveOn) {
    m_application.interval = -1;
    DataMgmt::TaxDataStoreHandle store = newReturn("Pat", "");
    std::string caption, offered, folder;
    answerFileNameDialog("", &caption, &offered, &folder);

    ASSERT_TRUE(store.saveAs());
    EXPECT_EQ(caption, "Save As");
    EXPECT_EQ(offered, "Pat's Taxes");
    EXPECT_EQ(folder, returnsFolder());
    const std::string path = returnsFolder() + "\\Pat's Taxes.m06";
    EXPECT_FALSE(store.getID()->isTemporary());
    EXPECT_EQ(store.getID()->getDisplayName(-1), path);
    EXPECT_TRUE(exists(path));
    EXPECT_EQ(m_application.interval, 10);
}

// The program's own folder for returns, missing on a first run, is made
// before the name is offered in it: OK saves there without a question
// about the folder (an unanswered question would fail the test).
TEST_F(ReturnFileCallbacksTest, AFirstSaveWithoutAReturnsFolderMakesItWithoutAsking) {
    for (const auto& [first, offeredName] :
         {std::pair<const char*, const char*>{"", "Untitled"}, {"Pat", "Pat's Taxes"}}) {
        SCOPED_TRACE(offeredName);
        std::filesystem::remove_all(testdriver::posixPath(returnsFolder()));
        DataMgmt::TaxDataStoreHandle store = newReturn(first, "");
        std::string offered, folder;
        answerFileNameDialog("", nullptr, &offered, &folder);

        ASSERT_TRUE(store.saveAs());
        EXPECT_EQ(offered, offeredName);
        EXPECT_EQ(folder, returnsFolder());
        EXPECT_EQ(testdriver::pendingAnswers(), 0u);
        EXPECT_TRUE(exists(returnsFolder() + "\\" + offeredName + ".m06"));
    }
}

TEST_F(ReturnFileCallbacksTest, ProposedNamesFollowTheNameFieldsAndKeepToTheReturnsFolder) {
    struct Case {
        const char* first;
        const char* last;
        std::string expected;
    };
    const std::string folder = returnsFolder() + "\\";
    const Case cases[] = {
        {"Pat", "Lee", folder + "Pat Lee's Taxes.m06"},
        {"", "Lee", folder + "Lee's Taxes.m06"},
        {"", "",
         FileNameMgmt::FileNameDictionaryMgr::getInstance()
             .getFileNameDictionary()
             .getUntitledReturnFile()
             ->getDisplayName(-1)},
        // Separators, drive colons and leading dots in a name field never
        // move the file out of the returns folder.
        {"..\\..\\Windows", "C:Lee/x", folder + "Windows CLeex's Taxes.m06"},
    };
    for (const Case& c : cases) {
        DataMgmt::TaxDataStoreHandle store = newReturn(c.first, c.last);
        EXPECT_EQ(DataUIRetailBridgeImp::proposedReturnFileName(store, ".m06"), c.expected)
            << c.first << c.last;
    }
}

TEST_F(ReturnFileCallbacksTest, CancellingSaveAsChangesNothing) {
    m_application.interval = -1;
    DataMgmt::TaxDataStoreHandle store = newReturn("Pat", "Lee");
    cancelFileNameDialog();

    EXPECT_FALSE(store.saveAs());
    EXPECT_TRUE(store.getID()->isTemporary());
    EXPECT_FALSE(exists(returnsFolder() + "\\Pat Lee's Taxes.m06"));
    EXPECT_EQ(m_application.interval, -1);
}

TEST_F(ReturnFileCallbacksTest, ASavedReturnsOwnNameNeedsNoDialogAnotherIsOffered) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    Primitives::TaxDataStoreIDPtr file = store.getID();
    EXPECT_TRUE(m_userInterface.saveReturnAs(store, file, kSaved, 0, false));
    EXPECT_EQ(file->getDisplayName(-1), kSaved);
    EXPECT_EQ(testdriver::pendingAnswers(), 0u);

    std::string offered, caption;
    answerFileNameDialog("", &caption, &offered);
    file = store.getID();
    EXPECT_TRUE(m_userInterface.saveReturnAs(store, file, "C:\\Users\\Pat\\Returns\\Copy.m06", 0, true));
    EXPECT_EQ(caption, "AutoSave As");
    EXPECT_EQ(offered, "Copy");
    EXPECT_EQ(file->getDisplayName(-1), "C:\\Users\\Pat\\Returns\\Copy.m06");
}

TEST_F(ReturnFileCallbacksTest, AnAutoSaveAsSwitchesAutoSaveOnOnlyWhenNotCancelled) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    m_application.interval = -1;
    Primitives::TaxDataStoreIDPtr file = store.getID();
    cancelFileNameDialog();
    EXPECT_FALSE(m_userInterface.saveReturnAs(store, file, "", 0, true));
    EXPECT_EQ(m_application.interval, -1);
    EXPECT_EQ(file.get(), store.getID().get());

    answerFileNameDialog("AutoCopy");
    EXPECT_TRUE(m_userInterface.saveReturnAs(store, file, "", 0, true));
    EXPECT_EQ(file->getDisplayName(-1), "C:\\Users\\Pat\\Returns\\AutoCopy.m06");
    EXPECT_EQ(m_application.interval, 10);
}

TEST_F(ReturnFileCallbacksTest, AnAcceptedProposedNameIsTheAnswerForANewReturn) {
    // Replacing an existing file needs Yes; No leads to the dialog instead.
    testdriver::writeFile(kSaved, "old");
    DataMgmt::TaxDataStoreHandle store = newReturn("Pat", "");
    Primitives::TaxDataStoreIDPtr file = store.getID();
    testdriver::answerMessageBox(IDNO, box("File already exists - overwrite?."));
    cancelFileNameDialog();
    EXPECT_FALSE(m_userInterface.saveReturnAs(store, file, kSaved, 0, false));
    EXPECT_TRUE(file->isTemporary());
    EXPECT_EQ(dynamic_cast<DataMgmt::TaxDataStoreTemporaryID&>(*file).getName(), kSaved);

    testdriver::answerMessageBox(IDYES, box("File already exists - overwrite?."));
    EXPECT_TRUE(m_userInterface.saveReturnAs(store, file, kSaved, 0, false));
    EXPECT_FALSE(file->isTemporary());
    EXPECT_EQ(file->getDisplayName(-1), kSaved);
}

TEST_F(ReturnFileCallbacksTest, OpeningAskedForTheFileAndAnsweredCancelKeepsTheOpenReturn) {
    savedReturn(kSaved);
    DataMgmt::TaxDataStoreHandle current = newReturn("Lee", "");
    // The new return is not saved: No to the save question each time.
    testdriver::answerMessageBox(IDNO, box("Do you want to save existing return?"));
    testdriver::cancelFileDialog({"", "Open Tax Return"});
    DataMgmt::TaxDataMgrHandle::getInstance().openTaxDataStore(current);
    EXPECT_TRUE(openReturn() == current);

    testdriver::answerMessageBox(IDNO, box("Do you want to save existing return?"));
    testdriver::answerFileDialog(kSaved, {"", "Open Tax Return"});
    DataMgmt::TaxDataMgrHandle::getInstance().openTaxDataStore(current);
    EXPECT_EQ(openReturn().getDisplayName(-1), kSaved);
}

TEST_F(ReturnFileCallbacksTest, CancelToTheSaveQuestionStopsOpeningBeforeAnyDialog) {
    DataMgmt::TaxDataStoreHandle current = newReturn("Lee", "");
    ASSERT_TRUE(current.isSaveNeeded());
    testdriver::answerMessageBox(IDCANCEL, box("Do you want to save existing return?"));
    Primitives::TaxDataStoreIDPtr chosen;
    EXPECT_FALSE(m_userInterface.openTaxReturn(current, chosen, 0));
    EXPECT_TRUE(chosen.isNull());
    EXPECT_TRUE(testdriver::fileDialogs().empty());
}

TEST_F(ReturnFileCallbacksTest, AFailedSaveIsReportedAndNeverTakenAsDone) {
    // The return's file cannot be replaced: a folder now has its name.
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    setName(store, "Pat", "Lee");
    std::filesystem::remove(testdriver::posixPath(kSaved));
    std::filesystem::create_directories(testdriver::posixPath(std::string(kSaved) + "\\inside"));
    ASSERT_TRUE(store.isSaveNeeded());

    testdriver::answerMessageBox(IDYES, box("Do you want to save existing return?"));
    // The person is told why, and the return stays open as if Cancel had been chosen.
    testdriver::answerMessageBox(IDOK, box("Your return could not be saved in " + std::string(kSaved) + ": " +
                                           kSaved + " is a folder.\n\nThe return is still open"));
    Primitives::TaxDataStoreIDPtr chosen;
    EXPECT_FALSE(m_userInterface.openTaxReturn(store, chosen, 0));
    EXPECT_EQ(testdriver::pendingAnswers(), 0u);
    EXPECT_TRUE(chosen.isNull());
    EXPECT_TRUE(store.isSaveNeeded());
    EXPECT_TRUE(testdriver::fileDialogs().empty());
}

// Another copy of the program (another person's) saved the return since
// this one opened it: the save the save question starts asks what to keep;
// Keep Theirs leaves the file as they saved it and this return open, as if
// Cancel had been chosen, and Replace Theirs saves it over theirs.
TEST_F(ReturnFileCallbacksTest, TheSaveQuestionsSaveAsksWhatToKeepWhenAnotherCopySavedSince) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    const DataMgmt::TaxDataStorePtr theirs =
        PersistanceMgmt::StoreFiles::load(store.getID(), DataMgmt::TaxDataMgr::getInstance().getCatalog());
    DataMgmt::TaxDataStoreHandle theirHandle(theirs);
    setName(theirHandle, "Robin", "Lee");
    PersistanceMgmt::StoreFiles::save(*theirs, IOMgmt::FileName(kSaved));
    const std::string savedByThem = testdriver::readFile(kSaved);
    setName(store, "Pat", "Lee");

    const struct {
        int button;
        bool goesOn;
        bool mine;
    } answers[] = {{IDCANCEL, false, false}, {IDC_FIRST_BUTTON, true, true}};
    for (const auto& answer : answers) {
        std::string question, caption;
        testdriver::answerMessageBox(IDYES, box("Do you want to save existing return?"));
        testdriver::answerDialog(
            [&](HWND dialog) {
                caption = testdriver::inspect(dialog).text;
                question = textOf(dialog, IDC_QUESTION);
                clickControl(dialog, answer.button);
            },
            {"#161", ""});
        EXPECT_EQ(m_userInterface.askSaveExistingReturn(store, 0), answer.goesOn);
        EXPECT_EQ(testdriver::pendingAnswers(), 0u);
        EXPECT_EQ(caption, "Return Saved Elsewhere");
        EXPECT_EQ(question.rfind("Another copy of Mavlet, or another program, saved the return " +
                                     std::string(kSaved) + " after you opened or saved it here.",
                                 0),
                  0u)
            << question;
        EXPECT_EQ(store.isSaveNeeded(), !answer.mine);
        if (answer.mine)
            EXPECT_NE(testdriver::readFile(kSaved).find("Pat"), std::string::npos);
        else
            EXPECT_EQ(testdriver::readFile(kSaved), savedByThem);
    }
}

TEST_F(ReturnFileCallbacksTest, ABackupGoesToTheBackupFolderAndNeverOverTheReturnItself) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    setName(store, "Pat", "Lee");
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    configuration.setDefaultBackupPath(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\Users\\Pat\\Returns")));

    // The return's own file, in other letter case, is refused with a message
    // and the dialog shown again; a different name is taken.
    std::string caption, offered, folder;
    testdriver::answerDialog([&](HWND dialog) {
        caption = testdriver::inspect(dialog).text;
        offered = testdriver::editState(control(dialog, IDC_FILE_NAME)).text;
        folder = textOf(dialog, IDC_DIRECTORY);
        testdriver::click(control(dialog, IDC_FILE_NAME));
        testdriver::pressKey(VK_HOME);
        testdriver::pressKey(VK_END, testdriver::Shift);
        testdriver::pressKey(VK_DELETE);
        testdriver::type("PAT'S TAXES");
        clickControl(dialog, IDOK);
    });
    testdriver::answerMessageBox(IDYES, box("Do you want to replace it?"));
    testdriver::answerMessageBox(IDOK, box("This is the current return that you are editing.\n"
                                           "Please choose a file name or pathname that is different\n"
                                           "than the current return that you are editing."));
    testdriver::writeFile("C:\\Backups\\keep.txt", "");
    testdriver::answerDialog([](HWND dialog) {
        EXPECT_EQ(testdriver::editState(control(dialog, IDC_FILE_NAME)).text, "Pat's Taxes");
        testdriver::answerFileDialog("C:\\Backups\\Pat backup.m06", {"", "Backup As"});
        clickControl(dialog, IDC_BROWSE);
        clickControl(dialog, IDOK);
    });
    const std::string before = store.getID()->getDisplayName(-1);
    ASSERT_TRUE(store.backUpTaxDataStore());
    EXPECT_EQ(caption, "Backup As");
    EXPECT_EQ(offered, "Pat's Taxes");
    EXPECT_EQ(folder, "C:\\Users\\Pat\\Returns");
    // The backup holds the entries as they stand; the return keeps its file
    // and its unsaved changes, and the backup folder is remembered.
    EXPECT_TRUE(exists("C:\\Backups\\Pat backup.m06"));
    EXPECT_EQ(store.getID()->getDisplayName(-1), before);
    EXPECT_TRUE(store.isSaveNeeded());
    EXPECT_EQ(configuration.getDefaultBackupPath()->getDisplayName(-1), "C:\\Backups");
    DataMgmt::TaxDataMgrHandle::getInstance().openTaxDataStore(DataMgmt::TaxDataStoreHandle(),
                                                               "C:\\Backups\\Pat backup.m06");
    EXPECT_EQ(openReturn().getTaxReturn(1).getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false),
                                                            1, Primitives::MVImmutableIdentifier(3)),
              "Lee");
}

TEST_F(ReturnFileCallbacksTest, CancellingTheBackupWritesNothing) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    cancelFileNameDialog();
    EXPECT_FALSE(store.backUpTaxDataStore());
    EXPECT_EQ(store.getID()->getDisplayName(-1), kSaved);
}

} // namespace

namespace {

class LastYearFileTest : public ReturnFileCallbacksTest {};

TEST_F(LastYearFileTest, TheOnlyLastYearFileIsOfferedAndTheCurrentFolderKept) {
    const std::string folder = returnsFolder();
    struct Case {
        std::vector<std::string> files;
        int kind;
        std::string offered;
        Primitives::TaxDataStoreType type;
    };
    const Case cases[] = {
        {{"Pat 2005.m05"}, 0, "Pat 2005.m05", Primitives::kOwnReturnFile},
        {{"Pat 2005.m05", "Lee 2005.m05"}, 0, "", Primitives::kOwnReturnFile},
        {{"Pat.TAX"}, 1, "Pat.TAX", Primitives::kOtherVendorPriorYearFile},
    };
    testdriver::writeFile("C:\\Work\\keep.txt", "");
    for (const Case& c : cases) {
        std::filesystem::remove_all(testdriver::posixPath(folder));
        for (const std::string& file : c.files)
            testdriver::writeFile(folder + "\\" + file, "last year");
        ASSERT_TRUE(SetCurrentDirectoryA("C:\\Work"));
        testdriver::answerFileDialog(folder + "\\" + c.files.front());
        int kind = c.kind;
        Primitives::TaxDataStoreIDPtr chosen;
        ASSERT_TRUE(m_userInterface.loadPriorYearReturn(0, chosen, 0, &kind));
        const testdriver::FileDialogRecord& shown = testdriver::fileDialogs().back();
        EXPECT_TRUE(shown.open);
        EXPECT_EQ(shown.fileName, c.offered);
        EXPECT_EQ(shown.title,
                  c.kind == 1 ? "Load Last Year's TurboTax File" : "Load Last Year's Mavlet File");
        EXPECT_EQ(chosen->getDisplayName(-1), folder + "\\" + c.files.front());
        EXPECT_EQ(dynamic_cast<PersistanceMgmt::TaxDataStoreFileID&>(*chosen).getStoreType(), c.type);
        char current[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, current);
        EXPECT_STREQ(current, "C:\\Work");
    }
}

TEST_F(LastYearFileTest, ImportAsksOnlyWhenNoFileIsNamedAndRemembersTheChoice) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    Primitives::TaxDataStoreIDPtr named = store.getID();
    EXPECT_TRUE(m_userInterface.chooseFileToImport(store, named, 0));
    EXPECT_TRUE(testdriver::fileDialogs().empty());

    const std::string lastYear = returnsFolder() + "\\Pat 2005.m05";
    testdriver::writeFile(lastYear, "last year");
    testdriver::answerFileDialog(lastYear, {"", "Choose File to Import"});
    Primitives::TaxDataStoreIDPtr file;
    ASSERT_TRUE(m_userInterface.chooseFileToImport(store, file, 0));
    EXPECT_EQ(file->getDisplayName(-1), lastYear);
    EXPECT_EQ(testdriver::fileDialogs().back().fileName, "Pat 2005.m05");
    EXPECT_EQ(DataMgmt::MavletConfiguration::getInstance().getStringProperty("ui_prop_mv_lly_dir", ""),
              lastYear);

    testdriver::cancelFileDialog();
    Primitives::TaxDataStoreIDPtr none;
    EXPECT_FALSE(m_userInterface.chooseFileToImport(store, none, 0));
    EXPECT_TRUE(none.isNull());
}

} // namespace
