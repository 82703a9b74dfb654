// What the program tells a filer of a state whose return it does not
// prepare. A new return, begun as a person begins it: About Your 2006
// Return with wages checked and interest left clear, so that the interview
// goes from the W-2s to pensions without the interest and dividend pages.
// The filer lives in Illinois, and the W-2 names Illinois in box 15 with
// $1,100 withheld in box 17: the State tab, the refund meter, the E-File
// Status page and the filing checklist (on the page and printed with -cover)
// say that the program does not prepare an Illinois return, that it is filed
// separately with the state, and what the W-2 shows withheld. The filer then
// corrects the address to Texas, a state without an income tax, and the box
// 15 of the W-2: the same places say that no state return is needed. The
// File tab's own error check, at the end of the interview, runs without the
// reminder that a check run before the interview is finished may be
// incomplete.
//
// The federal return, worked from the 2006 Form 1040 and its tax table:
// wages 48,250 (line 7 = 22 = 37 = 38); standard deduction (single) 5,150:
// line 41 43,100; one exemption 3,300: taxable income (line 43) 39,800; the
// tax table's single column at 39,800-39,850 gives the tax on 39,825: 755 +
// 15% of 23,100 (3,465) + 25% of 9,175 (2,293.75) = 6,513.75, so line 44
// is 6,514. With 7,000 withheld (line 64) the refund is 7,000 - 6,514 =
// 486. A paper return from Illinois without a payment goes to Kansas City,
// MO 64999-0002.

#include "journeys/Journey.h"

#include "platform/testdriver/Printing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, StateTab = 5503, FileTab = 5504;
constexpr int PersonalStep = 5543, IncomeStep = 5545, FileReturnStep = 5563, PaperFilingStep = 5565;
constexpr int StateRefundPicture = 6048;

const char* const IllinoisSays[] = {
    "Mavlet does not prepare an Illinois return.",
    "File your 2006 Illinois return separately with the state of Illinois, on its own forms and by its due "
    "date.",
    "Your W-2s show $1,100 of Illinois income tax withheld (box 17): claim it on that return.",
};
const char* const TexasSays[] = {
    "Texas has no state income tax: you need not file a state return for Texas.",
};

// A text with every run of blanks and line ends made one blank, so that a
// sentence reads the same on the page and wrapped on paper.
std::string oneLine(const std::string& text) {
    std::string joined;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank)
            joined += c;
        else if (!joined.empty() && joined.back() != ' ')
            joined += ' ';
    }
    return joined;
}

