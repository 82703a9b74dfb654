// The requests the return's pages make of the maker's online services, in
// the running program, clicked on their pages as a person clicks them,
// against services the test runs on 127.0.0.1 over TLS: what is posted,
// the progress window shown while it is, the reply kept in its file, and
// what the person is told or shown afterwards. Also the notices asked for
// as the program starts, and the printing and report buttons of the pages.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RunningProgramSupport.h"
#include "TestPeers.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/PageView.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/inet/WinInet.h"
#include "platform/win32/user/UserHooks.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace {

namespace fs = std::filesystem;
using namespace testdriver;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int InterviewBrowserId = 6097;
// Topics of the installed interview.
constexpr int PrepareStateTopic = 300;
constexpr int StateWelcomeTopic = 310;
constexpr int PaperFileTopic = 420;
constexpr int WrapUpTopic = 430;
constexpr int PlanIntroTopic = 450;
constexpr int RetirementTopic = 470;
constexpr int FederalDoneTopic = 183;

// A progress window as it was shown: its caption and its message.
struct Shown {
    std::string caption;
    std::string message;
    bool operator==(const Shown& other) const { return caption == other.caption && message == other.message; }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << shown.caption << " | " << shown.message << "}";
}

class ServerRequestsProgramTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        network().mapHost("localhost");
        writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                      .getFileNameDictionary()
                      .getTrustedCAFile()
                      ->getDisplayName(-1),
                  onlinetest::readWholeFile(onlinetest::certificates().authority));
        m_observer = win32::user::addMessageObserver([this](HWND hwnd, UINT message, WPARAM shown, LPARAM) {
            if (message != WM_SHOWWINDOW || !shown)
                return;
            HWND text = GetDlgItem(hwnd, UIBridgeMgmt::IDC_MESSAGE);
            if (text != nullptr && findControl(hwnd, UIBridgeMgmt::IDC_ANIMATION) != nullptr)
                m_progress.push_back({inspect(hwnd).text, inspect(text).text});
        });
    }
    void TearDown() override {
        win32::user::removeMessageObserver(m_observer);
        RunningProgramTest::TearDown();
    }

    static DataMgmt::MavletConfiguration& configuration() {
        return DataMgmt::MavletConfiguration::getInstance();
    }
    static std::string address(const onlinetest::ScriptedServer& server, const std::string& path) {
        return "https://localhost:" + std::to_string(server.port()) + path;
    }
    static void serviceAt(const char* key, const onlinetest::ScriptedServer& server,
                          const std::string& path) {
        configuration().setStringProperty(key, address(server, path));
    }
    // The program on the federal return, its requests going straight to
    // the test's services.
    void start() {
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
        configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
    }
    static std::string workFile(const std::string& base, const std::string& extension) {
        return readFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                            .getFileNameDictionary()
                            .getWorkFile(base, extension)
                            ->getDisplayName(-1));
    }

    HWND interviewWindow() { return findControl(m_main->m_hWnd, InterviewBrowserId); }
    CHtmlView* interviewView() { return dynamic_cast<CHtmlView*>(CWnd::FromHandle(interviewWindow())); }
    PageDriver page() {
        return PageDriver(interviewView()->m_pBrowserApp, [] { runUntilIdle(); });
    }
    std::string path() { return federal().getStringProperty("CURRENT_TOPIC_PATH"); }
    void showTopic(int topic) {
        model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(topic));
        runUntilIdle();
    }
    // A click of the pointer in the middle of the page's button for the event.
    void clickButton(int event) {
        browser::ComRef<IHTMLElement> element = page().firstElement([event](IHTMLElement* candidate) {
            return PageDriver::attribute(candidate, "type") == "submit" &&
                   PageDriver::attribute(candidate, "title") == std::to_string(event);
        });
        ASSERT_TRUE(element) << "no button " << event << " at " << path();
        const std::optional<RECT> box = interviewView()->GetPageView()->boxOf(element.get());
        ASSERT_TRUE(box.has_value()) << "button " << event << " not shown at " << path();
        click(interviewWindow(), POINT{(box->left + box->right) / 2, (box->top + box->bottom) / 2});
        runUntilIdle();
    }
    // The State tab's question answered Yes: the California return exists
    // and its welcome page shows.
    void prepareStateReturn() {
        showTopic(PrepareStateTopic);
        ASSERT_NO_FATAL_FAILURE(clickButton(101));
        showTopic(StateWelcomeTopic);
        ASSERT_EQ(path(), "/State;1/StWelcome;1#");
    }
    std::string toldLast() const { return messageBoxes().empty() ? "" : messageBoxes().back().text; }

    std::vector<Shown> m_progress;
    int m_observer = 0;
};

