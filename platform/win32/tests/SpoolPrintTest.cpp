/*
 * Prints small jobs through the GDI calls on two configured printers and checks the PDF files, the
 * kept page pictures, the page journals and the list of printed jobs. A complete job goes
 * CreateDC, StartDoc, StartPage, drawing, EndPage, EndDoc, DeleteDC; other tests break that order
 * off by an injected failure, an abort or a cancelling callback, and check what is left behind.
 * The printers and the failure settings are shared by the process, so the fixture sets the
 * printers before a test and resets the spool after it.
 */
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"
#include "platform/win32/tests/GdiTestSupport.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using win32::spool::PrinterSettings;

// Runs pdftotext on a file and answers its text ("" when it fails).
std::string pdfText(const std::string& path) {
    // The quotes keep the path one shell argument: the file names contain a space, as in "1
    // Mavlet.pdf".
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    // The deleter is pclose, which also waits for the command to end; unique_ptr does not call it
    // for a null pipe.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe)
        return text;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, n);
    return text;
}

// Reads the output of pdfinfo line by line until one gives a page count; -1 when the command
// cannot be started or no line matches.
int pdfPageCount(const std::string& path) {
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char line[512];
    while (pipe && fgets(line, sizeof line, pipe.get())) {
        int pages = 0;
        // The blank in the format matches a run of spaces of any length, so the column padding
        // before the number does not matter.
        if (std::sscanf(line, "Pages: %d", &pages) == 1)
            return pages;
    }
    return -1;
}

class SpoolPrint : public gditest::GdiTest {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // A folder left under the same name is removed first, since filesWritten counts whatever
        // it finds.
        m_folder = fs::path(testing::TempDir()) / ("spool-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        PrinterSettings office;
        office.name = "Office";
        office.outputFolder = m_folder.string();
        PrinterSettings draft;
        draft.name = "Draft";
        draft.dpiX = draft.dpiY = 300;
        draft.paperWidth = 2550;
        draft.paperHeight = 3300;
        draft.offsetX = draft.offsetY = 200; // more than half an inch
        draft.outputFolder = m_folder.string();
        win32::spool::setPrinters({office, draft});
        win32::spool::setKeepPrintedPages(true);
    }
    void TearDown() override {
        win32::spool::resetSpool();
        fs::remove_all(m_folder);
        GdiTest::TearDown();
    }