class StateFilingSession : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    fs::path returns() { return installation().driveC() / "Returns"; }

    std::vector<std::string> nextUntilSaying(const std::string& heading) {
        std::vector<std::string> passed;
        for (int page = 0; page < 40 && pageHeading() != heading; ++page) {
            passed.push_back(pageHeading());
            next();
            if (::testing::Test::HasFatalFailure())
                break;
        }
        EXPECT_EQ(pageHeading(), heading);
        return passed;
    }

    // An amount typed as the paper prints it ("48,250"); the field shows it
    // with or without the thousands' commas.
    void enterAmount(const std::string& name, const std::string& typed) {
        const Screen page = describe();
        const Shown* field = page.element(name);
        ASSERT_NE(field, nullptr) << "no field " << name << " on \"" << pageHeading() << "\"";
        click(*field);
        type(typed);
        key("Tab");
        const auto digits = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            return text;
        };
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == name && digits(s.text) == digits(typed);
        })) << "field "
            << name << " does not hold " << typed << "\n"
            << describe().texts();
    }

    // A field's text replaced as a person does it: all of it selected and
    // typed over (or deleted, for none).
    void replace(const std::string& name, const std::string& text) {
        const Screen page = describe();
        const Shown* field = page.element(name);
        ASSERT_NE(field, nullptr) << "no field " << name << " on \"" << pageHeading() << "\"";
        click(*field);
        key("End");
        key("shift+Home");
        if (text.empty())
            key("Delete");
        else
            type(text);
        key("Tab");
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == name && s.text == text;
        })) << "field "
            << name << " does not hold \"" << text << "\"\n"
            << describe().texts();
    }

    // The state meter's text, as the program draws it beside the picture.
    std::string stateMeter() {
        const auto picture = waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "picture" && s.id == std::to_string(StateRefundPicture);
        });
        if (!picture)
            return "(no state meter)";
        std::string text = picture->text;
        text.erase(0, text.find_first_not_of(' '));
        return text;
    }

    template <std::size_t N>
    void expectSaid(const std::string& text, const char* const (&sentences)[N], const std::string& where) {
        const std::string read = oneLine(text);
        for (const char* sentence : sentences)
            EXPECT_THAT(read, HasSubstr(sentence)) << where;
    }

    // The State tab's first page, the refund meter, the E-File Status page
    // and the Paper Filing page's checklist, for the state now named.
    template <std::size_t N>
    void seeTheStatePlaces(const std::string& step, const std::string& heading, const char* const (&says)[N],
                           const std::string& meter, const std::string& checklistHeading) {
        ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), StateTab));
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "Prepare State Tax Return";
        })) << pageHeading();
        waitForDrawn();
        screenshot(step + "-state-tab");
        expectSaid(pageContent(), says, "the State tab");
        // California's return is still offered, after what is true of the filer's own state.
        const std::string stateTab = oneLine(pageContent());
        EXPECT_LT(stateTab.find(says[0]), stateTab.find("Do you want to prepare your California return?"));
        EXPECT_EQ(stateMeter(), meter) << "the state meter";
        // Its tip says why there is no figure.
        const auto picture = waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "picture" && s.id == std::to_string(StateRefundPicture);
        });
        ASSERT_TRUE(picture);
        expectInputSent(x().movePointer(picture->centreX(), picture->centreY()),
                        "the pointer over the meter");
        const std::vector<XWindowInfo> tips = x().waitForPopups(1);
        ASSERT_EQ(tips.size(), 1u) << "no tip over the state meter";
        const auto tip = x().describe(tips.front().id, WaitMs);
        ASSERT_TRUE(tip);
        EXPECT_THAT(*tip, HasSubstr(says[0])) << "the state meter's tip";
        screenshot(step + "-meter-tip");
        expectInputSent(x().movePointer(picture->centreX(), picture->bottom + 300),
                        "the pointer off the meter");

        menu({"File", "Check Status"});
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "Your E-File Status";
        })) << pageHeading();
        waitForDrawn();
        screenshot(step + "-status");
        const Screen status = describe();
        const Shown* federal =
            status.find([](const Shown& s) { return s.kind == "element" && s.text == "Federal return"; });
        const Shown* state =
            status.find([&](const Shown& s) { return s.kind == "element" && s.text == heading; });
        ASSERT_NE(federal, nullptr) << status.texts();
        ASSERT_NE(state, nullptr) << status.texts();
        EXPECT_GT(state->top, federal->top);
        expectSaid(pageContent(), says, "the E-File Status page");
        EXPECT_THAT(pageContent(), Not(HasSubstr("California return")));
        EXPECT_THAT(pageContent(), Not(HasSubstr("You have not prepared a state return.")));

        ASSERT_NO_FATAL_FAILURE(goToStep(FileTab, PaperFilingStep));
        ASSERT_EQ(pageHeading(), "Print and Mail Your Return");
        waitForDrawn();
        screenshot(step + "-checklist");
        const std::string checklist = oneLine(pageContent());
        EXPECT_THAT(checklist, HasSubstr("Your refund is $486."));
        EXPECT_THAT(checklist, HasSubstr(checklistHeading));
        expectSaid(checklist, says, "the Paper Filing page's checklist");
        EXPECT_LT(checklist.find("Your refund is $486."), checklist.find(checklistHeading))
            << "the state stands after the federal return";
    }

    // The saved return's cover page printed from the command line, kept as
    // shots/<journey>-<step>-cover.pdf.
    template <std::size_t N>
    void printTheCover(const std::string& step, const char* const (&says)[N],
                       const std::string& checklistHeading) {
        const auto printed = printFromTheCommandLine("Hollis", step + "-cover.pdf", {"-cover"});
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        const fs::path cover = keep(returns() / (step + "-cover.pdf"), step + "-cover.pdf");
        const std::string text = oneLine(pdfText(cover));
        EXPECT_THAT(text, HasSubstr("Filing Checklist"));
        EXPECT_THAT(text, HasSubstr("Your refund is $486."));
        EXPECT_THAT(text, HasSubstr(checklistHeading));
        expectSaid(text, says, "the printed cover page");
    }
};

