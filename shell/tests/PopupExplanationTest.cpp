// The pop-up explanation on the running program: it shows the page it is
// sent to in a fixed-size window titled after the page, shows the next
// explanation in the same window and closes itself when the page goes
// anywhere the program did not send it.

#include <gtest/gtest.h>

#include <string>

#include "RunningProgramSupport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "shell/MavletRetailWin.h"
#include "shell/PopupExplanationFrame.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;

constexpr char HelpFolder[] = "file:///C:/Program%20Files/Mavlet/help/us/";
constexpr char PopupName[] = " Mavlet 2006 - ";

class PopupExplanationTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startProgram()); }
    void explain(const std::string& page) {
        m_application.getPresentationModel()->openPopupExplanation(HelpFolder + page);
        runUntilIdle();
    }
    PopupEB* popup() {
        return dynamic_cast<PopupEB*>(
            m_application.getWindowRegistry().findWindow(UIBridgeMgmt::PopupExplanationWindowId));
    }
};

TEST_F(PopupExplanationTest, ShowsThePageAndClosesWhenThePageGoesElsewhere) {
    explain("wages.htm");
    PopupEB* window = popup();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->m_hWnd;
    EXPECT_EQ(shelltest::ShellTest::windowText(hwnd), std::string(PopupName) + "Wages");
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(frame.right - frame.left, PopupEB::Width);
    EXPECT_EQ(frame.bottom - frame.top, PopupEB::Height);
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    dragFrame(hwnd, WMSZ_BOTTOMRIGHT, 100, 80);
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(frame.right - frame.left, PopupEB::Width) << "the window keeps its size";
    saveWindowPng(hwnd, std::string(MAVLET_SOURCE_DIR) + "/build/shots/popup.png");

    // A second explanation comes in the same window.
    explain("interest.htm");
    EXPECT_EQ(popup(), window);
    EXPECT_EQ(shelltest::ShellTest::windowText(hwnd), std::string(PopupName) + "Interest");

    // The page goes elsewhere by itself (a link, a redirect): the window closes.
    window->getView()->Navigate2((std::string(HelpFolder) + "dividends.htm").c_str());
    runUntilIdle();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