const std::string Availability = "MAVLET-STATES 1\nSTATE=ca,AVAILABLE,1.1\nEND\n";
const std::string DownloadReady = "MAVLET-STATEDOWNLOAD 1\nSTATUS=READY\nEND\n";
const Shown Checking{"Checking in progress",
                     "We are sending your state availability request to the server.\n"};
const Shown Downloading{"Download in progress",
                        "We are sending your state download request to the server.\n"};

// "Check My California Program" asks whether a newer program is out; Yes
// to the newer one asks for its download and starts the update program.
TEST_F(ServerRequestsProgramTest, TheStatePageFindsANewerProgramAndHandsItsDownloadToTheUpdater) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(prepareStateReturn());
    onlinetest::ScriptedServer service(
        {{onlinetest::httpReply(Availability)}, {onlinetest::httpReply(DownloadReady)}},
        &onlinetest::certificates().good);
    serviceAt("ui_url_efile_state_availability", service, "/states");
    serviceAt("ui_url_efile_state_download", service, "/statedownload");
    shoot(m_main->m_hWnd, "state-welcome");

    answerMessageBox(IDYES, {"Version 1.1 of the California program is available (you have version 1.0).\n\n"
                             "Do you want to download it now?"});
    clickButton(124);

    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], HasSubstr("POST /states HTTP/1.0"));
    EXPECT_THAT(requests[0], HasSubstr("SoftwareId=Mavlet+2006"));
    EXPECT_THAT(requests[0], HasSubstr("ClientId="));
    EXPECT_THAT(requests[0], Not(HasSubstr("StateCode")));
    EXPECT_THAT(requests[1], HasSubstr("POST /statedownload HTTP/1.0"));
    for (const char* parameter :
         {"StateCode=ca", "InstalledVersion=1%2E0", "Platform=win", "TaxYear=2006", "RequestId="})
        EXPECT_THAT(requests[1], HasSubstr(parameter));
    EXPECT_EQ(m_progress, (std::vector<Shown>{Checking, Downloading}));
    EXPECT_EQ(workFile("EFileResponse", "txt"), DownloadReady) << "the last reply is kept";
    // The update program was started with the update configuration.
    ASSERT_EQ(processes().launches().size(), 1u);
    EXPECT_EQ(processes().launches()[0].arguments[0], "C:\\Program Files\\Mavlet\\MavletUpdate.exe");
    EXPECT_EQ(pendingAnswers(), 0u);
}

