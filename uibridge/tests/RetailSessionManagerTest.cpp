#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using UIBridgeMgmt::RetailSessionManager;
using UIBridgeMgmt::RetailSessionManagerImpPtr;

// An implementation that tells when it is deleted.
class WatchedImp : public UIBridgeMgmt::UIRetailSessionMgrBridgeImp {
public:
    explicit WatchedImp(bool* deleted) : m_deleted(deleted) {}
    ~WatchedImp() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

class RetailSessionManagerTest : public ::testing::Test {
protected:
    ~RetailSessionManagerTest() override { RetailSessionManager::freeInstance(); }

    testdriver::Session m_session;
};

// Runs the call and answers the exception's text, class and method.
template <class Call> std::string failureOf(Call call) {
    try {
        call();
    } catch (const Exceptions::MavletException& exception) {
        return exception.getErrorText() + "|" + exception.getClassName() + "|" + exception.getMethodName();
    }
    return "no exception";
}

TEST_F(RetailSessionManagerTest, IsOneSingletonMadeOnceAndFreedOnce) {
    EXPECT_EQ(failureOf([] { RetailSessionManager::getInstance(); }),
              "The retail session manager object has not been initialized.|RetailSessionManager|getInstance");

    bool deleted = false;
    RetailSessionManagerImpPtr implementation(new WatchedImp(&deleted));
    RetailSessionManager::initInstance(implementation);
    EXPECT_EQ(
        failureOf([&] { RetailSessionManager::initInstance(implementation); }),
        "The retail session manager object has already been initialized.|RetailSessionManager|initInstance");
    EXPECT_EQ(RetailSessionManager::getInstance()->getMainWindowClassName(), "Mavlet 2006");

    // The singleton shares the implementation: it goes with the last reference.
    RetailSessionManager::freeInstance();
    EXPECT_FALSE(deleted);
    implementation = RetailSessionManagerImpPtr();
    EXPECT_TRUE(deleted);
    RetailSessionManager::freeInstance();
    EXPECT_EQ(failureOf([] { RetailSessionManager::getInstance(); }),
              "The retail session manager object has not been initialized.|RetailSessionManager|getInstance");
}

TEST_F(RetailSessionManagerTest, AsksForTheRetailUserInterfaceOnlyOnceItWasGiven) {
    RetailSessionManagerImpPtr implementation(new UIBridgeMgmt::UIRetailSessionMgrBridgeImp());
    RetailSessionManager::initInstance(implementation);
    RetailSessionManager* manager = RetailSessionManager::getInstance();
    EXPECT_EQ(failureOf([&] { manager->getRetailUserInterface(); }),
              "UserInterface bridge has not been initialized|RetailSessionManager|RetailUserInterface");
    UIBridgeMgmt::RetailUserInterface retail;
    manager->setRetailUserInterface(&retail);
    EXPECT_EQ(manager->getRetailUserInterface(), &retail);
    EXPECT_TRUE(retail.queryRetailOption(0));
    EXPECT_TRUE(retail.queryRetailOption(-7));
}

TEST_F(RetailSessionManagerTest, RegistersAWindowClassForEveryKindOfTopLevelWindow) {
    RetailSessionManagerImpPtr implementation(new UIBridgeMgmt::UIRetailSessionMgrBridgeImp());
    RetailSessionManager::initInstance(implementation);
    RetailSessionManager* manager = RetailSessionManager::getInstance();
    ASSERT_TRUE(manager->registerAllWindows());

    const std::string names[] = {
        manager->getMainWindowClassName(),     manager->getFormsCentralClassName(),
        manager->getHelpCentralClassName(),    manager->getReportClassName(),
        manager->getTopicNavigatorClassName(), manager->getErrorCheckClassName(),
        manager->getTaxSummaryClassName(),     manager->getPopupExplanationClassName(),
    };
    const std::string expected[] = {"Mavlet 2006",       "Forms Central 2006", "Help Central 2006",
                                    "Mavlet Report2006", "Take me to ...",     "Error Check 2006",
                                    "Tax Summary",       " Mavlet 2006 - "};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(names[i], expected[i]);
        WNDCLASSA found{};
        ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), names[i].c_str(), &found)) << names[i];
        EXPECT_EQ(found.style, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW) << names[i];
        EXPECT_NE(found.hCursor, nullptr) << names[i];
    }
}

} // namespace
