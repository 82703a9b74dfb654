// Printing a view the way the class library runs it: preparing the job on
// the application's printer or through the print dialog, the beginning,
// each page prepared and printed, the end; what reaches the PDF; and a job
// that cannot start or loses a page.

#include "platform/mfc/CDC.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/mfc/CPrintInfo.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/testdriver/Printing.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using win32::spool::PrinterSettings;

// A printer whose pixels are points: a page is 612 x 792 units, all of it
// printable.
PrinterSettings pointPrinter(const char* name, const fs::path& folder) {
    // Paper sizes are in pixels: at 72 dots per inch, 612 by 792 is 8.5 by 11 inches. The zero
    // offsets put the printable area at the corner of the paper.
    PrinterSettings p;
    p.name = name;
    p.dpiX = p.dpiY = 72;
    p.paperWidth = 612;
    p.paperHeight = 792;
    p.offsetX = p.offsetY = 0;
    p.outputFolder = folder.string();
    return p;
}
// Must equal the paper height of pointPrinter, since the ledger's parts and the page origins are
// both computed from it.
constexpr int PageHeight = 792;

// A ledger three pages tall: a heading at the top of each page's part.
class LedgerView : public CScrollView {
public:
    bool direct = true;
    // When false, OnBeginPrinting sets no last page.
    bool knowsItsLength = true;
    int begins = 0;
    int ends = 0;
    std::vector<UINT> pagesPrinted;
    std::vector<CRect> drawRects;

    // Draws the three headings each time, whatever the page, at y = 30, 822 and 1614. Which of
    // them lands on the paper is decided by the origin that OnPrepareDC has set.
    void OnDraw(CDC* dc) override {
        for (int part = 1; part <= 3; ++part) {
            const std::string heading = "Ledger part " + std::to_string(part);
            dc->TextOut(20, (part - 1) * PageHeight + 30, heading.c_str(), static_cast<int>(heading.size()));
        }
    }
    // Serves both screen and printer; on the screen there is no print info and the scroll origin
    // of the base class stands. The page origin must be set after the base call, which would
    // otherwise replace it. For page 2 the origin is 792, so the heading at 822 appears 30 below
    // the top of the paper.
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
        CScrollView::OnPrepareDC(dc, info);
        if (info) // each page shows its part of the ledger
            dc->SetWindowOrg(0, static_cast<int>(info->m_nCurPage - 1) * PageHeight);
    }
    using CView::OnFilePrint;

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override {
        // Must be set before DoPreparePrinting, which reads it to decide between the application's
        // printer and the dialog.
        info->m_bDirect = direct;
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override {
        ++begins;
        if (knowsItsLength) {
            const int page = dc->GetDeviceCaps(VERTRES);
            // Rounds up to whole pages: a height of 2276 gives (2276 + 791) / 792 = 3. This is the
            // first point where the page height can be asked, as the printer's device context now
            // exists.
            info->SetMaxPage(static_cast<UINT>((GetTotalSize().cy + page - 1) / page));
        }
    }
    // Records the page before the base class draws it, so a page that fails at its end is still in
    // the list.
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        pagesPrinted.push_back(info->m_nCurPage);
        drawRects.push_back(info->m_rectDraw);
        CScrollView::OnPrint(dc, info);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ends; }
};

