// The two transfers of a review: the request files, what the review service
// receives over HTTPS, the codes of its replies and the messages they give.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "ReviewTestSupport.h"
#include "TestPeers.h"
#include "datatier/io/FileName.h"
#include "online/review/ReviewDataWriter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/win32/user/WinUser.h"

namespace reviewtest {
namespace {

using onlinetest::certificates;
using onlinetest::Exchange;
using onlinetest::ScriptedServer;

constexpr char CardRefused[] =
    "The charge to the credit card you used was\nnot approved. Please enter another "
    "credit card.";

class ReviewTransferTest : public ReviewTest {
protected:
    void SetUp() override {
        ReviewTest::SetUp();
        wizard = std::make_unique<TestReviewWizard>(ui);
        fillTaxpayer();
        setField(8, "987-65-4321");
        setField(671, "555-0101");
        setField(21, "Apt 4");
        federal.setStringProperty("ui_review_msgbrd_user_id", "{USER}");
        wizard->setReturn(federal);
        // The values the pages fill.
        const std::pair<int, const char*> values[] = {
            {29, "Ann"},
            {31, "Lee"},
            {1, "1 Main St"},
            {10, "Springfield"},
            {51, "IL"},
            {56, "62701"},
            {7, "4111111111111111"},
            {5, "123"},
            {14, "VI"},
            {25, "07/2008"},
            {38, "Is <my> refund & credit right?"},
            {40, "Second"},
            {39, ""},
            {41, "Ann"},
            {42, "Lee"},
            {43, "1 Main St"},
            {44, "Springfield"},
            {45, "IL"},
            {46, "62701"},
            {49, "123-45-6789"},
            {19, "ann@example.org"},
            {17, "555-0999"},
        };
        for (const auto& [id, text] : values)
            wizard->setWizardValue(id, text);
    }

    static std::string payment(const std::string& inside) {
        return httpReply("<?xml version=\"1.0\"?><PaymentResponse>" + inside + "</PaymentResponse>");
    }
    static std::string kvd(const std::string& inside) {
        return httpReply("<KVDRESPONSE>" + inside + "</KVDRESPONSE>");
    }

    void TearDown() override {
        wizard.reset();
        ReviewTest::TearDown();
    }

    std::unique_ptr<TestReviewWizard> wizard;
};

TEST_F(ReviewTransferTest, TheRequestAndTheReturnDataReachTheServiceOverHttps) {
    ScriptedServer server(
        {Exchange{payment("<RESPONSE>49</RESPONSE>")}, Exchange{kvd("<RESPONSE>305</RESPONSE>")}},
        &certificates().good);
    serviceAt(server.port());
    EXPECT_TRUE(wizard->sendReview());
    EXPECT_TRUE(ui.shown.empty());
    const std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].rfind("POST /clientinfo ", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("POST /kvd ", 0), 0u) << requests[1];

