// The interview in the running program, as a person walks it: the main
// window on a new return, the pages moved with the pages' buttons, the
// mouse and the keyboard, entries that reach the return and the refund
// meter, W-2 copies added and removed through the instance list, the form
// pane opened from the interview, related lines listed, and bad entries
// refused with the field's own text.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "formpane/FormViewport.h"
#include "glyphcontrols/FieldEdit.h"
#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/MediaPlayer.h"
#include "platform/browser/PageView.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/NavigationView.h"
#include "shell/PopupExplanationFrame.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"
#include "uibridge/WindowRegistry.h"
#include "uibridge/dialogs/PrintReturnDialog.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

constexpr int InterviewBrowserId = 6097;
const MVImmutableFormIdentifier kForm1040(1, false);
const MVImmutableFormIdentifier kW2(52, false);

class InterviewWalkTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
    }

    UIMgmt::MainNavigationViewport* viewport() {
        return dynamic_cast<UIMgmt::MainNavigationViewport*>(model()->getNavigationViewport());
    }
    std::string path() { return federal().getStringProperty("CURRENT_TOPIC_PATH"); }
    std::string value(const MVImmutableFormIdentifier& form, int copy, int field) {
        return federal().getFieldAsString(form, copy, MVImmutableIdentifier(field));
    }

    HWND interviewWindow() { return findControl(m_main->m_hWnd, InterviewBrowserId); }
    CHtmlView* interviewView() { return dynamic_cast<CHtmlView*>(CWnd::FromHandle(interviewWindow())); }
    PageDriver page() {
        return PageDriver(interviewView()->m_pBrowserApp, [] { runUntilIdle(); });
    }
    // The page's input named so, or its button whose title is the event.
    browser::ComRef<IHTMLElement> field(const std::string& name) { return page().element(name); }
    browser::ComRef<IHTMLElement> button(int event) {
        return page().firstElement([event](IHTMLElement* element) {
            return PageDriver::attribute(element, "type") == "submit" &&
                   PageDriver::attribute(element, "title") == std::to_string(event);
        });
    }
    // A click of the pointer in the middle of what the page shows of the element.
    void clickOn(const browser::ComRef<IHTMLElement>& element) {
        ASSERT_TRUE(element) << "at " << path();
        const std::optional<RECT> box = interviewView()->GetPageView()->boxOf(element.get());
        ASSERT_TRUE(box.has_value()) << "not shown at " << path();
        click(interviewWindow(), POINT{(box->left + box->right) / 2, (box->top + box->bottom) / 2});
    }
    void next() { clickOn(button(1)); }
    void back() { clickOn(button(2)); }
    // Clicks into the input and types the text there.
    void typeInto(const std::string& name, const std::string& text) {
        clickOn(field(name));
        type(text);
    }
    void shot(const std::string& name) {
        const std::string folder = std::string(MAVLET_SOURCE_DIR) + "/build/shots";
        std::filesystem::create_directories(folder);
        saveWindowPng(m_main->m_hWnd, folder + "/interview-" + name + ".png");
    }
    // Next until the page shown is the one with that path (at most 20 pages).
    void nextUntil(const std::string& wanted) {
        for (int pages = 0; pages < 20 && path() != wanted; ++pages) {
            const std::string from = path();
            next();
            ASSERT_NE(path(), from) << "Next moved nowhere";
        }
        ASSERT_EQ(path(), wanted);
    }
    // The index of the option the select shows, -1 for none.
    LONG shownOption(const std::string& name) {
        browser::ComRef<IHTMLElement> element = field(name);
        browser::ComRef<IHTMLSelectElement> select;
        if (!element ||
            element->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(select.put())) != S_OK)
            return -2;
        LONG index = -2;
        select->get_selectedIndex(&index);
        return index;
    }
    // What the main window paints once it is painted again from scratch.
    std::string paintedText() {
        const auto journal = journalWindow(m_main->getView()->m_hWnd);
        InvalidateRect(m_main->getView()->m_hWnd, nullptr, TRUE);
        runUntilIdle();
        return journal->dump();
    }
    // From the welcome page to the name page: past the welcome page the
    // return is open for work.
    void startMyReturn() {
        ASSERT_EQ(path(), "/Welcome;1/Home;1#");
        next();
        nextUntil("/Federal;1/Personal;1/Name;1#");
    }
};