class CViewPrintTest : public mfctest::MfcTest {
protected:
    // The process id in the folder name keeps test programs running side by side apart, and
    // removing the folder first clears what an earlier run left. The printers must be set before
    // anything is printed; the first of them, Office, is the default.
    void SetUp() override {
        MfcTest::SetUp();
        folder = fs::path(testing::TempDir()) / ("mfc-print-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        win32::spool::setPrinters({pointPrinter("Office", folder), pointPrinter("Draft", folder)});
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Ledger", WS_POPUP | WS_VISIBLE, CRect(0, 0, 304, 204)));
        view = new LedgerView;
        ASSERT_TRUE(view->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 300, 200), frame, AFX_IDW_PANE_FIRST));
        // 2276 high, a little less than three pages, so that the page count has to be rounded up.
        view->SetScrollSizes(MM_TEXT, CSize(600, 3 * PageHeight - 100));
        frameHandle = frame->m_hWnd;
        pump();
    }
    void TearDown() override {
        if (IsWindow(frameHandle))
            DestroyWindow(frameHandle);
        win32::spool::resetSpool();
        fs::remove_all(folder);
        MfcTest::TearDown();
    }

    // Answers message boxes with OK at once and keeps their text, so a test can check both what
    // was reported and that nothing was.
    int answerMessageBox(const win32::user::ModalRequest& request) override {
        messages.push_back(request.caption + ": " + request.text);
        return IDOK;
    }

    static const std::vector<win32::spool::PrintedJob>& jobs() { return win32::spool::printedJobs(); }
    // A folder that was never created counts as no files; iterating over it would throw.
    size_t filesWritten() const {
        return fs::exists(folder) ? static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}))
                                  : 0;
    }
    // Asks the application anew at each call, so a change of the default printer shows. An empty
    // string means that there is no printer.
    std::string applicationPrinter() {
        PRINTDLGA pd{};
        if (!app.GetPrinterDeviceDefaults(&pd))
            return "";
        return win32::spool::deviceNameOf(pd.hDevNames);
    }

    CWinApp app{"Bookkeeper"};
    fs::path folder;
    CFrameWnd* frame = nullptr;
    LedgerView* view = nullptr;
    HWND frameHandle = nullptr;
    std::vector<std::string> messages;
};

TEST_F(CViewPrintTest, AViewTallerThanAPagePrintsOnePdfPagePerPrinterPage) {
    view->OnFilePrint(); // direct: the application's printer, no dialog

    ASSERT_EQ(jobs().size(), 1u);
    const win32::spool::PrintedJob& job = jobs().front();
    EXPECT_EQ(job.printer, "Office");
    EXPECT_EQ(job.document, "Ledger"); // the frame's title
    EXPECT_EQ(view->pagesPrinted, (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(view->begins, 1);
    EXPECT_EQ(view->ends, 1);
    // The drawing rectangle is the printable page in the view's units.
    EXPECT_EQ(view->drawRects.back(), CRect(0, 2 * PageHeight, 612, 3 * PageHeight));

    const std::vector<std::string> pages = testdriver::pdfPageTexts(job.pdfPath);
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        for (int part = 1; part <= 3; ++part) {
            // Each page must hold its own heading and neither of the other two, which also catches
            // a page origin that is off by one.
            const bool here = part == static_cast<int>(i) + 1;
            EXPECT_EQ(pages[i].find("Ledger part " + std::to_string(part)) != std::string::npos, here)
                << "page " << i + 1 << ": " << pages[i];
        }
    }
}

TEST_F(CViewPrintTest, AViewThatDoesNotKnowItsLengthPrintsOnePage) {
    view->knowsItsLength = false;
    view->OnFilePrint();
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs().front().pageCount(), 1);
    EXPECT_EQ(view->pagesPrinted, std::vector<UINT>{1});
}

TEST_F(CViewPrintTest, ThePrintDialogsChoicePrintsAndStaysTheApplicationsPrinter) {
    view->direct = false;
    std::vector<std::string> offered;
    // Runs while the dialog is open inside OnFilePrint. The list is captured by reference so that
    // it can be checked after the dialog has gone.
    onModal = [&offered](HWND dialog) {
        offered = testdriver::printersOffered(dialog);
        testdriver::choosePrinter(dialog, "Draft");
    };
    view->OnFilePrint();
    EXPECT_EQ(offered, (std::vector<std::string>{"Office", "Draft"}));
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs().front().printer, "Draft");
    EXPECT_EQ(applicationPrinter(), "Draft");

    // The dialog's choice has become the application's printer, so a direct job now goes to Draft
    // and no longer to Office.
    view->direct = true; // now without asking
    view->OnFilePrint();
    ASSERT_EQ(jobs().size(), 2u);
    EXPECT_EQ(jobs().back().printer, "Draft");
}

