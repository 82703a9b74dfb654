// The open and save dialogs as a user answers them: the chosen path handed
// back with its folder left current, Cancel changing nothing, browsing
// folders and filters, the default extension, and the rules of the flags
// that refuse a missing file or folder and ask before an existing file is
// replaced.

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace testdriver;

// Pairs of description and pattern, each closed by a null. The list ends with an empty string,
// which the literal's own closing null supplies after the last "\0".
constexpr char ReturnFilter[] = "Returns (*.m06)\0*.m06\0All Files (*.*)\0*.*\0";

// The caller's side of a file dialog.
struct Request {
    // Fills the structure with pointers to this object's own buffers, so a copy of a Request would
    // still point into the first one. The buffers are declared with initial values and are
    // therefore empty before this body runs; a test may put a proposed name into `file` before the
    // call.
    explicit Request(DWORD flags, const char* defExt = "m06", const char* initialDir = "C:\\Data") {
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = ReturnFilter;
        // Filters are counted from 1, and 0 would mean a custom filter.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = initialDir;
        ofn.lpstrDefExt = defExt;
        ofn.Flags = flags;
    }
    BOOL open() { return GetOpenFileNameA(&ofn); }
    BOOL save() { return GetSaveFileNameA(&ofn); }

    char file[MAX_PATH] = "";
    char title[MAX_PATH] = "";
    OPENFILENAMEA ofn{};
};