TEST_F(InterviewWalkTest, ANewReturnShowsTabsStepsToolBarMeterAndTheWelcomePage) {
    HWND main = m_main->m_hWnd;
    for (int tab : {5501, 5502, 5503, 5504, 5505})
        EXPECT_NE(findControl(main, tab), nullptr) << "tab " << tab;
    UIMgmt::MainNavigationViewport* shown = viewport();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->getCurrentRack(), nullptr) << "a step panel";
    EXPECT_EQ(shown->getCurrentTabId(), 5501);
    EXPECT_TRUE(IsWindowVisible(interviewWindow()));
    EXPECT_EQ(path(), "/Welcome;1/Home;1#");
    EXPECT_NE(PageDriver::innerText(page().element("content").get()).find("Welcome"), std::string::npos);
    shot("01-welcome");
}

TEST_F(InterviewWalkTest, ASingleFilerWithOneW2WalksToTheRefundOfTheTaxTable) {
    startMyReturn();
    shot("02-name");
    // The mouse into the first name, the keyboard from there on: Tab moves
    // to the next input, Enter as well.
    typeInto("92.1", "Pat");
    pressKey(VK_TAB);
    pressKey(VK_TAB);
    type("Doe");
    pressKey(VK_RETURN);
    pressKey(VK_TAB);
    type("123-45-6789");
    pressKey(VK_TAB);
    EXPECT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 1), "Pat");
    EXPECT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 3), "Doe");
    EXPECT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 7), "123-45-6789");
    next();
    ASSERT_EQ(path(), "/Federal;1/Personal;1/Address;1#");
    shot("03-address");
    next();
    ASSERT_EQ(path(), "/Federal;1/Personal;1/FilingStatus;1#");
    // The filing status list opens on the click on its blank first entry;
    // the arrow down and Enter take Single.
    clickOn(field("92.30"));
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    pressKey(VK_TAB);
    EXPECT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 30), "1");
    shot("04-filingstatus");
    next();
    // A single filer has no spouse page.
    EXPECT_EQ(path(), "/Federal;1/Dependents;1#");
    nextUntil("/Federal;1/Income;1/W2List;1#");
    shot("05-w2list");
    clickOn(button(4));
    ASSERT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;1#");
    typeInto("52.62", "Acme Tools");
    typeInto("52.10", "60,450");
    typeInto("52.11", "10000");
    pressKey(VK_TAB);
    shot("06-w2");
    next();
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1#") << "Next on a W-2 goes back to the list";
    nextUntil("/Federal;1/Finish;1/Refund;1#");
    shot("07-refund");

    // The 1040 and the meter agree: 60,450 - 5,150 - 3,300 = 52,000.
    EXPECT_EQ(value(kForm1040, 1, 136), "52,000");
    EXPECT_EQ(value(kForm1040, 1, 597), "9,564");
    EXPECT_EQ(value(kForm1040, 1, 183), "436");
    EXPECT_EQ(viewport()->getFederalBalance(), -436);

    // BACK retraces the way.
    back();
    EXPECT_EQ(path(), "/Federal;1/Payments;1#");
    back();
    EXPECT_EQ(path(), "/Federal;1/Taxes;1#");
}

TEST_F(InterviewWalkTest, AFilingStatusNotChosenShowsBlankAndABlankChoiceClearsIt) {
    startMyReturn();
    next();
    next();
    ASSERT_EQ(path(), "/Federal;1/Personal;1/FilingStatus;1#");
    const MVImmutableFormIdentifier info(92, false);
    // A new return has no status: the list shows its blank entry, and
    // leaving the list stores nothing.
    EXPECT_EQ(shownOption("92.30"), 0);
    clickOn(field("92.30"));
    pressKey(VK_RETURN);
    pressKey(VK_TAB);
    EXPECT_EQ(value(info, 1, 30), "");

    struct Step {
        int downs;
        std::string stored;
        LONG shown;
    };
    const Step steps[] = {{4, "4", 4}, {0, "4", 4}};
    for (const Step& step : steps) {
        clickOn(field("92.30"));
        for (int i = 0; i < step.downs; ++i)
            pressKey(VK_DOWN);
        pressKey(VK_RETURN);
        pressKey(VK_TAB);
        EXPECT_EQ(value(info, 1, 30), step.stored) << step.downs << " down";
        EXPECT_EQ(shownOption("92.30"), step.shown) << step.downs << " down";
    }
    // Back to the blank entry: the status is gone again, and the page shown
    // afresh still shows none.
    clickOn(field("92.30"));
    for (int i = 0; i < 4; ++i)
        pressKey(VK_UP);
    pressKey(VK_RETURN);
    pressKey(VK_TAB);
    EXPECT_EQ(value(info, 1, 30), "");
    back();
    next();
    ASSERT_EQ(path(), "/Federal;1/Personal;1/FilingStatus;1#");
    EXPECT_EQ(shownOption("92.30"), 0);
    shot("04-filingstatus-blank");
}

