// The program on an X display of the test's own, worked as a person works
// it: its windows are X windows of the right size and title, the menu bar
// opens its menus on a click and from the keyboard, the close box runs the
// shut-down with its save question, and what the display shows is what the
// window paints.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramRunSupport.h"
#include "ShellTestSupport.h"
#include "datatier/persistence/ReturnFile.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/testdriver/XvfbSession.h"
#include "platform/win32/user/UserHooks.h"
#include "shell/MavletRetailWin.h"

namespace {

namespace fs = std::filesystem;
using testdriver::XWindowInfo;
using ::testing::HasSubstr;

// The main window's frame is 4 pixels, its caption and menu bar 19 each.
constexpr int Frame = 4;
constexpr int MenuBarTop = Frame + 19;

// The main window of this title once it is up and the splash picture has
// gone, as a person waits for it before the first click (which would only
// take the picture away).
std::optional<XWindowInfo> waitForMain(testdriver::XvfbSession& x, const std::string& title) {
    const auto main = x.waitForWindow(title);
    if (main)
        testdriver::waitUntil(
            [&] {
                for (const XWindowInfo& window : x.windows())
                    if (window.viewable && window.name.empty() && window.id != main->id)
                        return false;
                return true;
            },
            5000);
    return main;
}

class X11ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testdriver::XvfbSession::installed())
            GTEST_SKIP() << "Xvfb is not installed: scripts/install-deps installs it";
        ASSERT_TRUE(m_x.available()) << m_x.problem();
    }

    // The program started on the display with these arguments.
    void start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), MAVLET_PROGRAM);
        m_run =
            std::make_unique<testdriver::ChildProcess>(arguments, m_program.environment(m_x.displayName()));
        ASSERT_TRUE(m_run->started());
    }

    // A return whose calculated lines are not yet calculated: opening it
    // calculates them, says so, and so has changes to save.
    std::string staleReturn() {
        std::ifstream in(m_program.sampleReturn());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t form = text.find("<form id=\"1\" copy=\"1\">");
        const std::size_t end = text.find("</form>", form) + std::string("</form>").size();
        text.replace(form, end - form, "<form id=\"1\" copy=\"1\"/>");
        // Saved so, it carries the digest of what it now holds.
        text = PersistanceMgmt::ReturnFile::withDigest(text.substr(0, text.rfind("<?mavlet-digest")));
        std::ofstream(m_program.driveC() / "Returns" / "Pat.m06") << text;
        return "-file:C:\\Returns\\Pat.m06";
    }

    programtest::ProgramInstallation m_program;
    testdriver::XvfbSession m_x;
    std::unique_ptr<testdriver::ChildProcess> m_run;
};

TEST_F(X11ProgramTest, TheMainWindowShowsMaximisedWithTheReturnsTitle) {
    start({"-file:" + m_program.sampleReturn().string()});
    const auto window = m_x.waitForWindow("sample - Mavlet 2006");
    ASSERT_TRUE(window) << m_run->errors();
    EXPECT_EQ(window->klass, "Mavlet");
    // Maximised: the frame lies just off the screen, the rest fills it.
    EXPECT_EQ(window->x, -Frame);
    EXPECT_EQ(window->y, -Frame);
    EXPECT_EQ(window->width, 1024 + 2 * Frame);
    EXPECT_EQ(window->height, 768 + 2 * Frame);
}

TEST_F(X11ProgramTest, TheMenuBarOpensAMenuOnAClickAndFromTheKeyboard) {
    start({"-file:" + m_program.sampleReturn().string()});
    ASSERT_TRUE(waitForMain(m_x, "sample - Mavlet 2006")) << m_run->errors();

    // "File" is the first item of the bar; its menu drops below it.
    m_x.click(14, MenuBarTop + 9 - Frame);
    auto menus = m_x.waitForPopups(1);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].x, 0);
    EXPECT_EQ(menus[0].y, MenuBarTop + 19 - Frame);
    EXPECT_GT(menus[0].height, 300) << "the File menu's entries";
    // Escape closes it; Alt+T opens the Tools menu, further right.
    m_x.key("Escape");
    ASSERT_TRUE(m_x.waitForPopups(0).empty());
    m_x.key("alt+t");
    menus = m_x.waitForPopups(1);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_GT(menus[0].x, 100);
    m_x.key("Escape");
    EXPECT_TRUE(m_x.waitForPopups(0).empty());
}

