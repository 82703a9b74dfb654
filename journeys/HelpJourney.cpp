// Help as a person reads it. Help Central from the Help menu, a topic
// followed from its contents; a pop-up explanation opened from an interview
// page's link. Help that answers: F1 on the W-2 page opens the help about
// the W-2, Shortcut Keys lists the keys, the search goes to the help page it
// found and says when it finds nothing, the questions beside a form and in
// the Error Check window open their answers. The main window: the refund
// meter's tip, the form's help links in form mode, the interview's savings
// check whose tips go to their lines; Jump To Related in Forms Central.

#include "journeys/Journey.h"

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

constexpr int FederalTab = 5502, IncomeStep = 5545, FinishStep = 5551;
constexpr int BackToInterview = 6034, FieldEditor = 6052, CopyList = 6044;

// What the journeys share: reading Help Central, and moving on the interview.
class HelpPages : public Journey {
protected:
    // Waits for Help Central to show a page whose heading is `heading`.
    std::optional<XWindowInfo> helpShowing(const std::string& heading) {
        const auto help = waitForWindow("Help Central");
        if (!help)
            return help;
        const auto shown = waitForShown(
            [&](const Shown& s) {
                return s.kind == "element" && (s.klass == "h1" || s.klass == "h2") && s.text == heading;
            },
            *help);
        EXPECT_TRUE(shown) << "Help Central does not show \"" << heading << "\":\n"
                           << describe(*help).texts();
        return shown ? help : std::nullopt;
    }
    void closeHelp(const XWindowInfo& help) {
        x().closeWindow(help.id);
        EXPECT_TRUE(waitForWindowGone("Help Central"));
    }
    // A link or go-to button of a glyph pane (or a page) whose text holds
    // `text`, where it stands once its window has come up whole: a pane
    // lists what it will show before it is laid out and drawn.
    std::optional<Shown> clickable(const std::string& kind, const std::string& text,
                                   std::optional<XWindowInfo> window = std::nullopt) {
        const auto accepts = [&](const Shown& s) {
            return s.kind == "element" && s.klass == kind && s.text.find(text) != std::string::npos;
        };
        if (!waitForShown(accepts, window))
            return std::nullopt;
        waitForDrawn(window);
        return waitForShown(accepts, window);
    }
};

class HelpJourney : public HelpPages {};

TEST_F(HelpJourney, HelpCentralFollowsATopicFromItsContents) {
    start();
    menu({"Help", "How To Use Mavlet"});
    const auto help = helpShowing("How To Use Mavlet");
    ASSERT_TRUE(help);
    const auto contents = clickable("a", "Contents", *help);
    ASSERT_TRUE(contents) << describe(*help).texts();
    click(*contents);
    const auto wages =
        waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Wages"; }, *help);
    ASSERT_TRUE(wages) << describe(*help).texts();
    screenshot("contents");
    click(*wages);
    ASSERT_TRUE(helpShowing("Wages"));
    screenshot("topic");
    closeHelp(*help);
    expectAnswering();
}

TEST_F(HelpJourney, APopUpExplanationOpensFromAPageAndCloses) {
    start();
    openTheReturnForWork();
    goToStep(FederalTab, IncomeStep);
    const auto link = waitForShown([](const Shown& s) { return s.kind == "element" && s.id == "w2video"; });
    ASSERT_TRUE(link) << pageHeading() << "\n" << describe().texts();
    click(*link);
    const auto popup = waitForWindow("Mavlet 2006 -");
    ASSERT_TRUE(popup);
    screenshot("pop-up");
    x().closeWindow(popup->id);
    EXPECT_TRUE(waitForWindowGone("Mavlet 2006 -"));
    expectAnswering();
}

// F1 on the W-2 page, then Help > Shortcut Keys.
TEST_F(HelpJourney, F1OnTheW2PageOpensTheW2HelpAndShortcutKeysListTheKeys) {
    start();
    openTheReturnForWork();
    goToStep(FederalTab, IncomeStep);
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    // A W-2 to enter: its page.
    ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Add"));
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "W-2";
    })) << pageHeading();
    key("F1");
    const auto help = helpShowing("Form W-2");
    ASSERT_TRUE(help);
    screenshot("f1-on-w2");
    closeHelp(*help);

    menu({"Help", "Shortcut Keys"});
    const auto keys = helpShowing("Shortcut Keys");
    ASSERT_TRUE(keys);
    screenshot("shortcut-keys");
    closeHelp(*keys);
    expectAnswering();
}