TEST_F(InterviewWalkTest, ASecondW2IsAddedAndRemovedThroughTheInstanceList) {
    startMyReturn();
    nextUntil("/Federal;1/Income;1/W2List;1#");
    for (const char* wages : {"60450", "1200"}) {
        clickOn(button(4));
        ASSERT_EQ(path().rfind("/Federal;1/Income;1/W2List;1/W2;", 0), 0u) << path();
        typeInto("52.10", wages);
        pressKey(VK_TAB);
        next();
        ASSERT_EQ(path(), "/Federal;1/Income;1/W2List;1#");
    }
    EXPECT_EQ(federal().getFormCount(kW2), 2);
    EXPECT_EQ(value(kForm1040, 1, 119), "61,650");
    shot("08-two-w2s");

    // The second copy chosen in the list and deleted.
    PageDriver driver = page();
    ASSERT_TRUE(driver.chooseOption("instancelist", 1));
    clickOn(button(6));
    EXPECT_EQ(federal().getFormCount(kW2), 1);
    EXPECT_EQ(value(kW2, 1, 10), "60,450");
    EXPECT_EQ(value(kForm1040, 1, 119), "60,450");
    // The interview has no place for the form's copy tools: none is left showing.
    for (const int copyTool : {6041, 6044})
        EXPECT_EQ(findWindow({"", "", "", copyTool, m_main->m_hWnd, false, true}), nullptr) << copyTool;
    shot("09-one-w2");
}

TEST_F(InterviewWalkTest, TheVideoLinkOfAPagePlaysTheClipInThePopUpWindow) {
    startMyReturn();
    nextUntil("/Federal;1/Income;1/W2List;1#");
    clickOn(field("w2video"));
    auto* popup = dynamic_cast<PopupEB*>(
        m_application.getWindowRegistry().findWindow(UIBridgeMgmt::PopupExplanationWindowId));
    ASSERT_NE(popup, nullptr) << "the clip opens in the pop-up explanation";
    EXPECT_EQ(shelltest::ShellTest::windowText(popup->m_hWnd), " Mavlet 2006 - sample.avi");
    browser::MediaPlayer* player = popup->getView()->GetPageView()->videoPlayer();
    ASSERT_NE(player, nullptr) << "the clip is played, not shown as text";
    ASSERT_TRUE(player->opened());
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(player->clipWidth(), 160);
    EXPECT_EQ(player->clipHeight(), 120);
    advanceClock(4000);
    runUntilIdle();
    EXPECT_EQ(player->timeText(), "0:04 / 0:10");
    const RECT picture = player->pictureRect();
    EXPECT_EQ(windowPixel(popup->getView()->m_hWnd,
                          POINT{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2}),
              RGB(0x10, 0x30, 0x80))
        << "the clip's frame";
    const std::string folder = std::string(MAVLET_SOURCE_DIR) + "/build/shots";
    std::filesystem::create_directories(folder);
    saveWindowPng(popup->m_hWnd, folder + "/interview-16-video.png");

    // Its button stops it; the interview has stayed where it was.
    const RECT stop = player->buttonRect();
    click(popup->getView()->m_hWnd, POINT{(stop.left + stop.right) / 2, (stop.top + stop.bottom) / 2});
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1#");
    // Played again and closed while playing: the clip goes with the window.
    click(popup->getView()->m_hWnd, POINT{(stop.left + stop.right) / 2, (stop.top + stop.bottom) / 2});
    EXPECT_TRUE(player->playing());
    popup->PostMessage(WM_CLOSE);
    runUntilIdle();
    advanceClock(1000);
    runUntilIdle();
    EXPECT_EQ(m_application.getWindowRegistry().findWindow(UIBridgeMgmt::PopupExplanationWindowId), nullptr);
}

