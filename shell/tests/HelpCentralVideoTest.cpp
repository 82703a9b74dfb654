// Help Central's video links in the running program: a person opens Help
// Central, goes from its contents to the page about wages, clicks the page's
// video link, and the clip plays in the pop-up explanation window while Help
// Central stays on its page.

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/MediaPlayer.h"
#include "platform/browser/PageView.h"
#include "platform/browser/Strings.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/PopupExplanationFrame.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;
using shelltest::helpPageTitle;
using shelltest::htmlViewIn;

constexpr int ContentsButton = 6071;
constexpr int CloseButton = 6024;

class HelpCentralVideoTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
    }

    HWND helpWindow() { return findWindow({"Help Central 2006", "", "", {}, nullptr, true}); }
    PageDriver page(HWND help) {
        return PageDriver(htmlViewIn(help)->m_pBrowserApp, [] { runUntilIdle(); });
    }
    // The page's link whose href ends so.
    browser::ComRef<IHTMLElement> linkTo(HWND help, const std::string& target) {
        return page(help).firstElement([&target](IHTMLElement* element) {
            const std::string href = PageDriver::attribute(element, "href");
            return href.size() >= target.size() &&
                   href.compare(href.size() - target.size(), target.size(), target) == 0;
        });
    }
    // A click of the pointer in the middle of what Help Central shows of the element.
    void clickOn(HWND help, const browser::ComRef<IHTMLElement>& element) {
        ASSERT_TRUE(element);
        CHtmlView* view = htmlViewIn(help);
        const std::optional<RECT> box = view->GetPageView()->boxOf(element.get());
        ASSERT_TRUE(box.has_value()) << "not shown";
        click(view->m_hWnd, POINT{(box->left + box->right) / 2, (box->top + box->bottom) / 2});
        runUntilIdle();
    }
    void shoot(HWND window, const std::string& name) {
        const std::string folder = std::string(MAVLET_SOURCE_DIR) + "/build/shots";
        std::filesystem::create_directories(folder);
        saveWindowPng(window, folder + "/" + name + ".png");
    }
};

TEST_F(HelpCentralVideoTest, TheWagesPagesVideoLinkPlaysTheClipInThePopUpWindow) {
    // F1 opens Help Central; its Contents button goes to the index, whose
    // "Wages" link goes to the page about wages.
    pressKey(VK_F1);
    runUntilIdle();
    HWND help = helpWindow();
    ASSERT_NE(help, nullptr);
    click(findControl(help, ContentsButton));
    runUntilIdle();
    ASSERT_EQ(helpPageTitle(help), "Mavlet Help Contents");
    clickOn(help, linkTo(help, "wages.htm"));
    ASSERT_EQ(helpPageTitle(help), "Wages");

    clickOn(help, page(help).element("wagesvideo"));
    auto* popup = dynamic_cast<PopupEB*>(
        m_application.getWindowRegistry().findWindow(UIBridgeMgmt::PopupExplanationWindowId));
    ASSERT_NE(popup, nullptr) << "the clip opens in the pop-up explanation";
    EXPECT_EQ(windowText(popup->m_hWnd), " Mavlet 2006 - sample.avi");
    EXPECT_EQ(helpPageTitle(help), "Wages") << "Help Central stays on its page";
    browser::MediaPlayer* player = popup->getView()->GetPageView()->videoPlayer();
    ASSERT_NE(player, nullptr) << "the clip is played, not shown as text";
    ASSERT_TRUE(player->opened());
    EXPECT_TRUE(player->playing());
    advanceClock(3000);
    runUntilIdle();
    EXPECT_EQ(player->timeText(), "0:03 / 0:10");
    const RECT picture = player->pictureRect();
    EXPECT_EQ(windowPixel(popup->getView()->m_hWnd,
                          POINT{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2}),
              RGB(0x10, 0x30, 0x80))
        << "the clip's frame";
    shoot(help, "helpcentral-wages-video-link");
    shoot(popup->m_hWnd, "helpcentral-video");

    // Closed while playing: the clip goes with the window; Help Central closes.
    popup->PostMessage(WM_CLOSE);
    runUntilIdle();
    EXPECT_EQ(m_application.getWindowRegistry().findWindow(UIBridgeMgmt::PopupExplanationWindowId), nullptr);
    click(findControl(help, CloseButton));
    runUntilIdle();
    EXPECT_FALSE(IsWindow(help));
}

} // namespace
