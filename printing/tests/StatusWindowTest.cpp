#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrintingTestSupport.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/tree/Glyph.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "printing/PrintMgr.h"
#include "printing/win/WinPrintStatusDialog.h"

namespace {

using PrintMgmt::PrintMgr;
using PrintMgmt::WinPrintStatusDialog;

// What the status window showed when the user looked at it.
struct StatusSeen {
    bool shown = false;
    std::vector<std::string> lines;
};

// The message that makes the test user act.
constexpr UINT UserActs = WM_USER + 1;

StatusSeen* s_seen = nullptr;
bool s_clickCancel = false;

std::string itemText(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// A window of the test that acts as the user when its message comes through
// the message pumping of a print job: it reads the status window and, when
// asked, clicks its Cancel button.
LRESULT CALLBACK userProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != UserActs)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    HWND status = testdriver::findWindow({.title = "Mavlet", .topLevelOnly = true, .visibleOnly = true});
    if (status == nullptr || s_seen == nullptr)
        return 0;
    s_seen->shown = true;
    for (int id : {WinPrintStatusDialog::IDC_DOCUMENT, WinPrintStatusDialog::IDC_PRINTER,
                   WinPrintStatusDialog::IDC_PORT, WinPrintStatusDialog::IDC_PAGE})
        s_seen->lines.push_back(itemText(status, id));
    if (s_clickCancel)
        testdriver::click(testdriver::findControl(status, IDCANCEL));
    return 0;
}

class StatusWindowTest : public printingtest::PrintingTest {
protected:
    StatusWindowTest() {
        setField(92, 1, "Pat");
        setField(52, 10, "30000", 1);
        setField(52, 10, "22000", 2);
        m_store.recalc(false, true);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &userProc;
        windowClass.lpszClassName = "PrintingTestUser";
        RegisterClassA(&windowClass);
        m_user =
            CreateWindowExA(0, "PrintingTestUser", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        s_seen = &m_seen;
    }
    ~StatusWindowTest() override {
        s_seen = nullptr;
        s_clickCancel = false;
        DestroyWindow(m_user);
    }

    // The user acts when the job next pumps messages: at its first page.
    void actWhilePrinting(bool cancel) {
        s_clickCancel = cancel;
        PostMessageA(m_user, UserActs, 0, 0);
    }

    HWND m_user = nullptr;
    StatusSeen m_seen;
};

TEST_F(StatusWindowTest, TheStatusWindowShowsWhatIsPrintingWhere) {
    actWhilePrinting(false);
    PrintMgr::getInstance()->printForms(m_federal, 0x2);
    ASSERT_TRUE(m_seen.shown);
    EXPECT_EQ(m_seen.lines, (std::vector<std::string>{"Form 1040", "Office Laser", "on LPT1:", "Page 1"}));
    EXPECT_EQ(jobs().size(), 1u);
    // Closed with the job.
    EXPECT_EQ(testdriver::findWindow({.title = "Mavlet", .topLevelOnly = true}), nullptr);
}

TEST_F(StatusWindowTest, CancelStopsTheJobAndItsDocumentIsAbandoned) {
    actWhilePrinting(true);
    PrintMgr::getInstance()->printForms(m_federal, 0x2);
    ASSERT_TRUE(m_seen.shown);
    EXPECT_TRUE(jobs().empty());
    EXPECT_FALSE(backend().lastJobSucceeded());

    // The next job prints whole.
    PrintMgr::getInstance()->printForms(m_federal, 0x2);
    EXPECT_EQ(jobs().size(), 1u);
}

TEST_F(StatusWindowTest, CancelStopsAReportToo) {
    GlyphMgmt::ReportGlyphCompiler compiler{DataMgmt::TaxReturnHandle()};
    GlyphMgmt::ReportGlyph* page = compiler.createReportPage();
    for (int line = 1; line <= 200; ++line)
        compiler.addTextParagraph(1, "Report line " + std::to_string(line));
    actWhilePrinting(true);
    PrintMgr::getInstance()->printReport(GlyphMgmt::GlyphPtr(page), nullptr);
    ASSERT_TRUE(m_seen.shown);
    EXPECT_EQ(m_seen.lines[0], "Report");
    EXPECT_TRUE(jobs().empty());
    // A cancel is no error to report.
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

} // namespace