TEST_F(InterviewWalkTest, PrintThisPageAndPrintMySummaryPrintTheInterviewPage) {
    model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(183));
    runUntilIdle();
    ASSERT_EQ(path(), "/Federal;1/Finish;1/FederalDone;1#");
    auto* reportView = dynamic_cast<CHtmlView*>(CWnd::FromHandle(findControl(m_main->m_hWnd, 6099)));
    ASSERT_NE(reportView, nullptr);
    const browser::WebBrowserControl* reportBrowser =
        browser::WebBrowserControl::from(reportView->m_pBrowserApp);
    ASSERT_NE(reportBrowser, nullptr);
    struct Case {
        int button;
        const char* printPage;
        const char* heading;
    };
    for (const Case& c : {Case{110, "MVPrintContent.htm", "Mavlet 2006"},
                          Case{111, "MVPrintReport.htm", "Mavlet 2006 Summary"}}) {
        SCOPED_TRACE(c.printPage);
        const std::size_t printed = reportBrowser->printRequests().size();
        clickOn(button(c.button));
        runUntilIdle();
        ASSERT_EQ(reportBrowser->printRequests().size(), printed + 1) << "the page is printed";
        const browser::PrintRequest& request = reportBrowser->printRequests().back();
        EXPECT_NE(request.location.find(c.printPage), std::string::npos) << request.location;
        std::string text;
        for (const browser::TextLine& line : request.text)
            text += line.text + "\n";
        EXPECT_NE(text.find(c.heading), std::string::npos) << text;
        EXPECT_NE(text.find("Your federal return is complete."), std::string::npos)
            << "the interview page's content, not a blank page: " << text;
        EXPECT_EQ(path(), "/Federal;1/Finish;1/FederalDone;1#");
    }
}

// The Print and Mail page's "Print My Return" opens the Print dialog on the
// return to send, whatever the last print chose (the copy for one's records
// with its mini-worksheets); Cancel keeps the choices stored. A return of
// one W-2 sends Form 1040 and the W-2.
TEST_F(InterviewWalkTest, PrintMyReturnOpensThePrintDialogOnTheReturnToSend) {
    federal().setFieldValue(kW2, MVImmutableIdentifier(10), 1, "60450", false);
    model()->getTaxDataStore().recalc(true, false);
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    configuration.setBooleanProperty("ui_prop_print_extra_copy", true);
    configuration.setBooleanProperty("ui_prop_print_mini_worksheets", true);
    model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(420));
    runUntilIdle();
    ASSERT_NE(path().find("/PaperFile;1"), std::string::npos) << path();
    bool opened = false;
    answerDialog(
        [&](HWND d) {
            opened = true;
            EXPECT_EQ(buttonCheck(findControl(d, UIBridgeMgmt::IDC_PRINT_SEND)),
                      static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(buttonCheck(findControl(d, UIBridgeMgmt::IDC_PRINT_RECORDS)),
                      static_cast<UINT>(BST_UNCHECKED));
            EXPECT_FALSE(IsWindowEnabled(findControl(d, UIBridgeMgmt::IDC_PRINT_MINI_WORKSHEETS)));
            EXPECT_EQ(listBoxState(findControl(d, UIBridgeMgmt::IDC_PRINT_JOB)).items,
                      (std::vector<std::string>{"Form 1040", "W-2"}));
            click(findControl(d, IDCANCEL));
        },
        {"#135"});
    clickOn(button(112));
    runUntilIdle();
    EXPECT_TRUE(opened) << "no Print dialog";
    EXPECT_EQ(pendingAnswers(), 0u);
    EXPECT_TRUE(configuration.getBooleanProperty("ui_prop_print_extra_copy", false));
    EXPECT_TRUE(configuration.getBooleanProperty("ui_prop_print_mini_worksheets", false));
}