// What the service answers about the state is what the person is told;
// nothing is downloaded unless a newer program is out and the person wants it.
TEST_F(ServerRequestsProgramTest, TheStatePageTellsWhatTheServiceSaysAndDownloadsNothingElse) {
    struct Case {
        std::string reply;
        int status;
        std::optional<int> answer; // to the download question
        std::string told;
    };
    const Case cases[] = {
        {Availability, 200, IDNO, "Do you want to download it now?"},
        {"MAVLET-STATES 1\nSTATE=ca,AVAILABLE,1.0\nEND\n", 200, std::nullopt,
         "Your California program is ready for 2006 and up to date (version 1.0)."},
        {"MAVLET-STATES 1\nSTATE=ca,AVAILABLE,0.9\nEND\n", 200, std::nullopt,
         "Your California program is ready for 2006 and up to date (version 1.0)."},
        {"MAVLET-STATES 1\nSTATE=CA,NOT-YET,1.1\nEND\n", 200, std::nullopt,
         "The California program for 2006 is not available yet. Please check again later."},
        {"MAVLET-STATES 1\nSTATE=ny,AVAILABLE,3.0\nEND\n", 200, std::nullopt,
         "The state availability service did not say whether the California program is ready."},
        {"<html>Service moved</html>", 200, std::nullopt,
         "The answer of the state availability service could not be read."},
        // The client's own words for what went wrong.
        {"down", 500, std::nullopt, "Internal Server Error"},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(prepareStateReturn());
    for (const Case& c : cases) {
        onlinetest::ScriptedServer service({{onlinetest::httpReply(c.reply, c.status)}},
                                           &onlinetest::certificates().good);
        serviceAt("ui_url_efile_state_availability", service, "/states");
        m_progress.clear();
        answerMessageBox(c.answer.value_or(IDOK), {c.told});
        clickButton(124);
        EXPECT_EQ(service.finish().size(), 1u) << c.reply;
        EXPECT_EQ(pendingAnswers(), 0u) << c.reply;
        EXPECT_EQ(m_progress, std::vector<Shown>{Checking}) << "shown, then closed: " << c.reply;
        EXPECT_EQ(findWindow({"", Checking.caption, "", std::nullopt, nullptr, true}), nullptr) << c.reply;
    }
    EXPECT_TRUE(processes().launches().empty());
}

const std::string Notices = "MAVLET-NOTICES 1\nNOTICE=2,Form 8888 was revised on February 1.\n"
                            "NOTICE=3,Mail your return to the new address in Fresno.\nEND\n";

// As the program starts on a computer that is online, the maker's notices
// for its version are asked for and each is told once.
TEST_F(ServerRequestsProgramTest, TheNoticesAreAskedForAtTheStartAndEachIsToldOnce) {
    network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM);
    onlinetest::ScriptedServer service({{onlinetest::httpReply(Notices)}, {onlinetest::httpReply(Notices)}},
                                       &onlinetest::certificates().good);
    storeSettings([&](DataMgmt::MavletConfiguration& settings) {
        settings.setStringProperty("ui_url_efile_notifications", address(service, "/notify"));
        settings.setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
        settings.setIntegerProperty("ui_prop_last_notice", 1);
    });
    answerMessageBox(IDOK, {"News from Mavlet:\n\nForm 8888 was revised on February 1.\n\n"
                            "Mail your return to the new address in Fresno."});
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(pendingAnswers(), 0u);
    EXPECT_EQ(configuration().getIntegerProperty("ui_prop_last_notice", 0), 3);
    EXPECT_EQ(m_progress,
              (std::vector<Shown>{{"Notification in progress",
                                   "We are sending your notification request to the server.\n"}}));
    EXPECT_EQ(workFile("EFileResponse", "txt"), Notices);

    // Told once: the same notices again say nothing.
    DataMgmt::TaxDataMgrHandle::getInstance().checkNotifications();
    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], HasSubstr("POST /notify HTTP/1.0"));
    EXPECT_THAT(requests[0], HasSubstr("ProgramVersion=2006%2E1%2E0"));
    EXPECT_THAT(requests[0], HasSubstr("NotificationAddress="));
    EXPECT_EQ(messageBoxes().size(), 1u);
}

// Offline, the start asks nothing.
TEST_F(ServerRequestsProgramTest, OfflineTheStartAsksForNoNotices) {
    network().setConnectedState(FALSE, 0);
    onlinetest::ScriptedServer service({}, &onlinetest::certificates().good);
    storeSettings([&](DataMgmt::MavletConfiguration& settings) {
        settings.setStringProperty("ui_url_efile_notifications", address(service, "/notify"));
    });
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_TRUE(service.finish().empty());
    EXPECT_TRUE(m_progress.empty());
}

