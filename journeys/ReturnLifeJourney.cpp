// A return's life from a person's side: the question about saving comes
// only after a change, a new return begun from any page of the interview is
// a clean one, and what was typed into a return not saved yet outlives a
// crash of the program.

#include "journeys/Journey.h"

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

#include <csignal>
#include <filesystem>

namespace journeys {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int WelcomeTab = 5501, ExtensionStep = 5542, FileTab = 5504, PaperFilingStep = 5565;
constexpr int RefundPicture = 6046, StateRefundPicture = 6048;
constexpr int FederalTab = 5502, PaymentsStep = 5550, ShowFormButton = 6039, HideFormButton = 6040;
constexpr int PersonalStep = 5543, OpenButton = 6033;
constexpr char SaveQuestion[] = "Do you want to save existing return?";

class ReturnLifeSession : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    // File > Create New Return: the save question, when it comes, answered
    // with `answer`; whether it came.
    bool createNewReturn(const std::string& answer) {
        menu({"File", "Create New Return"});
        const auto question = messageOnceTaken(SaveQuestion);
        if (question) {
            const auto box = waitForWindow("Mavlet", WaitMs, true);
            EXPECT_TRUE(box);
            if (box) {
                screenshot("save-question");
                clickButton(*box, answer);
            }
        }
        return question.has_value();
    }

    // The Save As dialog that the first save of a return opens: the name
    // typed, and the Returns folder made when the program asks.
    void saveAsNamed(const std::string& name) {
        ASSERT_TRUE(waitForWindow("Save As", WaitMs));
        type(name);
        key("Return");
        if (messageOnceTaken("Create directory?"))
            key("Return");
        ASSERT_TRUE(waitForWindowGone("Save As", WaitMs));
    }

    // A return opened again, or a new one after another, shows the first
    // page: "Start My Return" goes on where the return was left.
    void startWorking() {
        if (describe().button("Start My Return") == nullptr)
            return;
        ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Start My Return"));
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text != "Welcome to Mavlet 2006";
        })) << "the return did not open for work";
    }

    // The step's page, unless the return opened on it already (a return
    // opened again goes on where it was left).
    void toStep(int tab, int step, const std::string& heading) {
        ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), tab));
        waitUntilTaken();
        waitForDrawn();
        if (pageHeading() != heading)
            ASSERT_NO_FATAL_FAILURE(goToStep(tab, step));
        EXPECT_EQ(pageHeading(), heading);
    }

    // A new return shows the Welcome page, blank figures and no exception.
    void expectACleanNewReturn(const std::string& step) {
        ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006", WaitMs, true));
        EXPECT_FALSE(waitForMessage("Exception", 2000)) << "an exception was shown";
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "Welcome to Mavlet 2006";
        })) << pageHeading();
        waitForDrawn();
        screenshot(step);
        EXPECT_THAT(pageContent(), HasSubstr("Your return: Untitled"));
    }

    // Looks at the return the way a person looks, changing nothing: Back
    // and Next, the form under the interview, F1's help, a form in Forms
    // Central, and a print of the whole return.
    void lookWithoutChanging() {
        pageButton("navbtnleft");
        pageButton("navbtnright");
        EXPECT_EQ(pageHeading(), "Payments and Withholding");
        ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), ShowFormButton));
        waitForDrawn();
        screenshot("form-under-the-interview");
        ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), HideFormButton));
        key("F1");
        const auto help = waitForWindow("Help Central");
        ASSERT_TRUE(help);
        x().closeWindow(help->id);
        ASSERT_TRUE(waitForWindowGone("Help Central"));
        menu({"Forms", "Open Forms..."});
        const auto central = waitForWindow("Forms Central");
        ASSERT_TRUE(central);
        const Screen list = describe(*central);
        const Shown* form =
            list.find([](const Shown& s) { return s.kind == "listitem" && s.text.starts_with("W-2 ("); });
        ASSERT_NE(form, nullptr) << list.texts();
        click(*form);
        clickControl(*central, OpenButton);
        waitForDrawn(*central);
        screenshot("forms-central");
        x().closeWindow(central->id);
        ASSERT_TRUE(waitForWindowGone("Forms Central"));
        const auto printed = printTheReturn("60,450");
        ASSERT_TRUE(printed) << "no PDF of the return";
        keep(*printed, "looked-at.pdf");
        // The next print is known by its own figures.
        std::filesystem::remove(*printed);
    }
};

