// The update program's download against an update server on the loopback
// address: the version file, the update checked against its digest, and
// the installer started only when everything arrived whole.

#include "TestPeers.h"
#include "UpdateServerFiles.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/utils/VersionOrder.h"
#include "online/updater/UpdateDownload.h"
#include "online/updater/Updater.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/SessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

namespace onlinetest {
namespace {

using UIBridgeMgmt::UpdateDownload;

// FederalOnly names this same folder in its output line, and the tests look here for whole,
// partial and left-over files, so the two must change together.
constexpr const char UpdateFolder[] = "C:\\Program Files\\Mavlet\\Update";
constexpr const char Configuration[] = "C:\\Program Files\\Mavlet\\download.cfg";
// SetUp writes the public key here and most tests hand this path to UpdateDownload. A test about a
// missing key passes another path instead of deleting this file.
constexpr const char KeyFile[] = "C:\\Program Files\\Mavlet\\certs\\update-key.pem";
// Serves as the body sent and as the body the version file describes, so size and digest agree
// unless a test makes them differ on purpose.
constexpr const char Installer[] = "#!/bin/sh\necho installed\n";

// Reads a file of the host itself, not one of the session's "C:\" files, which go through
// testdriver. Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty
// string.
std::string readPosixFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Content-Length is taken from the body, so the reply is always whole as HTTP. A case that wants a
// short or overlong update must therefore make the version file disagree with the body.
std::string ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string NotFound = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";

// Without a digest argument the file describes the body in a way the download accepts. Passing the
// digest of something else gives a file that is properly signed but does not fit its update.
std::string versionFile(const std::string& version, const std::string& file, const std::string& body,
                        const std::string& digest = "") {
    return signedVersionFile(version, file, body, digest);
}

// download.cfg as the tax program writes it for the federal return alone.
const std::string FederalOnly = "prom=UPDT\r\r\ncamp=999999\r\nedition=2\r\nyear=2006\r\nproduct=us\r\n"
                                "ver=Dver.txt\r\noutput=C:\\Program Files\\Mavlet\\Update\\Dver.txt\r\n"
                                "file-bytes=0\r\ninstalled-ver=2006.1.0\r\n";

class UpdateDownloadTest : public testdriver::SessionTest {
protected:
    void SetUp() override {
        // Drops whatever instance an earlier test left, before the bridge for the new
        // configuration is taken from it.
        PersistanceMgmt::PersistanceMgr::freeInstance();
        // The scripted servers use a certificate of this authority. Unless it is installed as
        // trusted, the connection would fail before any version file is read.
        testdriver::writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                  .getFileNameDictionary()
                                  .getTrustedCAFile()
                                  ->getDisplayName(-1),
                              readPosixFile(certificates().authority));
        // Must follow the freeing above, since the configuration works on the bridge it is given,
        // and must precede the property set below, which needs the instance.
        DataMgmt::MavletConfiguration::initInstance(
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
        // The server listens on the loopback address, so the requests have to go there directly
        // and not by way of a proxy.
        DataMgmt::MavletConfiguration::getInstance().setStringProperty(
            DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
        testdriver::writeFile(Configuration, FederalOnly);
        testdriver::writeFile(KeyFile, updatePublicKeyPem());
    }
    void TearDown() override {
        // The configuration goes first because it was set up with the persistence manager's
        // bridge.
        DataMgmt::MavletConfiguration::freeInstance();
        PersistanceMgmt::PersistanceMgr::freeInstance();
    }

    // Gives host, port and base path without a scheme. The base path shows up again at the front
    // of each requested path, as in "/mavlet2006/updates/...".
    static std::string server(std::uint16_t port) {
        return "127.0.0.1:" + std::to_string(port) + "/mavlet2006";
    }
    // Programs started in the session are recorded here, so an empty list shows that no installer
    // was run.
    static testdriver::Processes& launches() { return testdriver::processes(); }
};

// Follows the whole good path: the version file is fetched, 2006.2.0 is found newer than the
// installed 2006.1.0, the update is fetched and checked, and its installer is started.
TEST_F(UpdateDownloadTest, ANewerUpdateIsDownloadedCheckedAndItsInstallerStarted) {
    const std::string body = Installer;
    // The outer list holds one reply per request, in the order they are expected: first the
    // version file, then the update.
    ScriptedServer peer({{ok(versionFile("2006.2.0", "us-2006.2.0.sh", body))}, {ok(body)}},
                        &certificates().good);
    UpdateDownload update(server(peer.port()), 5, KeyFile);

    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::Started) << update.getMessage();
    const std::vector<std::string> requests = peer.finish();
    // Stops the test here if a request is missing, because the lines below index both entries.
    ASSERT_EQ(requests.size(), 2u);
    // The path is put together from download.cfg: year 2006, product us, installed version
    // 2006.1.0 and the file named by ver. The folder carries the installed version, not the
    // offered one.
    EXPECT_NE(requests[0].find("/mavlet2006/updates/2006/win/us/2006.1.0/Dver.txt"), std::string::npos)
        << requests[0];
    EXPECT_NE(requests[1].find("/mavlet2006/updates/2006/win/us/2006.1.0/us-2006.2.0.sh"), std::string::npos)
        << requests[1];

