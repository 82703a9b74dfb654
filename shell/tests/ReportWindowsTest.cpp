// The report window and the tax summary on the running program, as a
// person uses them: the sample return's summary shows the figures of its
// Form 1040 and follows an edit; each report opens from the Reports menu in
// the report window, prints to a PDF and follows the return; Help and Close.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportEditorChecks.h"
#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "datatier/charts/ChartReports.h"
#include "datatier/efile/EFileTransmission.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/reports/ReportViewport.h"
#include "screens/taxsummary/TaxSummaryNavViewport.h"
#include "shell/HelpCentralFrame.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/ReportFrames.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "glyphcontrols/RadioDIBButton.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;
using shelltest::htmlViewIn;
using shelltest::helpPageTitle;
using shelltest::windowOf;
using shelltest::TextCollector;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;
using ReportMgmt::ChartReports::formatDollars;

// Drives the program through its menus, buttons and keys, then reads the outcome from the glyphs
// of the open page, the field values of the return and the test driver's records of windows and
// print jobs. A window is found by class when it is to be clicked, and by registry id when its
// viewport is to be read. Values written straight into the return need recalculate() before lines
// that depend on them are compared. runUntilIdle() usually stands between an action and its
// checks, so that pending window work is done by then.
constexpr char SampleReturn[] = "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06";
constexpr char ReportClass[] = "Mavlet Report2006";
constexpr char SummaryClass[] = "Tax Summary";
// The number picks the form; the print test passes the same 52 to getCopies() to reach the W-2
// copies.
const MVImmutableFormIdentifier kForm1040(1, false);
const MVImmutableFormIdentifier kScheduleB(7, false);
const MVImmutableFormIdentifier kW2(52, false);

std::string textOf(const GlyphMgmt::GlyphPtr& page) {
    TextCollector collector;
    if (!page.isNull())
        page->accept(collector);
    return collector.text;
}

// GoogleTest builds a new fixture object and runs SetUp() for each test and each report parameter,
// so a test must make its own edits and open its own windows.
class ReportWindowsTest : public shelltest::RunningProgramTest {
protected:
    // The printer and the command line are set before startProgram(), so the program finds both
    // when it starts. The wait after the start lets the main window settle before its tab is
    // looked up.
    void SetUp() override {
        win32::spool::PrinterSettings office;
        // The print test compares this name with the printer of the recorded job.
        office.name = "Office Laser";
        setPrinters({office});
        m_session.setCommandLine({SampleReturn});
        // A fatal failure inside a called function ends just that function; the macro passes it
        // on, so SetUp() stops here and the test body is skipped.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
        HWND federalTab = findWindow({"", "", "", 5502, m_main->m_hWnd, false, true});
        ASSERT_NE(federalTab, nullptr);
        click(federalTab);
    }

    std::string line(int field) {
        return formatDollars(federal().getFieldValue(kForm1040, 1, MVImmutableIdentifier(field)));
    }
    // Goes through the menu as a person would. Tests call it after changing an input, since the
    // figures of Form 1040 are compared only once they have been worked out again.
    void recalculate() {
        chooseMenu(m_main->m_hWnd, {"Tools", "Recalculate"});
        runUntilIdle();
    }

    // Null when the window is not registered, has no view yet, or holds a viewport of another
    // type, so one assertion covers all three cases. The pointer is good only while that window is
    // open; ask again after it has been reopened.
    template <class Viewport> Viewport* viewportOf(int windowId) {
        auto* frame = dynamic_cast<SecondaryFrame*>(m_application.getWindowRegistry().findWindow(windowId));
        if (frame == nullptr || frame->getView() == nullptr)
            return nullptr;
        return dynamic_cast<Viewport*>(frame->getView()->getViewport());
    }
    // A null result is meaningful too: the print test uses it to prove that a button is absent.
    HWND control(HWND window, int id) { return findWindow({"", "", "", id, window, false, true}); }
    // Saves a picture for people to look at; no test compares it. Names must differ between tests
    // and parameters, or a later picture takes the place of an earlier one.
    void shoot(HWND window, const std::string& name) {
        std::filesystem::create_directories(std::string(MAVLET_SOURCE_DIR) + "/build/shots");
        saveWindowPng(window, std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + name + ".png");
    }
};