// The sample looked at from its Payments page without a change: File >
// Create New Return asks nothing and brings a clean return. Typing into
// that return is a change: the question comes, and Yes saves it under the
// name given; it opens again with what was typed, and prints.
TEST_F(ReturnLifeSession, TheSaveQuestionComesOnlyAfterAChange) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PaymentsStep, "Payments and Withholding"));
    EXPECT_EQ(pageHeading(), "Payments and Withholding");
    ASSERT_NO_FATAL_FAILURE(lookWithoutChanging());
    EXPECT_FALSE(createNewReturn("Cancel")) << "asked after only looking";
    ASSERT_NO_FATAL_FAILURE(expectACleanNewReturn("new-after-looking"));

    // A new return looked at is not changed either.
    EXPECT_FALSE(createNewReturn("Cancel")) << "asked of a new return nothing was typed into";
    ASSERT_NO_FATAL_FAILURE(expectACleanNewReturn("new-again"));

    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PaymentsStep, "Payments and Withholding"));
    enter("64.40", "120");
    EXPECT_TRUE(createNewReturn("Yes")) << "no question after a change";
    ASSERT_NO_FATAL_FAILURE(saveAsNamed("Withheld"));
    ASSERT_NO_FATAL_FAILURE(expectACleanNewReturn("new-after-saving"));

    // Saved, it opens again with its figure: $120 withheld and nothing
    // else, so no tax, $120 of payments (line 72) and a refund of $120.
    menu({"File", "Open Saved Return..."});
    ASSERT_TRUE(waitForWindow("Open Tax Return"));
    type("Withheld.m06"); // the dialog looks in the returns folder
    key("Return");
    ASSERT_TRUE(waitForWindow("Withheld - Mavlet 2006", WaitMs, true));
    ASSERT_NO_FATAL_FAILURE(startWorking());
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PaymentsStep, "Payments and Withholding"));
    expectPageShows({"Federal income tax withheld (line 64) 120", "Total payments (line 72) 120"});
    const auto printed = printTheReturn("1040");
    ASSERT_TRUE(printed);
    keep(*printed, "withheld.pdf");
    EXPECT_THAT(pdfText(*printed), ContainsRegex("total payments[ .]*72 +120"));
    EXPECT_FALSE(createNewReturn("Cancel")) << "asked after opening and printing";
}

// "I want to file an extension" chosen on the sample: the refund meter shows
// "EXTENSION" whole inside the federal field, and the File tab's checklist
// for mailing the return tells of Form 4868 (due April 17, 2007) and the
// return's new date (October 15, 2007) instead of "Mail it by April 17,
// 2007". The choice saved, the return reopened from the recent list keeps
// it; taken back, the checklist tells to mail the return by April 17, 2007
// again with the sample's refund ($436: wages $60,450 less the $5,150
// standard deduction and one $3,300 exemption leave $52,000 taxable, whose
// tax in the 2006 single column is $9,564; $10,000 withheld).
TEST_F(ReturnLifeSession, TheFileTabFollowsTheExtensionChoice) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(toStep(WelcomeTab, ExtensionStep, "Filing an Extension"));
    EXPECT_EQ(pageHeading(), "Filing an Extension");
    click(*describe().element("92.1206"));
    const auto meter = waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "picture" && s.id == std::to_string(RefundPicture) &&
               s.visible();
    });
    ASSERT_TRUE(meter);
    waitForDrawn();
    screenshot("extension-meter");
    // The word ends inside the field: the field's last columns, before its
    // edge, show only the field's own colour.
    const auto edge = pixelsIn(meter->right - 8, meter->top + 10, meter->right - 4, meter->bottom - 8);
    for (const auto& row : edge)
        for (const std::uint32_t pixel : row)
            EXPECT_EQ(pixel, edge.front().front()) << "\"EXTENSION\" runs into the field's edge";
    const Screen shown = describe();
    const Shown* state = shown.find([](const Shown& s) {
        return s.kind == "element" && s.klass == "picture" && s.id == std::to_string(StateRefundPicture);
    });
    ASSERT_NE(state, nullptr);
    EXPECT_GE(state->left, meter->right);

    ASSERT_NO_FATAL_FAILURE(toStep(FileTab, PaperFilingStep, "Print and Mail Your Return"));
    EXPECT_EQ(pageHeading(), "Print and Mail Your Return");
    EXPECT_THAT(pageContent(), HasSubstr("You are filing an extension (Form 4868)."));
    EXPECT_THAT(pageContent(),
                HasSubstr("File Form 4868 by April 17, 2007; your return is then due by October 15, 2007."));
    EXPECT_THAT(pageContent(), Not(HasSubstr("Mail it by")));
    EXPECT_THAT(pageContent(), Not(HasSubstr("Mail your return by")));
    screenshot("extension-checklist");

    menu({"File", "Save"});
    EXPECT_TRUE(createNewReturn("Cancel") == false) << "asked after the return was saved";
    ASSERT_NO_FATAL_FAILURE(expectACleanNewReturn("new"));
    menu({"File", "1 C:\\...\\Mavlet\\samples\\sample.m06"});
    ASSERT_TRUE(waitForWindow("sample - Mavlet 2006", WaitMs, true));
    ASSERT_NO_FATAL_FAILURE(startWorking());
    ASSERT_NO_FATAL_FAILURE(toStep(FileTab, PaperFilingStep, "Print and Mail Your Return"));
    EXPECT_THAT(pageContent(), HasSubstr("File Form 4868 by April 17, 2007"));

    ASSERT_NO_FATAL_FAILURE(toStep(WelcomeTab, ExtensionStep, "Filing an Extension"));
    click(*describe().element("92.1206"));
    waitUntilTaken();
    ASSERT_NO_FATAL_FAILURE(toStep(FileTab, PaperFilingStep, "Print and Mail Your Return"));
    EXPECT_THAT(pageContent(), HasSubstr("Mail your return by April 17, 2007."));
    EXPECT_THAT(pageContent(), HasSubstr("Your refund is $436."));
    EXPECT_THAT(pageContent(), Not(HasSubstr("Form 4868")));
    screenshot("checklist");
}

