#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using DataMgmt::MavletConfiguration;
using PersistanceMgmt::Setting;

class MavletConfigurationTest : public datatiertest::InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        configFile = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                         .getFileNameDictionary()
                         .getConfigurationFile()
                         ->getDisplayName(-1);
    }

    MavletConfiguration& start() {
        MavletConfiguration::initInstance(
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
        return MavletConfiguration::getInstance();
    }

    // The configuration as the next start of the program reads it.
    MavletConfiguration& restart() {
        MavletConfiguration::freeInstance();
        return start();
    }

    std::string configFile;
};

TEST_F(MavletConfigurationTest, IsASingletonSetUpOnce) {
    EXPECT_THROW(MavletConfiguration::getInstance(), Exceptions::MavletException);
    start();
    try {
        start();
        FAIL() << "a second initInstance was accepted";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "MavletConfiguration has already been initialized.");
        EXPECT_EQ(e.getClassName(), "MavletConfiguration");
        EXPECT_EQ(e.getMethodName(), "initInstance");
    }
}

TEST_F(MavletConfigurationTest, PropertiesAnswerTheirDefaultUntilWrittenAndKeepTheirType) {
    MavletConfiguration& config = start();
    EXPECT_TRUE(config.getBooleanProperty("ui_prop_update_on_start", true));
    EXPECT_EQ(config.getIntegerProperty("ui_prop_autosave_cycle", -1), -1);
    EXPECT_EQ(config.getStringProperty("ui_allow_AE_server_override", "0"), "0");

    config.setBooleanProperty("ui_prop_update_on_start", false);
    config.setIntegerProperty("ui_prop_autosave_cycle", 10);
    config.setStringProperty("ui_prop_mv_lly_dir", "C:\\Old Returns");
    EXPECT_FALSE(config.getBooleanProperty("ui_prop_update_on_start", true));
    EXPECT_EQ(config.getIntegerProperty("ui_prop_autosave_cycle", -1), 10);
    EXPECT_EQ(config.getStringProperty("ui_prop_mv_lly_dir", ""), "C:\\Old Returns");

    // A getter of another type answers its default; a setter of another type is refused.
    EXPECT_EQ(config.getIntegerProperty("ui_prop_update_on_start", 7), 7);
    EXPECT_EQ(config.getStringProperty("ui_prop_autosave_cycle", "none"), "none");
    EXPECT_TRUE(config.getBooleanProperty("ui_prop_mv_lly_dir", true));
    try {
        config.setStringProperty("ui_prop_autosave_cycle", "10");
        FAIL() << "the type of a key changed";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getClassName(), "MavletConfiguration");
        EXPECT_EQ(e.getMethodName(), "setStringProperty");
    }
    EXPECT_EQ(config.getIntegerProperty("ui_prop_autosave_cycle", -1), 10);
}

TEST_F(MavletConfigurationTest, SaveWritesThroughATemporaryFileThatReplacesTheOld) {
    MavletConfiguration& config = start();
    config.setIntegerProperty("ui_prop_main_wnd_width", -2147483647 - 1);
    config.setStringProperty("ui_prop_odd = key", "two\nlines \\ and \r = signs");
    config.setBooleanProperty("ui_prop_print_cover_page", false);
    config.save(1);
    EXPECT_TRUE(testdriver::fileExists(configFile));
    EXPECT_FALSE(testdriver::fileExists(configFile + ".tmp"));

    MavletConfiguration& again = restart();
    EXPECT_EQ(again.getIntegerProperty("ui_prop_main_wnd_width", 0), -2147483647 - 1);
    EXPECT_EQ(again.getStringProperty("ui_prop_odd = key", ""), "two\nlines \\ and \r = signs");
    EXPECT_FALSE(again.getBooleanProperty("ui_prop_print_cover_page", true));

    // A file that cannot be replaced: save fails and the old file stays whole.
    const std::string before = readFile(configFile);
    testdriver::setReadOnly(configFile, true);
    again.setIntegerProperty("ui_prop_main_wnd_width", 5);
    EXPECT_THROW(again.save(0), Exceptions::MavletException);
    EXPECT_EQ(readFile(configFile), before);
    EXPECT_FALSE(testdriver::fileExists(configFile + ".tmp"));
}

