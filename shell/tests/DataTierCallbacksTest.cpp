// The data tier's printing and recent-forms call-backs on the running
// program: each goes through the user interface the data tier was given at
// start-up to the print manager or the recent forms list, and a question
// to the user is asked as the program asks it.

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RunningProgramSupport.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/RecentFormsList.h"
#include "identifiers/FormIds.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/testdriver/WindowShot.h"
#include "printing/PrintMgr.h"
#include "printing/PrintRequest.h"
#include "shell/MavletRetailWin.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using ::testing::HasSubstr;

constexpr char SampleReturn[] = "C:\\Program Files\\Mavlet\\samples\\sample.m06";

class DataTierCallbacksTest : public shelltest::RunningProgramTest {
protected:
    DataTierCallbacksTest() {
        win32::spool::PrinterSettings office;
        office.name = "Office Laser";
        testdriver::setPrinters({office});
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(m_application.OpenDocumentFile(SampleReturn));
        m_userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
        ASSERT_NE(m_userInterface, nullptr);
    }
    void TearDown() override {
        UIMgmt::RecentFormsList::clear();
        closeProgram();
    }

    DataMgmt::TaxReturnHandle& federalReturn() { return model()->getUSTaxReturn(); }

    // The text of each page printed since the test began.
    static std::vector<std::string> printedPages() {
        std::vector<std::string> pages;
        for (const auto& job : testdriver::printedJobs())
            for (const std::string& page : testdriver::pdfPageTexts(job.pdfPath))
                pages.push_back(page);
        return pages;
    }

    UIBridgeMgmt::UserInterface* m_userInterface = nullptr;
};

// What the flags select is printed, and counted the way the print manager counts it.
TEST_F(DataTierCallbacksTest, PrintingWithOptionsPrintsAndCountsWhatTheFlagsSelect) {
    const int flags = PrintMgmt::PrintFormsToFile;
    const std::uint16_t counted = m_userInterface->countPagesToPrint(federalReturn(), flags);
    EXPECT_EQ(counted, PrintMgmt::PrintMgr::getInstance()->countPages(federalReturn(), flags));
    EXPECT_GT(counted, 0);

    m_userInterface->printWithOptions(federalReturn(), flags);
    const std::vector<std::string> pages = printedPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_THAT(pages.front(), HasSubstr("U.S. Individual Income Tax Return"));
    EXPECT_EQ(testdriver::printedJobs().back().printer, "Office Laser");
}

// One form by its identifier, and one form copy in its filing layout.
TEST_F(DataTierCallbacksTest, AFormPrintsByItsIdentifierAndAFormCopyInItsFilingLayout) {
    Primitives::MVImmutableFormIdentifier wages = FormIds::Form52;
    EXPECT_TRUE(m_userInterface->printForm(federalReturn(), wages));
    ASSERT_EQ(testdriver::printedJobs().size(), 1u);
    EXPECT_THAT(printedPages().front(), HasSubstr("Wage and Tax Statement"));

    DataMgmt::TaxFormHandle form1040 = federalReturn().getTaxForm(FormIds::Form1, 1);
    ASSERT_FALSE(form1040.isEmpty());
    EXPECT_EQ(m_userInterface->printReturn(form1040), 0);
    ASSERT_EQ(testdriver::printedJobs().size(), 2u);
    const std::vector<std::string> pages = testdriver::pdfPageTexts(testdriver::printedJobs()[1].pdfPath);
    ASSERT_FALSE(pages.empty());
    EXPECT_THAT(pages.front(), HasSubstr("U.S. Individual Income Tax Return"));
}