class HelpSearchJourney : public HelpPages {};

// Help > Search: "wag", the keyword Wages, its help page; then a word that
// matches nothing.
TEST_F(HelpSearchJourney, WagGoesToTheWagesPageAndNoMatchSaysSo) {
    start();
    menu({"Help", "Search..."});
    auto search = waitForWindow("Search", WaitMs, true);
    ASSERT_TRUE(search);
    type("wag");
    const auto keyword =
        waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "Wages"; }, *search);
    ASSERT_TRUE(keyword) << describe(*search).texts();
    click(*keyword);
    // The help topic is the list's last: the list is gone down to its end.
    const auto topicList =
        waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "1105"; }, *search);
    ASSERT_TRUE(topicList);
    click(topicList->left + 20, topicList->top + 6);
    key("End");
    const auto topic = waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" && s.text == "Which wages are taxable?" && s.selected();
        },
        *search);
    ASSERT_TRUE(topic) << describe(*search).texts();
    screenshot("search-wag");
    clickButton(*search, "Go there");
    const auto help = helpShowing("Wages");
    ASSERT_TRUE(help);
    screenshot("wages-page");
    closeHelp(*help);

    menu({"Help", "Search..."});
    search = waitForWindow("Search", WaitMs, true);
    ASSERT_TRUE(search);
    type("zzz");
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" &&
                   s.text == "No keywords match your entry. Please try a related term.";
        },
        *search))
        << describe(*search).texts();
    const Screen asked = describe(*search);
    const Shown* go = asked.button("Go there");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->enabled());
    screenshot("search-no-match");
    clickButton(*search, "Close");
    EXPECT_TRUE(waitForWindowGone("Search", WaitMs, true));
    expectAnswering();
}

class HelpQuestionsJourney : public HelpPages {};

// "Who can I claim as a dependent?" beside Form 1040 in Forms Central, and a
// question of the Error Check window.
TEST_F(HelpQuestionsJourney, TheQuestionsBesideAFormAndInTheErrorCheckOpenTheirAnswers) {
    start();
    openTheReturnForWork();
    const auto central = formsCentralOn("Form 1040");
    ASSERT_TRUE(central);
    const auto question = clickable("link", "Who can I claim as a dependent?", *central);
    ASSERT_TRUE(question) << describe(*central).texts();
    screenshot("forms-central-questions");
    click(*question);
    auto help = helpShowing("Who can I claim as a dependent?");
    ASSERT_TRUE(help);
    screenshot("dependents-answer");
    closeHelp(*help);
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));

    const auto errors = runTheFinalErrorCheck();
    ASSERT_TRUE(errors);
    const auto why = clickable("link", "Why should I finish my return", *errors);
    ASSERT_TRUE(why) << describe(*errors).texts();
    click(*why);
    help = helpShowing("Why should I finish my return before I run the Final Error Check?");
    ASSERT_TRUE(help);
    screenshot("error-check-answer");
    closeHelp(*help);
    x().closeWindow(errors->id);
    EXPECT_TRUE(waitForWindowGone("Error Check 2006"));
    expectAnswering();
}

class MainWindowHelpJourney : public HelpPages {};

// The meter's tip, and the form's help links in form mode.
TEST_F(MainWindowHelpJourney, TheMetersTipAndTheFormsHelpLinksInFormMode) {
    start();
    openTheReturnForWork();
    const auto meter = waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "picture" && (s.id == "6046" || s.id == "6047") &&
               s.visible();
    });
    ASSERT_TRUE(meter) << describe().texts();
    waitForDrawn();
    expectInputSent(x().movePointer(meter->centreX(), meter->centreY()), "the pointer moved over the meter");
    const std::vector<XWindowInfo> tips = x().waitForPopups(1);
    ASSERT_EQ(tips.size(), 1u) << "no tip over the meter";
    // The meter draws its own tip: the figures of the tax summary, not a line of text.
    EXPECT_GT(tips.front().width, 150);
    EXPECT_GT(tips.front().height, 100);
    screenshot("meter-tip");

    // The Federal tab's first page, with the taxpayer information worksheet below it.
    clickControl(mainWindow(), FederalTab);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "Your Name and Social Security Number";
    })) << pageHeading();
    // The sample keeps the form hidden under the page: shown first, then
    // alone (the page's buttons are read once it has come up whole).
    ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == "6034" && s.visible();
    })) << "form mode did not come";
    const auto first = clickable("link", "Who should be on this worksheet?");
    ASSERT_TRUE(first) << describe().texts();
    screenshot("form-mode-help-links");
    const auto status = clickable("link", "Which filing status should I choose?");
    ASSERT_TRUE(status);
    click(*status);
    const auto help = helpShowing("Which filing status should I choose?");
    ASSERT_TRUE(help);
    closeHelp(*help);
    clickControl(mainWindow(), BackToInterview);
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; }));
    expectAnswering();
}

