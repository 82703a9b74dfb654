// The professional review on the running program, as a person asks for it
// from the Help menu: the wizard's pages with their texts, what the contact,
// personal and payment pages refuse and say, the return sent to a loopback
// review service over HTTPS, the card data kept out of every file, and the
// page shown once the service has stopped taking returns.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RunningProgramSupport.h"
#include "TestPeers.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "resources/ResourceIds.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"

namespace {

using namespace testdriver;
using onlinetest::certificates;
using onlinetest::Exchange;
using onlinetest::ScriptedServer;

constexpr char SampleReturn[] = "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06";
const Primitives::MVImmutableFormIdentifier TaxpayerInformation(92, false);
constexpr char CardNumber[] = "5105105105105100";
constexpr char SecurityCode[] = "737";

// The wizard's buttons and the page controls, counted from its user-button
// base.
constexpr int Cancel = 2;
constexpr int Back = 14;
constexpr int Next = 15;
constexpr int Send = 18;
constexpr int Finish = 19;
constexpr int Base = 12;

std::string readPosixFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string reply(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

class ProfessionalReviewTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        m_session.setCommandLine({SampleReturn});
        ASSERT_NO_FATAL_FAILURE(startProgram());
        network().mapHost("localhost");
        writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                      .getFileNameDictionary()
                      .getTrustedCAFile()
                      ->getDisplayName(-1),
                  readPosixFile(certificates().authority));
        auto& configuration = DataMgmt::MavletConfiguration::getInstance();
        configuration.setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
        // Without the taxpayer's SSN the wizard asks for it on its personal page.
        federal().setFieldValue(TaxpayerInformation, Primitives::MVImmutableIdentifier(7), 1, std::string(),
                                false);
    }

    static void serviceAt(std::uint16_t port) {
        const std::string site = "https://localhost:" + std::to_string(port);
        auto& configuration = DataMgmt::MavletConfiguration::getInstance();
        configuration.setStringProperty("ui_url_review_client_info", site + "/clientinfo");
        configuration.setStringProperty("ui_url_review_kvd", site + "/kvd");
    }

    // Help > Professional Review > Request a Review; past the check of the
    // return, the wizard's dialog is handed to the actions, which must end it.
    void requestReview(const std::function<void(HWND)>& actions) {
        // The return is checked first; it lacks the SSN the test removed,
        // and the person sends it as it is.
        answerDialog([](HWND errors) { click(findControl(errors, IDCANCEL)); }, DialogMatcher{"#192", ""});
        answerDialog(actions, DialogMatcher{resources::EmptyDialog, ""});
        chooseMenu(m_main->m_hWnd, {"Help", "Professional Review", "Request a Review"});
        EXPECT_EQ(pendingAnswers(), 0u);
    }

    static bool shows(HWND dialog, const std::string& text) {
        const std::string shown = drawnText(dialog);
        const bool found = shown.find(collapseBlanks(text)) != std::string::npos;
        if (!found)
            ADD_FAILURE() << "not shown: " << text << "\nshown: " << shown;
        return found;
    }
    static HWND visibleControl(HWND dialog, int id) {
        return findWindow({"", "", "", id, dialog, false, true});
    }
    static void typeInto(HWND dialog, int offset, const std::string& text) {
        HWND box = visibleControl(dialog, Base + offset);
        ASSERT_NE(box, nullptr) << "no box " << Base + offset;
        click(box);
        pressKey(VK_HOME);
        pressKey(VK_END, Shift);
        pressKey(VK_DELETE);
        type(text);
    }
    static void press(HWND dialog, int button) { click(GetDlgItem(dialog, button)); }
    // Next, expecting the page to refuse with a message that says this.
    static void nextRefused(HWND dialog, const std::string& says) {
        answerMessageBox(IDOK, {says, "Mavlet"});
        press(dialog, Next);
        EXPECT_EQ(pendingAnswers(), 0u) << says;
    }
    static void shoot(HWND dialog, const std::string& name) {
        std::filesystem::create_directories(std::string(MAVLET_SOURCE_DIR) + "/build/shots");
        saveWindowPng(dialog, std::string(MAVLET_SOURCE_DIR) + "/build/shots/review-" + name + ".png");
    }

    // The pages up to Send Return, with what a person types there; the
    // refusals on the way are checked where `checkRefusals` is set.
    void walkToSendReturn(HWND dialog, bool checkRefusals) {
        EXPECT_TRUE(shows(dialog, "Sending Your Return"));
        EXPECT_TRUE(
            shows(dialog, "Now we'll guide you through the process of sending your return for review"));
        shoot(dialog, "welcome");
        press(dialog, Next);

        EXPECT_TRUE(shows(dialog, "First Question"));
        if (checkRefusals)
            nextRefused(dialog, "Please enter at least one question about your return.");
        typeInto(dialog, 6, "Did I claim every credit?");
        shoot(dialog, "question-one");
        press(dialog, Next);
        EXPECT_TRUE(shows(dialog, "Second Question"));
        press(dialog, Next); // no second question: the contact page follows

        EXPECT_TRUE(shows(dialog, "Your Contact Information"));
        if (checkRefusals) {
            typeInto(dialog, 6, "ann@example.c0m");
            nextRefused(dialog, "Invalid or Blank E-mail Address format.");
            typeInto(dialog, 6, "ann@example.com");
            typeInto(dialog, 7, "217555");
            nextRefused(dialog, "Invalid Daytime Phone format.");
        }
        typeInto(dialog, 6, "ann@example.com");
        typeInto(dialog, 7, "2175550101");
        typeInto(dialog, 10, "");
        shoot(dialog, "contact");
        press(dialog, Next);

        // The sample return lacks the taxpayer's SSN (the test removed it).
        EXPECT_TRUE(shows(dialog, "Information is Missing"));
        if (checkRefusals) {
            typeInto(dialog, 6, "400-12");
            nextRefused(dialog, "Blank or Invalid SSN format");
        }
        typeInto(dialog, 6, "400123456");
        shoot(dialog, "missing");
        press(dialog, Next);

        EXPECT_TRUE(shows(dialog, "Payment of the Review Fee"));
        EXPECT_TRUE(shows(dialog, "$29.95"));
        typeInto(dialog, 6, CardNumber);
        typeInto(dialog, 20, "73");
        typeInto(dialog, 7, "12/2030");
        typeInto(dialog, 8, "Ann");
        typeInto(dialog, 9, "Lee");
        typeInto(dialog, 10, "1 Main St");
        typeInto(dialog, 11, "Springfield");
        typeInto(dialog, 12, "IL");
        typeInto(dialog, 13, "90210");
        if (checkRefusals) {
            nextRefused(dialog, "Invalid number of digits in Credit Card CSC");
            typeInto(dialog, 20, SecurityCode);
            typeInto(dialog, 7, "1/2007");
            nextRefused(dialog, "is in the past.");
            typeInto(dialog, 7, "12/2030");
            nextRefused(dialog, "The zip code isn't found in the entered state.");
        }
        typeInto(dialog, 20, SecurityCode);
        typeInto(dialog, 13, "62701");
        shoot(dialog, "payment");
        press(dialog, Next);

        EXPECT_TRUE(shows(dialog, "Send Return for Review"));
        EXPECT_TRUE(shows(dialog, "ann@example.com"));
        shoot(dialog, "send");
    }
};