// The question names the items about to print, a line each, between its
// two sentences; without items it is the two sentences alone.
TEST_F(DataTierCallbacksTest, ThePrinterReadyQuestionNamesTheItemsAndAnswersTrueOnlyForOk) {
    const std::vector<std::string> sampleItems = m_userInterface->listPrintItems(
        federalReturn(), PrintMgmt::PrintCoverPage | PrintMgmt::PrintFormsToFile | PrintMgmt::PrintExtraCopy |
                             PrintMgmt::PrintSupportingForms);
    EXPECT_EQ(sampleItems, (std::vector<std::string>{
                               "Instructions for Filing", "Forms to Submit to the IRS/State: Form 1040, W-2",
                               "Extra Copy: Form 1040, W-2", "Support Forms: Taxpayer Information"}));
    struct Case {
        std::vector<std::string> items;
        int button;
        bool expected;
        const char* text;
    };
    const Case cases[] = {
        {{},
         IDOK,
         true,
         "We are about to send these items to the printer.\nPlease make sure your printer is ready and click "
         "OK."},
        {{"Form 1040"},
         IDCANCEL,
         false,
         "We are about to send these items to the printer.\n\nForm 1040\n\nPlease make sure your printer "
         "is ready and click OK."},
        {{"Instructions for Filing", "Extra Copy: Form 1040, W-2"},
         IDOK,
         true,
         "We are about to send these items to the printer.\n\nInstructions for Filing\nExtra Copy: Form "
         "1040, W-2\n\nPlease make sure your printer is ready and click OK."},
    };
    for (const Case& c : cases) {
        testdriver::answerMessageBox(c.button, {c.text});
        EXPECT_EQ(m_userInterface->confirmPrintItems(c.items), c.expected) << c.button;
        EXPECT_EQ(testdriver::pendingAnswers(), 0u) << c.text;
    }
    EXPECT_EQ(testdriver::messageBoxes().back().type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(testdriver::messageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
}

// A deleted copy leaves the recent forms list and the later copies move
// down, unless the data tier kept them in their places; clearing forgets
// every entry.
TEST_F(DataTierCallbacksTest, RecentFormCopiesAreRemovedRenumberedAndCleared) {
    const Primitives::MVImmutableIdentifier field(1);
    for (std::uint16_t copy : {1, 2, 3})
        UIMgmt::RecentFormsList::addForm(1, FormIds::Form52, field, copy);
    UIMgmt::RecentFormsList::addForm(1, FormIds::Form1, field, 1);

    Primitives::MVImmutableFormIdentifier wages = FormIds::Form52;
    const auto wageCopies = [] {
        std::vector<std::uint16_t> copies;
        for (UIMgmt::RecentFormsListIter entry = UIMgmt::RecentFormsList::getIterator(); !entry.atEOL();
             entry.next())
            if (entry.getFormIdentifier() == FormIds::Form52)
                copies.push_back(entry.getCopyNumber());
        return copies;
    };
    m_userInterface->removeRecentFormCopy(1, wages, 2, true);
    EXPECT_EQ(wageCopies(), (std::vector<std::uint16_t>{2, 1})) << "newest first: copy 3 became copy 2";
    EXPECT_EQ(UIMgmt::RecentFormsList::getCount(), 3);
    m_userInterface->removeRecentFormCopy(1, wages, 1, false);
    EXPECT_EQ(wageCopies(), (std::vector<std::uint16_t>{2})) << "copy 2 kept its place";

    m_userInterface->clearRecentForms();
    EXPECT_EQ(UIMgmt::RecentFormsList::getCount(), 0);
}

// The computer's questions and a state's own program, asked as the data
// tier asks them of the running program.
TEST_F(DataTierCallbacksTest, TheComputerAndTheStatesProgramAnswerThroughTheRunningProgram) {
    EXPECT_EQ(m_userInterface->getWindowsDirectory(), "C:\\WINDOWS\\");
    EXPECT_EQ(m_userInterface->getWindowsVersionName(), "Windows XP");
    int width = 0;
    int height = 0;
    m_userInterface->getScreenSize(&width, &height);
    EXPECT_EQ(width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(m_userInterface->isActiveSetupComponentInstalled());
    EXPECT_FALSE(m_userInterface->isDotNetFramework11Installed());
    EXPECT_EQ(m_userInterface->getNorwentRegistryValue(), "");
    for (int request : {0, 1, 42})
        EXPECT_FALSE(m_userInterface->isRequestHandled(request));
    EXPECT_FALSE(m_userInterface->isServiceActive());

    std::filesystem::create_directories(testdriver::posixPath("C:\\Returns\\CA"));
    testdriver::writeFile("C:\\Returns\\CA\\Pat.sbr", "old first line\r\n");
    m_userInterface->launchStateProgram("CA", "C:\\Returns\\CA\\Pat.cas");
    ASSERT_EQ(processes().launches().size(), 1u);
    EXPECT_EQ(processes().launches()[0].application, "C:\\Program Files\\Mavlet\\State\\CA\\mvwinCA.exe");
}

// The windows the data tier asks for open on the running program: a
// report, Help Central on a help topic and the pop-up explanation of a page.
TEST_F(DataTierCallbacksTest, TheDataTiersWindowRequestsOpenTheirWindows) {
    const UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry = m_application.getWindowRegistry();
    const struct {
        UIBridgeMgmt::WindowId window;
        std::function<void()> request;
        const char* shot;
    } cases[] = {
        {UIBridgeMgmt::ReportWindowId, [this] { m_userInterface->openReportWindow(5); }, "datatier-report"},
        {UIBridgeMgmt::HelpCentralWindowId,
         [this] { m_userInterface->openHelpCentral("topic:ProfessionalReview"); }, "datatier-help-central"},
        {UIBridgeMgmt::PopupExplanationWindowId,
         [this] {
             m_userInterface->openPopupExplanation("file:///C:/Program%20Files/Mavlet/help/us/wages.htm");
         },
         "datatier-popup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        EXPECT_FALSE(registry.isRegistered(c.window));
        c.request();
        testdriver::runUntilIdle();
        ASSERT_TRUE(registry.isRegistered(c.window));
        CWnd* window = registry.findWindow(c.window);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window->m_hWnd));
        testdriver::saveWindowPng(window->m_hWnd,
                                  std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + c.shot + ".png");
    }
    EXPECT_EQ(ShellTest::windowText(registry.findWindow(UIBridgeMgmt::PopupExplanationWindowId)->m_hWnd),
              " Mavlet 2006 - Wages");
}

} // namespace
