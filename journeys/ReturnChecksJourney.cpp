// Figures a person checks and the checks the program makes on what they
// type, in the optimised program a person runs as well as in the test
// build's. Line 44 of a return with qualified dividends comes from the
// Qualified Dividends and Capital Gain Tax Worksheet, which Forms Central
// lists, line 44 names where its value comes from and its help explains,
// and which prints with the supporting forms, in the copy for one's records
// too; a routing number that fails its check digit is refused, a
// bank's number taken and printed on line 74b. A qualifying widow(er) whose
// spouse died in 2003 is named by the Error Check, one whose spouse died in
// 2005 with a son at home is not; and a refund that comes of a W-2 typed in
// makes the direct deposit of it needed in the Take Me To.

#include "journeys/Journey.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/Printing.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, PersonalStep = 5543, DependentsStep = 5544, IncomeStep = 5545,
              FinishStep = 5551;
constexpr int FieldEditor = 6052, ShowTheList = 6084, CloseFormButton = 6034;
// The Take Me To's filter of the topics not needed, and its Close.
constexpr int NotNeededFilter = 6070, CloseNavigator = 6057;

constexpr char Worksheet[] = "Qualified Dividends and Capital Gain Tax Worksheet";
// A text of the worksheet's page alone (the banners list its name too).
constexpr char WorksheetPage[] = "Figure the tax on the amount on line 7";
constexpr char Form1040Footer[] = "Form 1040 (2006)";
constexpr char DirectDeposit[] = "Direct Deposit of Your Refund";

// An amount as the program may show it back: without its separators and
// a cents part of .00.
std::string plainAmount(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ',' || c == '$'; }),
               text.end());
    if (text.size() > 3 && text.compare(text.size() - 3, 3, ".00") == 0)
        text.erase(text.size() - 3);
    return text;
}

class ReturnChecksSession : public Journey {
protected:
    fs::path returns() { return installation().driveC() / "Returns"; }

