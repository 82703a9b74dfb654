// The services that fetch and post over HTTP, against a server the test
// runs on the loopback address: the connection check and the Auto Entry
// exchange.

#include <gtest/gtest.h>

#include <string>

#include "datatier/config/MavletConfiguration.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Network.h"
#include "platform/win32/inet/WinInet.h"
#include "uibridge/tests/DialogTestSupport.h"
#include "uibridge/tests/LoopbackServer.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

using dialogtest::LoopbackServer;

IOMgmt::FileNamePtr file(const std::string& path) {
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(path));
}

class AutoEntryTest : public dialogtest::ReturnTest {
protected:
    // Each test starts with a connection reported as available; tests that need it to fail switch
    // the state to a busy modem.
    AutoEntryTest() {
        testdriver::network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM);
        testdriver::writeFile("C:\\Users\\Pat\\notes.txt", ""); // the folder the answers go to
    }

    static void setSetting(const std::string& key, const std::string& value) {
        DataMgmt::MavletConfiguration::getInstance().setStringProperty(key, value);
    }
};

// The same answer file serves both calls. The 204 makes the first succeed; after the 503 the file
// must be gone, so the "busy" body cannot be taken for a result. The request count shows that the
// second false came from the server's status and not from a check that was skipped.
TEST_F(AutoEntryTest, AConnectionCheckIsTrueOnlyFor2xxAndRemovesTheAnswerOtherwise) {
    LoopbackServer server({LoopbackServer::response(204, ""), LoopbackServer::response(503, "busy")});
    const IOMgmt::FileNamePtr answer = file("C:\\Users\\Pat\\check.txt");
    EXPECT_TRUE(m_generic.checkInternetConnection(server.url("/ping"), answer));
    EXPECT_FALSE(m_generic.checkInternetConnection(server.url("/ping"), answer));
    EXPECT_FALSE(answer->fileExist());
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(AutoEntryTest, PartnerListsAreStoredOnlyFromASuccessfulAnswer) {
    LoopbackServer server({LoopbackServer::response(200, "partner one\npartner two\n"),
                           LoopbackServer::response(404, "<html>Not Found</html>")});
    // Kind 1 takes its address from the first setting and kind 2 from the second, which the
    // request lines at the end confirm. Neither reads the request file, hence the path to a file
    // that was not created.
    setSetting("ui_url_atr_partner_list", server.url("/partners.txt"));
    setSetting("ui_url_atr_ein_list", server.url("/eins.txt"));
    const IOMgmt::FileNamePtr answer = file("C:\\Users\\Pat\\list.txt");
    EXPECT_TRUE(m_generic.requestAutoEntryFile(1, file("C:\\unused"), answer));
    EXPECT_EQ(testdriver::readFile("C:\\Users\\Pat\\list.txt"), "partner one\npartner two\n");
    // An error page is not a list.
    EXPECT_FALSE(m_generic.requestAutoEntryFile(2, file("C:\\unused"), answer));
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Searching backwards from position 0 can match only at position 0, so this is a "starts with"
    // test.
    EXPECT_EQ(requests[0].rfind("GET /partners.txt", 0), 0u);
    EXPECT_EQ(requests[1].rfind("GET /eins.txt", 0), 0u);
}

TEST_F(AutoEntryTest, AFailedPartnerListRequestKeepsTheStoredList) {
    // The header promises 500 bytes but only the 10 of "partner th" follow: the status is a
    // success, yet the body is incomplete.
    const std::string cutOff = "HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\npartner th";
    LoopbackServer server({LoopbackServer::response(404, "<html>Not Found</html>"), cutOff});
    setSetting("ui_url_atr_partner_list", server.url("/partners.txt"));
    testdriver::writeFile("C:\\Users\\Pat\\list.txt", "partner one\n");
    const IOMgmt::FileNamePtr answer = file("C:\\Users\\Pat\\list.txt");
    // The first pass gets the 404 and the second the cut-off body. Both must report failure and
    // leave the earlier list as it was, byte for byte.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(m_generic.requestAutoEntryFile(1, file("C:\\unused"), answer));
        EXPECT_EQ(testdriver::readFile("C:\\Users\\Pat\\list.txt"), "partner one\n") << attempt;
    }
    // A partial download must not be left beside the list either.
    EXPECT_FALSE(file("C:\\Users\\Pat\\list.txt.download")->fileExist());
}