TEST_F(InterviewWalkTest, Form1040OpensFromTheInterviewAndItsEditsShowOnThePage) {
    // A return with one W-2, typed in earlier.
    federal().setFieldValue(kW2, MVImmutableIdentifier(10), 1, "60450", false);
    federal().setFieldValue(kW2, MVImmutableIdentifier(11), 1, "10000", false);
    startMyReturn();
    nextUntil("/Federal;1/Payments;1#");

    // The tool bar's "Show the form" button: the page's form fills the pane.
    m_main->SendMessage(WM_COMMAND, 6037, 0);
    runUntilIdle();
    UIMgmt::MainNavigationViewport* main = viewport();
    ASSERT_TRUE(main->isFormPaneShown());
    EXPECT_EQ(main->getDisplayedForm().getID().getImmutableID(), 1);
    EXPECT_EQ(value(kForm1040, 1, 2070), "60,450");
    shot("11-form1040");

    // Estimated payments typed into the form's line.
    UIMgmt::FormViewport* pane = main->getFormViewport();
    ASSERT_NE(pane, nullptr);
    const DataMgmt::FormFieldHandle estimated =
        main->getDisplayedForm().getFormField(MVImmutableIdentifier(2690));
    pane->showField(&estimated);
    runUntilIdle();
    type("500");
    pressKey(VK_TAB);
    EXPECT_EQ(value(kForm1040, 1, 2690), "500");

    // Jump To Related on the wages line lists where they come from; the
    // user goes there.
    const DataMgmt::FormFieldHandle wages =
        main->getDisplayedForm().getFormField(MVImmutableIdentifier(2070));
    pane->showField(&wages);
    runUntilIdle();
    std::vector<std::string> listed;
    shelltest::goToFirstRelatedEntry(listed);
    SetFocus(m_main->m_hWnd);
    pressKey('J', Control);
    EXPECT_EQ(listed, (std::vector<std::string>{"COMES FROM W-2, line 1", "GOES TO Form 1040, line 22"}));
    EXPECT_EQ(main->getDisplayedForm().getID().getImmutableID(), 52) << "the W-2 is shown";
    shot("12-jumped-to-w2");

    // Back to the interview: the payments page shows the form's entry.
    m_main->SendMessage(WM_COMMAND, 6034, 0);
    runUntilIdle();
    EXPECT_FALSE(main->isFormPaneShown());
    model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(170));
    runUntilIdle();
    ASSERT_EQ(path(), "/Federal;1/Payments;1#");
    EXPECT_EQ(PageDriver::attribute(field("1.2690").get(), "value"), "500");
    shot("13-payments-after-form");
}

// Tools > Do You Need 1040? shows the filing requirement worksheet in the
// form pane, figured from the return, from the interview and from the form
// mode alike; the standard deduction chart follows the boxes of line 39a.
TEST_F(InterviewWalkTest, TheWorksheetsShowWhetherToFileAndTheStandardDeduction) {
    federal().setFieldValue(kW2, MVImmutableIdentifier(10), 1, "60450", false);
    federal().setFieldValue(kW2, MVImmutableIdentifier(11), 1, "10000", false);
    startMyReturn();
    nextUntil("/Federal;1/Personal;1/FilingStatus;1#");
    clickOn(field("92.30"));
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    pressKey(VK_TAB);
    ASSERT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 30), "1");

    const MVImmutableFormIdentifier worksheet(104, false);
    chooseMenu(m_main->m_hWnd, {"Tools", "Do You Need 1040?"});
    UIMgmt::MainNavigationViewport* main = viewport();
    ASSERT_TRUE(main->isFormPaneShown());
    EXPECT_EQ(main->getDisplayedForm().getID().getImmutableID(), 104);
    const std::vector<std::pair<int, std::string>> lines = {{1, "Single"}, {2, ""},    {4, "60,450"},
                                                            {5, "8,450"},  {6, "Yes"}, {7, "10,000"}};
    for (const auto& [line, shown] : lines)
        EXPECT_EQ(value(worksheet, 1, line), shown) << "line " << line;
    shot("14-do-you-need-1040");
    // The field editor stands on the first line, a figured one, with its text.
    bool editorShowsStatus = false;
    for (HWND shown : findAll({.className = "Edit", .parent = m_main->m_hWnd, .visibleOnly = true}))
        editorShowsStatus = editorShowsStatus || inspect(shown).text == "Single";
    EXPECT_TRUE(editorShowsStatus);

    // Older than 65: the threshold rises; the chart adds 1,250 a box. The
    // menu works from the form mode too.
    federal().setFieldValue(MVImmutableFormIdentifier(92, false), MVImmutableIdentifier(31), 1, "X", false);
    model()->getTaxDataStore().recalc(false, false);
    chooseMenu(m_main->m_hWnd, {"Tools", "Do You Need 1040?"});
    EXPECT_EQ(value(worksheet, 1, 2), "X");
    EXPECT_EQ(value(worksheet, 1, 5), "9,700");
    m_main->SendMessage(WM_COMMAND, 1160, 0);
    runUntilIdle();
    EXPECT_EQ(main->getDisplayedForm().getID().getImmutableID(), 59);
    const MVImmutableFormIdentifier chart(59, false);
    const std::vector<std::pair<int, std::string>> chartLines = {{1, "Single"}, {2, "1"},     {3, "5,150"},
                                                                 {4, "1,250"},  {5, "1,250"}, {6, "6,400"}};
    for (const auto& [line, shown] : chartLines)
        EXPECT_EQ(value(chart, 1, line), shown) << "chart line " << line;
    EXPECT_EQ(value(kForm1040, 1, 128), "6,400") << "the chart agrees with line 40a";
    shot("15-standard-deduction-chart");
}