// Starts from a federal return alone, with two amounts added, then changes the wages under the
// open summary, closes it and opens it again with a state return. The order matters: the first
// half relies on there being no state pane.
TEST_F(ReportWindowsTest, TheTaxSummaryShowsTheFormsLinesAndFollowsAnEdit) {
    // The person adds interest and dividends on Schedule B.
    federal().setFieldValue(kScheduleB, MVImmutableIdentifier(39), 1, std::string("1200"), false);
    // The field id comes before the plain 1 here, while getFieldValue() and getFieldAsString()
    // take them the other way round.
    federal().setFieldValue(kScheduleB, MVImmutableIdentifier(57), 1, std::string("850"), false);
    recalculate();

    chooseMenu(m_main->m_hWnd, {"Reports", "View Tax Summary"});
    runUntilIdle();
    HWND window = findWindow({SummaryClass, "", "", {}, nullptr, true});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shelltest::ShellTest::windowText(window), "Tax Summary");
    RECT frame{};
    GetWindowRect(window, &frame);
    // GetWindowRect() measures the outer frame, caption and borders included, so the panes have
    // less than 320 pixels of height for their rows.
    EXPECT_EQ(frame.right - frame.left, 520);
    EXPECT_EQ(frame.bottom - frame.top, 320); // the federal return alone

    auto* summary = viewportOf<UIMgmt::TaxSummaryNavViewport>(UIBridgeMgmt::TaxSummaryWindowId);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->getTitle(), "Federal Tax Summary");
    EXPECT_EQ(summary->getStatePane(), nullptr);
    // Every line of the summary, named as the 2006 Form 1040 numbers it, and
    // all of them shown without scrolling.
    const struct {
        // The label as the page paints it; the field beside it is the id handed to line() for the
        // amount expected right after that label.
        const char* label;
        int field;
    } lines[] = {
        {"Wages (line 7)", 2070},          {"Total income (line 22)", 100},  {"Adjusted gross (line 37)", 119},
        {"Deduction (line 40)", 132},      {"Exemptions (line 42)", 352},    {"Taxable income (line 43)", 136},
        {"Tax (line 44)", 597},            {"Total credits (line 56)", 155}, {"Total tax (line 63)", 2630},
        {"Withheld (line 64)", 168},       {"Payments (line 72)", 2720},     {"Refund (line 74a)", 2741},
        {"You owe (line 76)", 186},
    };
    std::string text = textOf(summary->getFederalPane()->getGlyph());
    // The sample's wages of 60,450 plus 1,200 interest and 850 dividends make 62,500. This fixed
    // figure anchors the loop below, which compares the page with whatever the return holds.
    EXPECT_EQ(line(100), "$62,500"); // wages, interest and dividends
    // Label and amount are searched as one string, so a right amount on the wrong row does not
    // pass. The check is not fatal, so one run reports each row that differs.
    for (const auto& entry : lines)
        EXPECT_NE(text.find(std::string(entry.label) + line(entry.field)), std::string::npos)
            << entry.label << " " << line(entry.field) << " in " << text;
    shoot(window, "taxsummary");
    // Subtracting the page's top turns the bottom of the last row into a height within the page.
    // With the top at 10 and the rows ending at 250, a pane 240 high just passes and one of 239
    // fails.
    const auto everyRowShown = [](UIMgmt::ReportViewport* pane) {
        const GraphicsMgmt::Rect rows = pane->getGlyph()->getChildrenBounds();
        EXPECT_LE(rows.bottom - pane->getGlyph()->getBounds().top, pane->getBounds().getHeight())
            << "the last row lies below the pane";
    };
    everyRowShown(summary->getFederalPane());

    // A raise on the W-2: the open summary follows the recalculation.
    federal().setFieldValue(kW2, MVImmutableIdentifier(10), 1, std::string("70450"), false);
    // The wages rise by 10,000, from 60,450 to 70,450, which lifts total income from 62,500 to
    // 72,500.
    recalculate();
    // The earlier text was a copy, so the page has to be read again. The pane is reached through
    // the same summary pointer, as the window has stayed open.
    text = textOf(summary->getFederalPane()->getGlyph());
    EXPECT_NE(text.find("Total income (line 22)$72,500"), std::string::npos) << text;
    EXPECT_NE(text.find("Tax (line 44)" + line(597)), std::string::npos) << text;

    // Help asks Help Central for the summary's page; Close closes the window.
    click(control(window, UIMgmt::TaxSummaryNavViewport::CloseButton));
    runUntilIdle();
    // Both are checked because the registry entry and the window are separate: an entry that
    // outlived its window would lead viewportOf() to a frame that is gone.
    EXPECT_FALSE(m_application.getWindowRegistry().isRegistered(UIBridgeMgmt::TaxSummaryWindowId));
    EXPECT_FALSE(IsWindow(window));

    // With a state return the federal pane shares the window with the
    // state's, in a taller window: every row of both still shows.
    model()->getTaxDataStore().createTaxReturn(5);
    recalculate();
    chooseMenu(m_main->m_hWnd, {"Reports", "View Tax Summary"});
    runUntilIdle();
    // The old handle and viewport went with the closed window, so both are looked up anew.
    window = findWindow({SummaryClass, "", "", {}, nullptr, true});
    ASSERT_NE(window, nullptr);
    summary = viewportOf<UIMgmt::TaxSummaryNavViewport>(UIBridgeMgmt::TaxSummaryWindowId);
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(summary->getStatePane(), nullptr);
    everyRowShown(summary->getFederalPane());
    everyRowShown(summary->getStatePane());
    EXPECT_NE(textOf(summary->getStatePane()->getGlyph()).find("Amount you owe (line 111)"), std::string::npos);
    shoot(window, "taxsummary-state");
}