// AutoSave at its shortest interval keeps a return that has no name yet: a
// new return typed into for longer than the interval, then the program
// killed, is offered back at the next start with what was typed; once it
// is saved under a name the recovery file goes, and the saved return opens
// and prints with the figures typed. Offered again after another crash and
// declined, the recovery file goes as well.
//
// The figures: a return with no income and $250 withheld on a Form 1099-INT
// (Payments page, line 64) owes no tax (line 63 0); line 72 totals the
// payments, $250, all of it overpaid and refunded (lines 73 and 74a $250).
TEST_F(ReturnLifeSession, AutoSaveKeepsANewReturnThroughACrash) {
    const std::filesystem::path recovery = installation().userData() / "Returns" / "Untitled.recovery";
    start();
    ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Start a New Return"));
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006", WaitMs, true));
    ASSERT_NO_FATAL_FAILURE(setAutoSaveEveryMinute("autosave-one-minute"));

    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PersonalStep, "Your Name and Social Security Number"));
    enter("92.1", "Robin");
    enter("92.3", "Quill");
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PaymentsStep, "Payments and Withholding"));
    enter("64.40", "250");
    // The person types on for 100 seconds.
    moveClockOn(100);
    ASSERT_TRUE(waitForFile(recovery)) << "AutoSave kept nothing of the new return";
    EXPECT_EQ(std::filesystem::status(recovery).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_NO_FATAL_FAILURE(killTheProgram());

    // The next start offers it back, with what was typed.
    start();
    const auto offer = waitForMessage("not saved when the program last ended");
    ASSERT_TRUE(offer) << "the kept return was not offered";
    screenshot("offered");
    clickButton(*waitForWindow("Mavlet", 1000, true), "Yes");
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006", WaitMs, true));
    ASSERT_NO_FATAL_FAILURE(startWorking());
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PaymentsStep, "Payments and Withholding"));
    expectPageShows({"Federal income tax withheld (line 64) 250", "Total payments (line 72) 250"});
    screenshot("recovered");
    menu({"File", "Save"});
    ASSERT_NO_FATAL_FAILURE(saveAsNamed("Robin"));
    ASSERT_TRUE(waitForWindow("Robin - Mavlet 2006", WaitMs, true));
    // The file goes once the program is back from the save; the title may
    // change a moment before.
    EXPECT_TRUE(testdriver::waitUntil([&] { return !std::filesystem::exists(recovery); }, WaitMs))
        << "the recovery file stayed after the save";

    // Saved, it opens again and prints what was typed.
    menu({"File", "Open Saved Return..."});
    ASSERT_TRUE(waitForWindow("Open Tax Return"));
    type("Robin.m06");
    key("Return");
    ASSERT_TRUE(waitForWindow("Robin - Mavlet 2006", WaitMs, true));
    const auto printed = printTheReturn("Quill");
    ASSERT_TRUE(printed);
    keep(*printed, "robin.pdf");
    const std::string text = pdfText(*printed);
    EXPECT_THAT(text, HasSubstr("Robin"));
    EXPECT_THAT(text, ContainsRegex("withheld \\(W-2 and 1099\\)[ .]*64 +250"));
    EXPECT_THAT(text, ContainsRegex("total payments[ .]*72 +250"));
    EXPECT_THAT(text, ContainsRegex("you overpaid[ .]*73 +250"));
    EXPECT_THAT(text, ContainsRegex("check here[ .]*74a +250"));

    // Another new return typed into, another crash: declined, it goes.
    EXPECT_FALSE(createNewReturn("Cancel"));
    ASSERT_NO_FATAL_FAILURE(expectACleanNewReturn("new-after-robin"));
    ASSERT_NO_FATAL_FAILURE(startWorking());
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PersonalStep, "Your Name and Social Security Number"));
    enter("92.1", "Sam");
    moveClockOn(100);
    ASSERT_TRUE(waitForFile(recovery));
    ASSERT_NO_FATAL_FAILURE(killTheProgram());
    start();
    ASSERT_TRUE(waitForMessage("not saved when the program last ended"));
    clickButton(*waitForWindow("Mavlet", 1000, true), "No");
    ASSERT_TRUE(waitForMessageGone("not saved when the program last ended"));
    // The question's box goes before the program, back from it, drops the file.
    EXPECT_TRUE(testdriver::waitUntil([&] { return !std::filesystem::exists(recovery); }, WaitMs))
        << "the recovery file stayed after it was declined";
    expectAnswering();
}

} // namespace
} // namespace journeys