TEST_F(AutoEntryTest, ARequestIsPostedAsIcedataAndAFailedPostIsReported) {
    LoopbackServer server({LoopbackServer::response(200, "<reply/>"), LoopbackServer::response(500, "")});
    setSetting("ui_url_partner_connect", server.url("/connect"));
    testdriver::writeFile("C:\\Users\\Pat\\request.xml", "<request>\n<ssn>123</ssn>\n</request>\n");
    const IOMgmt::FileNamePtr request = file("C:\\Users\\Pat\\request.xml");
    const IOMgmt::FileNamePtr answer = file("C:\\Users\\Pat\\reply.xml");
    // Kind 0 posts the contents of the request file, unlike the list kinds, which use GET.
    EXPECT_TRUE(m_generic.requestAutoEntryFile(0, request, answer));
    EXPECT_EQ(testdriver::readFile("C:\\Users\\Pat\\reply.xml"), "<reply/>");
    const std::string posted = server.requests().at(0);
    EXPECT_EQ(posted.rfind("POST /connect", 0), 0u);
    EXPECT_NE(posted.find("icedata"), std::string::npos);

    // The reply to the message box is queued before the call, because the box opens while the call
    // is still running. The 500 is what triggers it.
    testdriver::answerMessageBox(IDOK, dialogtest::box("Error submitting Auto Entry request."));
    EXPECT_FALSE(m_generic.requestAutoEntryFile(0, request, answer));
}

TEST_F(AutoEntryTest, AnUnreachableSiteSendsNothingAndUnknownKindsSucceedWithoutSending) {
    const IOMgmt::FileNamePtr answer = file("C:\\Users\\Pat\\reply.xml");
    // Kind 5 succeeds with neither a server nor an address set up, so success here does not mean
    // that anything was fetched.
    EXPECT_TRUE(m_generic.requestAutoEntryFile(5, file("C:\\unused"), answer));
    testdriver::network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM_BUSY);
    EXPECT_FALSE(m_generic.requestAutoEntryFile(1, file("C:\\unused"), answer));
    // The busy modem makes a list request fail quietly: the caller gets false and the user sees no
    // box.
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

TEST_F(AutoEntryTest, WithTheDiagnosticSwitchTheUserMaySupplyTheAnswerFileByHand) {
    setSetting("ui_allow_AE_server_override", "1");
    // With sending ruled out, a true result can come only from the file already in place, and a
    // false one shows that the server route was taken.
    testdriver::network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM_BUSY); // nothing can be sent
    testdriver::writeFile("C:\\Users\\Pat\\reply.xml", "<copied/>");
    const IOMgmt::FileNamePtr answer = file("C:\\Users\\Pat\\reply.xml");

    // No: the file copied by hand is the answer.
    testdriver::answerMessageBox(
        IDNO, dialogtest::box("Writing [C:\\Users\\Pat\\reply.xml]\n\nThe above file needs to be written",
                              "Mavlet", MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(m_generic.requestAutoEntryFile(0, file("C:\\unused"), answer));

    // Yes: the server is asked as ever.
    testdriver::answerMessageBox(IDYES, dialogtest::box("Click 'Yes' to use the AutoEntry server"));
    EXPECT_FALSE(m_generic.requestAutoEntryFile(0, file("C:\\unused"), answer));
}

// The request in hand is posted as it is, and nothing of it is written.
TEST_F(AutoEntryTest, ARequestInHandIsPostedFromMemory) {
    LoopbackServer server({LoopbackServer::response(200, "<reply/>"), LoopbackServer::response(500, "")});
    setSetting("ui_url_partner_connect", server.url("/connect"));
    const IOMgmt::FileNamePtr answer = file("C:\\Users\\Pat\\reply.xml");
    EXPECT_TRUE(m_generic.postAutoEntryRequest("<request><password>pw-1</password></request>", answer));
    EXPECT_EQ(testdriver::readFile("C:\\Users\\Pat\\reply.xml"), "<reply/>");
    const std::string posted = server.requests().at(0);
    EXPECT_EQ(posted.rfind("POST /connect", 0), 0u);
    // The form value is percent-encoded, hyphen included: "<" becomes %3C, ">" becomes %3E and
    // "pw-1" becomes pw%2D1.
    EXPECT_NE(posted.find("icedata=%3Crequest%3E%3Cpassword%3Epw%2D1"), std::string::npos) << posted;

    testdriver::answerMessageBox(IDOK, dialogtest::box("Error submitting Auto Entry request."));
    EXPECT_FALSE(m_generic.postAutoEntryRequest("<request/>", answer));
    // No Internet: nothing is sent and nothing said.
    testdriver::network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM_BUSY);
    EXPECT_FALSE(m_generic.postAutoEntryRequest("<request/>", answer));
    // Three posts were attempted after the server started, but only the first two reached it; the
    // one made with the modem busy did not.
    EXPECT_EQ(server.requests().size(), 2u);
}

} // namespace