// One report of the menu with the texts expected of it. The cases share one test body, so what
// differs between reports belongs here.
struct ReportCase {
    std::vector<std::string> menu;
    // Not compared with the program: it names the picture and tells the test which report must
    // have the button 6025.
    int reportId;
    const char* title;
    // A text the report shows on the sample return, and one its printout holds.
    const char* shows;
    const char* printed;
};

// The base class is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ReportMenuTest : public ReportWindowsTest, public ::testing::WithParamInterface<ReportCase> {};

// The rejection and the last-year marks are set for each case, though one report needs just one of
// them. They go in before the menu choice, so the report opens on a return that already holds
// them.
TEST_P(ReportMenuTest, TheReportOpensPrintsAndFollowsTheReturn) {
    const ReportCase& report = GetParam();
    // The e-file service rejected the return once; the wages came from last year.
    federal().setStringProperty(EFileMgmt::EFileState::FedRejectionMsgs,
                                "R0000-504: The SSN of the W-2 does not match.\n");
    federal().setMVInt8Property(EFileMgmt::EFileState::FedReturnStatus, 2);
    // Comes after both property writes, so that the preparation itself does not leave the return
    // marked as changed.
    federal().setPropertyIsChanged(false);
    // Field 10 is the wages box. It is marked on each W-2 copy, and the report of last year's data
    // is expected to list it.
    for (const DataMgmt::TaxFormPtr& copy : federal().getBody()->getCopies(52))
        copy->findField(10)->llyLoaded = true;

    chooseMenu(m_main->m_hWnd, report.menu);
    runUntilIdle();
    HWND window = findWindow({ReportClass, "", "", {}, nullptr, true});
    ASSERT_NE(window, nullptr);
    auto* viewport = viewportOf<UIMgmt::ReportNavViewport>(UIBridgeMgmt::ReportWindowId);
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->getTitle(), report.title);
    const std::string text = textOf(viewport->getReportPane()->getGlyph());
    EXPECT_NE(text.find(report.shows), std::string::npos) << text;
    // Compares two truth values, so it fails both when the rejection report lacks this button and
    // when another report has it.
    EXPECT_EQ(control(window, 6025) != nullptr, report.reportId == 13);
    shoot(window, "report-" + std::to_string(report.reportId));

    // Print goes to the set-up printer; the PDF holds the report.
    click(control(window, 6029));
    runUntilIdle();
    // Exactly one job: a click that printed twice would fail here, and the lines below index the
    // first job.
    ASSERT_EQ(printedJobs().size(), 1u);
    EXPECT_EQ(printedJobs()[0].printer, "Office Laser");
    std::string printed;
    // The pages are joined, so the expected text may stand on whichever page the layout puts it.
    for (const std::string& page : pdfPageTexts(printedJobs()[0].pdfPath))
        printed += page;
    EXPECT_NE(printed.find(report.printed), std::string::npos) << printed;

    click(control(window, 6024));
    runUntilIdle();
    EXPECT_FALSE(m_application.getWindowRegistry().isRegistered(UIBridgeMgmt::ReportWindowId));
}

