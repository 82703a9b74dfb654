// The file-name dialog before a return is written: what it shows, the
// names it refuses, the questions about an existing file and a missing
// folder, and the standard file dialog behind "Browse...".

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/dialogs/GetFileDialog.h"
#include "uibridge/tests/DialogTestSupport.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

// Passed to the dialog by run() and compared with the text that the dialog shows.
const char* const kPrompt =
    "Please enter the file name for the return.  To change the directory, click on the Browse button.";

// The tests share one pattern: run() opens the dialog, the lambda plays the user while it is open,
// and the result is checked after it has closed. The lambda has to end the dialog with OK or
// Cancel, because DoModal() does not return before that.
class FileNameDialogTest : public ReturnTest {
protected:
    // Runs the dialog over the default path, acted on as a user would;
    // answers how it ended and, after OK, the chosen path.
    std::pair<INT_PTR, std::string> run(const std::string& defaultPath, std::function<void(HWND)> actions) {
        GetFileDialog dialog(defaultPath.c_str(), ".m06", kPrompt, "Save As", 0, 4, nullptr);
        // The actions are registered before DoModal(), which blocks until the dialog ends and
        // leaves no later chance to act on it.
        testdriver::answerDialog(std::move(actions), {"#146", "Save As"});
        const INT_PTR ended = dialog.DoModal();
        // The path is read only after OK. After a cancel it is returned empty, and the tests that
        // cancel look at the first value alone.
        return {ended, ended == IDOK ? dialog.getFileNameImpl().getPath() : std::string()};
    }

    // Selects the whole name with the keyboard and types over it.
    static void retype(HWND dialog, const std::string& name) {
        // The click puts the focus in the name field, so that the keys that follow go there.
        // Deleting is a key press of its own and not left to the first typed character; retyping
        // with nothing to type therefore still empties the field.
        testdriver::click(control(dialog, IDC_FILE_NAME));
        testdriver::pressKey(VK_HOME);
        testdriver::pressKey(VK_END, testdriver::Shift);
        testdriver::pressKey(VK_DELETE);
        testdriver::type(name);
    }

    static bool folderExists(const std::string& windowsPath) {
        // The tests name folders by their Windows paths, which are translated to the real place on
        // the machine before looking.
        return std::filesystem::is_directory(testdriver::posixPath(windowsPath));
    }
};