    // A job of `pages` pages, each with its number in large type.
    static void printPages(HDC dc, int pages) {
        // A negative height asks for the height of the characters, not of the whole cell.
        HFONT font = CreateFontA(-100, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        HGDIOBJ old = SelectObject(dc, font);
        for (int page = 1; page <= pages; ++page) {
            // A failed ASSERT returns from this helper only; the calling test goes on with its
            // next statement.
            ASSERT_GT(StartPage(dc), 0);
            const std::string text = "Page " + std::to_string(page) + " of Form 1040";
            TextOutA(dc, 300, 300, text.c_str(), static_cast<int>(text.size()));
            Rectangle(dc, 100, 100, 1000, 1000);
            ASSERT_GT(EndPage(dc), 0);
        }
        // The font has to leave the DC before it is deleted, because GDI does not delete an object
        // that is still selected.
        SelectObject(dc, old);
        DeleteObject(font);
    }

    // Counts the direct entries of the output folder. Iterating over a folder that does not exist
    // would throw, so that case answers 0 first.
    size_t filesWritten() const {
        if (!fs::exists(m_folder))
            return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
    }

    fs::path m_folder;
};

TEST_F(SpoolPrint, PrintsTwoPagesToAPdfFile) {
    // The configured name is "Office"; the lower-case spelling checks that the lookup ignores
    // case, and the job must still report the configured name.
    HDC dc = CreateDCA("winspool", "office", "FILE:", nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{20, "Mavlet", nullptr, nullptr, 0};
    const int job = StartDocA(dc, &info);
    ASSERT_GT(job, 0);
    printPages(dc, 2);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    ASSERT_EQ(win32::spool::printedJobs().size(), 1u);
    const win32::spool::PrintedJob& printed = win32::spool::printedJobs().front();
    EXPECT_EQ(printed.document, "Mavlet");
    EXPECT_EQ(printed.printer, "Office");
    EXPECT_EQ(printed.pageCount(), 2);
    // The file name is the job number from StartDocA, a space and the document name: job 7 gives
    // "7 Mavlet.pdf".
    EXPECT_EQ(fs::path(printed.pdfPath).filename().string(), std::to_string(job) + " Mavlet.pdf");
    EXPECT_EQ(pdfPageCount(printed.pdfPath), 2);
    const std::string text = pdfText(printed.pdfPath);
    const size_t first = text.find("Page 1 of Form 1040");
    const size_t second = text.find("Page 2 of Form 1040");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_NE(text.find('\f'), std::string::npos); // a page break between them

    // Each page is also kept for pictures.
    const std::string png = (m_folder / "page1.png").string();
    // Page indexes start at 0, so this is the first page. The picture goes into m_folder and is
    // removed with it.
    ASSERT_TRUE(win32::spool::writePagePng(printed, 0, png));
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    // The printer has 600 dpi, so 4950 * 96 / 600 = 792.
    EXPECT_EQ(cairo_image_surface_get_width(image), 792); // 4950 printer pixels at 96 dpi
    cairo_surface_destroy(image);
}

TEST_F(SpoolPrint, APrinterDcAnswersThePrintersCapsAndPrintableArea) {
    HDC dc = CreateDCA(nullptr, "Draft", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 200);
    // The offset is taken off both sides: 2550 - 2 * 200 = 2150 across, and 3300 - 2 * 200 = 2900
    // down.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2150);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2900);
    // Half an inch is 150 pixels, 50 less than the offset, so a half-inch margin would start
    // outside the printable area.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY) / 2 - GetDeviceCaps(dc, PHYSICALOFFSETY), -50);

    // Device (0, 0) is the corner of the printable area, and only that area
    // is visible; a window origin moves what logical units reach it.
    SetWindowOrgEx(dc, 0, 1000, nullptr);
    // With the origin at 1000, logical y 1100 is device y 100, inside the area, while y 0 is
    // device y -1000, above it.
    const RECT below{100, 1100, 110, 1110};
    const RECT above{100, 0, 110, 10};
    EXPECT_TRUE(RectVisible(dc, &below));
    EXPECT_FALSE(RectVisible(dc, &above));
    RECT clip{};
    GetClipBox(dc, &clip);
    // The clip box comes back in logical units: device top 0 reads as 1000, and the right edge
    // keeps its 2150 because x was not moved.
    EXPECT_EQ(clip.top, 1000);
    EXPECT_EQ(clip.right, 2150);
    EXPECT_EQ(CreateDCA(nullptr, "No Such Printer", nullptr, nullptr), nullptr);
    DeleteDC(dc);
}

TEST_F(SpoolPrint, TextOnAPrinterScalesWithItsResolution) {
    HDC dc = CreateDCA(nullptr, "Office", nullptr, nullptr);
    HDC screen = win32::gdi::createScreenDC();
    // Screen-sized logical units, as a viewport prints.
    SetMapMode(dc, MM_ANISOTROPIC);
    // One inch is now 96 units on a 600 dpi page, so 960 units become 960 * 600 / 96 = 6000
    // pixels. The extents count only in a mapping mode that allows scaling, so the mode is set
    // before them.
    SetWindowExtEx(dc, GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY), nullptr);
    SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
    POINT tenInches{960, 0};
    LPtoDP(dc, &tenInches, 1);
    EXPECT_EQ(tenInches.x, 6000);
    HFONT font =
        CreateFontA(-24, 0, 0, 0, FW_HEAVY, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, 0x26, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    HGDIOBJ oldScreen = SelectObject(screen, font);
    SIZE onPaper{};
    SIZE onScreen{};
    GetTextExtentPoint32A(dc, "Filing", 6, &onPaper);
    GetTextExtentPoint32A(screen, "Filing", 6, &onScreen);
    // Both widths are in logical units. The printer draws the 24-unit font 150 pixels high and the
    // screen 24, so rounding of the glyph widths may differ by a few units.
    EXPECT_NEAR(onPaper.cx, onScreen.cx, 3);
    SelectObject(dc, old);
    SelectObject(screen, oldScreen);
    DeleteObject(font);
    DeleteDC(screen);
    DeleteDC(dc);
}

TEST_F(SpoolPrint, InjectedFailuresBehaveAsTheSpoolerDoes) {
    HDC dc = CreateDCA(nullptr, "Office", nullptr, nullptr);
    DOCINFOA info{20, "Report", nullptr, nullptr, 0};

    win32::spool::FailureInjection failStart;
    failStart.startDoc = true;
    win32::spool::injectFailures(failStart);
    EXPECT_EQ(StartDocA(dc, &info), SP_ERROR);

    // A page that fails does not stop the pages after it.
    win32::spool::FailureInjection failPage;
    // The count starts at 1: the first EndPage fails and the second succeeds, so the finished job
    // holds one page.
    failPage.endPageAt = 1;
    win32::spool::injectFailures(failPage);
    ASSERT_GT(StartDocA(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    ASSERT_EQ(win32::spool::printedJobs().size(), 1u);
    EXPECT_EQ(win32::spool::printedJobs()[0].pageCount(), 1);

    win32::spool::FailureInjection refuseStartPage;
    refuseStartPage.startPageAt = 1;
    win32::spool::injectFailures(refuseStartPage);
    ASSERT_GT(StartDocA(dc, &info), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_GT(AbortDoc(dc), 0);
    // The count is still the one job from the step before; the aborted job adds none.
    EXPECT_EQ(win32::spool::printedJobs().size(), 1u);
    DeleteDC(dc);
}

TEST_F(SpoolPrint, AbortedAndUnfinishedJobsWriteNothing) {
    win32::spool::injectFailures({});
    DOCINFOA info{20, "Screen", nullptr, nullptr, 0};

    HDC aborted = CreateDCA(nullptr, "Office", nullptr, nullptr);
    ASSERT_GT(StartDocA(aborted, &info), 0);
    printPages(aborted, 1);
    EXPECT_GT(AbortDoc(aborted), 0);
    // AbortDoc has already ended the job, so EndDoc finds none to finish.
    EXPECT_EQ(EndDoc(aborted), SP_ERROR);
    DeleteDC(aborted);

    HDC unfinished = CreateDCA(nullptr, "Office", nullptr, nullptr);
    ASSERT_GT(StartDocA(unfinished, &info), 0);
    printPages(unfinished, 1);
    // Deleting the DC with its job still open must discard the job, not finish it.
    DeleteDC(unfinished);

    EXPECT_TRUE(win32::spool::printedJobs().empty());
    EXPECT_EQ(filesWritten(), 0u);
}

// An abort procedure is a plain function with no argument for user data, so its state lives in
// globals that a test must set before printing.
int g_abortCalls = 0;
int g_abortAfter = 0;
// Answers TRUE for the first g_abortAfter calls and FALSE afterwards. Code 0 means that no error
// has occurred.
BOOL abortAfterCalls(HDC, int code) {
    EXPECT_EQ(code, 0);
    return ++g_abortCalls <= g_abortAfter ? TRUE : FALSE;
}

TEST_F(SpoolPrint, TheAbortProcedureCanCancelAtAnyPageBoundary) {
    HDC dc = CreateDCA(nullptr, "Office", nullptr, nullptr);
    DOCINFOA info{20, "Mavlet", nullptr, nullptr, 0};
    g_abortCalls = 0;
    g_abortAfter = 2; // StartPage and EndPage of page 1 go on; StartPage of page 2 cancels
    ASSERT_GT(SetAbortProc(dc, abortAfterCalls), 0);
    ASSERT_GT(StartDocA(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    // The calls after the cancelled StartPage fail without asking the procedure again, so the
    // count stays at 3.
    EXPECT_EQ(g_abortCalls, 3);
    EXPECT_TRUE(win32::spool::printedJobs().empty());
    EXPECT_EQ(filesWritten(), 0u);
    DeleteDC(dc);
}

TEST_F(SpoolPrint, EveryPageCanKeepItsOwnJournal) {
    win32::spool::setPageJournals(true);
    HDC dc = CreateDCA(nullptr, "Office", nullptr, nullptr);
    DOCINFOA info{20, "Mavlet", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    printPages(dc, 2);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    const auto& printed = win32::spool::printedJobs().at(0);
    // The journals are read after DeleteDC, so they must outlive the DC they recorded.
    ASSERT_EQ(printed.pageJournals.size(), 2u);
    const auto texts = printed.pageJournals[1]->find("TextOutA");
    // Index 1 is page 2. printPages writes one text on a page, so a second entry here would mean
    // that page 1 had leaked in.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "Page 2 of Form 1040");
    EXPECT_EQ(printed.pageJournals[1]->lines("Rectangle"),
              std::vector<std::string>{"Rectangle 100,100,1000,1000"});
}

TEST_F(SpoolPrint, DocumentNamesCannotLeaveTheOutputFolder) {
    HDC dc = CreateDCA(nullptr, "Office", nullptr, nullptr);
    DOCINFOA info{20, "../../etc/x", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    printPages(dc, 1);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    const fs::path written = win32::spool::printedJobs().at(0).pdfPath;
    // A slash from the document name that reached the path would change its parent folder, and
    // this comparison would fail.
    EXPECT_EQ(written.parent_path(), m_folder);
    EXPECT_EQ(filesWritten(), 1u);
}

} // namespace