    // What a page's field holds taken back with the keys, as a person
    // clears it (Ctrl+A adds an itemized list to an amount).
    void clearField(const std::string& name) {
        const Screen page = describe();
        const Shown* field = page.element(name);
        ASSERT_NE(field, nullptr) << "no field " << name << " on \"" << pageHeading() << "\"";
        click(*field);
        key("End");
        for (std::size_t i = 0; i < field->text.size(); ++i)
            key("BackSpace");
    }
    // An amount typed into a page's field as the paper shows it, with its
    // thousands separators, in place of what the field held; the Tab key
    // commits it.
    void typeAmount(const std::string& name, const std::string& amount) {
        ASSERT_NO_FATAL_FAILURE(clearField(name));
        type(amount);
        key("Tab");
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == name && plainAmount(s.text) == plainAmount(amount);
        })) << "field "
            << name << " does not hold " << amount << "\n"
            << describe().texts();
    }
    // What a field holds replaced by the text typed.
    void retype(const std::string& name, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(clearField(name));
        type(text);
        key("Tab");
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == name && s.text == text;
        })) << describe().texts();
    }

    // The page shows these lines, its amounts read without their
    // separators and cents of .00.
    void expectPageShowsAmounts(std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            EXPECT_TRUE(waitForShown([&](const Shown& s) {
                return s.kind == "element" && s.id == "content" &&
                       plainAmount(s.text).find(line) != std::string::npos;
            })) << "no \""
                << line << "\" in: " << pageContent();
    }

    void saveAs(const std::string& name) {
        fs::create_directories(returns());
        ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\" + name + ".m06"));
        key("Return");
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        ASSERT_TRUE(waitForFile(returns() / (name + ".m06")));
    }

    // The saved return printed from the command line with one flag: the
    // PDF, kept beside the screenshots.
    fs::path printed(const std::string& name, const std::string& flag) {
        const std::string pdf = name + flag + ".pdf";
        const auto result = printFromTheCommandLine(name, pdf, {flag});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return keep(returns() / pdf, pdf);
    }

    // The text of the first page of a PDF that holds `text`.
    static std::string pageHolding(const fs::path& pdf, const std::string& text) {
        for (const std::string& page : testdriver::pdfPageTexts(pdf.string()))
            if (page.find(text) != std::string::npos)
                return page;
        return "";
    }

    // Tools > Final Error Check, its list of messages shown: the messages'
    // texts. With `clickFirstHolding` the first message holding it is
    // clicked, and the window is left open (else it is closed).
    std::vector<std::string> errorCheckMessages(const std::string& step,
                                                std::optional<XWindowInfo>* left = nullptr,
                                                const std::string& clickFirstHolding = "") {
        const auto errors = runTheFinalErrorCheck();
        if (!errors) {
            ADD_FAILURE() << "no Error Check";
            return {};
        }
        std::vector<std::string> listed;
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.kind == "window" && (s.text == "Fix Errors" || s.text == "Close Error Check" ||
                                              s.text == "Review Warnings");
            },
            *errors))
            << describe(*errors).texts();
        if (describe(*errors).button("Fix Errors") != nullptr ||
            describe(*errors).button("Review Warnings") != nullptr) {
            clickControl(*errors, ShowTheList);
            waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "button"; }, *errors);
            waitForDrawn(*errors);
            const Screen list = describe(*errors);
            for (const Shown& s : list.all())
                if (s.kind == "element" && s.klass == "button")
                    listed.push_back(s.text);
        }
        screenshot(step);
        if (!clickFirstHolding.empty()) {
            const Screen shown = describe(*errors);
            const Shown* message = shown.find([&](const Shown& s) {
                return s.kind == "element" && s.klass == "button" &&
                       s.text.find(clickFirstHolding) != std::string::npos;
            });
            EXPECT_NE(message, nullptr) << describe(*errors).texts();
            if (message != nullptr)
                click(*message);
            if (left != nullptr)
                *left = errors;
            return listed;
        }
        x().closeWindow(errors->id);
        EXPECT_TRUE(waitForWindowGone("Error Check 2006"));
        return listed;
    }

    // The Take Me To opened from the Finish step's button, narrowed to the
    // topics not needed: the titles it lists then.
    std::vector<std::string> topicsNotNeeded(const std::string& step) {
        const auto button = waitForShown([](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FinishStep) && s.visible();
        });
        if (!button) {
            ADD_FAILURE() << "no Finish step button";
            return {};
        }
        click(*button);
        const auto navigator = waitForWindow("Take me to");
        if (!navigator) {
            ADD_FAILURE() << "no Take Me To";
            return {};
        }
        waitForShown([](const Shown& s) { return s.kind == "listitem"; }, *navigator);
        clickControl(*navigator, NotNeededFilter);
        // Narrowed: the interview's first topic (complete, or under way) is gone.
        EXPECT_TRUE(testdriver::waitUntil(
            [&] {
                return describe(*navigator).find([](const Shown& s) {
                    return s.kind == "listitem" && s.text == "Your Name and Social Security Number";
                }) == nullptr;
            },
            WaitMs))
            << describe(*navigator).texts();
        std::vector<std::string> titles;
        const Screen narrowed = describe(*navigator);
        for (const Shown& s : narrowed.all())
            if (s.kind == "listitem")
                titles.push_back(s.text);
        screenshot(step);
        clickControl(*navigator, CloseNavigator);
        EXPECT_TRUE(waitForWindowGone("Take me to"));
        return titles;
    }
};