    const std::string installer = std::string(UpdateFolder) + "\\us-2006.2.0.sh";
    EXPECT_EQ(testdriver::readFile(installer), body);
    // After a success the version file stays on disk exactly as received. The comparison builds it
    // a second time, so the same arguments must always give the same signed text.
    EXPECT_EQ(testdriver::readFile(std::string(UpdateFolder) + "\\Dver.txt"),
              versionFile("2006.2.0", "us-2006.2.0.sh", body));
    ASSERT_EQ(launches().launches().size(), 1u);
    // The path contains a blank in "Program Files" and must still arrive as one single argument.
    EXPECT_EQ(launches().launches()[0].arguments, std::vector<std::string>{installer});
    EXPECT_EQ(update.getStarted(), std::vector<std::string>{installer});
    EXPECT_EQ(update.getMessage(), "The update was downloaded and checked. Its installation has started.");
}

// The script has a single reply because the run must end after the version file: equal versions
// are no reason to ask for the update.
TEST_F(UpdateDownloadTest, TheSameVersionAsInstalledDownloadsAndStartsNothing) {
    ScriptedServer peer({{ok(versionFile("2006.1.0", "us-2006.1.0.sh", Installer))}}, &certificates().good);
    UpdateDownload update(server(peer.port()), 5, KeyFile);

    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::UpToDate);
    EXPECT_EQ(peer.finish().size(), 1u);
    EXPECT_TRUE(launches().launches().empty());
    EXPECT_EQ(update.getMessage(), "Mavlet is up to date. There is no update to install.");
}

// An older version, however well signed, would take back what later
// updates mended: it is neither downloaded nor run.
TEST_F(UpdateDownloadTest, AnOlderSignedVersionIsRefusedAndNothingIsDownloadedOrRun) {
    // The second part decides: 0 is less than 1, although the 9 after it is greater than the
    // installed 0. The file is signed with the right key, so only the order of versions can refuse
    // it.
    ScriptedServer peer({{ok(versionFile("2006.0.9", "us-2006.0.9.sh", Installer))}}, &certificates().good);
    UpdateDownload update(server(peer.port()), 5, KeyFile);

    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::UpToDate);
    EXPECT_EQ(peer.finish().size(), 1u) << "the update itself is not asked for";
    EXPECT_TRUE(launches().launches().empty());
    EXPECT_TRUE(update.getStarted().empty());
    // An entry is the product's display name and the offered version, and the message quotes it in
    // the same form.
    EXPECT_EQ(update.getRefused(), std::vector<std::string>{"Federal 2006.0.9"});
    EXPECT_EQ(update.getMessage(), "Mavlet is up to date. There is no update to install. The update server "
                                   "offered an older version (Federal 2006.0.9) than the one installed; it "
                                   "was not installed.");
    EXPECT_FALSE(testdriver::fileExists(std::string(UpdateFolder) + "\\us-2006.0.9.sh"));
}