// A help link is written to a page of its own, which Help Central shows: the
// installed page the link names, or a page saying the link was not found.
TEST_F(InterviewWalkTest, AHelpLinkWritesItsPageForHelpCentral) {
    struct Case {
        const char* link;
        const char* shows;
    };
    const Case cases[] = {
        {"mv:TOPICHELP=SharedText,FilingStatus", "Which filing status should I choose?"},
        // A page the program draws.
        {"mv:TOPICHELP=ReviewTab,vReportCorrectWarnings", "Do I have to correct all the Warnings?"},
        // The page's own tags are tags; the link's are text.
        {"mv:TOPICHELP=SharedText,<i>NoSuchPage</i>",
         "<H1>Visual Help Link Error.</H1><BR>The following link was not found:<BR>"
         "mv:TOPICHELP=SharedText,&lt;i&gt;NoSuchPage&lt;/i&gt;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        model()->followHelpLink(federal(), c.link);
        runUntilIdle();
        // The page is the newest of the user's help pages.
        const std::filesystem::path folder = posixPath("C:\\Users\\User\\Mavlet\\Help\\us");
        std::filesystem::path newest;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (newest.empty() || entry.last_write_time() >= std::filesystem::last_write_time(newest))
                newest = entry.path();
        ASSERT_FALSE(newest.empty());
        std::ifstream in(newest);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.shows), std::string::npos) << text.str();
    }
}

TEST_F(InterviewWalkTest, BadEntriesGetTheFieldsOwnTextAndNothingIsStored) {
    struct Case {
        const char* page; // the path of the page, reached with Next
        const char* field;
        const char* typed;
        const char* corrected;
        MVImmutableFormIdentifier form;
        int id;
        const char* stored; // the corrected entry as the return holds it
    };
    const Case cases[] = {
        {"/Federal;1/Personal;1/Name;1#", "92.7", "12A-45-6789", "123-45-6789",
         MVImmutableFormIdentifier(92, false), 7, "123-45-6789"},
        {"/Federal;1/Personal;1/Name;1#", "92.9", "13/45/2006", "04/15/1970",
         MVImmutableFormIdentifier(92, false), 9, "04/15/1970"},
        {"/Federal;1/Income;1/W2List;1/W2;1#", "52.10", "1000000000000000", "60450", kW2, 10, "60,450"},
    };
    startMyReturn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        if (path() != c.page) {
            nextUntil("/Federal;1/Income;1/W2List;1#");
            clickOn(button(4));
            ASSERT_EQ(path(), c.page);
        }
        const std::size_t before = messageBoxes().size();
        answerMessageBox(IDOK);
        typeInto(c.field, c.typed);
        pressKey(VK_TAB);
        ASSERT_EQ(messageBoxes().size(), before + 1) << "the entry is refused";
        const std::string refusal = messageBoxes().back().text;
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(value(c.form, 1, c.id), "") << refusal;
        EXPECT_EQ(path(), c.page) << "the interview stays";
        shot(std::string("10-refused-") + c.field);

        // The user corrects the entry in place.
        PageDriver driver = page();
        ASSERT_TRUE(driver.selectText(c.field, 0, 40));
        type(c.corrected);
        pressKey(VK_TAB);
        EXPECT_EQ(messageBoxes().size(), before + 1);
        EXPECT_EQ(value(c.form, 1, c.id), c.stored);
    }
}

