// Electronic filing of the sample return to an e-file service the test runs
// on 127.0.0.1 over TLS, as the E-file page's "Transmit My Return" button
// asks for it: what the service answers is what the user is told and what
// the return keeps, an answer that is cut off or not understood is never
// taken for a filing, and the return's numbers go nowhere but to the
// service.

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestPeers.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/EFileMgrHandle.h"
#include "datatier/efile/EFileTransmission.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Network.h"
#include "platform/win32/kernel/PathSpace.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// No code here enters this number: it comes with the sample return, and finding it in the request
// shows that the return's own data was sent.
constexpr char Ssn[] = "123-45-6789";
// The fixture types this into the open return after loading it. It is not in the sample file, so
// any file that holds it after a transmission was left behind by the transmission.
constexpr char AccountNumber[] = "99887766554433";
// The interview event that transmitTo() raises in place of a click on the page's button.
constexpr int TransmitEvent = 119;

// Each test starts with the sample return open and the program set up to reach a local TLS
// service. A test calls transmitTo() with the scripted reply, then compares three things: the
// request the service received, the last message box, and the properties stored on the federal
// return.
class EFileTransmissionTest : public dialogtest::ReturnTest {
protected:
    EFileTransmissionTest() {
        DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
        DataMgmt::TaxDataMgrHandle::getInstance().setMavletConfiguration(&configuration);
        // Without a proxy the request goes straight to the local service.
        configuration.setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
        testdriver::network().mapHost("localhost");
        // The test authority is written to the place where the program looks for its trusted
        // certificates, so that the certificate of the scripted service can be verified. This has
        // to be done before a test transmits.
        testdriver::writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                  .getFileNameDictionary()
                                  .getTrustedCAFile()
                                  ->getDisplayName(-1),
                              onlinetest::readWholeFile(onlinetest::certificates().authority));
        DataMgmt::TaxDataMgrHandle::getInstance().openTaxDataStore(
            DataMgmt::TaxDataStoreHandle(), "C:\\Program Files\\Mavlet\\samples\\sample.m06");
        m_store = openReturn();
        // The bank details are set only once m_store refers to the open return, because federal()
        // reads through it.
        federal().setFieldValue(Primitives::MVImmutableFormIdentifier(1, false),
                                Primitives::MVImmutableIdentifier(2742), 1, "071000013", false);
        federal().setFieldValue(Primitives::MVImmutableFormIdentifier(1, false),
                                Primitives::MVImmutableIdentifier(2744), 1, AccountNumber, false);
    }

    DataMgmt::TaxReturnHandle federal() { return m_store.getTaxReturn(1); }

    // The E-file page's transmit button, against a service that answers so.
    std::string transmitTo(onlinetest::Exchange answer) {
        // The service is created first because its port goes into the URL set next. It has a
        // single exchange to play, so one call stands for one transmission.
        onlinetest::ScriptedServer service({std::move(answer)}, &onlinetest::certificates().good);
        DataMgmt::MavletConfiguration::getInstance().setStringProperty(
            "ui_url_efile_transmit", "https://localhost:" + std::to_string(service.port()) + "/transmit");
        // The answer to the message box is scripted before the event is raised, since the box
        // comes up while the event is being handled and would otherwise have no one to close it.
        testdriver::answerMessageBox(IDOK);
        DataMgmt::TaxDataMgrHandle::getInstance().changeInterviewState(
            m_store, Primitives::MVImmutableIdentifier(TransmitEvent));
        const std::vector<std::string> requests = service.finish();
        // If no request arrived, the result is an empty string. The caller's expectations about
        // its content then fail normally, where front() on an empty vector would be undefined.
        return requests.empty() ? "" : requests.front();
    }

    std::string shownText() const {
        // The last box is the one that counts, as a test may transmit several times and each time
        // adds to the record.
        return testdriver::messageBoxes().empty() ? "" : testdriver::messageBoxes().back().text;
    }
    // A return that has no status yet counts as 0. The tests below expect 3 after an acceptance
    // and 2 after a rejection. The result is an int, so a failed comparison prints a number and
    // not a character.
    int returnStatus() {
        return federal().propertyExists(EFileMgmt::EFileState::FedReturnStatus)
                   ? federal().getMVInt8Property(EFileMgmt::EFileState::FedReturnStatus)
                   : 0;
    }

    // Every file of the program's drives and folders that holds the text.
    static std::vector<fs::path> filesHolding(const std::string& text) {
        std::vector<fs::path> found;
        for (const win32::DriveMapping& drive : win32::driveMap()) {
            std::error_code ignored;
            // The error code keeps the walk from throwing: a folder that cannot be opened gives
            // the end iterator at once, and an error while advancing ends the walk of that drive.
            for (auto it = fs::recursive_directory_iterator(drive.posixFolder, ignored);
                 it != fs::recursive_directory_iterator(); it.increment(ignored))
                if (it->is_regular_file() &&
                    onlinetest::readWholeFile(it->path()).find(text) != std::string::npos)
                    found.push_back(it->path());
        }
        return found;
    }

    DataMgmt::TaxDataStoreHandle m_store;
};

