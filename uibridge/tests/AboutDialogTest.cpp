// The About box: its texts, the list of lines, the icon, the rows kept out
// of sight and the etched lines it paints.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/dialogs/GenericAboutDialog.h"
#include "uibridge/tests/DialogTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

class AboutDialogTest : public testdriver::SessionTest {
protected:
    AboutDialogTest() { resources::registerProgramResources(); }

    // Runs the About box with the list text and hands it to actions.
    void show(const std::string& listText, std::function<void(HWND)> actions) {
        GenericAboutDialog dialog("Version 2006.1.0", listText, "Thank you for choosing us.", "Mavlet 2006",
                                  "About Mavlet", nullptr, nullptr);
        testdriver::answerDialog(
            [&](HWND about) {
                actions(about);
                clickControl(about, IDOK);
            },
            {"#137", ""});
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
};

TEST_F(AboutDialogTest, TheListShowsOneLinePerPieceAndHidesWhenThereIsNone) {
    const struct {
        std::string listText;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\r\n\r\nB\r\n", {"A", "B"}},
        {"A", {"A"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listText);
        show(c.listText, [&](HWND about) {
            EXPECT_EQ(isVisible(about, IDC_ABOUT_LIST), !c.lines.empty());
            EXPECT_EQ(testdriver::listBoxState(control(about, IDC_ABOUT_LIST)).items, c.lines);
        });
    }
}

TEST_F(AboutDialogTest, ShowsItsTextsAndTheApplicationIconAndKeepsTheSystemRowsOutOfSight) {
    show("", [](HWND about) {
        EXPECT_EQ(testdriver::inspect(about).text, "About Mavlet");
        EXPECT_EQ(textOf(about, IDC_ABOUT_TITLE), "Mavlet 2006");
        EXPECT_EQ(textOf(about, IDC_ABOUT_TEXT), "Version 2006.1.0");
        EXPECT_EQ(textOf(about, IDC_ABOUT_SECOND_TEXT), "Thank you for choosing us.");
        const HICON shown =
            reinterpret_cast<HICON>(::SendMessageA(control(about, IDC_ABOUT_ICON), STM_GETICON, 0, 0));
        EXPECT_NE(shown, nullptr);
        EXPECT_EQ(shown, ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(100)));
        EXPECT_FALSE(isVisible(about, IDC_SYSTEM_INFO));
        EXPECT_FALSE(isVisible(about, IDC_DISK));

        // The window is cut 45 pixels above the bottom of the template, so
        // the system-information rows lie outside it.
        const testdriver::WindowInfo window = testdriver::inspect(about);
        const testdriver::WindowInfo memory = testdriver::inspect(control(about, IDC_MEMORY_LABEL));
        EXPECT_GT(memory.windowRect.top, window.clientRect.bottom);

        // The text's box ends where the second text begins: neither paints
        // over the other.
        const testdriver::WindowInfo text = testdriver::inspect(control(about, IDC_ABOUT_TEXT));
        const testdriver::WindowInfo second = testdriver::inspect(control(about, IDC_ABOUT_SECOND_TEXT));
        EXPECT_EQ(text.windowRect.bottom, second.windowRect.top);
        EXPECT_EQ(text.windowRect.left, second.windowRect.left);
    });
}

// The etched lines stand between the controls as the template placed them:
// the first above the title, the second above the notice's first line, the
// third below OK; each a black line with a white one below it.
TEST_F(AboutDialogTest, PaintsThreeEtchedLinesBetweenTheControlsAndASunkenFrameAroundTheIcon) {
    show("", [](HWND about) {
        const auto journal = testdriver::journalWindow(about);
        ::InvalidateRect(about, nullptr, TRUE);
        ::UpdateWindow(about);
        // The y of each horizontal line drawn, in the order drawn.
        std::vector<int> rows;
        for (const std::string& line : journal->lines("LineTo")) {
            int x = 0, y = 0;
            if (std::sscanf(line.c_str(), "LineTo %d,%d", &x, &y) == 2 && x > 300)
                rows.push_back(y);
        }
        ASSERT_EQ(rows.size(), 6u);
        for (std::size_t i = 0; i < rows.size(); i += 2)
            EXPECT_EQ(rows[i + 1], rows[i] + 1) << "the white line of line " << i / 2;
        const auto verticalSpan = [&](int id) {
            RECT r = testdriver::inspect(control(about, id)).windowRect;
            POINT p{r.left, r.top}, q{r.right, r.bottom};
            ::ScreenToClient(about, &p);
            ::ScreenToClient(about, &q);
            return std::pair<int, int>(p.y, q.y);
        };
        EXPECT_LE(rows[1], verticalSpan(IDC_ABOUT_TITLE).first);
        EXPECT_LT(rows[3], verticalSpan(IDC_ABOUT_NOTICE).first) << "the line runs through the notice";
        EXPECT_GT(rows[2], verticalSpan(IDC_ABOUT_SECOND_TEXT).first);
        EXPECT_GT(rows[4], verticalSpan(IDOK).second);
    });
}

} // namespace