std::string currentDirectory() {
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

class FileDialogTest : public SessionTest {
protected:
    // The tests rely on this tree: C:\\Data holds one file that fits the first filter, one that
    // does not, and a folder Old with a return of its own.
    void SetUp() override {
        writeFile("C:\\Data\\Smith's Taxes.m06", "return");
        writeFile("C:\\Data\\notes.txt", "notes");
        writeFile("C:\\Data\\Old\\prior.m06", "prior");
    }
};

TEST_F(FileDialogTest, AnAnsweredOpenDialogHandsBackThePathAndLeavesItsFolderCurrent) {
    // The answer is set up before the call, which does not return until the dialog is answered.
    // The typed path is relative and is resolved against the folder shown, C:\\Data.
    answerFileDialog("Old\\prior.m06", DialogMatcher{"", "Open Tax Return"});
    Request request(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    request.ofn.lpstrTitle = "Open Tax Return";
    ASSERT_TRUE(request.open());

    EXPECT_STREQ(request.file, "C:\\Data\\Old\\prior.m06");
    // Both offsets count characters from the start of the path: 12 to the file name, and 18 to the
    // first letter behind the dot.
    EXPECT_EQ(request.ofn.nFileOffset, std::strlen("C:\\Data\\Old\\"));
    EXPECT_EQ(request.ofn.nFileExtension, std::strlen("C:\\Data\\Old\\prior."));
    EXPECT_STREQ(request.title, "prior.m06");
    EXPECT_EQ(currentDirectory(), "C:\\Data\\Old");

    ASSERT_EQ(fileDialogs().size(), 1u);
    const FileDialogRecord& shown = fileDialogs()[0];
    EXPECT_TRUE(shown.open);
    EXPECT_EQ(shown.title, "Open Tax Return");
    EXPECT_EQ(shown.filters, (std::vector<std::pair<std::string, std::string>>{{"Returns (*.m06)", "*.m06"},
                                                                               {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(shown.initialDir, "C:\\Data");
    // The record keeps the folder the dialog opened in, not the one the answer led to, which is
    // Old.
    EXPECT_EQ(shown.folder, "C:\\Data");
    EXPECT_EQ(shown.defaultExtension, "m06");
    EXPECT_EQ(shown.flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
}

TEST_F(FileDialogTest, CancelAnswersFalseAndChangesNothing) {
    cancelFileDialog();
    Request request(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    // What stands in the buffer on entry is the name the dialog proposes; the record shows it
    // again as `fileName`.
    std::strcpy(request.file, "Untitled.m06");
    EXPECT_FALSE(request.save());
    EXPECT_STREQ(request.file, "Untitled.m06");
    // The dialog opened in C:\\Data, but a cancelled one leaves the current directory where it
    // was.
    EXPECT_EQ(currentDirectory(), "C:\\");
    ASSERT_EQ(fileDialogs().size(), 1u);
    EXPECT_FALSE(fileDialogs()[0].open);
    EXPECT_EQ(fileDialogs()[0].title, "Save As");
    EXPECT_EQ(fileDialogs()[0].fileName, "Untitled.m06");
}

TEST_F(FileDialogTest, TheUserBrowsesFoldersAndFilters) {
    std::vector<std::string> firstList, allFiles, inOld;
    std::string folderShown;
    answerDialog([&](HWND dialog) {
        HWND list = findControl(dialog, FileDialogListId);
        firstList = listBoxState(list).items;
        // Combo items count from 0, so 1 is "All Files". The same choice comes back in
        // nFilterIndex as 2.
        chooseComboItem(findControl(dialog, FileDialogTypeId), 1);
        allFiles = listBoxState(list).items;
        // A double-click on a folder enters it and fills the same list anew, so the list handle
        // stays good and index 1 then means prior.m06.
        doubleClickListItem(list, 1); // [Old]
        inOld = listBoxState(list).items;
        folderShown = inspect(findControl(dialog, FileDialogFolderId)).text;
        clickListItem(list, 1); // the file fills the name field
        click(findControl(dialog, IDOK));
    });
    Request request(OFN_FILEMUSTEXIST);
    ASSERT_TRUE(request.open());

    // The filter holds back files and not folders: notes.txt is missing while [Old] is listed.
    // Folders come first.
    EXPECT_EQ(firstList, (std::vector<std::string>{"[..]", "[Old]", "Smith's Taxes.m06"}));
    EXPECT_EQ(allFiles, (std::vector<std::string>{"[..]", "[Old]", "notes.txt", "Smith's Taxes.m06"}));
    EXPECT_EQ(inOld, (std::vector<std::string>{"[..]", "prior.m06"}));
    EXPECT_EQ(folderShown, "C:\\Data\\Old");
    EXPECT_STREQ(request.file, "C:\\Data\\Old\\prior.m06");
    EXPECT_EQ(request.ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, TheDialogOpensWhereTheFileOrTheInitialFolderSays) {
    // `file` and `initialDir` go in; `folder` and `name` are what the dialog should show. A path
    // in `file` wins over the initial folder, and a bare name leaves the choice to the initial
    // folder.
    struct Case {
        const char* file;
        const char* initialDir;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\Data\\Old\\prior.m06", "C:\\Data", "C:\\Data\\Old", "prior.m06"},
        {"draft.m06", "C:\\Data\\Old", "C:\\Data\\Old", "draft.m06"},
        {"", "C:\\Missing", "C:\\", ""}, // the current directory
    };
    for (const Case& c : cases) {
        cancelFileDialog();
        Request request(0, "m06", c.initialDir);
        std::strcpy(request.file, c.file);
        EXPECT_FALSE(request.open());
        EXPECT_EQ(fileDialogs().back().folder, c.folder) << c.file;
        EXPECT_EQ(fileDialogs().back().fileName, c.name) << c.file;
    }
}

TEST_F(FileDialogTest, ANameWithoutExtensionGetsTheDefaultOne) {
    // `defExt` may come bare, with a dot or as a mask, and gives the same result. A name that has
    // an extension keeps it, and a null default adds nothing.
    struct Case {
        const char* defExt;
        const char* typed;
        const char* chosen;
    };
    const Case cases[] = {
        {"m06", "Jones", "C:\\Data\\Jones.m06"},
        {".m06", "Jones", "C:\\Data\\Jones.m06"},
        {"*.m06", "Jones", "C:\\Data\\Jones.m06"},
        {"m06", "Jones.bak", "C:\\Data\\Jones.bak"},
        {nullptr, "Jones", "C:\\Data\\Jones"},
        {"m06", "C:\\Data\\Old\\Jones", "C:\\Data\\Old\\Jones.m06"},
    };
    for (const Case& c : cases) {
        answerFileDialog(c.typed);
        Request request(OFN_HIDEREADONLY, c.defExt);
        ASSERT_TRUE(request.save()) << c.typed;
        EXPECT_STREQ(request.file, c.chosen);
    }
}

TEST_F(FileDialogTest, ReplacingAnExistingFileIsAskedFirst) {
    // The typed name has no extension. The default one is added before the dialog looks for the
    // file, or the existing Smith's Taxes.m06 would not be noticed.
    answerFileDialog("Smith's Taxes");
    answerMessageBox(IDYES, MessageBoxMatcher{"already exists", "Save As", MB_YESNO | MB_ICONEXCLAMATION});
    Request replaced(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(replaced.save());
    EXPECT_STREQ(replaced.file, "C:\\Data\\Smith's Taxes.m06");

    // No: the user gives up and the dialog is cancelled.
    answerFileDialog("Smith's Taxes");
    answerMessageBox(IDNO);
    Request kept(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_FALSE(kept.save());

    // Without the flag nothing is asked.
    answerFileDialog("Smith's Taxes");
    Request unasked(OFN_HIDEREADONLY);
    EXPECT_TRUE(unasked.save());
    // The two calls with the flag asked once each; the third added no message box.
    EXPECT_EQ(messageBoxes().size(), 2u);
}

TEST_F(FileDialogTest, AnAnswerTheDialogRefusesFailsTheTest) {
    // `open` picks the dialog, and `failure` is a piece of text that must occur in the reported
    // test failure.
    struct Case {
        bool open;
        DWORD flags;
        const char* typed;
        const char* failure;
    };
    const Case cases[] = {
        {true, OFN_FILEMUSTEXIST, "Brown", "Brown.m06\nThis file does not exist."},
        {true, OFN_PATHMUSTEXIST, "C:\\Nowhere\\x.m06", "C:\\Nowhere\nThis folder does not exist."},
        {false, OFN_PATHMUSTEXIST, "C:\\Nowhere\\x.m06", "This folder does not exist."},
        {true, 0, "Old", "did not take \"Old\""}, // a folder is entered, not chosen
        {true, 0, "*.txt", "did not take"},
        {false, 0, "a|b", "not a valid file name"},
    };
    for (const Case& c : cases) {
        answerFileDialog(c.typed);
        Request request(c.flags);
        // Starts as TRUE, so that the FALSE checked below must come from the call.
        BOOL chosen = TRUE;
        // The macro runs the call, expects exactly one non-fatal failure containing the text, and
        // keeps it from failing this test. In the first case "Brown" has become "Brown.m06" by the
        // time the file is looked for.
        EXPECT_NONFATAL_FAILURE(chosen = c.open ? request.open() : request.save(), c.failure);
        EXPECT_FALSE(chosen) << c.typed;
    }
}

TEST_F(FileDialogTest, APathLongerThanTheCallersBufferIsNotHandedBack) {
    answerFileDialog("Smith's Taxes.m06");
    Request request(OFN_FILEMUSTEXIST);
    // The full path needs 25 characters and a null. The buffer behind the pointer is really
    // larger, so even a partly written path would show in the next check.
    request.ofn.nMaxFile = 10;
    EXPECT_FALSE(request.open());
    EXPECT_STREQ(request.file, "");
}

} // namespace