// GoogleTest numbers the cases from 0 in this order, and a failing run is named by that number.
// Menu entries and texts must match to the letter; last year's wages, for one, are expected as
// "60450" without a comma, directly after their label.
INSTANTIATE_TEST_SUITE_P(Reports, ReportMenuTest,
                         ::testing::Values(ReportCase{{"Reports", "Review Your Entries"},
                                                      5,
                                                      "Review Your Entries",
                                                      "Line 1: Wages, tips, other compensation",
                                                      "60,450"},
                                           ReportCase{{"Reports", "Review Last Year's Data"},
                                                      2,
                                                      "Review Last Year's Data",
                                                      "Wages, tips, other compensation60450",
                                                      "Wages, tips, other compensation"},
                                           ReportCase{{"Reports", "E-file Rejection Report"},
                                                      13,
                                                      "E-file Rejection Report",
                                                      "The SSN of the W-2 does not match.",
                                                      "The SSN of the W-2 does not match."}));

// Opens the same report before and after an entry is added, then picks a report that has no data.
// No recalculation is needed, because the entry itself is looked for and not a figure derived from
// it.
TEST_F(ReportWindowsTest, YourEntriesFollowAnEditAndAReportWithNothingToShowSaysSo) {
    chooseMenu(m_main->m_hWnd, {"Reports", "Review Your Entries"});
    runUntilIdle();
    auto* viewport = viewportOf<UIMgmt::ReportNavViewport>(UIBridgeMgmt::ReportWindowId);
    ASSERT_NE(viewport, nullptr);
    // The sample return must start without Schedule B entries; otherwise finding one later would
    // prove nothing.
    EXPECT_EQ(textOf(viewport->getReportPane()->getGlyph()).find("Schedule B"), std::string::npos);

    // The person enters interest, then opens the report again: the new entry is listed.
    federal().setFieldValue(kScheduleB, MVImmutableIdentifier(39), 1, std::string("1200"), false);
    chooseMenu(m_main->m_hWnd, {"Reports", "Review Your Entries"});
    runUntilIdle();
    // Fetched again, so the check does not depend on whether the second menu choice reused the
    // open window.
    viewport = viewportOf<UIMgmt::ReportNavViewport>(UIBridgeMgmt::ReportWindowId);
    ASSERT_NE(viewport, nullptr);
    EXPECT_NE(textOf(viewport->getReportPane()->getGlyph()).find("Schedule B"), std::string::npos)
        << textOf(viewport->getReportPane()->getGlyph());

    // Financial imports: there are none, so the person is told how to get some
    // and the open report stays.
    answerMessageBox(IDOK, {"If you used a financial program"});
    // The answer is set up first because the message box is modal: it holds up the menu command
    // until somebody answers.
    chooseMenu(m_main->m_hWnd, {"Reports", "Review Financial Imports"});
    runUntilIdle();
    // The same viewport object must still be registered, which shows that the open report was
    // neither closed nor replaced.
    EXPECT_EQ(viewportOf<UIMgmt::ReportNavViewport>(UIBridgeMgmt::ReportWindowId), viewport);
}

// The jump buttons of a report page, in order.
class JumpButtons : public GlyphMgmt::GlyphVisitor {
public:
    void visitFormSyncButton(GlyphMgmt::FormSyncButtonGlyph* glyph) override { buttons.push_back(glyph); }
    // Pointers into the page's glyph tree, not owned here; use them before the page is rebuilt or
    // its window closes.
    std::vector<GlyphMgmt::FormSyncButtonGlyph*> buttons;
};