TEST_F(CViewPrintTest, CancellingThePrintDialogPrintsNothing) {
    view->direct = false;
    onModal = [](HWND dialog) { testdriver::pressCancel(dialog); };
    // Cancel ends the job during its preparation, before OnBeginPrinting, so there is no
    // OnEndPrinting to match either.
    view->OnFilePrint();
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(view->begins, 0);
    EXPECT_EQ(view->ends, 0);
    EXPECT_EQ(applicationPrinter(), "Office");
}

TEST_F(CViewPrintTest, APageThePrinterRefusesAbortsTheJobInsteadOfFinishingIt) {
    struct Case {
        const char* what;
        win32::spool::FailureInjection failure;
        std::vector<UINT> pagesPrinted;
    };
    // In the failure values the first says whether the document fails to start, the second which
    // page cannot start and the third which cannot end; 0 means none. A page that cannot start is
    // never drawn, so the first case stops at {1}. A page that cannot end has been drawn already,
    // so the second lists page 3 as well.
    const Case cases[] = {
        {"page 2 cannot start", {false, 2, 0}, {1}},
        {"page 3 cannot end", {false, 0, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Both cases use the same view, so what it recorded is cleared before each round.
        view->pagesPrinted.clear();
        view->ends = 0;
        win32::spool::injectFailures(c.failure);
        view->OnFilePrint();
        EXPECT_EQ(view->pagesPrinted, c.pagesPrinted) << c.what;
        EXPECT_EQ(view->ends, 1) << c.what;
        EXPECT_TRUE(jobs().empty()) << c.what;
        // An aborted job must not leave a partial PDF in the folder.
        EXPECT_EQ(filesWritten(), 0u) << c.what;
    }
    // Unlike a document that cannot start, a lost page brings up no message box.
    EXPECT_TRUE(messages.empty());
}

TEST_F(CViewPrintTest, ADocumentThatCannotStartIsReportedAndEndsThePrinting) {
    win32::spool::injectFailures({true, 0, 0});
    view->OnFilePrint();
    EXPECT_EQ(messages, std::vector<std::string>{"Bookkeeper: The print job could not be started."});
    // OnBeginPrinting runs before the document is started, so even this failure needs its matching
    // OnEndPrinting.
    EXPECT_EQ(view->begins, 1);
    EXPECT_EQ(view->ends, 1);
    EXPECT_TRUE(view->pagesPrinted.empty());
    EXPECT_TRUE(jobs().empty());
}

TEST_F(CViewPrintTest, TheApplicationsPrinterFollowsTheDefaultUntilAnotherIsChosen) {
    EXPECT_EQ(applicationPrinter(), "Office");
    ASSERT_TRUE(win32::spool::setDefaultPrinter("Draft"));
    EXPECT_EQ(applicationPrinter(), "Draft"); // the default it had is no longer the default

    PrinterSettings plotter = pointPrinter("Plotter", folder);
    // The new printer has to be in the list before it is selected. The two others stay, so that
    // the default can still change afterwards.
    win32::spool::setPrinters({pointPrinter("Office", folder), pointPrinter("Draft", folder), plotter});
    app.SelectPrinter(win32::spool::makeDevNames(plotter), win32::spool::makeDevMode(plotter));
    ASSERT_TRUE(win32::spool::setDefaultPrinter("Office"));
    EXPECT_EQ(applicationPrinter(), "Plotter"); // chosen, so it stays
    view->OnFilePrint();
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs().front().printer, "Plotter");
}

TEST_F(CViewPrintTest, WithoutAPrinterNothingIsPrintedAndNoDialogShown) {
    win32::spool::setPrinters({});
    PRINTDLGA pd{};
    EXPECT_FALSE(app.GetPrinterDeviceDefaults(&pd));
    view->OnFilePrint(); // a dialog here would fail the test
    // The second round takes the path that would normally open the dialog; with no printer it must
    // stop before that too.
    view->direct = false;
    view->OnFilePrint();
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(view->begins, 0);
}

} // namespace