// The order is 1 when the offered version is newer, 0 when equal and -1 when older. There is no
// order when a version has an empty or non-numeric part. An empty installed version is older than
// anything readable, while an empty offered one has no order.
TEST(UpdateVersionOrderTest, ComparesVersionsAsNumbersPartByPart) {
    struct Case {
        const char* offered;
        const char* installed;
        std::optional<int> order;
    };
    const Case cases[] = {
        {"2006.2.0", "2006.1.0", 1},
        {"2006.10.0", "2006.9.3", 1}, // as numbers, not as text
        {"2006.1.0", "2006.1.0", 0},
        {"2006.1", "2006.1.0", 0}, // a missing part counts as 0
        {"2006.1.0.1", "2006.1", 1},
        {"2006.0.9", "2006.1.0", -1},
        {"2005.9.9", "2006", -1},
        {"1.0", "", 1}, // nothing known installed
        {"2006.2.0b", "2006.1.0", std::nullopt},
        {"2006..1", "2006.1.0", std::nullopt},
        {"", "2006.1.0", std::nullopt},
        {"2006.2.0", "12b", std::nullopt},
    };
    // Both sides are optionals, so a missing order equals only a missing order and cannot pass for
    // 0, which means equal versions.
    for (const Case& c : cases)
        EXPECT_EQ(Utils::compareVersions(c.offered, c.installed), c.order)
            << c.offered << " against " << c.installed;
}

// A server that sends a byte every quarter second would take minutes over
// the version file and its head: the transfer is stopped when its time is up.
// Each byte comes well inside the time a read waits (half the time-out: 3 s),
// so that a busy machine pausing the server a second still finds the transfer
// stopped for its total time, not for a silent connection.
constexpr std::uint16_t TrickleTimeoutSeconds = 6;
// Four bytes a second make about 28 bytes in the 7 seconds the version file is allowed, which is
// less than the reply's head alone.
constexpr int TrickleMilliseconds = 250;

TEST_F(UpdateDownloadTest, AServerTricklingBytesIsStoppedWhenTheTransferTimeIsUp) {
    // The 2000 extra characters would need 500 seconds at this pace, so the transfer cannot finish
    // by itself before the limit.
    Exchange trickle{ok(versionFile("2006.2.0", "us-2006.2.0.sh", Installer) + std::string(2000, '#'))};
    trickle.trickleMilliseconds = TrickleMilliseconds;
    ScriptedServer peer({trickle}, &certificates().good);
    UpdateDownload update(server(peer.port()), TrickleTimeoutSeconds, KeyFile);
    // Checks the assumption the test rests on: with a time-out of 6 seconds, a version file gets 7
    // seconds in total. With a much longer limit the run would drag on.
    ASSERT_EQ(update.transferLimit(UpdateDownload::VersionFileTransferBytes), std::chrono::seconds(7));

    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::Failed);
    EXPECT_EQ(update.getMessage(), "The Federal update server sent too little in the time allowed, so the "
                                   "update was stopped. Please try to update again later.");
    EXPECT_EQ(peer.finish().size(), 1u);
    EXPECT_TRUE(launches().launches().empty());
}

// Here the version file comes at full speed and only the update trickles: 600 bytes at four a
// second would take 150 seconds. Size and digest are right, so time is the only reason to fail.
TEST_F(UpdateDownloadTest, AnUpdateTrickledAfterItsVersionFileIsStoppedAndRemoved) {
    const std::string body(600, 'x');
    Exchange trickle{ok(body)};
    trickle.trickleMilliseconds = TrickleMilliseconds;
    ScriptedServer peer({{ok(versionFile("2006.2.0", "us-2006.2.0.sh", body))}, trickle},
                        &certificates().good);
    UpdateDownload update(server(peer.port()), TrickleTimeoutSeconds, KeyFile);

    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::Failed);
    EXPECT_EQ(update.getMessage(), "The Federal update server sent too little in the time allowed, so the "
                                   "update was stopped. Please try to update again later.");
    EXPECT_EQ(peer.finish().size(), 2u);
    EXPECT_TRUE(launches().launches().empty());
    // Neither the final name nor the partial one may remain, or a piece of an update could later
    // be taken for a whole one.
    for (const char* left : {"us-2006.2.0.sh", "us-2006.2.0.sh.partial"})
        EXPECT_FALSE(testdriver::fileExists(std::string(UpdateFolder) + "\\" + left)) << left;
}

// One way for a download to go wrong, with the replies that bring it about and the exact text the
// user must see.
struct FailureCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores only, as googletest demands.
    const char* name;
    // The version file's reply, then the update's (none: no second request).
    std::vector<Exchange> script;
    std::string message;
};

