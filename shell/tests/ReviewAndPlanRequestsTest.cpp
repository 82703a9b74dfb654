// The review uploads and the financial-plan request of the running program's
// user-interface services, against services the test runs on 127.0.0.1 over
// TLS: what is posted, what is kept of the reply, and what the user is told.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RunningProgramSupport.h"
#include "TestPeers.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Network.h"
#include "platform/win32/inet/WinInet.h"
#include "shell/MavletRetailWin.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char RequestFile[] = "C:\\Users\\Pat\\Review\\request.xml";
constexpr char ReplyFile[] = "C:\\Users\\Pat\\Review\\reply.xml";

std::string httpReply(int status, const std::string& body) {
    return "HTTP/1.0 " + std::to_string(status) +
           " Status\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

std::string readPosix(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

IOMgmt::FileNamePtr file(const std::string& path) {
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(path));
}

class ReviewAndPlanRequestsTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
        configuration.setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
        testdriver::network().mapHost("localhost");
        testdriver::network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM);
        testdriver::writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                  .getFileNameDictionary()
                                  .getTrustedCAFile()
                                  ->getDisplayName(-1),
                              readPosix(onlinetest::certificates().authority));
        testdriver::writeFile(RequestFile,
                              "<?xml version=\"1.0\"?>\n<CLIENT><NAME>Pat Doe</NAME></CLIENT>\n");
        m_retail = UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface();
    }
    static void setAddress(const char* key, const std::string& url) {
        DataMgmt::MavletConfiguration::getInstance().setStringProperty(key, url);
    }
    static std::string address(const onlinetest::ScriptedServer& server, const std::string& path) {
        return "https://localhost:" + std::to_string(server.port()) + path;
    }

    UIBridgeMgmt::RetailUserInterface* m_retail = nullptr;
};

struct UploadCase {
    std::uint16_t kind;
    const char* setting;
};

// Each kind goes to its own address with the request file as the one form
// field; the reply is kept whole.
TEST_F(ReviewAndPlanRequestsTest, AnUploadPostsTheRequestFileAndKeepsTheReply) {
    for (const UploadCase& c : {UploadCase{1, "ui_url_review_client_info"},
                                UploadCase{2, "ui_url_review_kvd"}, UploadCase{0, "ui_url_review_test"}}) {
        onlinetest::ScriptedServer service({{httpReply(200, "<RESPONSE>OK</RESPONSE>")}},
                                           &onlinetest::certificates().good);
        setAddress(c.setting, address(service, "/review"));
        EXPECT_TRUE(m_retail->uploadForReview(c.kind, file(RequestFile), file(ReplyFile))) << c.kind;
        const std::vector<std::string> requests = service.finish();
        ASSERT_EQ(requests.size(), 1u) << c.kind;
        EXPECT_THAT(requests[0], HasSubstr("POST /review "));
        EXPECT_THAT(requests[0], HasSubstr("ClientXMLData="));
        EXPECT_THAT(requests[0], HasSubstr("Pat+Doe"));
        EXPECT_EQ(readPosix(testdriver::posixPath(ReplyFile)), "<RESPONSE>OK</RESPONSE>");
        setAddress(c.setting, "");
    }
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

// Anything but status 200 is a failure the user is told about, with the
// status; a service that cannot be reached shows the status 0.
TEST_F(ReviewAndPlanRequestsTest, AnUploadThatIsNotAcceptedSaysSoWithTheStatus) {
    struct Case {
        onlinetest::Exchange exchange;
        const char* statusLine;
    };
    for (const Case& c :
         {Case{{httpReply(201, "created")}, "HTTP status: 201"},
          Case{{httpReply(500, "down")}, "HTTP status: 500"}, Case{{"", true}, "HTTP status: 0"}}) {
        onlinetest::ScriptedServer service({c.exchange}, &onlinetest::certificates().good);
        setAddress("ui_url_review_client_info", address(service, "/client"));
        testdriver::answerMessageBox(IDOK, {c.statusLine});
        EXPECT_FALSE(m_retail->uploadForReview(1, file(RequestFile), file(ReplyFile))) << c.statusLine;
        EXPECT_EQ(testdriver::pendingAnswers(), 0u) << c.statusLine;
        EXPECT_THAT(testdriver::messageBoxes().back().text, HasSubstr("Select OK, and try again later."));
        service.finish();
    }
}

// The request carries the client's identity: it never goes over plain HTTP.
TEST_F(ReviewAndPlanRequestsTest, AnUploadToAnAddressThatIsNotSecureSendsNothing) {
    onlinetest::ScriptedServer service({{httpReply(200, "<RESPONSE>OK</RESPONSE>")}});
    setAddress("ui_url_review_kvd", "http://localhost:" + std::to_string(service.port()) + "/kvd");
    testdriver::answerMessageBox(IDOK, {"HTTP status: 0"});
    EXPECT_FALSE(m_retail->uploadForReview(2, file(RequestFile), file(ReplyFile)));
    EXPECT_THAT(testdriver::messageBoxes().back().text, HasSubstr("not a secure (https) address"));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ReviewAndPlanRequestsTest, TheFinancialPlanReplyOpensInTheBrowserOnlyWhenItCameWithStatus200) {
    const std::string plan = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                 .getFileNameDictionary()
                                 .getWorkFile("ffp", "htm")
                                 ->getDisplayName(-1);
    {
        onlinetest::ScriptedServer service({{httpReply(200, "<html>Your plan</html>")}},
                                           &onlinetest::certificates().good);
        setAddress("ui_url_free_plan", address(service, "/plan"));
        EXPECT_TRUE(m_retail->requestFreeFinancialPlan(7, "income=60450"));
        const std::vector<std::string> requests = service.finish();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_THAT(requests[0], HasSubstr("mavletData=income%3D60450"));
        EXPECT_EQ(readPosix(testdriver::posixPath(plan)), "<html>Your plan</html>");
        ASSERT_EQ(processes().launches().size(), 1u);
        EXPECT_EQ(processes().launches()[0].file, plan);
    }
    {
        onlinetest::ScriptedServer service({{httpReply(201, "<html>?</html>")}},
                                           &onlinetest::certificates().good);
        setAddress("ui_url_free_plan", address(service, "/plan"));
        EXPECT_FALSE(m_retail->requestFreeFinancialPlan(7, "income=60450"));
        service.finish();
        EXPECT_EQ(processes().launches().size(), 1u) << "nothing more was opened";
    }
    EXPECT_TRUE(testdriver::messageBoxes().empty());

    // The product site cannot be reached: nothing is sent, no reply file made.
    fs::remove(testdriver::posixPath(plan));
    testdriver::network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM_BUSY);
    onlinetest::ScriptedServer service({{httpReply(200, "<html>Your plan</html>")}},
                                       &onlinetest::certificates().good);
    setAddress("ui_url_free_plan", address(service, "/plan"));
    EXPECT_FALSE(m_retail->requestFreeFinancialPlan(7, "income=60450"));
    EXPECT_TRUE(service.requests().empty());
    EXPECT_FALSE(fs::exists(testdriver::posixPath(plan)));
}

} // namespace