TEST_F(ProfessionalReviewTest, TheReturnIsSentFromTheHelpMenuAndTheCardStaysOutOfEveryFile) {
    ScriptedServer server({Exchange{reply("<PaymentResponse><RESPONSE>0</RESPONSE></PaymentResponse>")},
                           Exchange{reply("<KVDRESPONSE><RESPONSE>305</RESPONSE></KVDRESPONSE>")}},
                          &certificates().good);
    serviceAt(server.port());

    requestReview([&](HWND dialog) {
        walkToSendReturn(dialog, true);
        // The return's print data goes with the request; the program says
        // where it wrote it.
        answerMessageBox(IDOK, {"KVD file was written to"});
        press(dialog, Send);
        EXPECT_TRUE(shows(dialog, "Return and Questions Transmitted!"));
        shoot(dialog, "complete");
        press(dialog, Finish);
    });

    const std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find("clientinfo"), std::string::npos);
    EXPECT_NE(requests[0].find(CardNumber), std::string::npos); // to the service, over TLS
    // The card that expires in December 2030 was taken and paid with.
    EXPECT_NE(requests[0].find("ccExpYear%3E2030%3C"), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find("Did+I+claim"), std::string::npos);
    EXPECT_EQ(federal().getMVInt8Property("ui_review_requested"), 1);
    // The SSN typed on the personal page went back into the return.
    EXPECT_EQ(federal().getFieldAsString(TaxpayerInformation, 1, Primitives::MVImmutableIdentifier(7)),
              "400-12-3456");

    // Neither the card number nor its security code was written anywhere.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(posixPath("C:\\"))) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = readPosixFile(entry.path().string());
        EXPECT_EQ(bytes.find(CardNumber), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(std::string("<ccCVV2>") + SecurityCode), std::string::npos) << entry.path();
    }
}

TEST_F(ProfessionalReviewTest, PastTheDeadlineTheNoLongerAvailablePageShowsAndNothingIsSent) {
    ScriptedServer server({}, &certificates().good);
    serviceAt(server.port());
    m_session.clock().setWallClock(2007, 4, 9, 10, 0, 0);

    requestReview([&](HWND dialog) {
        walkToSendReturn(dialog, false);
        press(dialog, Send);
        EXPECT_TRUE(shows(dialog, "Professional Review is No Longer Available"));
        EXPECT_TRUE(shows(dialog, "We stopped accepting returns on April 8"));
        shoot(dialog, "too-late");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Back)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Cancel)));
        answerMessageBox(IDYES, {"Exit from the Wizard?"});
        press(dialog, Cancel);
    });
    EXPECT_TRUE(server.finish().empty());
    EXPECT_EQ(federal().getMVInt8Property("ui_review_requested"), 2);
}

} // namespace
