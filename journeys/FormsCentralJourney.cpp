// Forms Central from the Forms menu: a form opened from the list, a new
// copy made (its question comes up over the window) and deleted again; a
// field being typed in stays drawn when the window is maximised.

#include "journeys/Journey.h"

namespace journeys {
namespace {

// Works Forms Central by mouse and menu and judges it by the controls and the drawing it shows.
// Each test starts the program, gets the window from openFormsCentral, opens one form with
// openForm, and hands that same window to the later looks and clicks, so they concern Forms
// Central and not the main window. The numbers are control ids; the conditions passed to
// waitForShown compare them as text, so "6044" there is CopyList and "6052" is FieldEditor.
constexpr int FormList = 200, OpenButton = 6033, CloseFormButton = 6034, DeleteButton = 6028,
              NewCopyButton = 6041, CopyList = 6044, FieldEditor = 6052;

class FormsCentralJourney : public Journey {
protected:
    std::optional<XWindowInfo> openFormsCentral() {
        openTheReturnForWork();
        menu({"Forms", "Open Forms..."});
        return waitForWindow("Forms Central");
    }

    // The title is matched as a prefix of the list entry. A failed ASSERT leaves only this helper,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void openForm(const XWindowInfo& central, const std::string& title) {
        const Screen list = describe(central);
        const Shown* entry =
            list.find([&](const Shown& s) { return s.kind == "listitem" && s.text.starts_with(title); });
        ASSERT_NE(entry, nullptr) << list.texts();
        click(*entry);
        clickControl(central, OpenButton);
        ASSERT_TRUE(
            waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "6034"; }, central))
            << "the form did not open";
    }

    // With no copy list in the window this gives an empty text, so a comparison with "Copy 1"
    // fails instead of reading through a null pointer.
    std::string copyShown(const XWindowInfo& central) {
        const Screen shown = describe(central);
        const Shown* copies = shown.control(CopyList);
        return copies ? copies->text : "";
    }
};

TEST_F(FormsCentralJourney, AFormOpensACopyIsAddedAndDeleted) {
    start();
    const auto central = openFormsCentral();
    ASSERT_TRUE(central);
    ASSERT_NO_FATAL_FAILURE(openForm(*central, "W-2"));
    EXPECT_EQ(copyShown(*central), "Copy 1");

    clickControl(*central, NewCopyButton);
    const auto question = waitForWindow("Create New Copy");
    ASSERT_TRUE(question);
    // Over the middle of Forms Central.
    const Screen asked = describe(*question);
    const Screen owner = describe(*central);
    // Centres may differ by two pixels: with the owner's at 400, 398 to 402 pass.
    EXPECT_NEAR(asked.window()->centreX(), owner.window()->centreX(), 2);
    EXPECT_NEAR(asked.window()->centreY(), owner.window()->centreY(), 2);
    screenshot("new-copy-question");
    clickButton(*question, "Yes");
    EXPECT_TRUE(waitForWindowGone("Create New Copy"));
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 2"; }, *central))
        << copyShown(*central);
    screenshot("copy-2");

    // Copy 2 is the one shown here, so it is the one deleted and the list must come back to Copy
    // 1.
    clickControl(*central, DeleteButton);
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 1"; }, *central))
        << copyShown(*central);
    screenshot("copy-deleted");
    clickControl(*central, CloseFormButton);
    x().closeWindow(central->id);
    EXPECT_TRUE(waitForWindowGone("Forms Central"));
    expectAnswering();
}

TEST_F(FormsCentralJourney, AFieldBeingTypedInStaysDrawnWhenTheWindowIsMaximised) {
    start();
    const auto central = openFormsCentral();
    ASSERT_TRUE(central);
    ASSERT_NO_FATAL_FAILURE(openForm(*central, "Taxpayer Information"));
    const auto field =
        waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "6052"; }, *central);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text, "John");
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*field) > 20; }, WaitMs)) << "the name is not drawn";

    // The maximise box, left of the close box in the window's caption.
    const Screen before = describe(*central);
    // With the right edge at 800 and the top at 100, the click lands at 770, 112.
    click(before.window()->right - 30, before.window()->top + 12);
    // The editor's changed left edge is the sign that the window was laid out anew.
    const auto maximised = waitForShown(
        [&](const Shown& s) { return s.kind == "window" && s.id == "6052" && s.left != field->left; },
        *central);
    ASSERT_TRUE(maximised) << "the window was not maximised";
    EXPECT_EQ(maximised->text, "John");
    EXPECT_TRUE(maximised->focused());
    // Ink is looked for at the editor's new place, since the earlier field still holds the old
    // one.
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*maximised) > 20; }, WaitMs))
        << "the name is not drawn after maximising";
    screenshot("maximised");
    expectAnswering();
}

} // namespace
} // namespace journeys