    const std::string info = postedXml(requests[0]);
    const std::string password = federal.getStringProperty("ui_review_msgbrd_psswd");
    ASSERT_EQ(password.size(), 38u);
    EXPECT_EQ(element(info, "userGUID"), "{USER}");
    EXPECT_EQ(element(info, "passwordGUID"), password);
    const std::pair<const char*, const char*> expected[] = {
        {"ccNumber", "4111111111111111"},
        {"ccCSC", "123"},
        {"ccExpMonth", "07"},
        {"ccExpYear", "2008"},
        {"billToZip", "62701"},
        {"tpSSN", "123456789"},
        {"spSSN", "987654321"},
        {"aptNO", "Apt 4"},
        {"dayTimePhone", "555-0101"},
        {"email", "ann@example.org"},
        {"preferredContact", "3"},
        {"foreign104NR", "N"},
        {"tpMiddleInitial", ""},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(element(info, name), text) << name;
    // The questions in their order, first, second, third, each escaped.
    EXPECT_EQ(element(info, "question", 1), "Is &lt;my&gt; refund &amp; credit right?");
    EXPECT_EQ(element(info, "question", 2), "Second");
    EXPECT_EQ(element(info, "question", 3), "");
    EXPECT_LT(info.find("<payment>"), info.find("<dataCFM>"));
    EXPECT_LT(info.find("<dataCFM>"), info.find("<questions>"));

    const std::string data = postedXml(requests[1]);
    EXPECT_NE(data.find("user=\"{USER}\""), std::string::npos) << data;
    EXPECT_NE(data.find("pwd=\"" + password + "\""), std::string::npos) << data;

    // Neither the card request nor the replies stay on disk.
    for (const char* file : {"ClientInfoData", "ClientInfoResp", "KVDData", "KVDResp"})
        EXPECT_FALSE(workFileExists(file)) << file;
}

TEST_F(ReviewTransferTest, EachReplyCodeLeadsOnOrGivesItsMessage) {
    struct Case {
        std::string reply;
        bool secondTransfer;
        bool result;
        std::string message; // "" for none
    };
    const std::string correct = "\nPlease correct your credit card information or enter another credit card.";
    const Case cases[] = {
        {"<RESPONSE>0</RESPONSE>", true, true, ""},
        {"<RESPONSE> 289</RESPONSE>", false, true, ""},
        {"<RESPONSE>33</RESPONSE>", false, false, CardRefused},
        {"<RESPONSE>36</RESPONSE>", false, false,
         "The credit card number or expiration date you entered is invalid." + correct},
        {"<RESPONSE>0</RESPONSE><ErrorCode>40</ErrorCode>", false, false,
         "The credit card billing address you entered does not match the\nissuer's records for the credit "
         "card." +
             correct},
        {"<RESPONSE>41</RESPONSE><DESCRIPTION>Card &amp; name differ</DESCRIPTION>", false, false,
         "Card & name differ"},
        {"<RESPONSE>42</RESPONSE>", false, false,
         "Your review request cannot be processed at this time (0x02A).\nPlease try again later. If this "
         "problem "
         "persists,\nplease visit localhost for more information."},
        {"<RESPONSE>4096</RESPONSE>", false, false, "(0x1000)"},
        {"<RESPONSE>145</RESPONSE>", false, true, ""},
    };
    for (const Case& c : cases) {
        std::vector<Exchange> script{Exchange{payment(c.reply)}};
        if (c.secondTransfer)
            script.push_back(Exchange{kvd("<RESPONSE>0</RESPONSE>")});
        ScriptedServer server(script, &certificates().good);
        serviceAt(server.port());
        ui.shown.clear();
        EXPECT_EQ(wizard->sendReview(), c.result) << c.reply;
        EXPECT_EQ(server.finish().size(), c.secondTransfer ? 2u : 1u) << c.reply;
        if (c.message.empty()) {
            EXPECT_TRUE(ui.shown.empty()) << c.reply;
        } else {
            ASSERT_EQ(ui.shown.size(), 1u) << c.reply;
            EXPECT_NE(ui.shown[0].text.find(c.message), std::string::npos) << ui.shown[0].text;
            EXPECT_EQ(ui.shown[0].helpKey, "MavletReviewWizard#Error");
        }
    }
    // The last reply said the service is not open yet.
    EXPECT_TRUE(wizard->isTooEarlyReply());
}

TEST_F(ReviewTransferTest, FailedTransfersAreReportedAndNeverTakenAsSent) {
    struct Case {
        const char* name;
        const onlinetest::KeyPair* certificate;
        std::string reply;
        std::string message;
    };
    const Case cases[] = {
        {"server error", &certificates().good, httpReply("<html>busy</html>", 500), "HTTP status: 500"},
        {"untrusted certificate", &certificates().selfSigned, payment("<RESPONSE>0</RESPONSE>"),
         "Select OK, and try again later."},
        {"wrong host", &certificates().wrongHost, payment("<RESPONSE>0</RESPONSE>"),
         "Select OK, and try again later."},
        {"malformed reply", &certificates().good, httpReply("<html>Welcome</html>"),
         "Your review request cannot be processed at this time: the review service's answer held no reply "
         "to your payment"},
    };
    for (const Case& c : cases) {
        ScriptedServer server({Exchange{c.reply}}, c.certificate);
        serviceAt(server.port());
        ui.shown.clear();
        EXPECT_FALSE(wizard->sendReview()) << c.name;
        server.finish();
        ASSERT_EQ(ui.shown.size(), 1u) << c.name;
        EXPECT_NE(ui.shown[0].text.find(c.message), std::string::npos) << c.name << ": " << ui.shown[0].text;
        EXPECT_FALSE(workFileExists("ClientInfoData")) << c.name;
    }
}

// A reply that reached the program without the service's answer in it is
// refused in words that name what it lacked, never as a code: the payment's
// reply (the first transfer), or the return's after the payment was taken
// (the second). Only the service's own refusals carry a code.
TEST_F(ReviewTransferTest, AReplyWithoutItsAnswerIsRefusedNamingWhatItLacked) {
    const std::string tryAgain =
        ".\nPlease try again later. If this problem persists,\nplease visit localhost for more information.";
    const struct Case {
        const char* name;
        std::vector<Exchange> script;
        std::string message;
    } cases[] = {
        {"the payment's reply is a web page",
         {Exchange{httpReply("<html><body>Service closed for maintenance</body></html>")}},
         "Your review request cannot be processed at this time: the review service's answer held no reply to "
         "your payment (it has no PaymentResponse element)" +
             tryAgain},
        {"the return's reply is the payment's again",
         {Exchange{payment("<RESPONSE>0</RESPONSE>")}, Exchange{payment("<RESPONSE>0</RESPONSE>")}},
         "Your review request cannot be processed at this time: the review service's answer held no reply to "
         "the return sent (it has no KVDRESPONSE element)" +
             tryAgain},
    };
    for (const Case& c : cases) {
        ScriptedServer server(c.script, &certificates().good);
        serviceAt(server.port());
        ui.shown.clear();
        EXPECT_FALSE(wizard->sendReview()) << c.name;
        EXPECT_EQ(server.finish().size(), c.script.size()) << c.name;
        ASSERT_EQ(ui.shown.size(), 1u) << c.name;
        EXPECT_EQ(ui.shown[0].text, c.message) << c.name;
        EXPECT_EQ(ui.shown[0].text.find("0x"), std::string::npos) << c.name;
    }
    // A later reply with the service's own code is told by its code again.
    ScriptedServer server({Exchange{payment("<RESPONSE>42</RESPONSE>")}}, &certificates().good);
    serviceAt(server.port());
    ui.shown.clear();
    EXPECT_FALSE(wizard->sendReview());
    server.finish();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("(0x02A)"), std::string::npos) << ui.shown[0].text;
}

TEST_F(ReviewTransferTest, WithoutTheReturnsDataNothingMoreIsSentAndTheUserIsTold) {
    ReviewMgmt::setReviewDataWriter(nullptr);
    ScriptedServer server({Exchange{payment("<RESPONSE>0</RESPONSE>")}}, &certificates().good);
    serviceAt(server.port());
    EXPECT_FALSE(wizard->sendReview());
    EXPECT_EQ(server.finish().size(), 1u);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("could not be written"), std::string::npos);
}

