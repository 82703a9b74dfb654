// A return file changed outside the program (the sample's W-2 box 1 made
// 70,000, its check value made again) is figured again as it is opened,
// before anything shows or prints it: printed from the command line it
// prints the figures of its entries and says on the standard error which
// lines changed; opened in the window it shows the same figures and says so
// once; saved, it opens without a word.

#include "journeys/Journey.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, FinishStep = 5551;

// Worked by hand from the sample's other entries (John Sample, single, one
// exemption, the standard deduction) and the 2006 tax table:
//   line 7 wages (W-2 box 1)                          70,000
//   line 22 total income, line 37 adjusted gross      70,000
//   line 40 standard deduction, single                 5,150
//   line 42 one exemption                              3,300
//   line 43 taxable income 70,000 - 5,150 - 3,300     61,550
//   line 44 tax table, row 61,550-61,600, single:
//           4,220 + 25% of (61,575 - 30,650) = 11,951.25
//                                                      11,951
//   line 64 withheld (W-2 box 2)                      10,000
//   line 76 amount you owe 11,951 - 10,000             1,951
const char* const RefundPageLines[] = {
    "Total income (line 22) 70000", "Taxable income (line 43) 61550", "Tax (line 44) 11951",
    "Total tax (line 63) 11951",    "Total payments (line 72) 10000", "Amount you owe (line 76) 1951",
};

class OpenedReturnSession : public Journey {
protected:
    fs::path returns() { return installation().driveC() / "Returns"; }

    void writeEditedSample() {
        std::ifstream in(installation().sampleReturn(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        text = text.substr(0, text.rfind("<?mavlet-digest"));
        const std::string from = "<field id=\"10\" value=\"60450\"/>";
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), "<field id=\"10\" value=\"70000\"/>");
        fs::create_directories(returns());
        std::ofstream(returns() / "Edited.m06", std::ios::binary) << withCheckValue(text);
    }

    void expectRefundPage(const std::string& shot) {
        if (pageHeading() != "Your Refund or Amount You Owe")
            ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
        for (int page = 0; page < 5 && pageHeading() != "Your Refund or Amount You Owe"; ++page)
            ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
        for (const char* line : RefundPageLines)
            expectPageShows({line});
        screenshot(shot);
    }

    // The lines the printed return must hold, and the old figures it must not.
    static void expectPrintedFigures(const std::string& text) {
        for (const char* figure : {"70,000", "61,550", "11,951", "1,951"})
            EXPECT_THAT(text, HasSubstr(figure));
        for (const char* old : {"60,450", "52,000", "9,564"})
            EXPECT_THAT(text, Not(HasSubstr(old)));
    }
};

TEST_F(OpenedReturnSession, AReturnChangedOutsideIsFiguredAgainAndSaysSoOnce) {
    ASSERT_NO_FATAL_FAILURE(writeEditedSample());

    // From the command line: the figures of its entries, and why on the
    // standard error.
    const testdriver::ProcessResult printed =
        testdriver::runProgram({installation().program().string(), "-print", "-file:C:\\Returns\\Edited.m06",
                                "-printer:PDF995", "-output:C:\\Returns\\Edited.pdf", "-cover", "-irs"},
                               installation().environment(), 120000);
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_THAT(printed.err, HasSubstr("was figured again as it was opened"));
    EXPECT_THAT(printed.err, HasSubstr("Form 1040, line 7, Wages, salaries, tips: 60,450, now 70,000"));
    EXPECT_THAT(printed.err, HasSubstr("Form 1040, line 44, Tax: 9,564, now 11,951"));
    const fs::path commandLinePdf = keep(returns() / "Edited.pdf", "command-line.pdf");
    expectPrintedFigures(pdfText(commandLinePdf));

    // In the window: the notice comes as the return opens, once.
    const std::string notice = startOnAnEditedReturn(returns() / "Edited.m06");
    EXPECT_THAT(notice, HasSubstr("Form 1040, line 43, Taxable income: 52,000, now 61,550"));
    EXPECT_FALSE(waitForMessage("figured again", 3000)) << "told twice";
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(expectRefundPage("window"));
    // Figured again on the person's word, nothing more is said.
    key("ctrl+r");
    EXPECT_FALSE(waitForMessage("figured again", 3000));

    const auto fromTheWindow = printTheReturn("70,000");
    ASSERT_TRUE(fromTheWindow);
    keep(*fromTheWindow, "window.pdf");
    expectPrintedFigures(pdfText(*fromTheWindow));

    // Saved, it holds the figures of its entries and opens without a word.
    menu({"File", "Save"});
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            std::ifstream in(returns() / "Edited.m06", std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return text.find("<field id=\"136\" value=\"61550\"/>") != std::string::npos;
        },
        20000))
        << "the return was not saved with its figures";
    menu({"File", "Exit"});
    const auto ended = program().wait(30000);
    ASSERT_EQ(ended.exitCode, 0) << ended.err;
    start({"-file:C:\\Returns\\Edited.m06"});
    EXPECT_FALSE(waitForMessage("figured again", 3000));
    // It opens where it was saved, at work.
    ASSERT_NO_FATAL_FAILURE(expectRefundPage("saved-and-opened"));
    expectAnswering();
}

} // namespace
} // namespace journeys
