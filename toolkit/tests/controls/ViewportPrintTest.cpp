// Printing a viewport from its window: the job on the application's
// printer, the pages the viewport cuts with their margins, the "Not For
// Filing" mark on each, what reaches the PDF, and jobs that cannot start or
// lose a page.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Printing.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;
using win32::spool::PrinterSettings;

// A long statement: its content is cut into pages of the size asked for;
// each page shows its section heading and a band 960 units wide.
class StatementViewport : public TestViewport {
public:
    int contentHeight = 2500;
    bool printable = true;
    std::vector<Size> sizesAsked;
    std::vector<Rect> pagesPrinted;

    ControlMgmt::PageRectList* paginate(GraphicsMgmt::Graphics& graphics, Size pageSize) override {
        sizesAsked.push_back(pageSize);
        if (!printable)
            return TestViewport::paginate(graphics, pageSize);
        m_pages.clear();
        for (int top = 0; top < contentHeight; top += pageSize.height)
            m_pages.emplace_back(0, top, pageSize.width, std::min(top + pageSize.height, contentHeight));
        return &m_pages;
    }
    void printPage(GraphicsMgmt::Graphics& graphics, Rect page) override {
        pagesPrinted.push_back(page);
        graphics.drawString(page.left + 10, page.top + 10, "Section " + std::to_string(pagesPrinted.size()));
        graphics.setPenColor(GraphicsMgmt::Color(0, 0, 0));
        graphics.setFillColor(GraphicsMgmt::Color(0, 0, 0));
        graphics.drawRect(page.left, page.top + 40, page.left + 960, page.top + 60);
    }

private:
    ControlMgmt::PageRectList m_pages;
};

PrinterSettings printer(const char* name, int dpi, int offset) {
    PrinterSettings p;
    p.name = name;
    p.dpiX = p.dpiY = dpi;
    p.paperWidth = dpi * 17 / 2; // US Letter
    p.paperHeight = dpi * 11;
    p.offsetX = p.offsetY = offset;
    return p;
}

class ViewportPrintTest : public ControlsTest {
protected:
    void SetUp() override {
        root = new TestViewport;
        root->build = [this](TestViewport& self) {
            statement = addChild(self, new StatementViewport, 1);
            statement->createPeer(&self, false);
        };
        hostViewport(root, model);
    }

    void print() {
        auto* imp = dynamic_cast<ControlMgmtImp::WinViewportImp*>(statement->getImp());
        ASSERT_NE(imp, nullptr);
        imp->getWindow()->print();
        testdriver::runUntilIdle();
    }

    static const std::vector<win32::spool::PrintedJob>& jobs() { return testdriver::printedJobs(); }

    MvcMgmt::MvcPresentationModel model;
    TestViewport* root = nullptr;
    StatementViewport* statement = nullptr;
};

TEST_F(ViewportPrintTest, ATallViewportPrintsAsSeveralPagesEachMarkedNotForFiling) {
    const int objectsBefore = testdriver::liveDrawingObjects();
    print(); // on the default printer: 600 dpi, offsets 75
    // The job gives back its fonts, pens and brushes, and deletes nothing in use.
    EXPECT_EQ(testdriver::liveDrawingObjects(), objectsBefore);
    EXPECT_TRUE(testdriver::drawingMisuse().empty());

    ASSERT_EQ(jobs().size(), 1u);
    const win32::spool::PrintedJob& job = jobs().front();
    EXPECT_EQ(job.document, "Mavlet");
    // The page: 4950 x 6450 printer pixels less a margin of 300 - 75 pixels,
    // taken as 36 units, at the left, top and right; 96 units an inch.
    ASSERT_EQ(statement->sizesAsked.size(), 1u);
    EXPECT_EQ(statement->sizesAsked[0].width, 780);
    EXPECT_EQ(statement->sizesAsked[0].height, 1026);
    ASSERT_EQ(job.pageCount(), 3);
    EXPECT_EQ(statement->pagesPrinted.size(), 3u);

    const std::vector<std::string> pages = testdriver::pdfPageTexts(job.pdfPath);
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        for (size_t section = 1; section <= 3; ++section)
            EXPECT_EQ(pages[i].find("Section " + std::to_string(section)) != std::string::npos,
                      section == i + 1)
                << "page " << i + 1 << ":\n"
                << pages[i];
        for (const char* word : {"Not", "For", "Filing"})
            EXPECT_NE(pages[i].find(word), std::string::npos) << "page " << i + 1 << " lacks " << word;
    }
    // The mark stands at the page's top right, after the content.
    for (const auto& journal : job.pageJournals) {
        const std::vector<std::string> texts = journal->lines("TextOutA");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].rfind("TextOutA \"Not\"", 0), 0u) << texts[0];
        EXPECT_EQ(texts[2].rfind("TextOutA \"Filing\"", 0), 0u) << texts[2];
    }
}

