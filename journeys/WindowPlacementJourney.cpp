// Where windows come up on screens of the sizes people have: the main
// window, kept at a place from a larger screen, lies inside this one with
// its bottom bar; a dialog comes up over the middle of the main window.

#include "journeys/Journey.h"

#include <fstream>

namespace journeys {
namespace {

constexpr int FederalTab = 5502, FinishStep = 5551;

struct ScreenCase {
    int width, height;
};

class WindowPlacementJourney : public Journey, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void expectInsideTheScreen(const Shown& thing, const std::string& what) {
        const ScreenCase& screen = GetParam();
        EXPECT_GE(thing.left, 0) << what;
        EXPECT_GE(thing.top, 0) << what;
        EXPECT_LE(thing.right, screen.width) << what;
        EXPECT_LE(thing.bottom, screen.height) << what;
    }
};

TEST_P(WindowPlacementJourney, TheMainWindowAndADialogComeUpInsideTheScreen) {
    const ScreenCase& screen = GetParam();
    useScreen(screen.width, screen.height);
    // The main window's place as a 1600 x 1200 screen left it.
    std::ofstream(installation().userData() / "Mavlet.cfg") << "B ui_prop_update_on_start=0\n"
                                                            << "I ui_prop_main_wnd_x=60\n"
                                                            << "I ui_prop_main_wnd_y=80\n"
                                                            << "I ui_prop_main_wnd_width=1500\n"
                                                            << "I ui_prop_main_wnd_height=1100\n";
    start();
    const Screen main = describe();
    ASSERT_NE(main.window(), nullptr);
    expectInsideTheScreen(*main.window(), "the main window");

    // The refund page, with the bottom bar's Show Form button.
    goToStep(FederalTab, FinishStep);
    const auto showForm = waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "6039"; });
    ASSERT_TRUE(showForm) << describe().texts();
    expectInsideTheScreen(*showForm, "the Show Form button");
    screenshot("refund");

    // A dialog without a place of its own: over the middle of the main window.
    menu({"File", "Import Financial Information..."});
    const auto format = waitForWindow("Import Financial Information");
    ASSERT_TRUE(format);
    const Screen dialog = describe(*format);
    ASSERT_NE(dialog.window(), nullptr);
    expectInsideTheScreen(*dialog.window(), "the dialog");
    EXPECT_NEAR(dialog.window()->centreX(), main.window()->centreX(), 2);
    EXPECT_NEAR(dialog.window()->centreY(), main.window()->centreY(), 2);
    clickButton(*format, "Cancel");
    EXPECT_TRUE(waitForWindowGone("Import Financial Information"));
    expectAnswering();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacementJourney,
                         ::testing::Values(ScreenCase{1024, 768}, ScreenCase{1280, 1024}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace journeys
