// The class library's tab control, animation control and file dialog: tabs
// added and chosen with the parent told through its notifications, the
// program's clip opened and played, and the file dialog's filter, owner and
// answer.

#include "platform/mfc/CAnimateCtrl.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CTabCtrl.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/testdriver/CommonControls.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/MediaClips.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/kernel/Resources.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using mfctest::MfcTest;

LPCSTR plainClass() {
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)));
}

// A parent that notes each notification with the tab selected at the time.
class Parent : public CWnd {
public:
    // Notification code paired with the selected tab as it was when the notification arrived.
    std::vector<std::pair<UINT, int>> heard;
    // Null while no test listens. It points to a test's local control, so the test clears it
    // before that control goes.
    CTabCtrl* tabs = nullptr;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // For WM_NOTIFY wParam carries the control's identifier; 1065 is the one the tab test
        // creates its control with.
        if (wParam == 1065 && tabs)
            heard.emplace_back(header->code, tabs->GetCurSel());
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

class CommonControlClassesTest : public MfcTest {
protected:
    void SetUp() override {
        MfcTest::SetUp();
        parent.CreateEx(0, plainClass(), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        pump();
    }
    void TearDown() override {
        // Done before the base tears down, because the member itself is destroyed later than both.
        parent.DestroyWindow();
        MfcTest::TearDown();
    }

    testdriver::Session session; // a path space for the file dialog
    Parent parent;
};

TEST_F(CommonControlClassesTest, TabsAreAddedChosenAndReportedToTheParent) {
    CTabCtrl tabs;
    parent.tabs = &tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(4, 7, 364, 250), &parent, 1065));
    EXPECT_EQ(tabs.GetCurSel(), -1);
    int index = 0;
    for (const char* text : {"Entry Information", "Itemized List", "Entry Goes To", "Entry Comes From"}) {
        EXPECT_EQ(tabs.InsertItem(index, text), index);
        ++index;
    }
    EXPECT_EQ(testdriver::tabState(tabs).items,
              (std::vector<std::string>{"Entry Information", "Itemized List", "Entry Goes To",
                                        "Entry Comes From"}));
    // The answer is the tab selected before: the first one inserted had become the selection by
    // itself. A change made by the program sends no notification, so the parent has heard nothing
    // so far.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_TRUE(parent.heard.empty());

    CRect third;
    ASSERT_TRUE(tabs.GetItemRect(2, &third));
    click(tabs, third.CenterPoint());
    // TCN_SELCHANGING comes while the old tab 1 is still selected, TCN_SELCHANGE once the clicked
    // tab 2 is.
    EXPECT_EQ(parent.heard, (std::vector<std::pair<UINT, int>>{{TCN_SELCHANGING, 1}, {TCN_SELCHANGE, 2}}));

    CRect area(0, 0, 360, 243);
    // FALSE turns the control's rectangle into the area left for the page. A rectangle's bottom
    // lies one past its last row, so the page may begin exactly at the tab's bottom.
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, third.bottom - 1);
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetCurSel(), -1);
    parent.tabs = nullptr;
}

TEST_F(CommonControlClassesTest, TheAnimationOpensTheProgramsClipAndPlaysIt) {
    const std::string clip = testdriver::videoClipBytes(testdriver::VideoClip{12, 64, 32, 15});
    win32::registerResource(nullptr, "AVI", MAKEINTRESOURCE(221), clip.data(), clip.size());
    CAnimateCtrl animation;
    ASSERT_TRUE(animation.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1208));
    ASSERT_TRUE(animation.Open(221));
    CRect client;
    animation.GetClientRect(&client);
    // The control was created at 300x200; without a centring style, opening a clip resizes it to
    // the clip's own frame.
    EXPECT_EQ(client.Size(), CSize(64, 32));

    // As the end frame -1 means the last one, which the state shows as 11 for this clip of 12
    // frames counted from 0. As the repeat count -1 means without end.
    EXPECT_TRUE(animation.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
    testdriver::AnimationState state = testdriver::animationState(animation);
    EXPECT_TRUE(state.playing);
    EXPECT_EQ(state.to, 11);
    EXPECT_EQ(state.repeat, -1);
    EXPECT_TRUE(animation.Stop());
    EXPECT_FALSE(testdriver::animationState(animation).playing);
    EXPECT_TRUE(animation.Close());
    EXPECT_FALSE(testdriver::animationState(animation).open);
    EXPECT_FALSE(animation.Open(222));
}

TEST_F(CommonControlClassesTest, TheFileDialogTakesItsFilterWithBarsAndReadsTheAnswerBack) {
    // The file has to exist before the dialog runs, since OFN_FILEMUSTEXIST refuses a name that is
    // not there.
    testdriver::writeFile("C:\\Taxes\\Jones.TAX", "last year");
    // Single bars part a description from its pattern and the double bar ends the list. The blanks
    // around the bar are kept, so the pattern arrives as " *.TAX" and must still match Jones.TAX.
    CFileDialog dialog(TRUE, ".TAX", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       "Last Year's TurboTax Files(*.TAX) | *.TAX||", &parent);
    dialog.m_ofn.lpstrTitle = "Load Last Year's TurboTax File";
    dialog.m_ofn.lpstrInitialDir = "C:\\Taxes";
    std::vector<std::string> listed;
    // Runs while DoModal is waiting, so it has to be set beforehand; it also gives the answer that
    // lets DoModal return.
    onModal = [&listed](HWND shown) {
        listed = testdriver::listBoxState(testdriver::findControl(shown, FileDialogListId)).items;
        // Chosen without an extension; the dialog answers with the full path ending in Jones.TAX.
        testdriver::chooseFile(shown, "Jones");
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(listed, (std::vector<std::string>{"[..]", "Jones.TAX"}));
    EXPECT_EQ(dialog.GetPathName(), "C:\\Taxes\\Jones.TAX");
    EXPECT_EQ(dialog.GetFileName(), "Jones.TAX");
    EXPECT_EQ(dialog.GetFileExt(), "TAX");
    const testdriver::FileDialogRecord& shown = testdriver::fileDialogs().at(0);
    EXPECT_EQ(shown.title, "Load Last Year's TurboTax File");
    EXPECT_EQ(shown.owner, parent.m_hWnd);
    EXPECT_EQ(shown.filters, (std::vector<std::pair<std::string, std::string>>{
                                 {"Last Year's TurboTax Files(*.TAX) ", " *.TAX"}}));
}

TEST_F(CommonControlClassesTest, ACancelledFileDialogKeepsTheNameItWasGiven) {
    CFileDialog dialog(FALSE, "pdf", "Smith.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "PDF (*.pdf)|*.pdf||");
    std::optional<testdriver::FileDialogRecord> asked;
    onModal = [&asked](HWND shown) {
        if (const testdriver::FileDialogRecord* request = win32::user::fileDialogRequest(shown))
            asked = *request;
        testdriver::click(testdriver::findControl(shown, IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A cancel leaves the given name as it was, with no folder put before it.
    EXPECT_EQ(dialog.GetPathName(), "Smith.pdf");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->fileName, "Smith.pdf");
    // FALSE as the constructor's first argument asks for a save dialog.
    EXPECT_FALSE(asked->open);
}

} // namespace
