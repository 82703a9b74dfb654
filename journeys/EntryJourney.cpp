// An entry typed into an interview page's field and, without leaving the
// field, a click on the window's own controls (a tab, a step button, the
// topic button), a menu command or a key accelerator: the entry reaches the
// return before the window acts, as if the person had tabbed out first.

#include "journeys/Journey.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

constexpr int FederalTab = 5502, DependentsStep = 5544, DeductionsStep = 5547, FinishStep = 5551,
              TopicButton = 6023, GoButton = 6056;
constexpr const char* MortgageInterest = "2.257";

class EntryJourney : public Journey {
protected:
    // Clicks into the page's field and types the amount in place of what it
    // held; the field keeps the focus.
    void typeInto(const std::string& field, const std::string& text) {
        const Screen page = describe();
        const Shown* input = page.element(field);
        ASSERT_NE(input, nullptr) << "no field " << field << "\n" << page.texts();
        click(*input);
        key("End");
        for (int i = 0; i < 8; ++i)
            key("BackSpace");
        type(text);
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == field && s.text == text;
        })) << "the field does not show "
            << text << "\n"
            << describe().texts();
    }
    // The refund page's figures, reached through the Finish step.
    std::string refundPage() {
        goToStep(FederalTab, FinishStep);
        EXPECT_EQ(pageHeading(), "Your Refund or Amount You Owe");
        return pageContent();
    }
    // The page's Back button; the page before comes.
    void backTo(const std::string& heading) {
        const Screen page = describe();
        const Shown* back = page.find([](const Shown& s) {
            return s.kind == "element" && s.klass.find("navbtnleft") != std::string::npos;
        });
        ASSERT_NE(back, nullptr) << page.texts();
        click(*back);
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == heading;
        })) << describe().texts();
    }
    // The sample opened for work, its itemized deductions page, and the
    // amount typed as home mortgage interest.
    void startTypingMortgageInterest(const std::string& amount) {
        start();
        openTheReturnForWork();
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
        ASSERT_NO_FATAL_FAILURE(typeInto(MortgageInterest, amount));
    }
    // The program ends, and the return it saved, opened again, has the
    // $9,200 of interest: taxable income $47,950.
    void expectEndedWithTheAmountSaved() {
        const auto ended = program().wait(30000);
        ASSERT_EQ(ended.exitCode, 0) << ended.err;
        start(); // on the page the return was saved at
        const std::string content = refundPage();
        EXPECT_THAT(content, HasSubstr("Taxable income (line 43) 47950")) << content;
        expectAnswering();
    }
    void navigatorGo() {
        const auto navigator = waitForWindow("Take me to");
        ASSERT_TRUE(navigator);
        ASSERT_TRUE(
            waitForShown([](const Shown& s) { return s.kind == "listitem" && s.selected(); }, *navigator));
        clickControl(*navigator, GoButton);
        ASSERT_TRUE(waitForWindowGone("Take me to"));
    }
};

// The sample is single with one W-2 of $60,450 and $10,000 withheld. Home
// mortgage interest alone is itemized (Schedule A line 10); above the
// $5,150 standard deduction it replaces it, so 2006 Form 1040 line 43 is
// $60,450 less the interest less one $3,300 exemption.
TEST_F(EntryJourney, AnAmountBeingTypedIsKeptWhateverTheWindowIsToldNext) {
    struct Path {
        const char* how;
        const char* amount;
        const char* taxable; // 60,450 - amount - 3,300
        const char* tax;     // the 2006 tax table's single column
        const char* refund;  // 10,000 withheld - tax
        std::function<void()> act;
    };
    const Path paths[] = {
        {"the Federal tab", "9200", "47950", "8551", "1449",
         [this] { clickControl(mainWindow(), FederalTab); }},
        {"the Finish step, then Go", "9800", "47350", "8401", "1599", [] {}},
        {"the topic button, then Go", "10400", "46750", "8251", "1749",
         [this] {
             clickControl(mainWindow(), TopicButton);
             navigatorGo();
         }},
        {"Recalculate by its accelerator Ctrl+R", "11000", "46150", "8101", "1899",
         [this] { key("ctrl+r"); }},
        {"Forms > Open Forms..., then Forms Central closed", "11600", "45550", "7951", "2049",
         [this] {
             menu({"Forms", "Open Forms..."});
             const auto central = waitForWindow("Forms Central");
             ASSERT_TRUE(central);
             x().closeWindow(central->id);
             ASSERT_TRUE(waitForWindowGone("Forms Central"));
         }},
    };
    start();
    openTheReturnForWork();
    for (const Path& path : paths) {
        SCOPED_TRACE(path.how);
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
        ASSERT_EQ(pageHeading(), "Itemized Deductions");
        ASSERT_NO_FATAL_FAILURE(typeInto(MortgageInterest, path.amount));
        path.act();
        const std::string content = refundPage();
        for (const std::string line :
             {std::string("Taxable income (line 43) ") + path.taxable,
              std::string("Tax (line 44) ") + path.tax, std::string("Refund (line 74a) ") + path.refund})
            EXPECT_THAT(content, HasSubstr(line)) << content;
    }
    screenshot("refund");
    expectAnswering();
}

