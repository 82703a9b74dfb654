// A partner's logo comes from the network: only a whole bitmap file within
// the size limit takes the place of the logo kept before.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "import/autoentry/PartnerLogo.h"
#include "import/tests/BitmapFiles.h"
#include "online/internet/InternetConnection.h"
#include "online/tests/TestPeers.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Files.h"

namespace {

using importtest::bitmapFile;

const char Kept[] = "C:\\Work\\AtrLogo9.bmp";

std::string reply(const std::string& body, int code = 200, bool withLength = true) {
    std::ostringstream out;
    out << "HTTP/1.0 " << code << (code == 200 ? " OK" : " Not Found") << "\r\nContent-Type: image/bmp\r\n";
    if (withLength)
        out << "Content-Length: " << body.size() << "\r\n";
    out << "\r\n" << body;
    return out.str();
}

class PartnerLogoTest : public testdriver::SessionTest {
protected:
    // The client reads its proxy settings from the configuration: none.
    void SetUp() override {
        DataMgmt::MavletConfiguration::initInstance(
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
        DataMgmt::MavletConfiguration::getInstance().setStringProperty(
            DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
        CreateDirectoryA("C:\\Work", nullptr);
        testdriver::writeFile(Kept, kept);
    }
    void TearDown() override { DataMgmt::MavletConfiguration::freeInstance(); }
    // The logo fetched from a server that answers so, into the kept file.
    bool fetch(const std::string& answer, std::size_t limit = 4096) {
        onlinetest::ScriptedServer server({{answer}});
        InternetMgmt::InternetConnection connection;
        connection.setTimeout(10);
        const bool fetched = WizardMgmt::fetchPartnerLogo(
            connection, "http://127.0.0.1:" + std::to_string(server.port()) + "/logo.bmp",
            IOMgmt::FileNamePtr(new IOMgmt::FileName(Kept)), limit);
        connection.disconnect();
        server.finish();
        return fetched;
    }

    const std::string kept = bitmapFile(4, 4);
};

TEST_F(PartnerLogoTest, ABitmapWithinTheLimitTakesThePlaceOfTheKeptLogo) {
    const std::string logo = bitmapFile(40, 20); // 2,454 bytes
    EXPECT_TRUE(fetch(reply(logo)));
    EXPECT_EQ(testdriver::readFile(Kept), logo);
    // Without a length, the answer ends with the connection.
    const std::string other = bitmapFile(20, 10);
    EXPECT_TRUE(fetch(reply(other, 200, false)));
    EXPECT_EQ(testdriver::readFile(Kept), other);
}

TEST_F(PartnerLogoTest, WhatIsNoWholeBitmapWithinTheLimitLeavesTheKeptLogo) {
    const std::string large = bitmapFile(64, 64); // 12,342 bytes
    std::string damaged = bitmapFile(40, 20);
    damaged.resize(damaged.size() - 100);
    const struct {
        const char* what;
        std::string answer;
    } refused[] = {
        {"larger than the limit, as announced", reply(large)},
        {"larger than the limit, unannounced", reply(large, 200, false)},
        {"no bitmap", reply(std::string(2000, 'x'))},
        {"a bitmap cut short", reply(damaged, 200, false)},
        {"not found", reply(bitmapFile(40, 20), 404)},
    };
    for (const auto& answer : refused) {
        EXPECT_FALSE(fetch(answer.answer)) << answer.what;
        EXPECT_EQ(testdriver::readFile(Kept), kept) << answer.what;
    }
    InternetMgmt::InternetConnection connection;
    EXPECT_FALSE(WizardMgmt::fetchPartnerLogo(connection, "file:///etc/passwd",
                                              IOMgmt::FileNamePtr(new IOMgmt::FileName(Kept))));
    EXPECT_EQ(testdriver::readFile(Kept), kept);
}

} // namespace