TEST_F(MavletConfigurationTest, ADamagedSettingsFileLosesOnlyItsDamagedLines) {
    writeFile(configFile, "# settings\r\n"
                          "I ui_prop_autosave_cycle=15\r\n"
                          "I ui_prop_main_wnd_x=twelve\n"
                          "B ui_prop_update_on_start=2\n"
                          "X ui_prop_unknown_type=1\n"
                          "S =no key\n"
                          "S ui_prop_bad_escape=a\\qb\n"
                          "I ui_prop_too_big=99999999999\n"
                          "S ui_prop_mv_lly_dir=C:\\\\Returns\n"
                          "garbage\n");
    MavletConfiguration& config = start();
    EXPECT_EQ(config.getIntegerProperty("ui_prop_autosave_cycle", -1), 15);
    EXPECT_EQ(config.getStringProperty("ui_prop_mv_lly_dir", ""), "C:\\Returns");
    for (const char* key : {"ui_prop_main_wnd_x", "ui_prop_update_on_start", "ui_prop_unknown_type",
                            "ui_prop_bad_escape", "ui_prop_too_big"})
        EXPECT_EQ(config.getStringProperty(key, "absent"), "absent") << key;
    EXPECT_EQ(config.getIntegerProperty("ui_prop_main_wnd_x", 3), 3);
}

TEST_F(MavletConfigurationTest, ProxiesAndTheProxyMode) {
    MavletConfiguration& config = start();
    EXPECT_STREQ(MavletConfiguration::UI_PROP_WHICH_PROXY, "ui_prop_which_proxy");
    EXPECT_EQ(config.getWhichProxy(), DataMgmt::kUseSystemProxy);

    struct Case {
        const char* text;
        DataMgmt::UseWhichProxyType mode;
    } modes[] = {{"none", DataMgmt::kUseNoProxy},       {"system", DataMgmt::kUseSystemProxy},
                 {"mavlet", DataMgmt::kUseMavletProxy}, {"pac", DataMgmt::kUsePacProxy},
                 {"Mavlet", DataMgmt::kUseNoProxy},     {"", DataMgmt::kUseNoProxy}};
    for (const Case& c : modes) {
        config.setStringProperty(MavletConfiguration::UI_PROP_WHICH_PROXY, c.text);
        EXPECT_EQ(config.getWhichProxy(), c.mode) << c.text;
    }
    config.setWhichProxy(DataMgmt::kUsePacProxy);
    EXPECT_EQ(config.getStringProperty(MavletConfiguration::UI_PROP_WHICH_PROXY, ""), "pac");

    config.setMavletProxies("proxy.example", "8080", "", "443");
    std::string httpHost, httpPort, httpsHost, httpsPort;
    config.getMavletProxies(httpHost, httpPort, httpsHost, httpsPort);
    EXPECT_EQ(httpHost + "|" + httpPort + "|" + httpsHost + "|" + httpsPort, "proxy.example|8080||443");
}

TEST_F(MavletConfigurationTest, AddressesAndProductDataComeFromTheInstallationUnlessOverridden) {
    MavletConfiguration& config = start();
    EXPECT_EQ(config.getProgramName(), "Mavlet");
    EXPECT_EQ(config.getVersion(), "2006.1.0");
    EXPECT_EQ(config.getEditionCode(), "D");
    EXPECT_EQ(config.getPromoCode(), "");
    EXPECT_EQ(config.getCampaignID(), "");
    EXPECT_EQ(config.getPlatform(), 0);
    EXPECT_EQ(config.getMinScreenResX(), 800);
    EXPECT_EQ(config.getMinScreenResY(), 600);
    EXPECT_EQ(config.getReviewClientInfoURL(), "https://review.mavlet.invalid/clientinfo");
    EXPECT_EQ(*config.getUpdateServerURL("http"), "http://updates.mavlet.invalid/mavlet2006");

    config.setStringProperty("ui_url_review_client_info", "https://127.0.0.1:8443/clientinfo");
    config.setStringProperty("ui_url_update_server", "https://127.0.0.1:8080/updates");
    EXPECT_EQ(config.getReviewClientInfoURL(), "https://127.0.0.1:8443/clientinfo");
    EXPECT_EQ(*config.getUpdateServerURL("http"), "http://127.0.0.1:8080/updates");

    EXPECT_FALSE(config.isAuditTestingEnabled());
    EXPECT_FALSE(config.updateStatus());
    config.setUpdateStatus(true);
    EXPECT_TRUE(config.updateStatus());
    EXPECT_EQ(config.getDefaultBackupPath()->getDisplayName(-1),
              FileNameMgmt::FileNameDictionaryMgr::getInstance()
                  .getFileNameDictionary()
                  .getReturnFolder()
                  ->getDisplayName(-1));
}

TEST(Settings, ReadBackWhatWasWritten) {
    PersistanceMgmt::Settings settings;
    settings["a=b\\c"] = Setting{Setting::String, "line\nbreak\r\\="};
    settings["flag"] = Setting{Setting::Boolean, "1"};
    settings["count"] = Setting{Setting::Integer, "-42"};
    settings["empty"] = Setting{Setting::String, ""};
    std::stringstream file;
    PersistanceMgmt::writeSettings(file, settings);
    EXPECT_EQ(PersistanceMgmt::readSettings(file), settings);
}

} // namespace
