// The interview's chart and report pages on the running program, as a
// person walks to them on the sample return: a chart page fills the
// interview area and its report pane shows the chart the glyph engine draws
// from the return's figures, and the next page has no report pane over it;
// the retirement and direct-deposit pages open the option reports in the
// report window, which print and take entries.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ProgramWindowsSupport.h"
#include "ReportEditorChecks.h"
#include "RunningProgramSupport.h"
#include "datatier/charts/ChartReports.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "glyphs/charts/ChartGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/reports/ReportViewport.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;
using ReportMgmt::ChartReports::formatDollars;
using shelltest::helpPageTitle;
using shelltest::htmlViewIn;
using shelltest::TextCollector;
using shelltest::windowOf;

constexpr char SampleReturn[] = "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06";
constexpr int InterviewBrowserId = 6097;

// The charts of a page, by name.
class Charts : public GlyphMgmt::GlyphVisitor {
public:
    void visitChart(GlyphMgmt::ChartGlyph* glyph) override { names.push_back(glyph->getName()); }
    std::vector<std::string> names;
};

class ChartPagesTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        win32::spool::PrinterSettings office;
        office.name = "Office Laser";
        setPrinters({office});
        m_session.setCommandLine({SampleReturn});
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
    }

    UIMgmt::MainNavigationViewport* viewport() {
        return dynamic_cast<UIMgmt::MainNavigationViewport*>(model()->getNavigationViewport());
    }
    UIMgmt::ReportViewport* reportPane() {
        return dynamic_cast<UIMgmt::ReportViewport*>(viewport()->getReportViewport());
    }
    std::string path() { return federal().getStringProperty("CURRENT_TOPIC_PATH"); }

    HWND interviewWindow() { return findControl(m_main->m_hWnd, InterviewBrowserId); }
    CHtmlView* interviewView() { return dynamic_cast<CHtmlView*>(CWnd::FromHandle(interviewWindow())); }
    void next() { clickPageButton(1); }
    // The page's button of that event, clicked with the pointer.
    void clickPageButton(int event) {
        PageDriver driver(interviewView()->m_pBrowserApp, [] { runUntilIdle(); });
        ASSERT_NE(driver.document(), nullptr);
        const browser::ComRef<IHTMLElement> button = driver.firstElement([event](IHTMLElement* element) {
            return PageDriver::attribute(element, "type") == "submit" &&
                   PageDriver::attribute(element, "title") == std::to_string(event);
        });
        ASSERT_TRUE(button) << "no button " << event << " at " << path();
        const std::optional<RECT> box = interviewView()->GetPageView()->boxOf(button.get());
        ASSERT_TRUE(box.has_value()) << "button " << event << " not shown at " << path();
        click(interviewWindow(), POINT{(box->left + box->right) / 2, (box->top + box->bottom) / 2});
    }
    // From the tab's page on with Next until the page is the one wanted.
    void walkTo(int tab, const std::string& wanted) {
        click(findControl(m_main->m_hWnd, tab));
        runUntilIdle();
        for (int pages = 0; pages < 30 && path() != wanted; ++pages) {
            const std::string from = path();
            next();
            ASSERT_NE(path(), from) << "Next moved nowhere";
        }
        ASSERT_EQ(path(), wanted);
    }
    // What the pane paints once it is painted again from scratch.
    std::string paintedText(HWND window) {
        // The pane paints into a picture first: every DC's drawing is kept.
        const auto journal = journalAllDrawing();
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        runUntilIdle();
        return journal->dump();
    }
    void shoot(const std::string& name) {
        const std::string folder = std::string(MAVLET_SOURCE_DIR) + "/build/shots";
        std::filesystem::create_directories(folder);
        saveWindowPng(m_main->m_hWnd, folder + "/" + name + ".png");
    }

    UIMgmt::ReportNavViewport* reportWindow() {
        auto* frame = dynamic_cast<SecondaryFrame*>(
            m_application.getWindowRegistry().findWindow(UIBridgeMgmt::ReportWindowId));
        if (frame == nullptr || frame->getView() == nullptr)
            return nullptr;
        return dynamic_cast<UIMgmt::ReportNavViewport*>(frame->getView()->getViewport());
    }
    std::string federalValue(int form, int field) {
        return federal().getFieldAsString(Primitives::MVImmutableFormIdentifier(form, false), 1,
                                          Primitives::MVImmutableIdentifier(field));
    }
};