TEST_F(EFileTransmissionTest, AnAcceptedReturnIsToldAndKept) {
    const std::string request =
        transmitTo({onlinetest::httpReply("MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSUBMISSION=20064711\nEND\n")});

    // The return and its manifest went as file parts, with the plain parameters.
    EXPECT_THAT(request, HasSubstr("POST /transmit HTTP/1.0"));
    // The filename attribute is what marks a part of a multipart form as a file, in contrast to
    // the plain parameters such as TaxYear.
    EXPECT_THAT(request, HasSubstr("name=\"ReturnData\"; filename="));
    EXPECT_THAT(request, HasSubstr("name=\"Manifest\"; filename="));
    EXPECT_THAT(request, HasSubstr(Ssn));
    EXPECT_THAT(request, HasSubstr(AccountNumber));
    // In a multipart form a blank line separates a part's headers from its value, so this pins the
    // value itself and not just the parameter's name.
    EXPECT_THAT(request, HasSubstr("name=\"TaxYear\"\r\n\r\n2006"));
    // Only the federal return is sent here; the counterpart with a state return is tested further
    // down.
    EXPECT_THAT(request, Not(HasSubstr("name=\"StateReturnData\"")));

    EXPECT_THAT(shownText(), HasSubstr("Your federal return was accepted for electronic filing."));
    EXPECT_THAT(shownText(), HasSubstr("20064711"));
    EXPECT_EQ(returnStatus(), 3);
    EXPECT_EQ(federal().getStringProperty(EFileMgmt::EFileState::SubmissionId), "20064711");
    EXPECT_TRUE(m_store.isSaveNeeded()) << "the answer is saved with the return";

    // Nothing of what was sent stays on disk (the sample's own file holds
    // its number; the account number was typed and never saved).
    EXPECT_TRUE(filesHolding(AccountNumber).empty());
}

TEST_F(EFileTransmissionTest, ARejectedReturnShowsTheServicesReasons) {
    // The reply carries two REASON lines, and the box must show both, not only the first or the
    // last.
    transmitTo({onlinetest::httpReply(
        "MAVLET-EFILE 1\nSTATUS=REJECTED\nREASON=R0000-504: The primary SSN does not match "
        "the name.\nREASON=F1040-164: The routing number is not valid.\nEND\n")});
    EXPECT_THAT(shownText(), HasSubstr("was rejected by the electronic filing service"));
    EXPECT_THAT(shownText(), HasSubstr("R0000-504: The primary SSN does not match the name."));
    EXPECT_THAT(shownText(), HasSubstr("F1040-164: The routing number is not valid."));
    EXPECT_EQ(returnStatus(), 2);
    // The reasons are also kept on the return, so they remain available after the box is closed.
    EXPECT_THAT(federal().getStringProperty(EFileMgmt::EFileState::FedRejectionMsgs),
                HasSubstr("F1040-164: The routing number is not valid."));
}

// A state return goes along with the federal one, and the service's answer
// about it is kept apart: its rejection is the state's, the federal return
// stays accepted.
TEST_F(EFileTransmissionTest, AStateReturnGoesAlongAndItsRejectionIsKeptApart) {
    // The return created with 5 is the one sent with the state code CA. It must exist before
    // transmitTo() runs, as the request is built from the returns in the store.
    m_store.createTaxReturn(5);
    m_store.populationComplete();
    const std::string request = transmitTo({onlinetest::httpReply(
        "MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSTATE_STATUS=REJECTED\nSTATE_REASON=CA-0042: The "
        "California withholding does not match the W-2.\nEND\n")});
    EXPECT_THAT(request, HasSubstr("name=\"StateReturnData\"; filename="));
    EXPECT_THAT(request, HasSubstr("name=\"StateCode\"\r\n\r\nCA"));
    EXPECT_THAT(shownText(), HasSubstr("Your federal return was accepted for electronic filing."));
    EXPECT_THAT(shownText(), HasSubstr("Your state return was rejected"));
    EXPECT_EQ(returnStatus(), 3);
    // The same reply leaves 3 on the federal status and 2 on the state status, both stored as
    // properties of the federal return.
    EXPECT_EQ(federal().getMVInt8Property(EFileMgmt::EFileState::StateReturnStatus), 2);
    // The stored text ends each reason with a line break, which the reply's own line structure
    // does not make obvious. The e-file manager has to give back the identical text.
    EXPECT_EQ(federal().getStringProperty(EFileMgmt::EFileState::StateRejectionMsgs),
              "CA-0042: The California withholding does not match the W-2.\n");
    EXPECT_EQ(DataMgmt::TaxDataMgrHandle::getInstance().getEFileMgrHandle().getStateRejectionMsgs(),
              "CA-0042: The California withholding does not match the W-2.\n");
}