// The sample (John Sample, single, one W-2 with 10,000 withheld), his W-2's
// wages typed as 40,000, with 3,000 of ordinary dividends from one fund,
// 2,000 of them qualified (Form 1099-DIV, boxes 1a and 1b). Worked
// by hand from the 2006 Form 1040, its Qualified Dividends and Capital Gain
// Tax Worksheet and tax table:
//   line 22 = 37  40,000 + 3,000                                   43,000
//   line 43  43,000 - 5,150 - 3,300                                34,550
//   Worksheet line 1 34,550; line 2 2,000; line 3 none; lines 4 and 6
//     2,000; line 5 -0-; line 7 34,550 - 2,000                     32,550
//     line 8 the smaller of 34,550 and 30,650                      30,650
//     line 9: line 7 is more than line 8, Yes: lines 9-11 skipped
//     line 12 the smaller of line 1 and line 6                      2,000
//     line 13 -0- (line 10 blank); line 14 2,000; line 15 15%         300
//     line 16 tax on 32,550: table row 32,550-32,600 at 32,575,
//       4,220 + 25% of 1,925 = 4,701.25                             4,701
//     line 17 300 + 4,701                                          5,001
//     line 18 tax on 34,550: at 34,575, 4,220 + 25% of 3,925       5,201
//     line 19 the smaller: line 44                                 5,001
//   line 74a refund 10,000 - 5,001                                  4,999
// The refund is to go to the bank of routing number 071000013 (0 + 49 + 1
// + 0 + 0 + 0 + 0 + 7 + 3 = 60); 123456789 fails the check digit (3 + 14 +
// 3 + 12 + 35 + 6 + 21 + 56 + 9 = 159).
TEST_F(ReturnChecksSession, LineFortyFourComesFromTheDividendWorksheetWhichPrintsWithTheReturn) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Wages and Salaries"));
    ASSERT_NO_FATAL_FAILURE(pickCopy());
    ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
    ASSERT_EQ(pageHeading(), "W-2");
    ASSERT_NO_FATAL_FAILURE(typeAmount("52.10", "40,000"));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Dividend Income"));
    ASSERT_NO_FATAL_FAILURE(enter("7.1301", "Big River Index Fund"));
    ASSERT_NO_FATAL_FAILURE(typeAmount("7.57", "3,000"));
    ASSERT_NO_FATAL_FAILURE(typeAmount("1.2092", "2,000"));
    screenshot("dividends");

    // The direct deposit: a routing number that fails its check digit is
    // refused as the field is left, and again on Next, which stays on the
    // page with the number to correct; a bank's is taken.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil(DirectDeposit));
    {
        const Screen page = describe();
        const Shown* routing = page.element("1.2742");
        ASSERT_NE(routing, nullptr) << page.texts();
        click(*routing);
    }
    type("123456789");
    key("Tab");
    const auto refusal = waitForMessage("123456789 is not a bank's");
    ASSERT_TRUE(refusal) << "the routing number was taken as the field was left";
    EXPECT_THAT(*refusal, HasSubstr("its last digit does not check the others"));
    screenshot("routing-number-refused");
    key("Return");
    ASSERT_TRUE(waitForMessageGone("is not a bank's"));
    {
        const Screen page = describe();
        const Shown* next = page.find([](const Shown& s) {
            return s.kind == "element" && s.klass.find("navbtnright") != std::string::npos;
        });
        ASSERT_NE(next, nullptr) << page.texts();
        click(*next);
    }
    ASSERT_TRUE(waitForMessage("123456789 is not a bank's")) << "the routing number was taken on Next";
    key("Return");
    ASSERT_TRUE(waitForMessageGone("is not a bank's"));
    EXPECT_EQ(pageHeading(), DirectDeposit);
    ASSERT_NO_FATAL_FAILURE(retype("1.2742", "071000013"));
    ASSERT_NO_FATAL_FAILURE(enter("1.2744", "20-4455-1"));
    ASSERT_NO_FATAL_FAILURE(setBox("1.3741", true));
    screenshot("direct-deposit");
    EXPECT_THAT(topicsNotNeeded("take-me-to-not-needed"), Not(::testing::Contains(DirectDeposit)));

    // Line 44 in Forms Central: its help names the worksheet, and the worksheet is
    // where its value comes from.
    const auto central = searchAndGoThere("qualif", "Qualified dividends", "Form 1040, Line 44");
    ASSERT_TRUE(central);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                   plainAmount(s.text) == "5001";
        },
        *central))
        << describe(*central).texts();
    screenshot("line-44");
    key("F1");
    const auto help = waitForWindow("Help Central");
    ASSERT_TRUE(help);
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "Form 1040, Line 44: Tax";
        },
        *help))
        << describe(*help).texts();
    screenshot("line-44-help");
    x().closeWindow(help->id);
    ASSERT_TRUE(waitForWindowGone("Help Central"));

    key("ctrl+j");
    const auto related = waitForWindow("Entries Related to this Line");
    ASSERT_TRUE(related);
    const auto from = waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" && s.text == "COMES FROM Qualified Dividends and Capital Gain Tax "
                                                     "Worksheet, line 19";
        },
        *related);
    ASSERT_TRUE(from) << describe(*related).texts();
    click(*from);
    screenshot("line-44-comes-from");
    clickButton(*related, "Go There");
    EXPECT_TRUE(waitForWindowGone("Entries Related to this Line"));
    // The worksheet, its line 19 in the editor, its help link over it;
    // closed, it stands in the list of forms.
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "element" && s.klass == "link" && s.text.starts_with("Line 44:");
        },
        *central))
        << describe(*central).texts();
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                   plainAmount(s.text) == "5001";
        },
        *central))
        << describe(*central).texts();
    screenshot("worksheet-line-19");
    clickControl(*central, CloseFormButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem"; }, *central));
    {
        // The list, scrolled or not, holds the worksheet.
        const Screen forms = describe(*central);
        EXPECT_TRUE(std::any_of(forms.all().begin(), forms.all().end(), [](const Shown& s) {
            return s.kind == "listitem" && s.text.find(Worksheet) != std::string::npos;
        })) << forms.texts();
    }
    screenshot("forms-list");
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));
    ASSERT_NO_FATAL_FAILURE(saveAs("Dividends"));

    // Printed with the supporting forms from the command line, and in the
    // copy for one's records from File > Print: the worksheet's lines as
    // worked, on one page, which the dialog's estimate counts.
    const auto records = printTheWholeReturn("records", true, WorksheetPage);
    ASSERT_TRUE(records);
    const fs::path support = printed("Dividends", "-support");
    EXPECT_EQ(records->estimate, pdfPages(records->pdf));
    for (const fs::path& pdf : {support, records->pdf}) {
        SCOPED_TRACE(pdf.filename().string());
        EXPECT_EQ(pdfPagesHolding(pdf, WorksheetPage), 1);
        const std::string page = pageHolding(pdf, WorksheetPage);
        for (const char* figure : {"34,550", "2,000", "32,550", "30,650", "300", "4,701", "5,001", "5,201"})
            EXPECT_THAT(page, HasSubstr(figure)) << page;
        EXPECT_THAT(page, HasSubstr("Keep for Your Records"));
    }
    // The return to send: line 44 and the bank's number on line 74b, no worksheet.
    const fs::path irs = printed("Dividends", "-irs");
    EXPECT_EQ(pdfPagesHolding(irs, WorksheetPage), 0);
    const std::string form1040 = pdfText(irs);
    EXPECT_THAT(form1040, HasSubstr("5,001"));
    EXPECT_THAT(form1040, HasSubstr("4,999"));
    std::string digits = form1040;
    digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
    EXPECT_THAT(digits, HasSubstr("071000013")) << "line 74b";
    EXPECT_THAT(digits, HasSubstr("20-4455-1")) << "line 74d";
    expectAnswering();
}