TEST_F(FileNameDialogTest, ShowsFolderPromptAndNameAndTakesANameWithoutPathOrExtension) {
    // The file is written only so that its folder exists. Otherwise OK would lead to the question
    // about creating the directory.
    testdriver::writeFile("C:\\Users\\Pat\\Returns\\keep.txt", "");
    const auto [ended, path] = run("C:\\Users\\Pat\\Returns\\Pat 2006.m06", [](HWND dialog) {
        EXPECT_EQ(testdriver::inspect(dialog).text, "Save As");
        EXPECT_EQ(textOf(dialog, IDC_DIRECTORY), "C:\\Users\\Pat\\Returns");
        EXPECT_EQ(textOf(dialog, IDC_MESSAGE), kPrompt);
        const testdriver::EditState name = testdriver::editState(control(dialog, IDC_FILE_NAME));
        EXPECT_EQ(name.text, "Pat 2006");
        EXPECT_EQ(name.limit, 256);

        // Characters no file name holds are refused as they are typed.
        const std::size_t beeps = testdriver::beeps().size();
        retype(dialog, "Final*?.v2");
        EXPECT_EQ(testdriver::editState(control(dialog, IDC_FILE_NAME)).text, "Final.v2");
        // One beep for each refused character, '*' and '?'. The count is taken as a difference
        // because earlier beeps may already be on record.
        EXPECT_EQ(testdriver::beeps().size() - beeps, 2u);
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(ended, IDOK);
    // An ending other than the caller's belongs to the name: "Final.v2" keeps its ".v2" and has
    // ".m06" added.
    EXPECT_EQ(path, "C:\\Users\\Pat\\Returns\\Final.v2.m06");
}

// A path typed into the name field names the folder as well as the name,
// and the caller's extension typed with it is not doubled: the file goes
// where the person said, never into a name folded from the path.
TEST_F(FileNameDialogTest, ATypedPathIsTakenAsThePathOfTheFile) {
    testdriver::writeFile("C:\\Users\\Pat\\Returns\\keep.txt", "");
    testdriver::writeFile("C:\\locked\\keep.txt", "");
    // The folder on display, C:\Users\Pat\Returns, is the base for relative input: "..\Final.v2"
    // goes one folder up, and "\locked\other" starts at the root of the same drive. The extension
    // is compared without regard to case and written in the caller's form, so "mine.M06" becomes
    // "mine.m06". Forward slashes and a path of the host machine lead to the same Windows form.
    struct Case {
        std::string typed;
        std::string file;
    } cases[] = {
        {"C:\\locked\\mine.m06", "C:\\locked\\mine.m06"},
        {"mine.M06", "C:\\Users\\Pat\\Returns\\mine.m06"},
        {"..\\Final.v2", "C:\\Users\\Pat\\Final.v2.m06"},
        {"\\locked\\other", "C:\\locked\\other.m06"},
        {"C:/locked/slashes.m06", "C:\\locked\\slashes.m06"},
        {testdriver::posixPath("C:\\locked") + "/native", "C:\\locked\\native.m06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto [ended, path] = run("C:\\Users\\Pat\\Returns\\Pat.m06", [&](HWND dialog) {
            retype(dialog, c.typed);
            clickControl(dialog, IDOK);
        });
        EXPECT_EQ(ended, IDOK);
        EXPECT_EQ(path, c.file);
    }

    // A folder of this machine that no drive holds is refused with the way to go on.
    const auto [ended, path] = run("C:\\Users\\Pat\\Returns\\Pat.m06", [](HWND dialog) {
        // The start of this path lies under none of the mapped drives, so it cannot be turned into
        // a Windows path.
        retype(dialog, "/nowhere/of/the/drives/mine.m06");
        testdriver::answerMessageBox(IDOK, box("This is not a file this program can reach.",
                                               "Invalid Filename", MB_OK | MB_ICONWARNING));
        clickControl(dialog, IDOK);
        // The refusal must leave the dialog open with the focus back in the name field, ready for
        // another try. The cancel below is there to end the dialog.
        EXPECT_TRUE(::IsWindow(dialog));
        EXPECT_EQ(testdriver::focusWindow(), control(dialog, IDC_FILE_NAME));
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(ended, IDCANCEL);
}

TEST_F(FileNameDialogTest, AnEmptyNameIsRefusedAndTheDialogStaysOpen) {
    const auto [ended, path] = run("C:\\Users\\Pat\\Returns\\Pat.m06", [](HWND dialog) {
        retype(dialog, "");
        testdriver::answerMessageBox(IDOK, box("", "Invalid Filename", MB_OK | MB_ICONWARNING));
        clickControl(dialog, IDOK);
        // After the warning is closed the dialog is still there, and the person can type at once
        // without clicking into the field.
        EXPECT_TRUE(::IsWindow(dialog));
        EXPECT_EQ(testdriver::focusWindow(), control(dialog, IDC_FILE_NAME));
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(ended, IDCANCEL);
}

TEST_F(FileNameDialogTest, AnExistingFileIsReplacedOnlyAfterYes) {
    testdriver::writeFile("C:\\Users\\Pat\\Returns\\Pat.m06", "old");
    const auto [ended, path] = run("C:\\Users\\Pat\\Returns\\Pat.m06", [](HWND dialog) {
        // The first answer is No, which must bring the person back to the dialog; a second OK then
        // asks again and gets Yes.
        testdriver::answerMessageBox(IDNO, box("already exists", "Save As", MB_YESNO | MB_ICONWARNING));
        clickControl(dialog, IDOK);
        // ASSERT leaves the lambda when it fails, so the lines below do not act on a window that
        // is gone.
        ASSERT_TRUE(::IsWindow(dialog));
        const testdriver::EditState name = testdriver::editState(control(dialog, IDC_FILE_NAME));
        // The whole name is selected, 0 to 3 for "Pat", so typing replaces it directly.
        EXPECT_EQ(name.selectionStart, 0);
        EXPECT_EQ(name.selectionEnd, 3);
        testdriver::answerMessageBox(IDYES, box("already exists", "Save As"));
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(path, "C:\\Users\\Pat\\Returns\\Pat.m06");
}

TEST_F(FileNameDialogTest, AMissingFolderIsCreatedOnlyWhenTheUserAgrees) {
    const std::string question =
        "C:\\Users\\Pat\\New Folder\nThis directory does not exist.\n\nCreate directory?";
    const auto [ended, path] = run("C:\\Users\\Pat\\New Folder\\Pat.m06", [&](HWND dialog) {
        testdriver::answerMessageBox(IDNO, box(question, "Save As", MB_YESNO | MB_ICONWARNING));
        clickControl(dialog, IDOK);
        ASSERT_TRUE(::IsWindow(dialog));
        // The folder is checked between the two answers, to show that No created nothing and that
        // only the later Yes does.
        EXPECT_FALSE(folderExists("C:\\Users\\Pat\\New Folder"));
        testdriver::answerMessageBox(IDYES, box(question));
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_TRUE(folderExists("C:\\Users\\Pat\\New Folder"));
}

TEST_F(FileNameDialogTest, AFolderThatCannotBeMadeGivesTwoBoxesAndKeepsTheDialogOpen) {
    const auto [ended, path] = run("Q:\\Returns\\Pat.m06", [](HWND dialog) {
        // Both boxes are scripted before the single click on OK, because that one click leads
        // through the two of them: the question first, then the report that creating the folder
        // failed.
        testdriver::answerMessageBox(IDYES,
                                     box("Q:\\Returns\nThis directory does not exist.\n\nCreate directory?"));
        testdriver::answerMessageBox(
            IDOK,
            box("Q:\\Returns\nCould not create directory.\n\nPlease select a new directory.", "Save As"));
        clickControl(dialog, IDOK);
        EXPECT_TRUE(::IsWindow(dialog));
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(ended, IDCANCEL);
}

TEST_F(FileNameDialogTest, BrowseOffersTheReturnFilesAndTakesTheChosenFile) {
    testdriver::writeFile("C:\\Users\\Pat\\Returns\\keep.txt", "");
    testdriver::writeFile("C:\\Archive\\keep.txt", "");
    const auto [ended, path] = run("C:\\Users\\Pat\\Returns\\Pat.m06", [](HWND dialog) {
        // The file chosen here does not exist yet, only its folder does, so the OK at the end
        // raises no question about replacing it.
        testdriver::answerFileDialog("C:\\Archive\\Older.m06", {"", "Save As"});
        clickControl(dialog, IDC_BROWSE);
        const testdriver::FileDialogRecord& shown = testdriver::fileDialogs().back();
        // The standard dialog is opened for saving, and starts from the folder and name currently
        // shown, the name without its extension.
        EXPECT_FALSE(shown.open);
        EXPECT_EQ(shown.title, "Save As");
        EXPECT_EQ(shown.initialDir, "C:\\Users\\Pat\\Returns");
        EXPECT_EQ(shown.fileName, "Pat");
        // The size is asserted before the filters are indexed, which would be undefined on a
        // shorter list.
        ASSERT_EQ(shown.filters.size(), 2u);
        EXPECT_EQ(shown.filters[0].first, "Filing Edition (*.m06) ");
        EXPECT_EQ(shown.filters[1].first, "All Files (*.*)");
        // The chosen path is split between the two controls, "Older" as the name and "C:\Archive"
        // as the folder. Browsing only fills them in; the dialog ends with the OK that follows.
        EXPECT_EQ(testdriver::editState(control(dialog, IDC_FILE_NAME)).text, "Older");
        EXPECT_EQ(textOf(dialog, IDC_DIRECTORY), "C:\\Archive");
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(path, "C:\\Archive\\Older.m06");
}

TEST_F(FileNameDialogTest, BrowseFromAMissingFolderStartsAtTheInstallationDrive) {
    run("C:\\Nowhere\\Pat.m06", [](HWND dialog) {
        // Cancelling the standard dialog must leave the name as it was, which is checked below
        // along with the starting folder.
        testdriver::cancelFileDialog();
        clickControl(dialog, IDC_BROWSE);
        EXPECT_EQ(testdriver::fileDialogs().back().initialDir, "C:\\");
        EXPECT_EQ(testdriver::editState(control(dialog, IDC_FILE_NAME)).text, "Pat");
        clickControl(dialog, IDCANCEL);
    });
}

} // namespace
