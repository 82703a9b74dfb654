#include <gtest/gtest.h>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/Session.h"
#include "shell/MavletRetailWin.h"
#include "autosave/AutoSave.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/UIGenericBridgeImp.h"
#include "uibridge/UIRetailBridgeImp.h"
#include "uibridge/UserInterfaceHandle.h"

namespace {

using namespace UIBridgeMgmt;

// The data tier's and the shell's AutoSave services over the application's
// one AutoSave.
class AutoSaveServicesTest : public ::testing::Test {
protected:
    AutoSaveServicesTest() : m_dataBridge(&m_generic), m_retailBridge(&m_generic) {
        DataMgmt::MavletConfiguration::initInstance(&m_bridge);
        m_generic.setApplication(&m_application);
        m_dataBridge.setApplication(&m_application);
        m_retailBridge.setApplication(&m_application);
        m_userInterface.setImplementation(&m_dataBridge);
        m_retailUserInterface.setImplementation(&m_retailBridge);
    }
    ~AutoSaveServicesTest() override {
        AutoSave::freeInstance();
        DataMgmt::MavletConfiguration::freeInstance();
    }

    testdriver::Session m_session;
    MavletRetailWin m_application;
    PersistanceMgmt::PersistanceBridge m_bridge;
    UIGenericBridgeImp m_generic;
    DataUIRetailBridgeImp m_dataBridge;
    UIRetailBridgeImp m_retailBridge;
    UserInterfaceHandle m_userInterface;
    RetailUserInterface m_retailUserInterface;
};

TEST_F(AutoSaveServicesTest, ActiveOnlyWhileItExistsIsOnAndIsNotSuspended) {
    EXPECT_TRUE(m_userInterface.isAutoSaveOff());
    EXPECT_FALSE(m_userInterface.isAutoSaveActive());
    EXPECT_FALSE(m_retailUserInterface.isAutoSaveInitialized()) << "asking made nothing";

    EXPECT_EQ(m_userInterface.enableAutoSave(), 10);
    EXPECT_TRUE(m_retailUserInterface.isAutoSaveInitialized());
    EXPECT_TRUE(m_userInterface.isAutoSaveActive());
    EXPECT_EQ(DataMgmt::MavletConfiguration::getInstance().getIntegerProperty("ui_prop_autosave_cycle", 0),
              10);

    m_retailUserInterface.setAutoSaveSuspended(true);
    EXPECT_FALSE(m_userInterface.isAutoSaveActive());
    m_retailUserInterface.setAutoSaveSuspended(false);
    EXPECT_TRUE(m_userInterface.isAutoSaveActive());

    m_retailUserInterface.setAutoSaveInterval(4);
    EXPECT_EQ(m_userInterface.getAutoSaveInterval(), 4);
    m_userInterface.disableAutoSave();
    EXPECT_FALSE(m_userInterface.isAutoSaveActive());
    EXPECT_TRUE(m_retailUserInterface.isAutoSaveOff());
    EXPECT_EQ(DataMgmt::MavletConfiguration::getInstance().getIntegerProperty("ui_prop_autosave_cycle", 0),
              -1);
}

} // namespace