// Ruth Avery, whose husband died in 2003, with her son Noah (born March 10,
// 1998) at home, files as a qualifying widow(er). Her W-2: 38,000 of
// wages, 3,500 withheld. Worked by hand from the 2006 Form 1040, its tax
// table (the married filing jointly column) and Child Tax Credit Worksheet:
//   line 40 standard deduction, qualifying widow(er)               10,300
//   line 42 two exemptions  2 x 3,300                               6,600
//   line 43  38,000 - 10,300 - 6,600                               21,100
//   line 44 row 21,100-21,150 at 21,125: 1,510 + 15% of 6,025     2,414
//   line 53 one child, 38,000 below 75,000                          1,000
//   line 63 2,414 - 1,000                                           1,414
//   line 74a refund 3,500 - 1,414                                   2,086
// A death in 2003 leaves the status to her no longer; in 2005 it does.
TEST_F(ReturnChecksSession, AQualifyingWidowerIsCheckedByTheYearOfDeathAndARefundAsksForItsDeposit) {
    ASSERT_NO_FATAL_FAILURE(startANewReturn());
    ASSERT_NO_FATAL_FAILURE(nextUntil("Your Name and Social Security Number"));
    ASSERT_NO_FATAL_FAILURE(enter("92.1", "Ruth"));
    ASSERT_NO_FATAL_FAILURE(enter("92.3", "Avery"));
    ASSERT_NO_FATAL_FAILURE(enter("92.7", "400-12-3456"));
    ASSERT_NO_FATAL_FAILURE(enter("92.9", "06/21/1961"));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Your Address");
    ASSERT_NO_FATAL_FAILURE(enter("92.20", "27 Orchard Lane"));
    ASSERT_NO_FATAL_FAILURE(enter("92.22", "Springfield"));
    ASSERT_NO_FATAL_FAILURE(enter("92.23", "IL"));
    ASSERT_NO_FATAL_FAILURE(enter("92.24", "62704"));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Filing Status");
    ASSERT_NO_FATAL_FAILURE(choose("92.30", 5, "5"));
    ASSERT_NO_FATAL_FAILURE(enter("92.40", "2003"));
    screenshot("widow-2003");
    ASSERT_NO_FATAL_FAILURE(next());

    ASSERT_NO_FATAL_FAILURE(nextUntil("Dependents"));
    ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
    ASSERT_EQ(pageHeading(), "Dependent");
    ASSERT_NO_FATAL_FAILURE(enter("1.4011", "Noah Avery"));
    ASSERT_NO_FATAL_FAILURE(enter("1.4012", "400-55-6666"));
    ASSERT_NO_FATAL_FAILURE(choose("1.4013", 1, "Son"));
    ASSERT_NO_FATAL_FAILURE(enter("1.4015", "03/10/1998"));
    ASSERT_NO_FATAL_FAILURE(setBox("1.4014", true));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Dependents");

    ASSERT_NO_FATAL_FAILURE(nextUntil("Wages and Salaries"));
    ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
    ASSERT_EQ(pageHeading(), "W-2");
    ASSERT_NO_FATAL_FAILURE(enter("52.62", "Lakeview Public Library"));
    ASSERT_NO_FATAL_FAILURE(enter("52.61", "36-7654321"));
    ASSERT_NO_FATAL_FAILURE(typeAmount("52.10", "38,000"));
    ASSERT_NO_FATAL_FAILURE(typeAmount("52.11", "3,500"));
    // The refund the W-2 brings makes its deposit a topic to answer, as
    // soon as the W-2 is typed in, and once its page is left.
    EXPECT_THAT(topicsNotNeeded("take-me-to-on-the-w2"), Not(::testing::Contains(DirectDeposit)));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    EXPECT_THAT(topicsNotNeeded("take-me-to-with-a-refund"), Not(::testing::Contains(DirectDeposit)));
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    expectPageShowsAmounts(
        {"Taxable income (line 43) 21100", "Tax (line 44) 2414", "Refund (line 74a) 2086"});
    screenshot("refund");

    // A death in 2003: the Error Check names the status, and the message
    // goes to the year.
    std::optional<XWindowInfo> errors;
    const std::vector<std::string> before =
        errorCheckMessages("error-check-2003", &errors, "only if your spouse died in 2004 or 2005");
    // The one error of her return.
    ASSERT_EQ(before.size(), 1u) << ::testing::PrintToString(before);
    EXPECT_THAT(before.front(),
                HasSubstr("You can file as a qualifying widow(er) only if your spouse died in 2004 "
                          "or 2005."));
    ASSERT_TRUE(errors);
    EXPECT_TRUE(testdriver::waitUntil(
        [&] {
            std::vector<XWindowInfo> windows{mainWindow()};
            if (const auto open = x().waitForWindow("Error Check 2006", 0))
                windows.push_back(*open);
            for (const XWindowInfo& window : windows)
                if (describe(window).find([](const Shown& s) {
                        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                               s.text == "2003";
                    }) != nullptr)
                    return true;
            return false;
        },
        WaitMs))
        << "the message did not go to the year: " << describe().texts();
    screenshot("error-check-goes-to-the-year");
    if (const auto open = x().waitForWindow("Error Check 2006", 0)) {
        x().closeWindow(open->id);
        EXPECT_TRUE(waitForWindowGone("Error Check 2006"));
    }

    // A death in 2005: nothing to say of the status.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Filing Status"));
    ASSERT_NO_FATAL_FAILURE(retype("92.40", "2005"));
    ASSERT_NO_FATAL_FAILURE(next());
    const std::vector<std::string> after = errorCheckMessages("error-check-2005");
    // Nothing else is missing from her return either.
    EXPECT_THAT(after, ::testing::IsEmpty()) << ::testing::PrintToString(after);
    expectAnswering();
}

} // namespace
} // namespace journeys