// File, then Open Saved Return, opens the file dialog; the name typed into
// its edit box and Enter open that return.
TEST_F(X11ProgramTest, AMenuCommandOpensTheFileDialogAndTheNameTypedOpensTheReturn) {
    fs::copy_file(m_program.sampleReturn(), m_program.driveC() / "Returns" / "Pat.m06");
    start({"-file:" + m_program.sampleReturn().string()});
    ASSERT_TRUE(waitForMain(m_x, "sample - Mavlet 2006")) << m_run->errors();

    m_x.click(14, MenuBarTop + 9 - Frame); // File
    const auto menus = m_x.waitForPopups(1);
    ASSERT_EQ(menus.size(), 1u);
    m_x.click(menus[0].x + 40, menus[0].y + 2 + 19 + 9); // Open Saved Return..., its second entry
    ASSERT_TRUE(m_x.waitForWindow("Open Tax Return")) << m_run->errors();
    m_x.type("C:\\Returns\\Pat.m06");
    m_x.key("Return");
    EXPECT_TRUE(m_x.waitForWindowGone("Open Tax Return"));
    EXPECT_TRUE(m_x.waitForWindow("Pat - Mavlet 2006")) << m_run->errors();
}

// The close box asks whether to save the changed return; Cancel keeps the
// program, No ends it through the whole shut-down.
TEST_F(X11ProgramTest, TheCloseBoxAsksToSaveAndNoEndsTheProgram) {
    start({staleReturn()});
    // The lines figured as the return opened are told first.
    ASSERT_TRUE(m_x.waitForWindow("Mavlet", 20000, true)) << m_run->errors();
    m_x.key("Return");
    ASSERT_TRUE(m_x.waitForWindowGone("Mavlet", 20000, true));
    const auto main = waitForMain(m_x, "Pat - Mavlet 2006");
    ASSERT_TRUE(main) << m_run->errors();
    const int closeX = main->x + main->width - Frame - 10, closeY = main->y + Frame + 9;

    // The question's buttons Yes, No and Cancel stand in a row at its foot.
    m_x.click(closeX, closeY);
    auto question = m_x.waitForWindow("Mavlet", 20000, true);
    ASSERT_TRUE(question) << m_run->errors();
    m_x.click(question->x + question->width - 55, question->y + question->height - 26); // Cancel
    ASSERT_TRUE(m_x.waitForWindowGone("Mavlet", 20000, true));
    ASSERT_TRUE(m_x.waitForWindow("Pat - Mavlet 2006"));
    EXPECT_TRUE(m_run->running());

    m_x.click(closeX, closeY);
    question = m_x.waitForWindow("Mavlet", 20000, true);
    ASSERT_TRUE(question) << m_run->errors();
    m_x.click(question->x + question->width / 2, question->y + question->height - 26); // No
    const auto ended = m_run->wait(30000);
    EXPECT_EQ(ended.exitCode, 0) << ended.err << ended.out;
    // The return was not saved: it still holds its lines uncalculated.
    std::ifstream saved(m_program.driveC() / "Returns" / "Pat.m06");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("<form id=\"1\" copy=\"1\"/>"));
}

// What the display shows of the main window is, pixel for pixel, what the
// window paints into its image with no display at all.
class X11ScreenshotTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        if (!testdriver::XvfbSession::installed())
            GTEST_SKIP() << "Xvfb is not installed: scripts/install-deps installs it";
        ASSERT_TRUE(m_x.available()) << m_x.problem();
    }

    programtest::ProgramInstallation m_program;
    testdriver::XvfbSession m_x{1024, 768};
};

TEST_F(X11ScreenshotTest, TheDisplayShowsTheImageTheWindowPaints) {
    testdriver::ChildProcess program({MAVLET_PROGRAM, "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06"},
                                     m_program.environment(m_x.displayName()));
    ASSERT_TRUE(waitForMain(m_x, "sample - Mavlet 2006")) << program.errors();
    // Once the painting is done two screenshots in a row are the same.
    cairo_surface_t* shot = nullptr;
    testdriver::waitUntil(
        [&] {
            cairo_surface_t* next = m_x.screenshot();
            const bool settled =
                shot && next && testdriver::differingPixels(shot, 0, 0, next, 0, 0, 1024, 768) == 0;
            if (shot)
                cairo_surface_destroy(shot);
            shot = next;
            return settled;
        },
        20000);
    ASSERT_NE(shot, nullptr);

    // The same program, in this process, with no display.
    testdriver::setScreen(1024, 768);
    m_session.setCommandLine({"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06"});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    testdriver::runUntilIdle(); // the interview's page loads as the program runs
    cairo_surface_t* painted = win32::user::windowSurface(AfxGetMainWnd()->m_hWnd);
    ASSERT_NE(painted, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(painted), 1024 + 2 * Frame);
    EXPECT_EQ(testdriver::differingPixels(shot, 0, 0, painted, Frame, Frame, 1024, 768), 0);
    cairo_surface_destroy(shot);
    if (application.getPresentationModel()->getTaxDataStore().isSaveNeeded())
        testdriver::answerMessageBox(IDNO);
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    application.Run();
}

} // namespace
