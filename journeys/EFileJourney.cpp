// Electronic filing as a person meets it: the File tab's "Transmit My
// Return" and File > Check Status, against an e-file service the journey
// runs on 127.0.0.1. While the program sends, its wait window shows (the
// service holds its answer until the journey has seen it); a service that
// refuses or fails is told in a box above every window of the program, the
// wait window goes once it is answered and the return is not taken as
// sent; an answer is told and the e-file status page follows. The return's
// figures stay as they were.

#include "journeys/ServiceJourney.h"

#include "TestPeers.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace journeys {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FileTab = 5504, EFileStep = 5564;
constexpr char Transmitting[] = "Electronic Filing Transmit Return";
constexpr char Checking[] = "Electronic Filing Check Status";
constexpr char Preparing[] = "Preparing Electronic Filing";
constexpr char Pending[] = "MAVLET-EFILE 1\nSTATUS=PENDING\nSUBMISSION=20061234abcd\nEND\n";
constexpr char Accepted[] = "MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSUBMISSION=20061234abcd\nEND\n";
constexpr char SentText[] = "Your federal return was sent. The electronic filing service has not answered "
                            "yet: check its status later.";
constexpr char AcceptedText[] = "Your federal return was accepted for electronic filing.";
constexpr char StatusPage[] = "Your E-File Status";

class EFileJourney : public ServiceJourney {
protected:
    // The program on the sample, the return opened for work, the File
    // tab's Electronic Filing page: its "Transmit My Return".
    std::optional<Shown> toTheTransmitButton() {
        start();
        openTheReturnForWork();
        // The File tab opens on the return's figures: the sample's $60,450
        // of wages, less the 2006 standard deduction ($5,150) and one
        // exemption ($3,300), is $52,000 taxable; the 2006 tax table's
        // single column gives $9,564 on it, and $10,000 withheld leaves a
        // refund of $436.
        clickControl(mainWindow(), FileTab);
        EXPECT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "File Your Return";
        })) << pageHeading();
        const std::string figures = pageContent();
        EXPECT_THAT(figures, HasSubstr("Taxable income (line 43)   $52,000"));
        EXPECT_THAT(figures, HasSubstr("Tax (line 44)   $9,564"));
        EXPECT_THAT(figures, HasSubstr("Refund (line 74a)   $436"));
        goToStep(FileTab, EFileStep);
        EXPECT_EQ(pageHeading(), "Electronic Filing");
        const auto transmit = waitForShown([](const Shown& s) {
            return s.kind == "element" && s.text == "Transmit My Return" && s.enabled();
        });
        if (!transmit)
            ADD_FAILURE() << pageHeading() << "\n" << describe().texts();
        return transmit;
    }

    // An answer of the service told in a box above the program's windows,
    // answered with OK; the e-file status page follows.
    void answerTheAnswer(const std::string& text, const std::string& waiting, const std::string& step) {
        const auto said = waitForMessage(text);
        ASSERT_TRUE(said) << "no message holding \"" << text << "\"";
        EXPECT_THAT(*said, HasSubstr("Submission 20061234abcd"));
        ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(text, waiting, step));
        EXPECT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == StatusPage;
        })) << pageHeading();
    }

    // Transmit My Return answered "pending": the person is told so and
    // sees the status page.
    void transmitPending(const Shown& transmit, HeldReply& hold) {
        click(transmit);
        seeTheWaitWindow(Transmitting, hold, "transmitting");
        const auto said = waitForMessage(SentText);
        ASSERT_TRUE(said);
        ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(SentText, Transmitting, "sent"));
        EXPECT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == StatusPage;
        })) << pageHeading();
    }
};

struct Trouble {
    const char* name;
    bool listening; // false: nothing listens at the service's address
    const char* told;
};

const Trouble Troubles[] = {{"refused", false, Refused}, {"server_error", true, Failed}};

std::string troubleName(const ::testing::TestParamInfo<Trouble>& info) {
    return info.param.name;
}

class EFileTroubleJourney : public EFileJourney, public ::testing::WithParamInterface<Trouble> {};