// The wrap-up page's survey: the answer picked from the list goes with
// what the survey asks of the computer, and nothing of the return.
TEST_F(ServerRequestsProgramTest, TheSurveySendsTheAnswerAndTheComputerButNothingOfTheReturn) {
    ASSERT_NO_FATAL_FAILURE(start());
    federal().setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                            Primitives::MVImmutableIdentifier(7), 1, "123-45-6789", false);
    const std::string received = "MAVLET-SURVEY 1\nSTATUS=RECEIVED\nEND\n";
    onlinetest::ScriptedServer service({{onlinetest::httpReply(received)}}, &onlinetest::certificates().good);
    serviceAt("ui_url_efile_survey", service, "/survey");
    showTopic(WrapUpTopic);
    answerDialog(
        [](HWND dialog) {
            EXPECT_EQ(inspect(dialog).text, "How easy was Mavlet to use?");
            const HWND list = findControl(dialog, UIBridgeMgmt::IDC_LIST);
            const int rowHeight = listBoxState(list).itemHeight;
            click(list, POINT{20, rowHeight + rowHeight / 2}); // "Easy"
            click(findControl(dialog, IDOK));
        },
        {"#164", ""});
    answerMessageBox(IDOK, {"Thank you! Your answer was sent."});
    clickButton(127);

    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& request = requests[0];
    EXPECT_THAT(request, HasSubstr("POST /survey HTTP/1.0"));
    // The survey goes as an XML body.
    EXPECT_THAT(request,
                HasSubstr("xml=\n<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Survey year=\"2006\""));
    EXPECT_THAT(request, HasSubstr("<Answer question=\"ease\">Easy</Answer>"));
    EXPECT_THAT(request,
                HasSubstr("<System os=\"Windows XP\" screen=\"1024x768\" windowsFolder=\"C:\\WINDOWS\\\""));
    EXPECT_THAT(request, Not(HasSubstr("123-45-6789")));
    EXPECT_EQ(m_progress, (std::vector<Shown>{{"Transmission in progress",
                                               "We are sending your survey data to the server.\n"}}));
    EXPECT_EQ(workFile("SurveyResponse", "txt"), received);
    EXPECT_EQ(pendingAnswers(), 0u);
}

// The retirement page's application: the service's INFO is what the person
// reads, an empty one the text for a service that is down.
TEST_F(ServerRequestsProgramTest, TheRetirementPageAppliesForAnIraAndTellsTheServicesAnswer) {
    struct Case {
        std::string reply;
        std::string told;
    };
    const Case cases[] = {
        {"<RESPONSE><ERRORCODE>0</ERRORCODE><INFO>Welcome to Rindle, Pat. Your IRA application is "
         "number 4711.</INFO></RESPONSE>",
         "Welcome to Rindle, Pat. Your IRA application is number 4711."},
        {"<RESPONSE><ERRORCODE>12</ERRORCODE><INFO>Rindle needs your date of birth.</INFO></RESPONSE>",
         "Rindle needs your date of birth."},
        {"<RESPONSE><ERRORCODE>0</ERRORCODE><INFO></INFO></RESPONSE>",
         "We cannot process your m_application because the server is temporarily unavailable.  Please try "
         "again later."},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM);
    federal().setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                            Primitives::MVImmutableIdentifier(1), 1, "Pat", false);
    showTopic(RetirementTopic);
    for (const Case& c : cases) {
        onlinetest::ScriptedServer service({{onlinetest::httpReply(c.reply)}},
                                           &onlinetest::certificates().good);
        serviceAt("ui_url_rindle_ira", service, "/ira");
        answerMessageBox(IDOK, {c.told});
        clickButton(125);
        const std::vector<std::string> requests = service.finish();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_THAT(requests[0],
                    HasSubstr("RindleIRAData=%3CRindleIRARequest+year%3D%222006%22%3E%3CFirstName%3EPat"));
        EXPECT_EQ(pendingAnswers(), 0u) << c.reply;
        EXPECT_EQ(workFile("rnIRA", "html"), c.reply);
    }
}