// The data tier's edits of one field, as they are sent.
class FieldEdits : public MvcMgmt::MvcObserver {
public:
    FieldEdits(const MVImmutableFormIdentifier& form, int field) : m_form(form), m_field(field) {
        DataMgmt::TaxDataMgrHandle::getInstance().attach(this, message());
    }
    ~FieldEdits() override { DataMgmt::TaxDataMgrHandle::getInstance().detach(this, message()); }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& sent) override {
        auto* edit = dynamic_cast<CmdMgmt::EditCmd*>(sent.get());
        if (edit != nullptr && edit->getFormFieldHandle().getTaxFormId() == m_form &&
            edit->getFormFieldHandle().getID() == MVImmutableIdentifier(m_field))
            ++count;
    }
    int count = 0;

private:
    static MvcMgmt::MvcMessagePtr message() { return MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1169)); }
    MVImmutableFormIdentifier m_form;
    int m_field;
};

// A name typed and, without leaving its field, a tab, a step button, the
// topic button, a menu accelerator or the navigator's Go: the window's own
// controls take the focus away from the page, and the name still reaches
// the return, stored once.
TEST_F(InterviewWalkTest, AnEntryStillBeingTypedIsStoredOnceBeforeTheWindowActs) {
    constexpr int FederalTab = 5502, DeductionsStep = 5547, TopicButton = 6023, GoButton = 6056;
    const MVImmutableFormIdentifier info(92, false);
    const auto navigatorGo = [] {
        HWND navigator = findWindow({"Take me to ...", "", "", {}, nullptr, true});
        ASSERT_NE(navigator, nullptr);
        click(findWindow({"", "", "", GoButton, navigator, false, true}));
    };
    struct Case {
        const char* how;
        const char* typed;
        std::function<void()> act;
        const char* pageAfter;
    };
    const Case cases[] = {
        {"the tab of the page", "Ann", [&] { click(findControl(m_main->m_hWnd, FederalTab)); },
         "/Federal;1/Personal;1/Name;1#"},
        {"the topic button", "Bea", [&] { click(findControl(m_main->m_hWnd, TopicButton)); },
         "/Federal;1/Personal;1/Name;1#"},
        {"Recalculate by its accelerator", "Cy", [] { pressKey('R', Control); },
         "/Federal;1/Personal;1/Name;1#"},
        {"a step button, then the navigator's Go", "Dee",
         [&] {
             click(findControl(m_main->m_hWnd, DeductionsStep));
             runUntilIdle();
             navigatorGo();
         },
         "/Federal;1/Deductions;1/Itemized;1#"},
    };
    startMyReturn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(path(), "/Federal;1/Personal;1/Name;1#");
        FieldEdits edits(info, 1);
        PageDriver driver = page();
        clickOn(field("92.1"));
        ASSERT_TRUE(driver.selectText("92.1", 0, 40));
        type(c.typed);
        c.act();
        runUntilIdle();
        EXPECT_EQ(value(info, 1, 1), c.typed);
        EXPECT_EQ(edits.count, 1) << "stored once";
        EXPECT_EQ(path(), c.pageAfter);
    }
    shot("11-stored-before-the-step");
}

// An entry the return refuses keeps the user in its field: the step button
// opens nothing, and the page stays, until the entry is corrected.
TEST_F(InterviewWalkTest, ARefusedEntryKeepsTheStepButtonFromActing) {
    constexpr int DeductionsStep = 5547;
    startMyReturn();
    answerMessageBox(IDOK);
    const std::size_t before = messageBoxes().size();
    typeInto("92.7", "12A-45-6789");
    click(findControl(m_main->m_hWnd, DeductionsStep));
    runUntilIdle();
    EXPECT_EQ(messageBoxes().size(), before + 1) << "the entry is refused";
    EXPECT_EQ(findWindow({"Take me to ...", "", "", {}, nullptr, true}), nullptr);
    EXPECT_EQ(path(), "/Federal;1/Personal;1/Name;1#");
    EXPECT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 7), "");

    // Corrected in place, the entry is stored by the step button's click.
    ASSERT_TRUE(page().selectText("92.7", 0, 40));
    type("123-45-6789");
    click(findControl(m_main->m_hWnd, DeductionsStep));
    runUntilIdle();
    EXPECT_EQ(messageBoxes().size(), before + 1);
    EXPECT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 7), "123-45-6789");
    EXPECT_NE(findWindow({"Take me to ...", "", "", {}, nullptr, true}), nullptr);
}

} // namespace
