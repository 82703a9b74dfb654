// What a person trying the program for the first time meets on the main
// window: the greeting of a return without a name yet, the figures of a page
// that follow what is typed, the commands of the Welcome page, the Open
// dialog, and the interview's pages that apply to the return.

#include <algorithm>

#include "journeys/Journey.h"

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, StateTab = 5503, IncomeStep = 5545, CreditsStep = 5548;
constexpr int StateFinishStep = 5560, TopicsButton = 6023;

class NewUserJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }
    // Next, page by page, until the page of that heading; the headings passed.
    std::vector<std::string> nextUntil(const std::string& heading) {
        std::vector<std::string> passed;
        for (int page = 0; page < 40 && pageHeading() != heading; ++page) {
            passed.push_back(pageHeading());
            pageButton("navbtnright");
            if (::testing::Test::HasFatalFailure())
                break;
        }
        EXPECT_EQ(pageHeading(), heading);
        return passed;
    }
    std::optional<Shown> element(const std::string& id) {
        const Screen page = describe();
        const Shown* found = page.element(id);
        return found ? std::optional<Shown>(*found) : std::nullopt;
    }
    // The entries of a menu of the bar, by their command ids, as shown.
    std::map<int, Shown> menuEntries(const std::string& name) {
        menu({name});
        std::map<int, Shown> entries;
        const auto menus = waitForMenus(1);
        if (menus.empty())
            return entries;
        const Screen shown = describe(menus.back());
        for (const Shown& s : shown.all())
            if (s.kind == "menuitem" && !s.id.empty())
                entries[std::stoi(s.id)] = s;
        return entries;
    }
    void closeMenus() {
        key("Escape");
        key("Escape");
        waitForMenus(0);
    }
    bool shows(const std::string& title) {
        for (const XWindowInfo& window : x().windows())
            if (window.viewable && window.name == title)
                return true;
        return false;
    }
};

// Who is greeted: the sample's taxpayer by name; a new return, which has no
// name before its Personal step, with a sentence that still reads.
class GreetingJourney : public NewUserJourney {
protected:
    void expectAboutPageReads(bool newReturn, const std::string& sentence) {
        start();
        if (newReturn) {
            ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Start a New Return"));
            ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006"));
            ASSERT_TRUE(
                waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Untitled"; }));
        }
        openTheReturnForWork();
        nextUntil("About Your 2006 Return");
        EXPECT_THAT(pageContent(), HasSubstr(sentence));
        screenshot("about");
        expectAnswering();
    }
};

TEST_F(GreetingJourney, TheSampleIsGreetedByName) {
    expectAboutPageReads(false, "Tell us a little about your year, John. Check each that applies");
}

TEST_F(GreetingJourney, ANewReturnWithoutANameYetReadsWithoutOne) {
    expectAboutPageReads(true, "Tell us a little about your year. Check each that applies");
}

// A figure written on a page follows the amounts typed on it, however the
// amount is left: Tab, Enter, or a click elsewhere on the page. Worked from
// the 2006 Form 1040: the sample's total income (line 22) is its $60,450 of
// wages; its total credits (line 56) are the credits of lines 47 to 55.
TEST_F(NewUserJourney, AFigureOnThePageFollowsTheAmountsTyped) {
    start();
    openTheReturnForWork();
    const struct {
        int step;
        const char* page;
        const char* field;
        const char* amount;
        const char* leave; // a key, or "" for a click on the page's heading
        const char* figure;
    } entries[] = {
        // Line 19 unemployment: 60,450 + 100.
        {IncomeStep, "Other Income", "1.2190", "100", "Tab", "Your total income so far: 60550"},
        // Line 11 alimony: 60,550 + 50.
        {IncomeStep, "Other Income", "1.2110", "50", "Return", "Your total income so far: 60600"},
        // Line 50 education credits.
        {CreditsStep, "Credits", "1.2500", "500", "Tab", "Total credits (line 56) 500"},
        // Line 51 retirement savings credit: 500 + 200.
        {CreditsStep, "Credits", "1.2510", "200", "", "Total credits (line 56) 700"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.field);
        if (pageHeading() != entry.page) {
            ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, entry.step));
            nextUntil(entry.page);
        }
        const auto input = element(entry.field);
        ASSERT_TRUE(input) << describe().texts();
        click(*input);
        type(entry.amount);
        if (*entry.leave) {
            key(entry.leave);
        } else {
            const Screen page = describe();
            const Shown* heading =
                page.find([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; });
            ASSERT_NE(heading, nullptr);
            click(*heading);
        }
        EXPECT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == "content" && s.text.find(entry.figure) != std::string::npos;
        })) << pageContent();
    }
    screenshot("credits");
    expectAnswering();
}