// File > Print... right after typing: the printed Form 1040 has the amount
// (Schedule A's $9,200 on line 40, taxable income $47,950 on line 43).
TEST_F(EntryJourney, FilePrintPrintsTheAmountBeingTyped) {
    ASSERT_NO_FATAL_FAILURE(startTypingMortgageInterest("9200"));
    menu({"File", "Print..."});
    const auto dialog = waitForWindow("Print");
    ASSERT_TRUE(dialog);
    clickButton(*dialog, "Print");
    // The program's printer prints to a file: the name it offers is taken.
    ASSERT_TRUE(waitForWindow("Print to File"));
    key("Return");
    const auto pdf = waitForPdfHolding("47,950");
    ASSERT_TRUE(pdf) << "no PDF holds the taxable income with the interest";
    keep(*pdf, "printed.pdf");
    EXPECT_THAT(pdfText(*pdf), HasSubstr("9,200"));
    expectAnswering();
}

// Ctrl+S while typing saves the amount with the return: Exit then asks
// nothing, and the return opened again holds it.
TEST_F(EntryJourney, SavingByTheAcceleratorSavesTheAmountBeingTyped) {
    ASSERT_NO_FATAL_FAILURE(startTypingMortgageInterest("9200"));
    key("ctrl+s");
    expectAnswering();
    screenshot("saved");
    menu({"File", "Exit"});
    EXPECT_FALSE(x().waitForWindow("Mavlet", 3000, true)) << "Exit asked about unsaved changes";
    ASSERT_NO_FATAL_FAILURE(expectEndedWithTheAmountSaved());
}

// Leaving the program while typing: the amount makes the return changed, so
// the save question comes; Yes saves it with the amount.
TEST_F(EntryJourney, LeavingWhileTypingAsksToSaveTheAmount) {
    struct Way {
        const char* how;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"File > Exit",
         [this] {
             menu({"File", "Exit"});
         }},
        {"the main window's close box", [this] { x().closeWindow(mainWindow().id); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_NO_FATAL_FAILURE(startTypingMortgageInterest("9200"));
        way.leave();
        const auto question = x().waitForWindow("Mavlet", WaitMs, true);
        ASSERT_TRUE(question) << "no save question";
        ASSERT_TRUE(
            waitForShown([](const Shown& s) { return s.isClass("button") && s.text == "Yes"; }, *question));
        screenshot("question");
        clickButton(*question, "Yes");
        ASSERT_NO_FATAL_FAILURE(expectEndedWithTheAmountSaved());
        // The next way starts from the sample as it was (the next start ends
        // this run).
        std::filesystem::copy_file(std::string(MAVLET_SOURCE_DIR) + "/install/samples/sample.m06",
                                   installation().sampleReturn(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// The filing status chosen from the page's drop-down, then the Dependents
// step and Go: the return has the new status.
TEST_F(EntryJourney, AFilingStatusChosenThenAStepIsKept) {
    start();
    openTheReturnForWork();
    // A single filer's status page comes just before the Dependents step.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
    ASSERT_NO_FATAL_FAILURE(backTo("Filing Status"));
    const Screen page = describe();
    const Shown* status = page.element("92.30");
    ASSERT_NE(status, nullptr) << page.texts();
    const std::string was = status->text;
    click(*status);
    key("Down");
    key("Return");
    ASSERT_TRUE(waitForShown([&](const Shown& s) {
        return s.kind == "element" && s.id == "92.30" && s.text != was;
    })) << describe().texts();
    const std::string chosen = describe().element("92.30")->text;
    screenshot("chosen");
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
    EXPECT_EQ(pageHeading(), "Dependents");

    // The next status down is married filing jointly: the return now has a
    // spouse page between the status and the dependents.
    ASSERT_NO_FATAL_FAILURE(backTo("Your Spouse"));
    ASSERT_NO_FATAL_FAILURE(backTo("Filing Status"));
    EXPECT_EQ(describe().element("92.30")->text, chosen) << "was " << was;
    expectAnswering();
}

} // namespace
} // namespace journeys
