#include <gtest/gtest.h>

#include <functional>

#include "ShellTestSupport.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/NamedMutex.h"
#include "platform/win32/kernel/Program.h"
#include "shell/MavletRetailWin.h"
#include "toolkit/mvc/MvcModel.h"
#include "uibridge/RetailSessionManager.h"

namespace {

using shelltest::ShellTest;

constexpr short Notification = 5;

// Receives the notifications a model posts and acts on each in turn.
class Receiver : public MvcMgmt::MvcObserver {
public:
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {
        const int index = received++;
        if (index < static_cast<int>(actions.size()) && actions[index])
            actions[index]();
    }
    int received = 0;
    std::vector<std::function<void()>> actions;
};

class MessageLoopTest : public ShellTest {
protected:
    MessageLoopTest() {
        m_model.setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary()));
        m_model.addObserver(&m_receiver, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(Notification)));
    }
    void post() { m_model.postNotify(MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(Notification))); }

    MvcMgmt::MvcModel m_model;
    Receiver m_receiver;
};

TEST_F(MessageLoopTest, EachIdleCallDeliversOneQueuedNotificationAndThenLeavesTheRestToThePlatform) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    post();
    post();
    EXPECT_TRUE(application.OnIdle(5));
    EXPECT_EQ(m_receiver.received, 1);
    EXPECT_TRUE(application.OnIdle(5));
    EXPECT_EQ(m_receiver.received, 2);
    // Nothing queued: the platform's idle work, which at count 0 asks for
    // more and at count 1 does not.
    EXPECT_TRUE(application.OnIdle(0));
    EXPECT_FALSE(application.OnIdle(1));
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    application.Run();
}

TEST_F(MessageLoopTest, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    m_receiver.actions = {
        [] { throw Exceptions::MavletException("The form could not be shown.", "FormView", "showForm"); },
        [&] { application.exitApplication(); }};
    post();
    post();
    testdriver::answerMessageBox(IDOK);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(m_receiver.received, 2) << "the loop went on after the exception";
    ASSERT_EQ(testdriver::messageBoxes().size(), 1u);
    EXPECT_EQ(testdriver::messageBoxes()[0].text,
              "Mavlet Exception\nThe form could not be shown.\n (see FormView::showForm())");
    EXPECT_EQ(testdriver::messageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

// A store with unsaved changes: its federal return is made, or, when the
// new store holds one already, a property of that return is written.
DataMgmt::TaxDataStoreHandle changeTheReturn(MavletRetailWin& application) {
    DataMgmt::TaxDataStoreHandle store = application.getPresentationModel()->getTaxDataStore();
    try {
        store.getTaxReturn(DataMgmt::kFederalReturn).setStringProperty("ui_prop_test_change", "changed");
    } catch (const Exceptions::MavletException&) {
        store.createTaxReturn(DataMgmt::kFederalReturn);
    }
    return store;
}

using ShutDownTest = ShellTest;

TEST_F(ShutDownTest, CancelAtTheSaveQuestionKeepsTheProgramRunningAndNoEndsIt) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    ASSERT_TRUE(changeTheReturn(application).isSaveNeeded());
    HWND main = AfxGetMainWnd()->m_hWnd;

    testdriver::answerMessageBox(IDCANCEL, {"Do you want to save existing return?", "Mavlet"});
    application.exitApplication();
    EXPECT_TRUE(IsWindow(main));

    testdriver::answerMessageBox(IDNO, {"Do you want to save existing return?"});
    application.exitApplication();
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(application.Run(), 0);
}

TEST_F(ShutDownTest, YesOnAReturnNeverSavedThatGetsNoFileKeepsTheProgramRunning) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    changeTheReturn(application);
    HWND main = AfxGetMainWnd()->m_hWnd;
    // There is no file to save it in (no file was chosen): the return stays.
    testdriver::answerMessageBox(IDYES, {"Do you want to save existing return?"});
    testdriver::answerDialog(
        [](HWND dialog) { testdriver::click(testdriver::findControl(dialog, IDCANCEL)); }, {"", "Save As"});
    application.exitApplication();
    EXPECT_TRUE(IsWindow(main));
    testdriver::answerMessageBox(IDNO, {"Do you want to save existing return?"});
    application.exitApplication();
    EXPECT_EQ(application.Run(), 0);
}

TEST_F(ShutDownTest, ARestartAsksYesOrNoOnlyAndStartsTheProgramAgainWithItsCommandLine) {
    m_session.setCommandLine({"-mru"});
    bool mutexReleasedFirst = false;
    processes().answer({.call = testdriver::LaunchCall::CreateProcess, .effect = [&](const auto&) {
                            HANDLE mutex = CreateMutexA(nullptr, FALSE, "Mavlet 2006");
                            mutexReleasedFirst = GetLastError() != ERROR_ALREADY_EXISTS;
                            CloseHandle(mutex);
                        }});
    const std::string commandLine = GetCommandLineA();
    {
        MavletRetailWin application;
        ASSERT_TRUE(application.InitInstance());
        changeTheReturn(application);
        // The restart goes on whatever the answer: no Cancel is offered.
        testdriver::answerMessageBox(IDNO, {"Do you want to save existing return?", "Mavlet",
                                            static_cast<UINT>(MB_YESNO | MB_ICONQUESTION)});
        application.restartApplication();
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(application.Run(), 0);
        EXPECT_TRUE(processes().launches().empty()) << "the new copy starts only after this one is down";
    }
    ASSERT_EQ(processes().launches().size(), 1u);
    EXPECT_EQ(processes().launches()[0].commandLine, commandLine);
    EXPECT_EQ(processes().launches()[0].arguments.back(), "-mru");
    EXPECT_TRUE(mutexReleasedFirst);
}

TEST_F(ShutDownTest, ExitingDeletesTheFinancialPlanReplyFile) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    const IOMgmt::FileNamePtr plan =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getWorkFile("ffp", "htm");
    testdriver::writeFile(plan->getDisplayName(-1), "<html></html>");
    ASSERT_TRUE(plan->fileExist());
    application.exitApplication();
    EXPECT_FALSE(plan->fileExist());
    EXPECT_EQ(application.Run(), 0);
}

TEST_F(ShutDownTest, TheSessionManagerIsFreedByExitInstanceAndAgainHarmlesslyAtDestruction) {
    {
        MavletRetailWin application;
        ASSERT_TRUE(application.InitInstance());
        EXPECT_NO_THROW(UIBridgeMgmt::RetailSessionManager::getInstance());
        AfxGetMainWnd()->PostMessage(WM_CLOSE);
        EXPECT_EQ(application.Run(), 0);
        EXPECT_THROW(UIBridgeMgmt::RetailSessionManager::getInstance(), Exceptions::MavletException);
    }
    EXPECT_THROW(UIBridgeMgmt::RetailSessionManager::getInstance(), Exceptions::MavletException);
    EXPECT_EQ(storedSetting("ui_prop_update_on_start"), "0") << "a normal run saves its settings";
}

} // namespace