// Used both when nobody answers at the port and when a connected server stalls: the user gets the
// same advice for the two.
const std::string Unreachable = UIBridgeMgmt::updateErrorText(1, "Federal");
const std::string NoVersion = UIBridgeMgmt::updateErrorText(3, "Federal");
const std::string NoUpdate = UIBridgeMgmt::updateErrorText(6, "Federal");
// For a version file whose signature does not fit the key, or when the key cannot be read. A file
// with no signature at all gets NoVersion instead.
const std::string Unverified =
    "The Federal update could not be verified as coming from Mavlet, so it was not "
    "installed. Please try to update again later.";
// For an update whose bytes do not match what a properly signed version file says of them.
const std::string Damaged = "The Federal update that was downloaded is damaged, so it was not installed. "
                            "Please try to update again later.";

class UpdateDownloadFailureTest : public UpdateDownloadTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

// Whatever goes wrong, the user is told and nothing is started or left.
TEST_P(UpdateDownloadFailureTest, SaysWhyAndStartsAndKeepsNothing) {
    const FailureCase& c = GetParam();
    ScriptedServer peer(c.script, &certificates().good);
    // A server that stalls is waited for briefly; one that answers is given
    // time enough that a busy machine cannot make it look silent.
    const bool stalls =
        std::any_of(c.script.begin(), c.script.end(), [](const Exchange& e) { return e.stall; });
    UpdateDownload update(server(peer.port()), stalls ? 2 : 10, KeyFile);

    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::Failed);
    EXPECT_EQ(update.getMessage(), c.message);
    // A script with one reply also proves that no update was asked for after its version file was
    // turned down.
    EXPECT_EQ(peer.finish().size(), c.script.size());
    EXPECT_TRUE(launches().launches().empty());
    EXPECT_TRUE(update.getStarted().empty());
    // Unlike after a success, the version file must be gone too.
    for (const char* left : {"us-2006.2.0.sh", "us-2006.2.0.sh.partial", "Dver.txt"})
        EXPECT_FALSE(testdriver::fileExists(std::string(UpdateFolder) + "\\" + left)) << left;
}

const std::string Body = Installer;
// Built from Body while the program's static objects are set up, in the order they are defined, so
// Body has to stay above it.
const std::string Newer = versionFile("2006.2.0", "us-2006.2.0.sh", Body);

// Cases with one reply fail at the version file, those with two at the update. CutShort signs a
// body four characters longer than the one sent, while LongerThanAnnounced sends more than was
// signed. DigestChangedAfterSigning adds a second sha256 line that does fit the update, and is
// still refused because the line is outside what was signed.
INSTANTIATE_TEST_SUITE_P(
    Failures, UpdateDownloadFailureTest,
    ::testing::Values(
        FailureCase{"VersionFileMissing", {{NotFound}}, NoVersion},
        FailureCase{"UpdateMissing", {{ok(Newer)}, {NotFound}}, NoUpdate},
        FailureCase{"UpdateTimesOut", {{ok(Newer)}, {"", false, true}}, Unreachable},
        FailureCase{"VersionFileTimesOut", {{"", false, true}}, Unreachable},
        FailureCase{
            "WrongDigest",
            {{ok(versionFile("2006.2.0", "us-2006.2.0.sh", Body, sha256Hex("something else")))}, {ok(Body)}},
            Damaged},
        FailureCase{"CutShort",
                    {{ok(versionFile("2006.2.0", "us-2006.2.0.sh", Body + "more"))}, {ok(Body)}},
                    Damaged},
        FailureCase{"LongerThanAnnounced",
                    {{ok(Newer)}, {ok(Body + "and a tail the digest does not cover")}},
                    Damaged},
        // A name with a folder in it would write outside the update folder.
        FailureCase{"FileNameWithAFolder", {{ok(versionFile("2006.2.0", "../Mavlet.exe", Body))}}, NoVersion},
        FailureCase{
            "VersionFileWithoutDigest", {{ok("version=2006.2.0\r\nfile=us.sh\r\nbytes=4\r\n")}}, NoVersion},
        FailureCase{"Unsigned",
                    {{ok("version=2006.2.0\nfile=us-2006.2.0.sh\nbytes=" + std::to_string(Body.size()) +
                         "\nsha256=" + sha256Hex(Body) + "\n")}},
                    NoVersion},
        FailureCase{"SignedWithAnotherKey",
                    {{ok(signedVersionFile("2006.2.0", "us-2006.2.0.sh", Body, "", true))}},
                    Unverified},
        // The signature covers the lines: a digest changed afterwards breaks it.
        FailureCase{"DigestChangedAfterSigning",
                    {{ok(signedVersionFile("2006.2.0", "us-2006.2.0.sh", Body, sha256Hex("else")) +
                         "sha256=" + sha256Hex(Body) + "\n")}},
                    Unverified}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateDownloadTest, AServerThatCannotBeReachedIsReportedAsNoConnection) {
    // No server is started, and the port is one where nothing listens, so the connection itself
    // fails.
    UpdateDownload update("127.0.0.1:" + std::to_string(closedPort()), 2, KeyFile);
    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::Failed);
    EXPECT_EQ(update.getMessage(), Unreachable);
    EXPECT_TRUE(launches().launches().empty());
}