// The plan page's free financial plan: the figures go without the person's
// name or number, under a key that is a digest, and the plan opens in the
// browser.
TEST_F(ServerRequestsProgramTest, ThePlanPageSendsTheFiguresAndOpensThePlanInTheBrowser) {
    ASSERT_NO_FATAL_FAILURE(start());
    network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM);
    federal().setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                            Primitives::MVImmutableIdentifier(7), 1, "123-45-6789", false);
    federal().setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                            Primitives::MVImmutableIdentifier(1), 1, "Pat", false);
    const std::string plan = "<html><body>Your 2007 plan</body></html>";
    onlinetest::ScriptedServer service({{onlinetest::httpReply(plan)}}, &onlinetest::certificates().good);
    serviceAt("ui_url_free_plan", service, "/ffp");
    showTopic(PlanIntroTopic);
    clickButton(126);

    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0], HasSubstr("mavletData=%3CFinancialPlanRequest+year%3D%222006%22+key%3D%22"));
    EXPECT_THAT(requests[0], HasSubstr("%3CAdjustedGrossIncome%3E"));
    EXPECT_THAT(requests[0], Not(HasSubstr("Pat")));
    EXPECT_THAT(requests[0], Not(HasSubstr("123-45-6789")));
    const std::string clientId = configuration().getStringProperty("efile_client_id", "");
    ASSERT_FALSE(clientId.empty());
    EXPECT_THAT(requests[0], Not(HasSubstr(clientId))) << "only a digest of the program's identity";
    EXPECT_EQ(workFile("ffp", "htm"), plan);
    ASSERT_EQ(processes().launches().size(), 1u);
    EXPECT_EQ(processes().launches()[0].file, FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                                  .getFileNameDictionary()
                                                  .getWorkFile("ffp", "htm")
                                                  ->getDisplayName(-1));
    EXPECT_TRUE(messageBoxes().empty());

    // Without a connection the person is told, nothing opens.
    network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM_BUSY);
    answerMessageBox(IDOK, {"Your free financial plan could not be requested"});
    clickButton(126);
    EXPECT_EQ(pendingAnswers(), 0u);
    EXPECT_EQ(processes().launches().size(), 1u);
}

// The pages' print buttons ask whether the printer is ready and print
// through the program's printing; Cancel prints nothing. "See My Entries"
// opens the report window.
TEST_F(ServerRequestsProgramTest, ThePagesPrintAfterThePrinterQuestionAndOpenTheEntriesReport) {
    setPrinters({{"Office Laser"}});
    ASSERT_NO_FATAL_FAILURE(start());
    const char* ready = "We are about to send these items to the printer.";
    showTopic(PaperFileTopic);
    const std::size_t before = printedJobs().size();
    answerMessageBox(IDCANCEL, {ready});
    clickButton(128);
    EXPECT_EQ(printedJobs().size(), before) << "Cancel prints nothing";
    answerMessageBox(IDOK, {ready});
    clickButton(128);
    ASSERT_EQ(printedJobs().size(), before + 1);
    for (const std::string& text : pdfPageTexts(printedJobs().back().pdfPath))
        EXPECT_THAT(text, HasSubstr("1040")) << "Form 1040 alone";
    answerMessageBox(IDOK, {ready});
    clickButton(129);
    ASSERT_EQ(printedJobs().size(), before + 2);
    EXPECT_GE(printedJobs().back().pageCount(), printedJobs()[before].pageCount());
    EXPECT_EQ(pendingAnswers(), 0u);

    showTopic(FederalDoneTopic);
    clickButton(131);
    EXPECT_NE(m_application.getWindowRegistry().findWindow(UIBridgeMgmt::ReportWindowId), nullptr);
}

} // namespace
