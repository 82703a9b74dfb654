/*
 * Tests how the client decides whether a URL goes through a proxy, and through which one. The
 * decision rests on state the tests change between calls: the proxy settings in the configuration
 * and the Internet Settings values in the simulated registry. getProxyMode turns these into a
 * mode, and getProxyForUrl takes a mode and a URL and gives a host and port. splitProxyList and
 * getPacProxy, which read a proxy list and a script's answer, are also tested on their own. No
 * proxy is started here.
 */
#include "OnlineTest.h"

#include "online/internet/ProxySelection.h"

#include "datatier/config/MavletConfiguration.h"
#include "platform/testdriver/Network.h"

#include <gtest/gtest.h>

namespace onlinetest {
namespace {

using namespace InternetMgmt;

constexpr char kInternetSettings[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

struct ProxyList {
    std::string httpHost, httpPort, httpsHost, httpsPort;
    bool operator==(const ProxyList&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints the four texts when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const ProxyList& list) {
    return out << "{" << list.httpHost << ", " << list.httpPort << ", " << list.httpsHost << ", "
               << list.httpsPort << "}";
}

// All outputs start as "stale", so one that the splitter leaves unwritten shows as a mismatch
// instead of passing for empty.
ProxyList split(const std::string& text) {
    ProxyList list{"stale", "stale", "stale", "stale"};
    splitProxyList(text, list.httpHost, list.httpPort, list.httpsHost, list.httpsPort);
    return list;
}

TEST(ProxyListTest, SplitsOneProxyForBothSchemesOrOneForEach) {
    EXPECT_EQ(split("proxy.corp:8080"), (ProxyList{"proxy.corp", "8080", "proxy.corp", "8080"}));
    EXPECT_EQ(split("http=a:1;https=b:2"), (ProxyList{"a", "1", "b", "2"}));
    // Once a scheme is named, the proxy counts for that scheme alone: http gets empty texts here
    // and doesn't borrow b:2.
    EXPECT_EQ(split("https=b:2"), (ProxyList{"", "", "b", "2"}));
    EXPECT_EQ(split("http=a"), (ProxyList{"a", "", "", ""}));
    // Other schemes stay in the port text; the connection reads only its digits.
    EXPECT_EQ(split("http=a:1;ftp=f:21"), (ProxyList{"a", "1;ftp=f:21", "", ""}));
    EXPECT_EQ(split(""), (ProxyList{"", "", "", ""}));
}

class ProxySelectionTest : public OnlineTest {
protected:
    void setMode(const std::string& text) {
        configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, text);
    }

    // The answer is pasted into a JavaScript string without escaping, so it must hold no double
    // quote or backslash. The script gives it for every URL and host, and a second call replaces
    // the file.
    void useScript(const std::string& answer) {
        std::string script = "function FindProxyForURL(url, host) { return \"" + answer + "\"; }\n";
        testdriver::seedRegistryString(kInternetSettings, "AutoConfigURL",
                                       scripts.write("proxy.pac", script));
    }

    // Starting from "kept" tells two outcomes apart: texts left untouched because the system proxy
    // is off, and texts cleared because it is on but names no usable proxy.
    ProxyList systemProxy() {
        ProxyList list{"kept", "kept", "kept", "kept"};
        getSystemProxy(list.httpHost, list.httpPort, list.httpsHost, list.httpsPort);
        return list;
    }

    // The registry value only names a file in this folder, so the folder has to last as long as
    // the test.
    TempFolder scripts;
};

TEST_F(ProxySelectionTest, TheModeFollowsTheSettingAndWhatTheSystemOffers) {
    setMode("none");
    EXPECT_EQ(getProxyMode(), kProxyNone);
    setMode("mavlet");
    EXPECT_EQ(getProxyMode(), kProxyMavlet);
    // The setting is compared with case, and a text that isn't recognised means no proxy.
    setMode("Mavlet");
    EXPECT_EQ(getProxyMode(), kProxyNone);
    setMode("anything");
    EXPECT_EQ(getProxyMode(), kProxyNone);

    setMode("system");
    EXPECT_EQ(getProxyMode(), kProxyNone); // no ProxyEnable value
    testdriver::seedRegistryDword(kInternetSettings, "ProxyEnable", 1);
    EXPECT_EQ(getProxyMode(), kProxySystem);
    // The change shows at the very next call, so the mode must not be remembered from an earlier
    // one.
    testdriver::seedRegistryDword(kInternetSettings, "ProxyEnable", 0);
    EXPECT_EQ(getProxyMode(), kProxyNone);

    setMode("pac");
    EXPECT_EQ(getProxyMode(), kProxyNone); // no script configured
    useScript("DIRECT");
    EXPECT_EQ(getProxyMode(), kProxyPac);
}

TEST_F(ProxySelectionTest, TheSystemListIsReadOnlyWhileSwitchedOn) {
    testdriver::seedRegistryString(kInternetSettings, "ProxyServer", "http=a:1;https=b:2");
    EXPECT_EQ(systemProxy(), (ProxyList{"kept", "kept", "kept", "kept"}));
    testdriver::seedRegistryDword(kInternetSettings, "ProxyEnable", 1);
    EXPECT_EQ(systemProxy(), (ProxyList{"a", "1", "b", "2"}));
    // A value too long for its 1024-byte buffer reads as no proxy.
    testdriver::seedRegistryString(kInternetSettings, "ProxyServer", std::string(1024, 'p') + ":1");
    // The value has 1026 characters, 1024 letters and ":1". With the proxy switched on the outputs
    // are cleared, not kept as in the first check.
    EXPECT_EQ(systemProxy(), (ProxyList{"", "", "", ""}));
}

TEST_F(ProxySelectionTest, EachSchemeTakesItsOwnProxy) {
    testdriver::seedRegistryDword(kInternetSettings, "ProxyEnable", 1);
    testdriver::seedRegistryString(kInternetSettings, "ProxyServer", "https=secure.proxy:3128");
    bool use = true;
    std::string host = "x", port = "x";
    // The list names only an https proxy, so an http URL goes direct although the system proxy is
    // switched on.
    getProxyForUrl(kProxySystem, "http://example.test/", use, host, port);
    EXPECT_FALSE(use);
    getProxyForUrl(kProxySystem, "https://example.test/", use, host, port);
    EXPECT_TRUE(use);
    EXPECT_EQ(host, "secure.proxy");
    EXPECT_EQ(port, "3128");

    // The arguments are the http host and port, then the https host and port. An empty https pair
    // means a direct connection in this mode, even though the registry still names an https proxy.
    configuration().setMavletProxies("web.proxy", "80", "", "");
    getProxyForUrl(kProxyMavlet, "http://example.test/", use, host, port);
    EXPECT_TRUE(use);
    EXPECT_EQ(host, "web.proxy");
    getProxyForUrl(kProxyMavlet, "https://example.test/", use, host, port);
    EXPECT_FALSE(use);
    getProxyForUrl(kProxyNone, "https://example.test/", use, host, port);
    EXPECT_FALSE(use);
    EXPECT_EQ(host, "");
}

// An answer of the script with the result expected from getPacProxy; in the cases where proxy is
// false, both texts must come back empty.
struct PacCase {
    const char* answer;
    bool proxy;
    const char* host;
    const char* port;
};

// GoogleTest calls this by its name to show a parameter, so a case is listed by its script answer
// instead of its raw bytes.
void PrintTo(const PacCase& c, std::ostream* out) {
    *out << c.answer;
}

class PacAnswerTest : public ProxySelectionTest, public ::testing::WithParamInterface<PacCase> {};

TEST_P(PacAnswerTest, TheScriptsFirstUsableEntryDecides) {
    const PacCase& c = GetParam();
    useScript(c.answer);
    // Starting from "x" shows that both texts are cleared when no proxy is found.
    std::string host = "x", port = "x";
    EXPECT_EQ(getPacProxy("http://example.test/page", host, port), c.proxy) << c.answer;
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
}

// An entry without a port still counts and gives an empty port. A full URL where a host belongs is
// turned down, and so is a SOCKS entry.
INSTANTIATE_TEST_SUITE_P(
    Answers, PacAnswerTest,
    ::testing::Values(PacCase{"PROXY proxy.corp:8080", true, "proxy.corp", "8080"},
                      PacCase{"PROXY proxy.corp:8080; DIRECT", true, "proxy.corp", "8080"},
                      PacCase{"PROXY proxy.corp", true, "proxy.corp", ""}, PacCase{"DIRECT", false, "", ""},
                      PacCase{"PROXY http://proxy.corp:8080", false, "", ""},
                      PacCase{"SOCKS socks.corp:1080", false, "", ""}));

TEST_F(ProxySelectionTest, NoScriptOrABrokenOneOffersNoPacProxy) {
    EXPECT_FALSE(isPacHelperAvailable());
    // "function {" isn't valid JavaScript, and such a script counts the same as none. The good
    // script set afterwards is accepted, so the failure must not stick.
    testdriver::seedRegistryString(kInternetSettings, "AutoConfigURL",
                                   scripts.write("broken.pac", "function {"));
    EXPECT_FALSE(isPacHelperAvailable());
    useScript("PROXY p:1");
    EXPECT_TRUE(isPacHelperAvailable());
}

TEST_F(ProxySelectionTest, AUrlTooLongForTheLibrarysBufferGetsNoPacProxy) {
    useScript("PROXY p:1");
    std::string host, port;
    EXPECT_TRUE(getPacProxy("http://a/" + std::string(2000, 'x'), host, port));
    EXPECT_FALSE(getPacProxy("http://a/" + std::string(2048, 'x'), host, port));
}

} // namespace
} // namespace onlinetest
