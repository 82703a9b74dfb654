/*
 * Sends downloads and posts through a running proxy and checks which way they took. SetUp starts
 * nginx with one report to serve; a test then names the proxy through the program's settings, the
 * system's registry values or a PAC script, and makes its request. The result is only half of the
 * check: the proxy's log shows a CONNECT line for a tunnel and a GET line for a plain proxy
 * request. download() makes a new connection at each call, so settings are changed before it is
 * called.
 */
#include "OnlineTest.h"

#include "online/internet/InternetConnection.h"
#include "online/internet/RequestParameterList.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/io/FileName.h"
#include "platform/testdriver/Network.h"

#include <gtest/gtest.h>

namespace onlinetest {
namespace {

using InternetMgmt::InternetConnectionPtr;

constexpr char kInternetSettings[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr char kTunnelRefused[] =
    "Mavlet is unable to open a secure connection through the proxy server.\r\n"
    "If the problem persists, verify your Proxy Settings from the Tools menu.\r\n";

class ProxyTest : public OnlineTest {
protected:
    // The base SetUp goes first, because it maps localhost and creates the configuration that the
    // tests change. The report is written before nginx starts, so it is there for the first
    // request.
    void SetUp() override {
        OnlineTest::SetUp();
        site.write("report.txt", body);
        nginx = std::make_unique<Nginx>(site.folder.path());
    }

    // Both steps are needed: SetUp left the mode at "none", under which the addresses would not be
    // used. One proxy serves both schemes, and its numeric address needs no name lookup.
    void useProgramProxy(const TinyProxy& proxy) {
        std::string port = std::to_string(proxy.port());
        configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "mavlet");
        configuration().setMavletProxies("127.0.0.1", port, "127.0.0.1", port);
    }

    // Downloads report.txt and answers whether it arrived whole.
    bool download(const std::string& address, InternetConnectionPtr& c) {
        // The connection is handed back through c, so that the caller can still ask for its
        // errors, status and headers.
        c = InternetMgmt::createInternetConnection();
        c->setTimeout(10);
        IOMgmt::FileNamePtr target = downloadFile("report.txt");
        std::int16_t status = 0;
        bool done = c->getToFile(target, address, &status);
        // A finished transfer isn't enough, since an error page can arrive whole too; the status
        // and the bytes must also match.
        return done && status == 200 && contents(target) == body;
    }

    // Gives the start of a tunnel's request line as the proxy logs it, such as "CONNECT
    // localhost:8443" for port 8443.
    static std::string tunnelTo(std::uint16_t port) { return "CONNECT localhost:" + std::to_string(port); }

    // Members are destroyed in reverse order, so nginx goes before the folder it serves; keep site
    // declared above it.
    WebSite site;
    std::unique_ptr<Nginx> nginx;
    std::string body = "the report";
};

TEST_F(ProxyTest, HttpsGoesThroughAConnectTunnel) {
    TinyProxy proxy;
    useProgramProxy(proxy);
    InternetConnectionPtr c;
    EXPECT_TRUE(download(url("https", nginx->httpsPort(), "/report.txt"), c)) << c->getError(-1);
    EXPECT_TRUE(proxy.logShows(tunnelTo(nginx->httpsPort())));
    // The TLS connection runs inside the tunnel, so the connection counts as secure although a
    // proxy lies between.
    EXPECT_TRUE(c->isSecure());
}

TEST_F(ProxyTest, HttpsIsNeverSentInTheClearWhenTheProxyRefusesATunnel) {
    TinyProxy proxy({1}); // tunnels to port 1 only
    useProgramProxy(proxy);
    InternetConnectionPtr c;
    std::string address = url("https", nginx->httpsPort(), "/report.txt");
    EXPECT_FALSE(download(address, c));
    EXPECT_EQ(c->getError(-1), kTunnelRefused);
    // The 403 is the proxy's answer to the CONNECT, as the request itself never reached nginx.
    EXPECT_EQ(c->getStatusCode(), 403);
    EXPECT_TRUE(proxy.logShows(tunnelTo(nginx->httpsPort())));
    // The log holds the refused CONNECT but no GET for this address, so the client gave up instead
    // of asking the proxy in plain text.
    EXPECT_EQ(proxy.log().find("GET " + address), std::string::npos);
}

TEST_F(ProxyTest, HttpFallsBackToAPlainProxyRequestWhenTheProxyRefusesATunnel) {
    TinyProxy proxy({1});
    useProgramProxy(proxy);
    InternetConnectionPtr c;
    std::string address = url("http", nginx->httpPort(), "/report.txt");
    EXPECT_TRUE(download(address, c)) << c->getError(-1);
    // After the refusal the client sends a GET with the full address, scheme and host included,
    // from which the proxy learns where to go.
    EXPECT_TRUE(proxy.logShows("GET " + address + " HTTP/1.0"));
    // The proxy adds this header, so it proves the answer came through it. Header names are stored
    // in upper case, and at() throws if the header is missing, which fails the test.
    EXPECT_NE(c->getResponseHeaders().at("VIA").find("tinyproxy"), std::string::npos);
}

TEST_F(ProxyTest, APostGoesThroughTheTunnelEncrypted) {
    TinyProxy proxy;
    useProgramProxy(proxy);
    // The scripted server ends the TLS connection itself and keeps the request as decrypted, so
    // the test can read what came out of the tunnel.
    ScriptedServer server({Exchange{"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"}}, &certificates().good);
    InternetMgmt::RequestParameterList parameters;
    parameters.add("ClientXMLData", "<clientInfo/>", false);
    InternetConnectionPtr c = InternetMgmt::createInternetConnection();
    c->setTimeout(10);
    IOMgmt::FileNamePtr reply = downloadFile("reply.txt");
    std::int16_t status = 0;
    EXPECT_TRUE(c->postToFile(reply, parameters, url("https", server.port(), "/review"), &status))
        << c->getError(-1);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(contents(reply), "ok");
    c->disconnect();
    std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "POST /review HTTP/1.0");
    // The body starts right after the blank line, with "<clientInfo/>" escaped: %3C, %2F and %3E
    // stand for the two angle brackets and the slash.
    EXPECT_NE(requests[0].find("\r\n\r\nClientXMLData=%3CclientInfo%2F%3E"), std::string::npos);
    EXPECT_TRUE(proxy.logShows(tunnelTo(server.port())));
}

TEST_F(ProxyTest, TheSystemProxyAppliesOnlyWhileItIsSwitchedOn) {
    TinyProxy proxy;
    std::string port = std::to_string(proxy.port());
    testdriver::seedRegistryString(kInternetSettings, "ProxyServer",
                                   "http=127.0.0.1:" + port + ";https=127.0.0.1:" + port);
    configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "system");