// Works by keyboard inside one open report: first an amount that is accepted and carried on to
// Form 1040, then an entry that is refused. The pane pointer is used throughout, so the window has
// to stay open to the end.
TEST_F(ReportWindowsTest, AnEntryTypedInTheReportGoesIntoTheReturnAndABadOneKeepsTheWindow) {
    chooseMenu(m_main->m_hWnd, {"Reports", "Review Your Entries"});
    runUntilIdle();
    HWND report = findWindow({ReportClass, "", "", {}, nullptr, true});
    ASSERT_NE(report, nullptr);
    UIMgmt::ReportViewport* pane =
        viewportOf<UIMgmt::ReportNavViewport>(UIBridgeMgmt::ReportWindowId)->getReportPane();
    // The first entry is ready for typing.
    ASSERT_NE(pane->getEditedField(), nullptr);
    // Form 92 is the taxpayer's; the second half of the test tabs back to it.
    EXPECT_EQ(pane->getEditedField()->getTaxFormId(), MVImmutableFormIdentifier(92, false));

    // Tab to the W-2's wages, as a person does.
    auto on = [&](const MVImmutableFormIdentifier& form, int id) {
        // Read afresh on each call, as the edited field changes with each Tab; it is null while no
        // field is being edited.
        DataMgmt::FormFieldHandle* field = pane->getEditedField();
        return field != nullptr && field->getTaxFormId() == form &&
               field->getID() == MVImmutableIdentifier(id);
    };
    // The number of stops before the wages is left open, and 40 is just a limit so that a lost
    // focus cannot loop forever. The condition is tested before each press, so no Tab is sent once
    // the field is reached.
    for (int presses = 0; presses < 40 && !on(kW2, 10); ++presses)
        pressKey(VK_TAB);
    ASSERT_TRUE(on(kW2, 10));
    shoot(report, "report-5-editing");
    // Has to run while the wages are being edited: the helper looks for the editor's visible
    // control in the pane, and takes off the scrolling that tabbing may have caused.
    shelltest::expectEditorOnItsBox(pane, windowOf(pane));

    // A raise typed over the wages: the return and its 1040 follow.
    pressKey('A', testdriver::Control);
    // Ctrl+A has selected the old amount, so the typing replaces it instead of adding digits to
    // it. The Tab that follows leaves the field and hands the entry to the return.
    type("64500");
    pressKey(VK_TAB);
    runUntilIdle();
    EXPECT_EQ(federal().getFieldAsString(kW2, 1, MVImmutableIdentifier(10)), "64,500");
    recalculate();
    EXPECT_EQ(line(2070), "$64,500");

    // An entry the field cannot take (a letter in the social security
    // number) is refused; Close then keeps the window with the entry in
    // front of the person.
    const MVImmutableFormIdentifier taxpayer(92, false);
    // Shift+Tab walks back towards the first entry, with the same limit.
    for (int presses = 0; presses < 40 && !on(taxpayer, 7); ++presses)
        pressKey(VK_TAB, testdriver::Shift);
    ASSERT_TRUE(on(taxpayer, 7));
    pressKey('A', testdriver::Control);
    type("12A-45-6789");
    answerMessageBox(IDOK);
    // The entry was typed without a Tab, so it is still pending when Close is clicked. The answer
    // to the refusal is set up beforehand, since the box would otherwise hold up the click.
    click(control(report, 6024));
    runUntilIdle();
    // Fatal, because on() reads the pane, which would be gone with its window.
    ASSERT_TRUE(IsWindow(report));
    // The return keeps the number it had, so the refused text has not reached it.
    EXPECT_EQ(federal().getFieldAsString(taxpayer, 1, MVImmutableIdentifier(7)), "123-45-6789");
    EXPECT_TRUE(on(taxpayer, 7));
}