// The version file is good and is fetched, but without the key its signature cannot be checked.
// That has to end the run as a failure and must not skip the check.
TEST_F(UpdateDownloadTest, WithoutTheUpdateKeyNothingIsDownloaded) {
    ScriptedServer peer({{ok(versionFile("2006.2.0", "us-2006.2.0.sh", Installer))}}, &certificates().good);
    UpdateDownload update(server(peer.port()), 5, "C:\\Program Files\\Mavlet\\certs\\missing.pem");

    EXPECT_EQ(update.run(Configuration), UpdateDownload::Outcome::Failed);
    EXPECT_EQ(peer.finish().size(), 1u);
    EXPECT_EQ(update.getMessage(), Unverified);
    EXPECT_TRUE(launches().launches().empty());
}

// The argument is cut at "/N ", and both sides must have something in them: "C:\M\download.cfg/N "
// lacks the server and "/N server" the configuration. The server part may hold slashes of its own.
TEST(UpdateArgumentTest, SplitsTheConfigurationFromTheServer) {
    struct Case {
        std::string argument;
        bool split;
        std::string configuration;
        std::string server;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Mavlet\\download.cfg/N updates.example/mavlet2006", true,
         "C:\\Program Files\\Mavlet\\download.cfg", "updates.example/mavlet2006"},
        {"C:\\M\\download.cfg/N 127.0.0.1:8443", true, "C:\\M\\download.cfg", "127.0.0.1:8443"},
        {"C:\\M\\download.cfg", false, "", ""},
        {"C:\\M\\download.cfg/N ", false, "", ""},
        {"/N server", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string configuration;
        std::string server;
        EXPECT_EQ(UIBridgeMgmt::splitUpdateArgument(c.argument, configuration, server), c.split)
            << c.argument;
        // After a failed split the two strings are not looked at, so nothing is promised about
        // them.
        if (c.split) {
            EXPECT_EQ(configuration, c.configuration);
            EXPECT_EQ(server, c.server);
        }
    }
}

// A second section follows the federal one and starts with its own prom line. It has no edition
// line and an empty installed-ver, yet must be read as a full item, in file order, without taking
// over values from the first.
TEST(UpdateConfigurationTest, ReadsEverySectionAsTheProgramWritesThem) {
    const std::string text = FederalOnly +
                             "prom=UPDT\r\r\ncamp=999999\r\nyear=2006\r\nproduct=ca\r\nver=ver.txt\r\n"
                             "output=C:\\M\\Update\\caver.txt\r\nfile-bytes=0\r\ninstalled-ver=\r\n";
    const std::vector<UIBridgeMgmt::UpdateItem> items = UIBridgeMgmt::readUpdateConfiguration(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].product, "us");
    EXPECT_EQ(items[0].versionFile, "Dver.txt");
    EXPECT_EQ(items[0].output, "C:\\Program Files\\Mavlet\\Update\\Dver.txt");
    EXPECT_EQ(items[0].installedVersion, "2006.1.0");
    EXPECT_EQ(items[1].product, "ca");
    EXPECT_EQ(items[1].year, "2006");
    EXPECT_EQ(items[1].installedVersion, "");
    // Only "us" has a name of its own here; the state's is its abbreviation in capitals. These
    // names appear in the messages to the user.
    EXPECT_EQ(UIBridgeMgmt::updateProductName("ca"), "CA");
    EXPECT_EQ(UIBridgeMgmt::updateProductName("us"), "Federal");
}

} // namespace
} // namespace onlinetest