// On the Welcome page no return is open for work: the commands on a return
// are off there, and on once "Start My Return" opens it.
TEST_F(NewUserJourney, TheReturnsCommandsComeOnWhenTheReturnIsOpenedForWork) {
    const int fileCommands[] = {1183, 1214, 1213, 1280, 1166, 1198};
    const int reportCommands[] = {1205, 1203, 1204, 1207};
    start();
    for (const bool forWork : {false, true}) {
        SCOPED_TRACE(forWork ? "opened for work" : "the Welcome page");
        if (forWork)
            openTheReturnForWork();
        auto file = menuEntries("File");
        screenshot(forWork ? "file-menu-at-work" : "file-menu-on-welcome");
        for (const int id : fileCommands) {
            ASSERT_TRUE(file.count(id)) << id;
            EXPECT_EQ(file[id].enabled(), forWork) << file[id].text;
        }
        // What does not need the return open is there on both.
        EXPECT_TRUE(file[1191].enabled());
        EXPECT_TRUE(file[1190].enabled());
        closeMenus();
        auto reports = menuEntries("Reports");
        screenshot(forWork ? "reports-menu-at-work" : "reports-menu-on-welcome");
        for (const int id : reportCommands)
            if (reports.count(id))
                EXPECT_EQ(reports[id].enabled(), forWork) << reports[id].text;
        closeMenus();
    }
    expectAnswering();
}

// File > Open Saved Return after a walk through the pages, no answer
// changed: no question about saving, and the dialog looks in the returns
// folder. After a change the question comes, and Cancel keeps the return.
TEST_F(NewUserJourney, OpenSavedReturnLooksInTheReturnsFolderAndAsksOnlyAfterAChange) {
    start();
    openTheReturnForWork();
    nextUntil("Other Income");
    menu({"File", "Open Saved Return..."});
    const auto dialog = waitForWindow("Open Tax Return");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(shows("Mavlet")) << "a question came before the dialog";
    const std::string texts = describe(*dialog).texts();
    EXPECT_THAT(texts, HasSubstr("\\Mavlet\\Returns")) << texts;
    EXPECT_THAT(texts, Not(HasSubstr("[Program Files]")));
    screenshot("open-dialog");
    clickButton(*dialog, "Cancel");
    ASSERT_TRUE(waitForWindowGone("Open Tax Return"));

    const auto input = element("1.2190");
    ASSERT_TRUE(input);
    click(*input);
    type("100");
    key("Tab");
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "content" && s.text.find("60550") != std::string::npos;
    }));
    menu({"File", "Open Saved Return..."});
    const auto question = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(question);
    EXPECT_THAT(describe(*question).texts(), HasSubstr("Do you want to save existing return?"));
    screenshot("save-question");
    clickButton(*question, "Cancel");
    EXPECT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
    EXPECT_FALSE(shows("Open Tax Return"));
    expectAnswering();
}

// The pages a return without a business skips, and the steps they light.
TEST_F(NewUserJourney, TheBusinessExpensePageComesOnlyWithExpensesToChart) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    nextUntil("Business Income");
    pageButton("navbtnright");
    EXPECT_EQ(pageHeading(), "Adjustments to Income");
    const auto passed = nextUntil("Payments and Withholding");
    EXPECT_THAT(passed, Not(::testing::Contains("Business Expenses")));
    screenshot("payments");
    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), StateTab));
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; }));
    // Yes prepares the California return: its own step row.
    const auto yes = waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Yes"; });
    ASSERT_TRUE(yes);
    click(*yes);
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "Your California Return";
    }));
    screenshot("california");
    // Right of the state's last step button, up to the Topics button, the row
    // shows its background: no black bar.
    const Screen row = describe();
    const auto finish = row.control(StateFinishStep);
    const auto topics = row.control(TopicsButton);
    ASSERT_TRUE(finish && topics);
    const auto band = pixelsAlong(finish->centreY(), finish->right + 1, topics->left - 1);
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(std::count(band.begin(), band.end(), 0x000000u), 0) << band.size() << " pixels looked at";
    expectAnswering();
}

} // namespace
} // namespace journeys