// Whatever the service sends that is not a whole answer, the return is not
// recorded as filed.
TEST_F(EFileTransmissionTest, AMalformedOrCutOffAnswerIsAFailureNeverAFiling) {
    // The cases go wrong at different levels. Some arrive whole but break the reply format. The
    // one cut off in transfer announces 200 bytes and delivers 25. The server error carries a
    // perfectly formed acceptance, which must not count because the HTTP status is 500.
    struct Case {
        const char* what;
        onlinetest::Exchange answer;
        const char* told;
    } const cases[] = {
        {"not the service's answer",
         {onlinetest::httpReply("<html>Service Unavailable</html>")},
         "could not be read"},
        {"accepted without its end",
         {onlinetest::httpReply("MAVLET-EFILE 1\nSTATUS=ACCEPTED\n")},
         "could not be read"},
        {"rejected without a reason",
         {onlinetest::httpReply("MAVLET-EFILE 1\nSTATUS=REJECTED\nEND\n")},
         "could not be read"},
        {"cut off in transfer",
         {"HTTP/1.0 200 OK\r\nContent-Length: 200\r\n\r\nMAVLET-EFILE 1\nSTATUS=ACC", false, false, false},
         ""},
        {"a server error",
         {onlinetest::httpReply("MAVLET-EFILE 1\nSTATUS=ACCEPTED\nEND\n", 500)},
         "Internal Server Error"},
    };
    // All cases run against the same open return, so a status or submission number wrongly stored
    // by one case would also show in those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transmitTo(c.answer);
        EXPECT_THAT(shownText(), HasSubstr(c.told));
        EXPECT_EQ(returnStatus(), 0);
        EXPECT_FALSE(federal().propertyExists(EFileMgmt::EFileState::SubmissionId));
        EXPECT_TRUE(filesHolding(AccountNumber).empty());
    }
}

// This calls the parser directly, without a return or a service. The table fixes its rules: the
// first line must name version 1, lines may end in CRLF or LF, and END must be complete though its
// own line break may be missing. An unknown line or status makes the whole reply unreadable, and a
// rejection needs a reason. The state lines follow the same rules, so a faulty state part spoils
// even an accepted federal one.
TEST(EFileReplyTest, ReadsOnlyWholeAnswers) {
    using EFileMgmt::EFileReply;
    struct Case {
        const char* text;
        EFileReply::Status status;
    } const cases[] = {
        {"MAVLET-EFILE 1\r\nSTATUS=ACCEPTED\r\nEND\r\n", EFileReply::Accepted},
        {"MAVLET-EFILE 1\nSTATUS=PENDING\nSUBMISSION=7\nEND", EFileReply::Pending},
        {"MAVLET-EFILE 1\nSTATUS=REJECTED\nREASON=x\nEND\n", EFileReply::Rejected},
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nEN", EFileReply::Unreadable},
        {"MAVLET-EFILE 2\nSTATUS=ACCEPTED\nEND\n", EFileReply::Unreadable},
        {"MAVLET-EFILE 1\nSTATUS=MAYBE\nEND\n", EFileReply::Unreadable},
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nnonsense\nEND\n", EFileReply::Unreadable},
        {"", EFileReply::Unreadable},
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSTATE_STATUS=REJECTED\nSTATE_REASON=y\nEND\n",
         EFileReply::Accepted},
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSTATE_STATUS=REJECTED\nEND\n", EFileReply::Unreadable},
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSTATE_STATUS=MAYBE\nEND\n", EFileReply::Unreadable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EFileMgmt::parseEFileReply(c.text).status, c.status) << c.text;

    // Here the state's part of the reply is checked. When there is no STATE_STATUS line,
    // stateStatus is Unreadable although the reply as a whole is valid, so that value alone does
    // not mean a broken reply.
    struct StateCase {
        const char* text;
        EFileReply::Status state;
        std::size_t reasons;
    } const states[] = {
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nEND\n", EFileReply::Unreadable, 0},
        {"MAVLET-EFILE 1\nSTATUS=REJECTED\nREASON=x\nSTATE_STATUS=ACCEPTED\nEND\n", EFileReply::Accepted, 0},
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSTATE_STATUS=PENDING\nEND\n", EFileReply::Pending, 0},
        {"MAVLET-EFILE 1\nSTATUS=ACCEPTED\nSTATE_STATUS=REJECTED\nSTATE_REASON=a\nSTATE_REASON=b\nEND\n",
         EFileReply::Rejected, 2},
    };
    for (const StateCase& c : states) {
        const EFileReply reply = EFileMgmt::parseEFileReply(c.text);
        EXPECT_EQ(reply.stateStatus, c.state) << c.text;
        // State reasons are counted apart from federal ones: the second case has a federal REASON
        // and still expects 0, the last has two STATE_REASON lines and expects 2.
        EXPECT_EQ(reply.stateReasons.size(), c.reasons) << c.text;
    }
}

} // namespace
