// The memo pad on the running program: opened from Tools, what is typed is
// kept with the return when the pad closes, saved in its file and shown again
// when the saved return is opened and the pad reopens.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunningProgramSupport.h"
#include "datatier/model/TaxReturnHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "screens/memopad/MemoPadDialog.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace {

using namespace testdriver;

constexpr char SampleReturn[] = "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06";
constexpr int MemoTextId = 15, MemoCloseId = 1, MemoPrintId = 13, MemoHelpId = 14;

class MemoPadTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        // The pad is one for the process: a program started before left its own.
        UIMgmt::MemoPadDialog::freeInstance();
        m_session.setCommandLine({SampleReturn});
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
        HWND federalTab = findWindow({"", "", "", 5502, m_main->m_hWnd, false, true});
        ASSERT_NE(federalTab, nullptr);
        click(federalTab);
    }
    HWND openMemoPad() {
        chooseMenu(m_main->m_hWnd, {"Tools", "Memo Pad"});
        runUntilIdle();
        return findWindow({"", "Memo Pad"});
    }
    HWND control(HWND window, int id) { return findWindow({"", "", "", id, window, false, true}); }
};

TEST_F(MemoPadTest, AMemoTypedIsKeptWithTheReturnAndShownWhenThePadReopens) {
    HWND pad = openMemoPad();
    ASSERT_NE(pad, nullptr);
    HWND text = control(pad, MemoTextId);
    ASSERT_NE(text, nullptr);
    click(text);
    type("Ask about the daycare receipts");
    std::filesystem::create_directories(std::string(MAVLET_SOURCE_DIR) + "/build/shots");
    saveWindowPng(pad, std::string(MAVLET_SOURCE_DIR) + "/build/shots/memopad.png");
    click(control(pad, MemoCloseId));
    runUntilIdle();
    EXPECT_FALSE(IsWindowVisible(pad));
    DataMgmt::TaxDataStoreHandle store = m_application.getPresentationModel()->getTaxDataStore();
    EXPECT_EQ(store.getTaxReturn(DataMgmt::kFederalReturn).getStringProperty("ui_memo"),
              "Ask about the daycare receipts");

    // Saved under a name of its own, then opened again from its file.
    answerDialog(
        [](HWND dialog) {
            click(findControl(dialog, UIBridgeMgmt::IDC_FILE_NAME));
            pressKey(VK_HOME);
            pressKey(VK_END, Shift);
            pressKey(VK_DELETE);
            type("Memo");
            click(findControl(dialog, IDOK));
        },
        {"#146", "Save As"});
    chooseMenu(m_main->m_hWnd, {"File", "Save As..."});
    runUntilIdle();
    const std::string saved = store.getDisplayName(-1);
    EXPECT_NE(saved.find("Memo.m06"), std::string::npos) << saved;
    EXPECT_FALSE(store.isSaveNeeded());
    EXPECT_NE(readFile(saved).find("Ask about the daycare receipts"), std::string::npos)
        << "the memo is in the file";
    answerFileDialog(saved);
    chooseMenu(m_main->m_hWnd, {"File", "Open Saved Return..."});
    runUntilIdle();
    store = m_application.getPresentationModel()->getTaxDataStore();
    EXPECT_EQ(store.getDisplayName(-1), saved);

    pad = openMemoPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(shelltest::ShellTest::windowText(control(pad, MemoTextId)), "Ask about the daycare receipts");
    click(control(pad, MemoCloseId));
    runUntilIdle();
}

// Closed and shown again (from the menu, then with Ctrl+M), the pad has its
// three buttons and its text box each time, and the text typed before.
TEST_F(MemoPadTest, ThePadShownAgainHasAllItsButtons) {
    HWND pad = openMemoPad();
    ASSERT_NE(pad, nullptr);
    click(control(pad, MemoTextId));
    type("Call the bank");
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing == 0 ? "from the menu" : "with Ctrl+M");
        click(control(pad, MemoCloseId));
        runUntilIdle();
        ASSERT_FALSE(IsWindowVisible(pad));
        if (showing == 0) {
            pad = openMemoPad();
        } else {
            pressKey('M', Control);
            runUntilIdle();
            pad = findWindow({"", "Memo Pad"});
        }
        ASSERT_NE(pad, nullptr);
        for (int id : {MemoCloseId, MemoPrintId, MemoHelpId, MemoTextId}) {
            HWND child = control(pad, id);
            ASSERT_NE(child, nullptr) << "control " << id;
            EXPECT_TRUE(IsWindowVisible(child)) << "control " << id;
        }
        EXPECT_EQ(shelltest::ShellTest::windowText(control(pad, MemoTextId)), "Call the bank");
    }
    click(control(pad, MemoCloseId));
    runUntilIdle();
}

} // namespace