TEST_F(ViewportPrintTest, MarginsAndPagesFollowThePrintersResolutionAndOffsets) {
    struct Case {
        const char* what;
        PrinterSettings printer;
        Size page;
    };
    const Case cases[] = {
        // Offsets within half an inch: the area shrinks at the sides and top.
        {"600 dpi, offsets 75", printer("Fine", 600, 75), Size(780, 1026)},
        // Offsets beyond half an inch: the margin is negative, the area grows.
        {"300 dpi, offsets 200", printer("Draft", 300, 200), Size(698, 933)},
    };
    for (const Case& c : cases) {
        testdriver::setPrinters({c.printer});
        statement->sizesAsked.clear();
        print();
        ASSERT_EQ(statement->sizesAsked.size(), 1u) << c.what;
        EXPECT_EQ(statement->sizesAsked[0].width, c.page.width) << c.what;
        EXPECT_EQ(statement->sizesAsked[0].height, c.page.height) << c.what;
        EXPECT_EQ(jobs().back().printer, c.printer.name) << c.what;
        EXPECT_EQ(jobs().back().pageCount(), (2500 + c.page.height - 1) / c.page.height) << c.what;
    }
}

TEST_F(ViewportPrintTest, NineHundredSixtyUnitsPrintTenInchesWideOnAnyPrinter) {
    for (int dpi : {300, 600, 1200}) {
        testdriver::setPrinters({printer("Any", dpi, 0)});
        print();
        const auto& journal = jobs().back().pageJournals.front();
        const std::vector<std::string> bands = journal->lines("Rectangle");
        ASSERT_FALSE(bands.empty()) << dpi;
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(std::sscanf(bands.front().c_str(), "Rectangle %d,%d,%d,%d", &left, &top, &right, &bottom),
                  4)
            << bands.front();
        EXPECT_EQ(right - left, 10 * dpi) << bands.front();
    }
}

TEST_F(ViewportPrintTest, APageThePrinterRefusesStopsTheJobAndTellsTheUser) {
    struct Case {
        const char* what;
        win32::spool::FailureInjection failure;
    };
    const Case cases[] = {
        {"the second page cannot start", {false, 2, 0}},
        {"the second page cannot end", {false, 0, 2}},
    };
    for (const Case& c : cases) {
        statement->pagesPrinted.clear();
        testdriver::injectPrintFailures(c.failure);
        testdriver::answerMessageBox(IDOK, {"A page could not be printed", "Mavlet", {}});
        print();
        EXPECT_TRUE(jobs().empty()) << c.what; // abandoned, not written as if complete
        EXPECT_LE(statement->pagesPrinted.size(), 2u) << c.what;
    }
    EXPECT_EQ(testdriver::messageBoxes().size(), 2u);
}

TEST_F(ViewportPrintTest, ADocumentThatCannotStartShowsTheStandardMessageAndPrintsNothing) {
    testdriver::injectPrintFailures({true, 0, 0});
    testdriver::answerMessageBox(IDOK, {"The print job could not be started.", "Mavlet", MB_OK});
    print();
    EXPECT_TRUE(jobs().empty());
    EXPECT_TRUE(statement->sizesAsked.empty());
}

TEST_F(ViewportPrintTest, AViewportThatDoesNotPrintGivesAJobWithoutPages) {
    statement->printable = false;
    print();
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs().front().pageCount(), 0);
    EXPECT_TRUE(statement->pagesPrinted.empty());
}

TEST_F(ViewportPrintTest, WithoutAPrinterNothingHappensAndNoDialogAppears) {
    testdriver::setPrinters({});
    print(); // a dialog or message here would fail the test
    EXPECT_TRUE(jobs().empty());
    EXPECT_TRUE(statement->sizesAsked.empty());
}

} // namespace