    testdriver::seedRegistryDword(kInternetSettings, "ProxyEnable", 1);
    InternetConnectionPtr c;
    EXPECT_TRUE(download(url("https", nginx->httpsPort(), "/report.txt"), c)) << c->getError(-1);
    EXPECT_TRUE(proxy.logShows(tunnelTo(nginx->httpsPort())));

    // Only the switch changes; the mode stays "system" and ProxyServer keeps its list.
    testdriver::seedRegistryDword(kInternetSettings, "ProxyEnable", 0);
    // This download uses http, and so another port, because the log still holds the CONNECT for
    // the https port from the first download. A CONNECT for the http port could come only from
    // this one.
    EXPECT_TRUE(download(url("http", nginx->httpPort(), "/report.txt"), c)) << c->getError(-1);
    EXPECT_EQ(proxy.log().find(tunnelTo(nginx->httpPort())), std::string::npos);
}

TEST_F(ProxyTest, APacScriptChoosesTheProxyForOneHostAndDirectForAnother) {
    TinyProxy proxy;
    std::string script = "function FindProxyForURL(url, host) {\n"
                         "  if (host == \"localhost\") return \"PROXY 127.0.0.1:" +
                         std::to_string(proxy.port()) +
                         "; DIRECT\";\n"
                         "  return \"DIRECT\";\n"
                         "}\n";
    // Once from a file, once from the web site.
    std::string scriptFile = site.write("proxy.pac", script);
    // The script lies in the site's folder, so the first round reads it by its path and the second
    // fetches the same file from nginx.
    for (std::string location : {scriptFile, url("http", nginx->httpPort(), "/proxy.pac", "127.0.0.1")}) {
        testdriver::seedRegistryString(kInternetSettings, "AutoConfigURL", location);
        configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "pac");
        InternetConnectionPtr c;
        EXPECT_TRUE(download(url("http", nginx->httpPort(), "/report.txt", "127.0.0.1"), c))
            << c->getError(-1);
        // The search leaves out the port, so any tunnel to this address, in either round, would
        // fail the check.
        EXPECT_EQ(proxy.log().find("CONNECT 127.0.0.1"), std::string::npos) << location;
        EXPECT_TRUE(download(url("http", nginx->httpPort(), "/report.txt"), c)) << c->getError(-1);
        EXPECT_TRUE(proxy.logShows(tunnelTo(nginx->httpPort()))) << location;
    }
}

} // namespace
} // namespace onlinetest
