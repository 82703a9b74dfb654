/*
 * Pins down what a caller sees when a server answers wrongly, breaks off, stalls or is not there
 * at all. Most tests script the raw reply bytes, run get or getToFile against them, and compare
 * the return value, the status, the error text and the file left behind. The two calls differ: get
 * can return true for a head it could not understand, with status 0 as the sign, while getToFile
 * returns false for the broken replies tried here. The URL tests need no server, as they only look
 * at how the address was split.
 */
#include "OnlineTest.h"

#include "online/internet/InternetConnection.h"

#include "datatier/base/MavletException.h"
#include "datatier/io/FileName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace onlinetest {
namespace {

using InternetMgmt::InternetConnectionPtr;

// Both texts are compared letter for letter, spelling included, so a change in the connection's
// wording has to be repeated here.
constexpr char kUnrecognized[] = "Unexpected failure: unrecognizeable response from server.";
constexpr char kShortBody[] = "Error writing downloaded data to local file.";

class BadServerTest : public OnlineTest {
protected:
    // Each call makes a new connection, so that a test never sees the status or errors of another.
    // The stall test passes a shorter time to end quickly.
    InternetConnectionPtr connection(std::uint16_t timeout = 10) {
        InternetConnectionPtr made = InternetMgmt::createInternetConnection();
        made->setTimeout(timeout);
        return made;
    }
};

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct BrokenHead {
    const char* name;
    std::string reply;
};

// googletest finds this by the argument's type and prints the short name instead of the raw reply,
// which can be over 5000 bytes long.
void PrintTo(const BrokenHead& b, std::ostream* out) {
    *out << b.name;
}

class BrokenHeadTest : public BadServerTest, public ::testing::WithParamInterface<BrokenHead> {};

// Nothing usable came back: no status, a failed request, and nothing in the file.
TEST_P(BrokenHeadTest, FailsWithoutAStatus) {
    ScriptedServer server({Exchange{GetParam().reply}});
    InternetConnectionPtr c = connection();
    IOMgmt::FileNamePtr target = downloadFile("broken.txt");
    // Starts at -1 so that the 0 expected below proves the call wrote it.
    std::int16_t status = -1;
    EXPECT_FALSE(c->getToFile(target, url("http", server.port(), "/x"), &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c->getError(-1), kUnrecognized);
    EXPECT_EQ(contents(target), "");
}

// The replies break off at different points: before the first byte, inside the status code, and
// before the blank line that ends a head. The last one does have its blank line, but only after
// more than 5000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Replies, BrokenHeadTest,
    ::testing::Values(BrokenHead{"ClosedAtOnce", ""}, BrokenHead{"StatusLineCutShort", "HTTP/1.0 20"},
                      BrokenHead{"HeadWithoutItsEnd", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n"},
                      BrokenHead{"HeadLongerThanTheBuffer",
                                 "HTTP/1.0 200 OK\r\nX-Long: " + std::string(5000, 'a') + "\r\n\r\nbody"}),
    [](const ::testing::TestParamInfo<BrokenHead>& info) { return std::string(info.param.name); });

// The head is complete here and only the protocol name is wrong, so get succeeds. Callers must
// therefore look at the status as well as the return value.
TEST_F(BadServerTest, AMalformedStatusLineGivesStatusZeroAndNoBody) {
    ScriptedServer server({Exchange{"HTTQ/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbody"}});
    InternetConnectionPtr c = connection();
    EXPECT_TRUE(c->get(url("http", server.port(), "/x")));
    EXPECT_EQ(c->getStatusCode(), 0);
    EXPECT_EQ(c->getError(-1), kUnrecognized);
    EXPECT_TRUE(c->getResponseHeaders().empty());
}

// The reply has one CR LF but no blank line, so no end of a head is ever found. Even so get
// returns true, and only the status 0 and the error text show that the answer was no use.
TEST_F(BadServerTest, AnErrorPageWithoutHeadIsTakenWholeAsTheHead) {
    ScriptedServer server({Exchange{"<html><body>404 Error</body></html>\r\nmore text"}});
    InternetConnectionPtr c = connection();
    EXPECT_TRUE(c->get(url("http", server.port(), "/x")));
    EXPECT_EQ(c->getStatusCode(), 0);
    EXPECT_EQ(c->getError(-1), kUnrecognized);
}

// 1000 bytes are announced and 500 sent. The 200 already received is not handed on: the status is
// 0, so a caller cannot take the partial file for a good one. Plain and TLS connections have to
// agree on this.
TEST_F(BadServerTest, ABodyCutShortOfItsLengthIsAFailedDownload) {
    for (bool tls : {false, true}) {
        Exchange cut{"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(500, 'b')};
        ScriptedServer server({cut}, tls ? &certificates().good : nullptr);
        InternetConnectionPtr c = connection();
        IOMgmt::FileNamePtr target = downloadFile("cut.txt");
        std::int16_t status = -1;
        EXPECT_FALSE(c->getToFile(target, url(tls ? "https" : "http", server.port(), "/x"), &status)) << tls;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(c->getError(-1), kShortBody);
    }
}

// Without a Content-Length only the end of the connection marks the end of the body. Over TLS that
// end counts only when the closing alert arrives, since otherwise a cut body would look like a
// whole one.
TEST_F(BadServerTest, ATlsSessionCutWithoutItsClosingAlertIsAFailedDownload) {
    Exchange cut{"HTTP/1.0 200 OK\r\n\r\n" + std::string(500, 'b')};
    cut.cleanShutdown = false;
    ScriptedServer server({cut}, &certificates().good);
    InternetConnectionPtr c = connection();
    std::int16_t status = -1;
    EXPECT_FALSE(c->getToFile(downloadFile("cut.txt"), url("https", server.port(), "/x"), &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c->getError(-1), kShortBody);
}

// The plain counterpart of the test above: with no length announced and no TLS, the server's close
// is the normal end and the download is whole.
TEST_F(BadServerTest, ABodyWithoutLengthEndsWhenTheServerCloses) {
    ScriptedServer server({Exchange{"HTTP/1.0 200 OK\r\n\r\nall of it"}});
    InternetConnectionPtr c = connection();
    IOMgmt::FileNamePtr target = downloadFile("whole.txt");
    std::int16_t status = -1;
    EXPECT_TRUE(c->getToFile(target, url("http", server.port(), "/x"), &status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(contents(target), "all of it");
}

TEST_F(BadServerTest, AStalledServerRunsIntoTheTimeOut) {
    for (bool tls : {false, true}) {
        Exchange silent;
        silent.stall = true;
        ScriptedServer server({silent}, tls ? &certificates().good : nullptr);
        InternetConnectionPtr c = connection(1); // half a second each way
        EXPECT_FALSE(c->get(url(tls ? "https" : "http", server.port(), "/x"))) << tls;
        EXPECT_EQ(c->getStatusCode(), 0);
        // The errors are a list, and the time-out text may stand anywhere in it, so it is searched
        // for instead of being read from a fixed place.
        std::vector<std::string> texts = errorTexts(*c);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Timed Out"), texts.end()) << tls;
        c->disconnect();
    }
}

// The first request names only the path, the repeat the full address, as a proxy would expect it.
// The second 400 is final, and its own reason, "Still Bad", becomes the error text.
TEST_F(BadServerTest, A400IsAskedOnceMoreWithTheWholeUrl) {
    ScriptedServer server(
        {Exchange{"HTTP/1.0 400 Bad Request\r\n\r\n"}, Exchange{"HTTP/1.0 400 Still Bad\r\n\r\n"}});
    InternetConnectionPtr c = connection();
    std::string address = url("http", server.port(), "/p/q?x=1");
    EXPECT_TRUE(c->get(address));
    EXPECT_EQ(c->getStatusCode(), 400);
    EXPECT_EQ(c->getError(-1), "Still Bad");
    std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "GET /p/q?x=1 HTTP/1.0");
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET " + address + " HTTP/1.0");
}

TEST_F(BadServerTest, ARedirectIsHandedBackNotFollowed) {
    ScriptedServer server({Exchange{"HTTP/1.0 302 Found\r\nLocation: http://localhost/elsewhere\r\n"
                                    "Content-Length: 0\r\n\r\n"}});
    InternetConnectionPtr c = connection();
    IOMgmt::FileNamePtr target = downloadFile("moved.txt");
    std::int16_t status = 0;
    EXPECT_TRUE(c->getToFile(target, url("http", server.port(), "/x"), &status));
    EXPECT_EQ(status, 302);
    // Header names are stored in upper case, and the value keeps the blank that follows the colon.
    EXPECT_EQ(c->getResponseHeaders().at("LOCATION"), " http://localhost/elsewhere");
    EXPECT_EQ(contents(target), "");
    c->disconnect();
    // A single request shows that the new location was not asked for. A caller that wants to
    // follow it must do so itself.
    EXPECT_EQ(server.finish().size(), 1u);
}

TEST_F(BadServerTest, NobodyListeningIsAConnectFailure) {
    InternetConnectionPtr c = connection();
    EXPECT_FALSE(c->get(url("http", closedPort(), "/x")));
    EXPECT_EQ(c->getStatusCode(), 0);
    // The general advice comes first and the system's reason last, after an empty line.
    EXPECT_EQ(
        c->getError(-1),
        "Mavlet is unable to connect to the server.\r\nPlease check that your computer is connected to the "
        "internet.\r\nIf the problem persists, verify your Proxy Settings from the Tools menu.\r\n\r\n"
        "Connection Refused");
}

// The .invalid domain is reserved and never resolves, so the test does not depend on the network
// it runs in.
TEST_F(BadServerTest, AnUnknownHostNameIsReportedAsNotFound) {
    InternetConnectionPtr c = connection();
    EXPECT_FALSE(c->get("http://no-such-host.invalid/x"));
    std::string text = c->getError(-1);
    // "Host not found" is 14 characters long; only this ending is checked, not the advice before
    // it.
    EXPECT_EQ(text.substr(text.size() - 14), "Host not found");
}

struct UrlCase {
    const char* url;
    const char* host;
    const char* path;
    std::uint16_t port;
    bool secure;
};

void PrintTo(const UrlCase& c, std::ostream* out) {
    *out << c.url;
}

class UrlTest : public BadServerTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlTest, SplitsHostPortAndPath) {
    const UrlCase& c = GetParam();
    InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    connection->get(c.url); // nothing answers; the URL is split all the same
    EXPECT_EQ(connection->getHost(), c.host);
    EXPECT_EQ(connection->getPath(), c.path);
    EXPECT_EQ(connection->getPort(), c.port);
    EXPECT_EQ(connection->isSecure(), c.secure);
}

// The scheme may be in upper case. Without a port, or with one that is not a number, the scheme's
// own is used, 80 or 443, and a missing path becomes "/".
INSTANTIATE_TEST_SUITE_P(
    Urls, UrlTest,
    ::testing::Values(UrlCase{"http://h.invalid:8080/x", "h.invalid", "/x", 8080, false},
                      UrlCase{"HTTPS://h.invalid/a/b?c", "h.invalid", "/a/b?c", 443, true},
                      UrlCase{"http://h.invalid", "h.invalid", "/", 80, false},
                      UrlCase{"http://h.invalid:port/x", "h.invalid", "/x", 80, false},
                      // A colon in the path ends the host there.
                      UrlCase{"http://h.invalid/a:b/c", "h.invalid/a", "/c", 80, false}));

// The same bad address is reported in two ways: get throws, while getToFile returns false with
// status 0 and an empty error text. A caller of getToFile cannot learn the reason from getError.
TEST_F(BadServerTest, AnotherSchemeThrowsFromGetAndFailsQuietlyFromGetToFile) {
    InternetConnectionPtr c = connection();
    try {
        c->get("ftp://localhost/x");
        FAIL() << "an ftp URL was accepted";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "bad URL, we only do HTTP and HTTPS");
    }
    std::int16_t status = -1;
    EXPECT_FALSE(c->getToFile(downloadFile("ftp.txt"), "ftp://localhost/x", &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c->getError(-1), "");
}

} // namespace
} // namespace onlinetest
