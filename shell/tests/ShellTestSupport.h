#pragma once

#include <filesystem>
#include <string>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/Session.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"

namespace shelltest {

// A fresh platform with the sample installation in the program's folder
// (C:\Program Files\Mavlet), as the program finds it when it starts.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        resources::registerProgramResources();
        // No splash: it would take the test's first key or click, which a
        // person makes only after it has gone. The splash's own tests put
        // the picture back.
        win32::registerResource(nullptr, RT_BITMAP, resources::SplashBitmap, "", 0);
        testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
        // Not the first start, whose update offer has tests of its own.
        storeSettings([](DataMgmt::MavletConfiguration& settings) {
            settings.setBooleanProperty("ui_prop_update_on_start", false);
        });
    }

    // Program settings as an earlier run left them.
    template <class Store> void storeSettings(Store store) {
        PersistanceMgmt::PersistanceBridge bridge;
        DataMgmt::MavletConfiguration::initInstance(&bridge);
        store(DataMgmt::MavletConfiguration::getInstance());
        DataMgmt::MavletConfiguration::getInstance().save(1);
        DataMgmt::MavletConfiguration::freeInstance();
    }

    // No settings file at all, as before the very first start.
    static void forgetSettings() {
        std::filesystem::remove(testdriver::posixPath(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                                          .getFileNameDictionary()
                                                          .getConfigurationFile()
                                                          ->getDisplayName(-1)));
    }

    // Whether the program wrote its settings file, and what it holds.
    static bool settingsWritten() {
        return FileNameMgmt::FileNameDictionaryMgr::getInstance()
            .getFileNameDictionary()
            .getConfigurationFile()
            ->fileExist();
    }
    // A setting as the settings file holds it ("" when it holds none).
    static std::string storedSetting(const std::string& key) {
        const PersistanceMgmt::Settings settings = PersistanceMgmt::PersistanceBridge().readConfiguration();
        const auto found = settings.find(key);
        return found == settings.end() ? "" : found->second.value;
    }

    static std::string windowText(HWND window) {
        char text[256] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static std::string className(HWND window) {
        char text[256] = "";
        GetClassNameA(window, text, sizeof text);
        return text;
    }

    testdriver::Processes& processes() { return m_session.part<testdriver::Processes>(); }

    testdriver::Session m_session;
};

} // namespace shelltest