// Check for Savings lists the tips over its page; a tip's button goes to its
// line of Form 1040, in the form alone.
TEST_F(MainWindowHelpJourney, TheSavingsCheckListsTheTipsAndATipGoesToItsLine) {
    start();
    openTheReturnForWork();
    goToStep(FederalTab, FinishStep);
    for (int page = 0; page < 6 && pageHeading() != "Check for Tax Savings"; ++page)
        ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Check for Tax Savings");
    ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Check for Savings"));
    const auto tip = clickable("button", "long-distance telephone service");
    ASSERT_TRUE(tip) << describe().texts();
    EXPECT_TRUE(clickable("button", "traditional IRA"));
    screenshot("savings-tips");
    click(*tip);
    // Form 1040 alone, its line 71 in the field editor.
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == "6034" && s.visible();
    })) << "form mode did not come";
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() && s.focused();
    })) << describe().texts();
    screenshot("tip-line");
    clickControl(mainWindow(), BackToInterview);
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; }));
    expectAnswering();
}

class FormsCentralHelpJourney : public HelpPages {};

// The search goes to line 7 of Form 1040 in Forms Central; Jump To Related
// from there goes to the W-2 it comes from.
TEST_F(FormsCentralHelpJourney, JumpToRelatedGoesFromLine7ToTheW2) {
    start();
    openTheReturnForWork();
    menu({"Help", "Search..."});
    const auto search = waitForWindow("Search", WaitMs, true);
    ASSERT_TRUE(search);
    type("wag");
    const auto keyword =
        waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "Wages"; }, *search);
    ASSERT_TRUE(keyword);
    click(*keyword);
    const auto line7 = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text.starts_with("Form 1040, Line 7 - "); },
        *search);
    ASSERT_TRUE(line7) << describe(*search).texts();
    click(*line7);
    clickButton(*search, "Go there");
    const auto central = waitForWindow("Forms Central");
    ASSERT_TRUE(central);
    const auto editor = waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
        },
        *central);
    ASSERT_TRUE(editor) << describe(*central).texts();
    EXPECT_EQ(describe(*central).control(CopyList), nullptr) << "Form 1040 has one copy";
    screenshot("line-7");

    // The field's context menu: Jump To Related.
    expectInputSent(x().movePointer(editor->centreX(), editor->centreY()),
                    "the pointer moved over the field");
    expectInputSent(x().clickButton(3), "a right click");
    const std::vector<XWindowInfo> menus = x().waitForPopups(1);
    ASSERT_EQ(menus.size(), 1u) << "no context menu";
    const auto entry = waitForShown(
        [](const Shown& s) { return s.kind == "menuitem" && s.text.starts_with("Jump To Related"); },
        menus.front());
    ASSERT_TRUE(entry) << describe(menus.front()).texts();
    EXPECT_TRUE(entry->enabled());
    click(*entry);
    const auto related = waitForWindow("Entries Related to this Line");
    ASSERT_TRUE(related);
    const auto from = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text == "COMES FROM W-2, line 1"; }, *related);
    ASSERT_TRUE(from) << describe(*related).texts();
    click(*from);
    screenshot("related");
    clickButton(*related, "Go There");
    EXPECT_TRUE(waitForWindowGone("Entries Related to this Line"));
    // The W-2, with its list of copies.
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(CopyList) && s.visible(); },
        *central))
        << describe(*central).texts();
    screenshot("w2-shown");
    expectAnswering();
}

} // namespace
} // namespace journeys
