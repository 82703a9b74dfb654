// The memo pad from the Tools menu: a note typed, printed, and the pad
// closed; the program goes on answering.

#include "journeys/Journey.h"

namespace journeys {
namespace {

// The memo pad's text box and bitmap buttons.
constexpr int TextBox = 15, CloseButton = 1, PrintButton = 13;

class MemoPadJourney : public Journey {};

TEST_F(MemoPadJourney, PrintThenCloseLeavesTheProgramAnswering) {
    start();
    menu({"Tools", "Memo Pad"});
    const auto pad = waitForWindow("Memo Pad");
    ASSERT_TRUE(pad);
    clickControl(*pad, TextBox);
    type("Receipts in the blue folder");
    const auto typed = waitForShown(
        [](const Shown& s) { return s.isClass("Edit") && s.text == "Receipts in the blue folder"; }, *pad);
    EXPECT_TRUE(typed) << describe(*pad).texts();
    screenshot("typed");

    clickControl(*pad, PrintButton);
    // The program's printer prints to a file: the name it offers is taken.
    ASSERT_TRUE(waitForWindow("Print to File"));
    key("Return");
    const auto printed = waitForPdfHolding("Receipts in the blue folder");
    ASSERT_TRUE(printed) << "no printed page holds the note";
    keep(*printed, "printed.pdf");
    expectAnswering();
    screenshot("printed");

    clickControl(*pad, CloseButton);
    EXPECT_TRUE(waitForWindowGone("Memo Pad"));
    expectAnswering();
    screenshot("closed");
    // The main window still takes a click: its Tools menu opens and closes.
    menu({"Tools"});
    EXPECT_EQ(waitForMenus(1).size(), 1u);
    key("Escape");
    key("Escape");
    EXPECT_TRUE(waitForMenus(0).empty());
    expectAnswering();
}

} // namespace
} // namespace journeys