// Follows the foreground from the report to the main window and back. The report stays open behind
// the form, since its handle is compared again at the end.
TEST_F(ReportWindowsTest, AJumpFromTheReportShowsTheFormAndClosingTheFormBringsTheReportBack) {
    chooseMenu(m_main->m_hWnd, {"Reports", "Review Your Entries"});
    runUntilIdle();
    HWND report = findWindow({ReportClass, "", "", {}, nullptr, true});
    ASSERT_NE(report, nullptr);
    auto* viewport = viewportOf<UIMgmt::ReportNavViewport>(UIBridgeMgmt::ReportWindowId);
    ASSERT_NE(viewport, nullptr);
    UIMgmt::ReportViewport* pane = viewport->getReportPane();
    JumpButtons jumps;
    pane->getGlyph()->accept(jumps);
    // front() on an empty list is undefined, so the test stops here if the page has no jump
    // buttons.
    ASSERT_FALSE(jumps.buttons.empty());

    // The person clicks the first entry's jump button: the main window shows
    // that form and comes forward.
    const GraphicsMgmt::Rect bounds = jumps.buttons.front()->getBounds();
    // Aims at the middle of the button. Its bounds count from the top of the page and a click from
    // the top of the pane, so the vertical scroll is taken off: a button from 200 to 220 with the
    // page scrolled by 50 is clicked at 160.
    click(windowOf(pane), POINT{(bounds.left + bounds.right) / 2,
                                (bounds.top + bounds.bottom) / 2 - pane->getVerticalScrollPosition()});
    runUntilIdle();
    auto* mainViewport = m_application.getPresentationModel()->getNavigationViewport();
    // Both are needed: the form pane must be showing, and it must have a form in it.
    EXPECT_TRUE(mainViewport->isFormPaneShown());
    EXPECT_FALSE(mainViewport->getDisplayedForm().isEmpty());
    EXPECT_EQ(GetForegroundWindow(), m_main->m_hWnd);
    ASSERT_TRUE(IsWindow(report));

    // Back to the interview: the report window comes forward again.
    click(control(m_main->m_hWnd, 6034));
    runUntilIdle();
    EXPECT_FALSE(mainViewport->isFormPaneShown());
    // The same window as before has to come forward, not a newly opened report.
    EXPECT_EQ(GetForegroundWindow(), report);
}

// Builds a history of three pages: the tax summary, the entries report and the contents. Back,
// Back and Next then lead from the third page to the second, the first and the second again.
TEST_F(ReportWindowsTest, HelpOpensAtTheWindowsPageAndBackAndNextWalkTheHistory) {
    chooseMenu(m_main->m_hWnd, {"Reports", "View Tax Summary"});
    runUntilIdle();
    HWND summary = findWindow({SummaryClass, "", "", {}, nullptr, true});
    ASSERT_NE(summary, nullptr);
    click(control(summary, UIMgmt::TaxSummaryNavViewport::HelpButton));
    runUntilIdle();
    HWND help = findWindow({"Help Central 2006", "", "", {}, nullptr, true});
    ASSERT_NE(help, nullptr);
    // The title comes from the HTML document itself and is empty when no page is loaded, so a
    // match also proves that the page was loaded.
    EXPECT_EQ(helpPageTitle(help), "The Tax Summary");
    shoot(help, "helpcentral");

    // Asked again while open: the same window shows the report's help.
    chooseMenu(m_main->m_hWnd, {"Reports", "Review Your Entries"});
    HWND report = findWindow({ReportClass, "", "", {}, nullptr, true});
    ASSERT_NE(report, nullptr);
    click(control(report, 6019));
    runUntilIdle();
    // An equal handle means the second request reused the open window, which is also what keeps
    // both pages in one history.
    EXPECT_EQ(findWindow({"Help Central 2006", "", "", {}, nullptr, true}), help);
    EXPECT_EQ(helpPageTitle(help), "Review Your Entries");

    click(control(help, 6071)); // Contents
    runUntilIdle();
    EXPECT_EQ(helpPageTitle(help), "Mavlet Help Contents");
    click(control(help, 6072)); // Back
    runUntilIdle();
    EXPECT_EQ(helpPageTitle(help), "Review Your Entries");
    click(control(help, 6072));
    runUntilIdle();
    EXPECT_EQ(helpPageTitle(help), "The Tax Summary");
    // Going back must keep the later pages, or there would be nothing to go forward to here.
    click(control(help, 6073)); // Next
    runUntilIdle();
    EXPECT_EQ(helpPageTitle(help), "Review Your Entries");

    // Help Central's Close button has the same id as the report window's, so control() must be
    // given the right window.
    click(control(help, 6024));
    runUntilIdle();
    EXPECT_FALSE(m_application.getWindowRegistry().isRegistered(UIBridgeMgmt::HelpCentralWindowId));
}

} // namespace