TEST_F(ChartPagesTest, EachChartPageShowsItsChartInTheReportPaneOverThePage) {
    // Business expenses are charted once Schedule C has some: $1,000 of advertising.
    federal().setFieldValue(Primitives::MVImmutableFormIdentifier(3, false),
                            Primitives::MVImmutableIdentifier(2080), 1, "1000", false);
    federal().getTaxDataStoreHandle().recalc(false, true);
    const long income = federal().getFieldValue(Primitives::MVImmutableFormIdentifier(1, false), 1,
                                                Primitives::MVImmutableIdentifier(100));
    ASSERT_GT(income, 0);
    const struct {
        int tab;
        const char* path;
        const char* chart;
        std::vector<std::string> drawn; // texts the chart draws
    } pages[] = {
        {5502,
         "/Federal;1/Income;1/Business;1#",
         "chtbusinessexpenses",
         {"Advertising", "Total expenses", "$1,000"}},
        {5502,
         "/Federal;1/Finish;1/WhereItWent;1#",
         "chtwhereitwent",
         {"Federal income tax", "What you keep", "Total income", formatDollars(income)}},
        {5505, "/Plan;1/TaxPlan;1/TaxProjection;1#", "chttaxprojection", {"2006", "2009"}},
    };
    // (A tab shows the page last seen under it: the pages come in interview order.)
    for (const auto& page : pages) {
        SCOPED_TRACE(page.chart);
        walkTo(page.tab, page.path);
        UIMgmt::ReportViewport* pane = reportPane();
        ASSERT_NE(pane, nullptr);
        HWND paneWindow = windowOf(pane);
        ASSERT_NE(paneWindow, nullptr);
        EXPECT_TRUE(IsWindowVisible(paneWindow));
        ASSERT_FALSE(pane->getGlyph().isNull());
        Charts charts;
        pane->getGlyph()->accept(charts);
        EXPECT_EQ(charts.names, std::vector<std::string>{page.chart});

        // The pane floats inside the interview page, below its heading.
        RECT paneBox{}, pageBox{};
        GetWindowRect(paneWindow, &paneBox);
        GetWindowRect(interviewWindow(), &pageBox);
        EXPECT_GE(paneBox.left, pageBox.left);
        EXPECT_GE(paneBox.top, pageBox.top + 100);
        EXPECT_LE(paneBox.right, pageBox.right);
        EXPECT_LT(paneBox.bottom, pageBox.bottom);

        const std::string painted = paintedText(paneWindow);
        for (const std::string& text : page.drawn)
            EXPECT_NE(painted.find(text), std::string::npos) << text << " in\n" << painted;
        shoot(std::string("chart-") + page.chart);

        // F1 opens Help Central on the page about the charts.
        pressKey(VK_F1);
        runUntilIdle();
        HWND help = findWindow({"Help Central 2006", "", "", {}, nullptr, true});
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(helpPageTitle(help), "Charts of your return");
        click(findControl(help, 6024));
        runUntilIdle();
        EXPECT_FALSE(IsWindow(help));

        // The next page has no report pane over it.
        next();
        EXPECT_NE(path(), page.path);
        EXPECT_FALSE(IsWindowVisible(paneWindow)) << "at " << path();
        if (path() == "/Federal;1/Finish;1/FederalDone;1#") {
            // That page's own report, its summary, waits in the hidden pane for printing.
            TextCollector summary;
            pane->getGlyph()->accept(summary);
            EXPECT_NE(summary.text.find("Refund: $436"), std::string::npos) << summary.text;
        }
    }
}

TEST_F(ChartPagesTest, TheRetirementAndDepositPagesOpenTheOptionReportsWhichPrintAndTakeEntries) {
    const struct {
        int tab;
        const char* page;
        int event;
        const char* title;
        std::vector<std::string> lines; // the report's lines of Form 1040, in order
    } reports[] = {
        {5502,
         "/Federal;1/Finish;1/DirectDeposit;1#",
         113,
         "Pindrel Report",
         {"Line 73: Refund", "Line 74b: Routing number", "Line 74d: Account number",
          "Line 74c: Checking account", "Line 74c: Savings account"}},
        {5505,
         "/Plan;1/Retirement;1#",
         123,
         "Rindle IRA Report",
         {"Line 32: IRA deduction", "Line 60: Additional tax on IRAs, other qualified retirement plans"}},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.title);
        walkTo(report.tab, report.page);
        clickPageButton(report.event);
        runUntilIdle();
        UIMgmt::ReportNavViewport* window = reportWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getTitle(), report.title);
        TextCollector text;
        window->getReportPane()->getGlyph()->accept(text);
        std::size_t at = 0;
        for (const std::string& line : report.lines) {
            at = text.text.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << " in " << text.text;
        }
        auto* frameWindow =
            dynamic_cast<CWnd*>(m_application.getWindowRegistry().findWindow(UIBridgeMgmt::ReportWindowId));
        ASSERT_NE(frameWindow, nullptr);
        HWND frame = frameWindow->m_hWnd;
        std::filesystem::create_directories(std::string(MAVLET_SOURCE_DIR) + "/build/shots");
        saveWindowPng(frame, std::string(MAVLET_SOURCE_DIR) + "/build/shots/report-" +
                                 std::to_string(report.event == 113 ? 10 : 9) + ".png");
        // The first line is ready for typing.
        ASSERT_NE(window->getReportPane()->getEditedField(), nullptr);
        // Its editor keeps to the field's box and leaves the line's words readable.
        shelltest::expectEditorOnItsBox(window->getReportPane(), windowOf(window->getReportPane()));
        if (report.event == 123) {
            // An IRA contribution typed into the report lowers the income.
            type("2000");
            pressKey(VK_TAB);
            runUntilIdle();
            EXPECT_EQ(federalValue(1, 2320), "2,000");
            model()->getTaxDataStore().recalc(true, false);
            EXPECT_EQ(federal().getFieldValue(Primitives::MVImmutableFormIdentifier(1, false), 1,
                                              Primitives::MVImmutableIdentifier(119)),
                      60450 - 2000);
        }

        // Print: the PDF holds the report's lines with the return's values.
        const std::size_t jobs = printedJobs().size();
        click(findControl(frame, 6029));
        runUntilIdle();
        ASSERT_EQ(printedJobs().size(), jobs + 1);
        std::string printed;
        for (const std::string& page : pdfPageTexts(printedJobs().back().pdfPath))
            printed += page;
        EXPECT_NE(printed.find(report.lines.front()), std::string::npos) << printed;
        EXPECT_NE(printed.find(report.event == 113 ? "436" : "2,000"), std::string::npos) << printed;
        click(findControl(frame, 6024));
        runUntilIdle();
        EXPECT_EQ(reportWindow(), nullptr);
    }
}

} // namespace