// A transmission that did not reach the service leaves the return unsent:
// File > Check Status afterwards asks the service nothing.
TEST_P(EFileTroubleJourney, ATransmissionThatFailsIsToldOnTopAndTheReturnIsNotTakenAsSent) {
    const Trouble& t = GetParam();
    HeldReply hold;
    onlinetest::ScriptedServer service({held(onlinetest::httpReply("out of order", 500), hold)},
                                       &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(
        useService("ui_url_efile_transmit",
                   address(t.listening ? service.port() : onlinetest::closedPort(), "/transmit")));
    ASSERT_NO_FATAL_FAILURE(useService("ui_url_efile_status", address(service.port(), "/status")));
    const auto transmit = toTheTransmitButton();
    ASSERT_TRUE(transmit);
    const auto figures = refundMeter();
    click(*transmit);
    if (t.listening)
        seeTheWaitWindow(Transmitting, hold, "transmitting");
    ASSERT_TRUE(waitForMessage(t.told));
    ASSERT_NO_FATAL_FAILURE(expectTheWaitWindowSays(Transmitting, Preparing));
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(t.told, Transmitting, t.name));
    EXPECT_FALSE(waitForMessage("Your federal return", 2000)) << "a failed transmission was told as sent";
    EXPECT_EQ(pageHeading(), "Electronic Filing");
    EXPECT_EQ(refundMeter(), figures) << "the refund meter changed";

    menu({"File", "Check Status"});
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == StatusPage;
    })) << pageHeading();
    EXPECT_FALSE(x().waitForWindow(Checking, 0)) << "the status of a return never sent was asked";
    // The page says the return was not sent, and nothing that would pass for
    // an answer of the IRS.
    EXPECT_THAT(pageContent(), HasSubstr("Your federal return has not been sent."));
    EXPECT_THAT(pageContent(), Not(HasSubstr("not rejected")));
    EXPECT_THAT(pageContent(), Not(HasSubstr("accepted")));
    screenshot(std::string(t.name) + "-status-page");
    expectAnswering();
    EXPECT_EQ(service.finish().size(), t.listening ? 1u : 0u);
}

// A return sent and not answered for yet: File > Check Status asks, and
// the trouble of asking is told on top and leaves the return waiting.
TEST_P(EFileTroubleJourney, AStatusRequestThatFailsIsToldOnTopAndTheWaitWindowGoes) {
    const Trouble& t = GetParam();
    HeldReply transmitting;
    HeldReply checking;
    std::vector<onlinetest::Exchange> script{held(onlinetest::httpReply(Pending), transmitting)};
    if (t.listening)
        script.push_back(held(onlinetest::httpReply("out of order", 500), checking));
    onlinetest::ScriptedServer service(script, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(useService("ui_url_efile_transmit", address(service.port(), "/transmit")));
    ASSERT_NO_FATAL_FAILURE(useService(
        "ui_url_efile_status", address(t.listening ? service.port() : onlinetest::closedPort(), "/status")));
    const auto transmit = toTheTransmitButton();
    ASSERT_TRUE(transmit);
    const auto figures = refundMeter();
    ASSERT_NO_FATAL_FAILURE(transmitPending(*transmit, transmitting));

    menu({"File", "Check Status"});
    if (t.listening)
        seeTheWaitWindow(Checking, checking, std::string(t.name) + "-checking");
    ASSERT_TRUE(waitForMessage(t.told));
    ASSERT_NO_FATAL_FAILURE(expectTheWaitWindowSays(Checking, Preparing));
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(t.told, Checking, std::string(t.name) + "-check"));
    EXPECT_FALSE(waitForMessage(AcceptedText, 2000)) << "a failed status request was told as an answer";
    EXPECT_EQ(refundMeter(), figures) << "the refund meter changed";
    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), t.listening ? 2u : 1u);
    if (t.listening) {
        EXPECT_THAT(requests[1], HasSubstr("POST /status HTTP/1.0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Troubles, EFileTroubleJourney, ::testing::ValuesIn(Troubles), troubleName);

TEST_F(EFileJourney, ASentReturnIsToldPendingAndItsStatusAskedForIsToldAccepted) {
    HeldReply transmitting;
    HeldReply checking;
    onlinetest::ScriptedServer service(
        {held(onlinetest::httpReply(Pending), transmitting), held(onlinetest::httpReply(Accepted), checking)},
        &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(useService("ui_url_efile_transmit", address(service.port(), "/transmit")));
    ASSERT_NO_FATAL_FAILURE(useService("ui_url_efile_status", address(service.port(), "/status")));
    const auto transmit = toTheTransmitButton();
    ASSERT_TRUE(transmit);
    const auto figures = refundMeter();
    ASSERT_NO_FATAL_FAILURE(transmitPending(*transmit, transmitting));
    screenshot("status-page");

    menu({"File", "Check Status"});
    seeTheWaitWindow(Checking, checking, "checking");
    ASSERT_NO_FATAL_FAILURE(answerTheAnswer(AcceptedText, Checking, "accepted"));
    screenshot("accepted-status-page");
    EXPECT_EQ(refundMeter(), figures) << "the refund meter changed";

    const std::vector<std::string> requests = service.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], HasSubstr("POST /transmit HTTP/1.0"));
    EXPECT_THAT(requests[0], HasSubstr("multipart/form-data"));
    EXPECT_THAT(requests[0], HasSubstr("<Return year=\"2006\""));
    EXPECT_THAT(requests[1], HasSubstr("POST /status HTTP/1.0"));
    EXPECT_THAT(requests[1], HasSubstr("SubmissionId=20061234abcd"));
}

} // namespace
} // namespace journeys
