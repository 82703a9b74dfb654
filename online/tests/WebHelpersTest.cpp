/*
 * Checks the helpers that the online code uses around the internet: encoding and classifying URLs,
 * MD5 digests, the test for a connection, socket error texts and the address and command for the
 * browser. Tests that depend on the machine first set its files, registry, connection state or
 * Winsock answer through testdriver and then call the helper. For the prepared connection check, a
 * resolver hook writes into one shared, locked record which names were asked and whether the
 * test's own thread asked them.
 */
#include "OnlineTest.h"

#include "online/internet/InternetConnection.h"
#include "online/internet/SocketIO.h"
#include "online/internet/WebHelpers.h"

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/io/FileName.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Network.h"
#include "platform/win32/inet/WinInet.h"
#include "platform/win32/sock/WinSock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace onlinetest {
namespace {

using namespace InternetMgmt;

// Space, tab, vertical tab and form feed each become a plus sign. The other encoded bytes become %
// and two upper-case hex digits, so / (0x2F) gives %2F and a line end gives %0D%0A. The last case
// has an explicit length of 3, because a plain literal would end at its first NUL byte.
TEST(UrlEncodeTest, KeepsLettersAndDigitsAndEncodesEverythingElse) {
    struct Case {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {"a b\tc\vd\fe", "a+b+c+d+e"},
        {"a/b", "a%2Fb"},
        {"\r\n", "%0D%0A"},
        {"x&y.z", "x%26y%2Ez"},
        {std::string("\0\xff\xe9", 3), "%00%FF%E9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(urlEncode(c.text), c.encoded) << c.text;
}

TEST(UrlSchemeTest, KnowsHttpAndHttpsInAnyCaseAndRefusesTheRest) {
    EXPECT_TRUE(isHttpsUrl("https://a/"));
    EXPECT_TRUE(isHttpsUrl("HtTpS://a/"));
    EXPECT_FALSE(isHttpsUrl("http://a/"));
    EXPECT_FALSE(isHttpsUrl("http"));
    for (const char* url : {"ftp://a/", "file:///etc/passwd", "", "https:/a"}) {
        try {
            isHttpsUrl(url);
            ADD_FAILURE() << url << " was taken as http or https";
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), "bad URL, we only do HTTP and HTTPS");
        }
    }
}

// An MD5 digest has 16 bytes, which Base64 turns into 24 characters with padding. The buffer is
// first filled with x, so the checks on bytes 24 to 31 show that the helper itself clears the rest
// of the 32 bytes.
std::string digestOf(const std::string& text) {
    char output[32];
    std::memset(output, 'x', sizeof output);
    md5Base64OfString(text, output);
    EXPECT_EQ(output[24], '\0');
    EXPECT_EQ(std::string(output + 24, 8), std::string(8, '\0'));
    return output;
}

TEST(DigestTest, IsTheMd5DigestInBase64) {
    EXPECT_EQ(digestOf(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
    EXPECT_EQ(digestOf("abc"), "kAFQmDzST7DWlj99KOF/cg==");
    // The explicit length of 3 keeps the NUL inside the text. A digest that stopped there would
    // equal that of "a", which the next check rules out.
    EXPECT_EQ(digestOf(std::string("a\0b", 3)), digestOf(std::string("a\0b", 3)));
    EXPECT_NE(digestOf(std::string("a\0b", 3)), digestOf("a"));
}

class WebHelpersTest : public OnlineTest {};

TEST_F(WebHelpersTest, AFilesDigestIsThatOfItsBytesAndAMissingFileHasNone) {
    // The NUL at index 5 would cut the data to five bytes if it were handled as a C string, so the
    // test shows that all 70000 bytes count.
    std::string bytes(70000, '\x5a');
    bytes[5] = '\0';
    testdriver::writeFile("C:\\data\\return.m06", bytes);
    char output[32];
    md5Base64OfFile(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\data\\return.m06")), output);
    EXPECT_EQ(std::string(output), digestOf(bytes));

    // Refilled, so that the 32 zero bytes expected below must come from the call for the missing
    // file.
    std::memset(output, 'x', sizeof output);
    md5Base64OfFile(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\data\\missing.m06")), output);
    EXPECT_EQ(std::string(output, 32), std::string(32, '\0'));
}

struct Reachability {
    BOOL connected;
    DWORD flags;
    bool available;
};

void PrintTo(const Reachability& r, std::ostream* out) {
    *out << r.connected << "/" << r.flags;
}

class ReachabilityTest : public WebHelpersTest, public ::testing::WithParamInterface<Reachability> {};

// The product's web site does not resolve in tests, so only the kinds that
// need no test connection can answer true here.
TEST_P(ReachabilityTest, TheConnectionKindDecidesWhetherToTest) {
    testdriver::network().setConnectedState(GetParam().connected, GetParam().flags);
    EXPECT_EQ(isInternetAvailable(), GetParam().available);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReachabilityTest,
    ::testing::Values(Reachability{TRUE, INTERNET_CONNECTION_MODEM, true}, Reachability{TRUE, 0x20, true},
                      Reachability{TRUE, INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_MODEM_BUSY, false},
                      Reachability{TRUE, INTERNET_CONNECTION_LAN, false},
                      Reachability{FALSE, INTERNET_CONNECTION_MODEM, false}, Reachability{TRUE, 0, false}));

// The names the resolver was asked, each with whether the test's own
// thread asked; every name is "not found", so no connection follows.
struct AskedNames {
    // Guards the other two members, because look-ups may come from a thread other than the test's.
    std::mutex lock;
    std::thread::id testThread;
    std::vector<std::pair<std::string, bool>> asked;
};

// noteNotFound is a plain function with no state of its own, so it reaches the record through this
// function-local static. The record outlives a single test, which therefore clears it first.
AskedNames& askedNames() {
    static AskedNames names;
    return names;
}

int noteNotFound(const std::string& name, std::vector<std::uint32_t>&) {
    std::lock_guard lock(askedNames().lock);
    askedNames().asked.emplace_back(name, std::this_thread::get_id() == askedNames().testThread);
    return WSAHOST_NOT_FOUND;
}

struct PreparedCheck {
    BOOL connected;
    DWORD flags;
    bool available;
    std::vector<std::pair<std::string, bool>> asked;
};

void PrintTo(const PreparedCheck& c, std::ostream* out) {
    *out << c.connected << "/" << c.flags;
}

class PreparedCheckTest : public WebHelpersTest, public ::testing::WithParamInterface<PreparedCheck> {};

// Where the check connects to the product's site itself, its look-up is made
// ahead, beside the test's thread, and the check takes that answer.
TEST_P(PreparedCheckTest, TheSitesNameIsLookedUpAheadWhereTheCheckWillAskIt) {
    {
        // The block gives the lock back before the look-ups start. std::mutex is not recursive, so
        // holding it on would leave noteNotFound waiting.
        std::lock_guard lock(askedNames().lock);
        askedNames().testThread = std::this_thread::get_id();
        askedNames().asked.clear();
    }
    testdriver::network().resolveThrough(&noteNotFound);
    testdriver::network().setConnectedState(GetParam().connected, GetParam().flags);
    prepareInternetCheck();
    EXPECT_EQ(isInternetAvailable(), GetParam().available);
    testdriver::network().resolveThrough(nullptr);
    std::lock_guard lock(askedNames().lock);
    EXPECT_EQ(askedNames().asked, GetParam().asked);
}

// One name with false means a single look-up made off the test's thread and not repeated by the
// check. An empty list means that neither the preparation nor the check asked: the modem gives
// true and the busy flag gives false without a look-up.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreparedCheckTest,
    ::testing::Values(PreparedCheck{TRUE, INTERNET_CONNECTION_LAN, false, {{"www.mavlet.com", false}}},
                      PreparedCheck{FALSE, 0, false, {{"www.mavlet.com", false}}},
                      PreparedCheck{TRUE, INTERNET_CONNECTION_MODEM, true, {}},
                      PreparedCheck{
                          TRUE, INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_MODEM_BUSY, false, {}}));

TEST_F(WebHelpersTest, BehindAProxyTheTestConnectionGoesToTheProxy) {
    testdriver::network().setConnectedState(TRUE, INTERNET_CONNECTION_PROXY);
    configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "mavlet");
    IdleListener proxy;
    configuration().setMavletProxies("127.0.0.1", std::to_string(proxy.port()), "", "");
    EXPECT_TRUE(isInternetAvailable());
    configuration().setMavletProxies("127.0.0.1", std::to_string(closedPort()), "", "");
    EXPECT_FALSE(isInternetAvailable());
}

TEST(SocketErrorTextTest, NamesTheWinsockErrors) {
    EXPECT_EQ(SocketIO::getErrorText(10035), "WSAEWOULDBLOCK");
    EXPECT_EQ(SocketIO::getErrorText(10054), "Connection Reset (timed out)");
    EXPECT_EQ(SocketIO::getErrorText(10060), "Timed Out");
    EXPECT_EQ(SocketIO::getErrorText(11004), "Valid name, no data record of requested type");
    EXPECT_EQ(SocketIO::getErrorText(1), "Unknown Socket Error");
    EXPECT_EQ(SocketIO::getErrorText(10000), "Unknown Socket Error");
}

// Start-up is remembered for the process, so this runs in a fresh one.
TEST_F(WebHelpersTest, WinsockOfAnotherVersionIsRefusedAndTriedAgainLater) {
    // In the threadsafe style GoogleTest starts the test program anew for the child instead of
    // going on from a bare fork, so Winsock has not been started there yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testdriver::network().setStartupAnswer(0, 0x0202);
            bool refused = true;
            for (int i = 0; i < 2; ++i) {
                // Two attempts show that a refusal is reported again for a new connection. Once
                // the answer becomes version 1.1 (0x0101) the error text must be empty. The child
                // tells the parent its result through the exit code, 0 for success.
                InternetConnectionPtr c = createInternetConnection();
                refused = refused && c->getError(-1) == "Unable to initialize sockets: Unknown Socket Error";
            }
            testdriver::network().setStartupAnswer(0, 0x0101);
            InternetConnectionPtr c = createInternetConnection();
            std::exit(refused && c->getError(-1).empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace onlinetest

namespace onlinetest {
namespace {

TEST_F(WebHelpersTest, TheBrowserIsGivenWebAddressesAndTheProgramsOwnDocumentsOnly) {
    testdriver::writeFile("C:\\Users\\Pat\\Mavlet\\ffp.htm", "<html></html>");
    struct Case {
        const char* url;
        const char* address;
    } cases[] = {
        {"https://review.example/board?UGUID=1", "https://review.example/board?UGUID=1"},
        {"HTTP://partner.example", "HTTP://partner.example"},
        {"www.partner.example/x", "http://www.partner.example/x"},
        {"C:\\Users\\Pat\\Mavlet\\ffp.htm", "C:\\Users\\Pat\\Mavlet\\ffp.htm"},
        {"C:\\Users\\Pat\\Mavlet\\missing.htm", ""},
        {"\\\\host\\share\\x.com", ""},
        {"file:///etc/passwd", ""},
        {"money://webcache/x", ""},
        {"http://", ""},
        {"http:///path", ""},
        {"http://a b/", ""},
        {"http://a/\"--flag", ""},
        {"-http://a/", ""},
        {"http://a/\r\nx", ""},
        {"calc.exe", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browserAddress(c.url), c.address) << c.url;
}

TEST_F(WebHelpersTest, TheBrowserCommandIsTheOneRegisteredForHtmFiles) {
    std::string command;
    // The look-up takes two steps: .htm gives a class name, and that class's open command gives
    // the text. With neither value, or only the first, it fails.
    EXPECT_FALSE(readBrowserCommand(command));
    testdriver::seedRegistryString("HKEY_CLASSES_ROOT\\.htm", "", "htmlfile");
    EXPECT_FALSE(readBrowserCommand(command));
    testdriver::seedRegistryString("HKEY_CLASSES_ROOT\\htmlfile\\shell\\open\\command", "",
                                   "\"C:\\Browser\\b.exe\" \"%1\"");
    EXPECT_TRUE(readBrowserCommand(command));
    EXPECT_EQ(command, "\"C:\\Browser\\b.exe\" \"%1\"");
    // A value that does not fit the 260-byte buffer is not taken.
    testdriver::seedRegistryString("HKEY_CLASSES_ROOT\\htmlfile\\shell\\open\\command", "",
                                   std::string(260, 'b'));
    // The 260 characters need one more byte for the terminator, which makes 261.
    EXPECT_FALSE(readBrowserCommand(command));
}

TEST(BrowserCommandTest, PutsTheAddressIntoTheRegisteredCommand) {
    // A quoted %1 disappears with its quotes and the address follows after a blank, which leaves
    // two blanks here. An unquoted %1 is replaced where it stands, and a command without one gets
    // the address at its end. An address containing a blank is quoted so that it stays one
    // argument.
    EXPECT_EQ(browserCommandLine("\"C:\\Browser\\b.exe\" -nohome \"%1\"", "http://a/x"),
              "\"C:\\Browser\\b.exe\" -nohome  http://a/x");
    EXPECT_EQ(browserCommandLine("C:\\Browser\\b.exe", "http://a/x"), "C:\\Browser\\b.exe http://a/x");
    EXPECT_EQ(browserCommandLine("b.exe -url %1 -new", "http://a/x"), "b.exe -url http://a/x -new");
    EXPECT_EQ(browserCommandLine("b.exe", "C:\\My Documents\\ffp.htm"),
              "b.exe \"C:\\My Documents\\ffp.htm\"");
}

} // namespace
} // namespace onlinetest