TEST_F(StateFilingSession, AStateTheProgramDoesNotPrepareIsNamedWhereverFilingIsTold) {
    start();
    const Screen home = describe();
    const Shown* fresh = home.button("Start a New Return");
    ASSERT_NE(fresh, nullptr) << home.texts();
    click(*fresh);
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Untitled"; }));
    ASSERT_NO_FATAL_FAILURE(openTheReturnForWork());

    // Wages, and no interest or dividends.
    nextUntilSaying("About Your 2006 Return");
    ASSERT_NO_FATAL_FAILURE(setBox("92.1085", true));
    ASSERT_NO_FATAL_FAILURE(setBox("92.1086", false));
    screenshot("about");
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Filing an Extension");
    ASSERT_NO_FATAL_FAILURE(setBox("92.1205", true));

    nextUntilSaying("Your Name and Social Security Number");
    ASSERT_NO_FATAL_FAILURE(enter("92.1", "Dana"));
    ASSERT_NO_FATAL_FAILURE(enter("92.3", "Hollis"));
    ASSERT_NO_FATAL_FAILURE(enter("92.7", "412-55-7301"));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Your Address");
    ASSERT_NO_FATAL_FAILURE(enter("92.20", "418 W Monroe St"));
    ASSERT_NO_FATAL_FAILURE(enter("92.22", "Springfield"));
    ASSERT_NO_FATAL_FAILURE(enter("92.23", "IL"));
    ASSERT_NO_FATAL_FAILURE(enter("92.24", "62704"));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Filing Status");
    ASSERT_NO_FATAL_FAILURE(choose("92.30", 1, "1"));

    nextUntilSaying("Wages and Salaries");
    ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
    ASSERT_EQ(pageHeading(), "W-2");
    ASSERT_NO_FATAL_FAILURE(enter("52.62", "Prairie State Mutual"));
    ASSERT_NO_FATAL_FAILURE(enter("52.61", "37-0662580"));
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.10", "48,250"));
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.11", "7,000"));
    ASSERT_NO_FATAL_FAILURE(enter("52.51", "IL"));
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.53", "48,250"));
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.54", "1,100"));
    screenshot("w2");
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    // Interest was left clear: from the W-2s to pensions.
    ASSERT_NO_FATAL_FAILURE(next());
    EXPECT_EQ(pageHeading(), "Pensions and Annuities") << "the interview did not skip interest and dividends";
    const std::vector<std::string> passed = nextUntilSaying("Your Refund or Amount You Owe");
    EXPECT_THAT(passed, Not(::testing::Contains("Interest Income")));
    EXPECT_THAT(passed, Not(::testing::Contains("Dividend Income")));
    expectPageShows({"Total income (line 22) 48250", "Taxable income (line 43) 39800", "Tax (line 44) 6514",
                     "Total payments (line 72) 7000", "Refund (line 74a) 486"});
    screenshot("refund");

    ASSERT_NO_FATAL_FAILURE(seeTheStatePlaces("illinois", "Illinois return", IllinoisSays, "SEPARATE",
                                              "2006 Illinois Income Tax Return"));

    // The File tab's own check runs without the reminder meant for a check
    // run before the interview is finished.
    ASSERT_NO_FATAL_FAILURE(goToStep(FileTab, FileReturnStep));
    ASSERT_EQ(pageHeading(), "File Your Return");
    const auto check = waitForShown([](const Shown& s) {
        return s.kind == "element" && s.text == "Check My Return for Errors" && s.enabled();
    });
    ASSERT_TRUE(check) << describe().texts();
    click(*check);
    const auto errorCheck = waitForWindow("Error Check 2006");
    ASSERT_TRUE(errorCheck);
    EXPECT_FALSE(messageOnceTaken("If you run the Final Error Check before you finish the Interview"))
        << "the reminder came at the end of the interview";
    screenshot("error-check");
    x().closeWindow(errorCheck->id);
    ASSERT_TRUE(waitForWindowGone("Error Check 2006"));

    fs::create_directories(returns());
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Hollis.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Hollis - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(returns() / "Hollis.m06"));
    ASSERT_NO_FATAL_FAILURE(printTheCover("illinois", IllinoisSays, "2006 Illinois Income Tax Return"));

    // The filer lives in Texas: the address and the W-2's box 15 corrected,
    // box 17 cleared.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
    ASSERT_NO_FATAL_FAILURE(nextUntilSaying("Your Address"));
    ASSERT_NO_FATAL_FAILURE(replace("92.20", "1100 Congress Ave"));
    ASSERT_NO_FATAL_FAILURE(replace("92.22", "Austin"));
    ASSERT_NO_FATAL_FAILURE(replace("92.23", "TX"));
    ASSERT_NO_FATAL_FAILURE(replace("92.24", "78701"));
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    ASSERT_NO_FATAL_FAILURE(pickCopy()); // the W-2
    ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
    ASSERT_EQ(pageHeading(), "W-2");
    ASSERT_NO_FATAL_FAILURE(replace("52.51", "TX"));
    ASSERT_NO_FATAL_FAILURE(replace("52.54", ""));
    ASSERT_NO_FATAL_FAILURE(replace("52.53", ""));
    screenshot("w2-texas");
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_NO_FATAL_FAILURE(
        seeTheStatePlaces("texas", "Texas return", TexasSays, "NO TAX", "Texas: No State Income Tax Return"));
    EXPECT_THAT(pageContent(), Not(HasSubstr("Illinois")));
    menu({"File", "Save"});
    ASSERT_TRUE(waitUntilTaken());
    ASSERT_NO_FATAL_FAILURE(printTheCover("texas", TexasSays, "Texas: No State Income Tax Return"));
    expectAnswering();
}

} // namespace
} // namespace journeys