TEST_F(ReviewTransferTest, ThePlainHttpAddressIsRefusedBeforeAnythingIsSent) {
    ScriptedServer server({});
    configuration().setStringProperty("ui_url_review_client_info",
                                      "http://localhost:" + std::to_string(server.port()) + "/clientinfo");
    EXPECT_FALSE(wizard->sendReview());
    EXPECT_TRUE(server.finish().empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("not a secure (https) address"), std::string::npos);
}

TEST_F(ReviewTransferTest, ASimulatedTransferReadsWhateverTheResponseFileHolds) {
    configuration().setBooleanProperty("ui_prop_rvw_simulate_transfer", true);
    configuration().setBooleanProperty("ui_prop_rvw_delete_xml_files", false);
    serviceAt(onlinetest::closedPort());
    // No response file at all: taken as accepted, as the switch is meant for.
    EXPECT_TRUE(wizard->sendReview());
    // The card request goes whatever the setting; the return data stays.
    EXPECT_FALSE(workFileExists("ClientInfoData"));
    EXPECT_TRUE(workFileExists("KVDData"));
    // Only its owner may read what stays.
    EXPECT_EQ(std::filesystem::status(testdriver::posixPath(workFilePath("KVDData"))).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    writeWorkFile("ClientInfoResp", "<PaymentResponse><RESPONSE>33</RESPONSE></PaymentResponse>");
    EXPECT_FALSE(wizard->sendReview());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, CardRefused);
}

TEST_F(ReviewTransferTest, MissingDataIsWrittenBackBeforeSending) {
    configuration().setBooleanProperty("ui_prop_rvw_simulate_transfer", true);
    setField(23, "");
    TestReviewWizard fresh(ui);
    fresh.setReturn(federal);
    runWizard(fresh, [&](HWND dialog) {
        ASSERT_TRUE(fresh.isMissingAtStart());
        fresh.setWizardValue(45, "WI");
        fresh.setFieldComplete(4, 1);
        EXPECT_TRUE(fresh.sendReview());
        EXPECT_EQ(field(23), "WI");
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
}

TEST_F(ReviewTransferTest, FileNamesComeFromTheDataTierByDirectionAndKind) {
    struct Case {
        int direction, kind;
        const char* name; // "" for none
    };
    const Case cases[] = {{0, 1, "ClientInfoData.xml"},
                          {1, 1, "ClientInfoResp.xml"},
                          {0, 2, "KVDData.xml"},
                          {1, 2, "KVDResp.xml"},
                          {2, 1, ""},
                          {0, 3, ""}};
    for (const Case& c : cases) {
        const IOMgmt::FileNamePtr file = wizard->getReviewFileName(c.direction, c.kind);
        if (*c.name == 0) {
            EXPECT_TRUE(file.isNull()) << c.direction << c.kind;
        } else {
            ASSERT_FALSE(file.isNull());
            const std::string path = file->getDisplayName(-1);
            EXPECT_EQ(path.substr(path.size() - std::string(c.name).size()), c.name);
        }
    }
}

} // namespace
} // namespace reviewtest
