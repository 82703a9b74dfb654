/*
 * Downloads from a real nginx over HTTP and HTTPS, and checks which server certificates are
 * refused. Each test gets its own site folder and server from the fixture, makes a connection and
 * compares the file, the status and the error texts. A refusal has to come before any of the
 * answer is read, so those tests also expect an empty file.
 */
#include "OnlineTest.h"

#include "online/internet/InternetConnection.h"

#include "datatier/io/FileName.h"
#include "platform/testdriver/FileSystem.h"

#include <gtest/gtest.h>

namespace onlinetest {
namespace {

using InternetMgmt::InternetConnectionPtr;
using Tls = Nginx::Tls;

class HttpGetTest : public OnlineTest {
protected:
    // The base fixture goes first, and the files are in place before the server that serves them
    // starts.
    void SetUp() override {
        OnlineTest::SetUp();
        site.write("report.txt", body);
        site.write("empty.txt", "");
        nginx = std::make_unique<Nginx>(site.folder.path());
    }

    InternetConnectionPtr connection() {
        InternetConnectionPtr made = InternetMgmt::createInternetConnection();
        made->setTimeout(10);
        return made;
    }

    // Declared before nginx, so it is destroyed after the server that reads from its folder.
    WebSite site;
    std::unique_ptr<Nginx> nginx;
    // Binary bytes, a CR LF pair and more than one buffer's worth.
    std::string body = std::string("line one\r\n\0\xff", 12) + std::string(10000, 'x');
};

TEST_F(HttpGetTest, DownloadsAFileOverHttpAndHttps) {
    // The last address names the server by its IP number, which the good certificate has to cover
    // as well as the host name.
    for (std::string address :
         {url("http", nginx->httpPort(), "/report.txt"), url("https", nginx->httpsPort(), "/report.txt"),
          url("https", nginx->httpsPort(), "/report.txt", "127.0.0.1")}) {
        InternetConnectionPtr c = connection();
        IOMgmt::FileNamePtr target = downloadFile("report.txt");
        std::int16_t status = -1;
        EXPECT_TRUE(c->getToFile(target, address, &status)) << address << ": " << c->getError(-1);
        EXPECT_EQ(status, 200) << address;
        EXPECT_EQ(contents(target), body) << address;
        // 10012 bytes: 12 from the literal, whose length is given because it holds a zero byte,
        // and 10000 times x.
        EXPECT_EQ(c->getContentLength(), static_cast<int>(body.size()));
        // After a success this is the reason from the status line, so a text here is no sign of
        // failure.
        EXPECT_EQ(c->getError(-1), "OK");
        EXPECT_EQ(c->isSecure(), address.rfind("https", 0) == 0);
        c->disconnect();
    }
}

// get stops after the head, and the caller fetches the body with read until it returns 0.
TEST_F(HttpGetTest, GetLeavesTheBodyToReadAfterTheHead) {
    InternetConnectionPtr c = connection();
    ASSERT_TRUE(c->get(url("https", nginx->httpsPort(), "/report.txt")));
    EXPECT_EQ(c->getStatusCode(), 200);
    EXPECT_EQ(c->getResponseHeaders().at("CONTENT-TYPE"), " application/octet-stream");
    std::string read;
    char piece[16384];
    int count = 0;
    while ((count = c->read(piece, sizeof piece)) > 0)
        read.append(piece, static_cast<std::size_t>(count));
    // The loop also ends on a negative count; only 0 means that the whole body was read.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(read, body);
}

// A 404 is a completed exchange: the call returns true and the file holds the server's error page.
// Callers have to check the status before using the file.
TEST_F(HttpGetTest, AnErrorAnswerIsWrittenAndReportedWithItsStatus) {
    InternetConnectionPtr c = connection();
    IOMgmt::FileNamePtr target = downloadFile("missing.txt");
    std::int16_t status = 0;
    EXPECT_TRUE(c->getToFile(target, url("http", nginx->httpPort(), "/missing.txt"), &status));
    EXPECT_EQ(status, 404);
    EXPECT_EQ(c->getError(-1), "Not Found");
    EXPECT_NE(contents(target).find("404"), std::string::npos);
}

// The file looks the same as after a refused download, so only the return value and the status
// tell the two apart.
TEST_F(HttpGetTest, AnEmptyFileIsAWholeDownload) {
    InternetConnectionPtr c = connection();
    IOMgmt::FileNamePtr target = downloadFile("empty.txt");
    std::int16_t status = 0;
    EXPECT_TRUE(c->getToFile(target, url("https", nginx->httpsPort(), "/empty.txt"), &status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(contents(target), "");
}

// One server to be refused: which certificate it shows, the host name used to reach it, and the
// text expected for the refusal.
struct Refusal {
    Tls server;
    const char* host;
    const char* reason;
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.host << " " << r.reason;
}

// The names are picked by the enumerator's value, so they must stay in the order of Tls. The index
// keeps them unique: WrongHost is used twice, giving WrongHost2 and WrongHost4.
std::string refusalName(const ::testing::TestParamInfo<Refusal>& info) {
    const char* names[] = {"Good", "Expired", "WrongHost", "SelfSigned", "UnknownAuthority"};
    return std::string(names[static_cast<int>(info.param.server)]) + std::to_string(info.index);
}

class TlsRefusalTest : public HttpGetTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TlsRefusalTest, RefusesTheServerBeforeSendingAnything) {
    const Refusal& refusal = GetParam();
    InternetConnectionPtr c = connection();
    // The setting is kept for callers, but never switches the check off.
    c->setSkipServerVerification(true);
    IOMgmt::FileNamePtr target = downloadFile("refused.txt");
    std::int16_t status = -1;
    EXPECT_FALSE(c->getToFile(
        target, url("https", nginx->httpsPort(refusal.server), "/report.txt", refusal.host), &status));
    EXPECT_EQ(status, 201); // connected, no answer read
    std::vector<std::string> texts = errorTexts(*c);
    // Stops the test here if there are fewer texts, as the index below would otherwise run out of
    // range.
    ASSERT_GE(texts.size(), 2u);
    // The exact reason comes just before the general message, which is last.
    EXPECT_EQ(texts[texts.size() - 2], refusal.reason);
    EXPECT_EQ(texts.back(), "SSL Error: bad server certificate\n");
    EXPECT_EQ(contents(target), "");
}

// WrongHost appears twice because a host name and an IP number are checked separately and fail
// with different texts.
INSTANTIATE_TEST_SUITE_P(Certificates, TlsRefusalTest,
                         ::testing::Values(Refusal{Tls::Expired, "localhost", "certificate has expired"},
                                           Refusal{Tls::UnknownAuthority, "localhost",
                                                   "unable to get local issuer certificate"},
                                           Refusal{Tls::WrongHost, "localhost", "hostname mismatch"},
                                           Refusal{Tls::SelfSigned, "localhost", "self-signed certificate"},
                                           Refusal{Tls::WrongHost, "127.0.0.1", "IP address mismatch"}),
                         refusalName);

// With an unreadable certificate file even the good server is refused. The status stays 0, not the
// 201 of a rejected certificate.
TEST_F(HttpGetTest, WithoutTrustedCertificatesNothingIsTrusted) {
    testdriver::writeFile(trustedCertificateFile(), "not a certificate");
    InternetConnectionPtr c = connection();
    EXPECT_FALSE(c->get(url("https", nginx->httpsPort(), "/report.txt")));
    std::vector<std::string> texts = errorTexts(*c);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.back(), "Could not load trusted CA certificate file.");
    EXPECT_EQ(texts[texts.size() - 2].rfind("Fatal SSL failure; could not connect due to errors: ", 0), 0u);
    EXPECT_EQ(c->getStatusCode(), 0);
}

} // namespace
} // namespace onlinetest
