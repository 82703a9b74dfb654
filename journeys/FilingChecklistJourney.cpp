// What a person is told of a return chosen for electronic filing whose
// sending failed: the File tab's Paper Filing page, the cover page printed
// with the return (File > Print, and -print -cover from the command line)
// and the E-File Status page all say that it has not been filed, each
// return's status under its own heading, and the checklist names the
// service center to mail the return to; California's form, which the
// program does not prepare for filing, was not sent either. The same after
// the return is saved, the program left and started again.
//
// The sample (Illinois, single, one W-2 of $60,450 with $10,000 withheld):
// Form 1040 line 43 60,450 - 5,150 standard deduction - 3,300 exemption =
// 52,000; line 44 from the 2006 tax table's single column: 9,564; refund
// 10,000 - 9,564 = 436. Not enclosing a payment, an Illinois return goes to
// the Kansas City service center, ZIP code 64999-0002 (the 2006 Form 1040
// instructions, "Where Do You File?").

#include "journeys/ServiceJourney.h"

#include "TestPeers.h"

#include "platform/testdriver/Printing.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FileTab = 5504, EFileStep = 5564, PaperFilingStep = 5565;
constexpr char Transmitting[] = "Electronic Filing Transmit Return";
constexpr char StatusPage[] = "Your E-File Status";
constexpr char PaperFilingPage[] = "Print and Mail Your Return";

// What the checklist says of the sample chosen for electronic filing and
// never sent: on the page, on the printed cover page, before and after the
// program is started again.
const char* const NotFiled[] = {
    "You are filing electronically.",
    "Your federal return has NOT been filed.",
    "Your return has not been sent to the electronic filing service.",
    "File your return by April 17, 2007.",
    "To file it electronically, go to the File tab's E-filing step and click Transmit My Return, by April "
    "17, 2007.",
    "Or print your return and mail it:",
    "Sign and date your return.",
    "Attach Copy B of each W-2 to the front of the return.",
    "Mail your return by April 17, 2007.",
    "Mail it to:",
    "Department of the Treasury",
    "Internal Revenue Service Center",
    "Kansas City, MO 64999-0002",
    "Your refund is $436.",
};
// What it said before: a return never sent taken as filed.
const char* const TakenAsFiled[] = {"do not mail it", "Keep this printed copy", "You are filing on paper."};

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

void expectNotFiled(const std::string& text, const std::string& where) {
    const std::string read = oneLine(text);
    for (const char* sentence : NotFiled)
        EXPECT_THAT(read, HasSubstr(sentence)) << where;
    for (const char* sentence : TakenAsFiled)
        EXPECT_THAT(read, Not(HasSubstr(sentence))) << where;
}

class FilingChecklistSession : public ServiceJourney {
protected:
    void SetUp() override {
        ServiceJourney::SetUp();
        useScreen(1280, 1024);
    }

    fs::path returns() { return installation().driveC() / "Returns"; }

    const Shown* shownText(const Screen& page, const std::string& text) {
        return page.find([&](const Shown& s) { return s.kind == "element" && s.text == text; });
    }
    // The status sentence of the page that begins with `start`.
    const Shown* statusShown(const Screen& page, const std::string& start) {
        return page.find([&](const Shown& s) {
            return s.kind == "element" && s.id == "dynamic_macro" && s.text.rfind(start, 0) == 0;
        });
    }
    // How many lines of text (or rules) the screen shows between two
    // heights of the page's content, across its width: runs of rows with
    // something other than the page's white in them.
    int linesShown(const Shown& content, int top, int bottom) {
        int lines = 0;
        bool inLine = false;
        for (const auto& row : pixelsIn(content.left + 2, top, content.right - 2, bottom)) {
            bool ink = false;
            for (const std::uint32_t pixel : row)
                ink = ink || pixel != 0xFFFFFF;
            lines += ink && !inLine ? 1 : 0;
            inLine = ink;
        }
        return lines;
    }

    // The File tab's Paper Filing page: its checklist says the return is not
    // filed, each sentence on a line of its own.
    void seeThePaperFilingPage(const std::string& step) {
        // A return opened again shows the page it was saved at.
        if (pageHeading() != PaperFilingPage)
            ASSERT_NO_FATAL_FAILURE(goToStep(FileTab, PaperFilingStep));
        ASSERT_EQ(pageHeading(), PaperFilingPage);
        waitForDrawn();
        screenshot(step);
        expectNotFiled(pageContent(), "the Paper Filing page");
        // Each sentence on a line of its own: between the checklist's
        // heading and the page's buttons, at least a line a sentence.
        const Screen page = describe();
        const Shown* content = page.element("content");
        const Shown* heading = shownText(page, "2006 Federal Income Tax Return");
        const Shown* buttons = page.button("Print My Return");
        ASSERT_NE(content, nullptr) << page.texts();
        ASSERT_NE(heading, nullptr) << page.texts();
        ASSERT_NE(buttons, nullptr) << page.texts();
        EXPECT_GE(linesShown(*content, heading->bottom + 1, buttons->top - 1),
                  static_cast<int>(std::size(NotFiled)))
            << "the checklist's sentences run together";
    }

    // File > Check Status of a return never sent asks nothing: the status
    // page says under the federal heading that the federal return was not
    // sent, and under California's heading what became of California's.
    void seeTheStatusPage(const std::string& step) {
        menu({"File", "Check Status"});
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == StatusPage;
        })) << pageHeading();
        waitForDrawn();
        screenshot(step);
        const Screen page = describe();
        const Shown* federal = shownText(page, "Federal return");
        const Shown* federalStatus = statusShown(page, "Your federal return has not been sent.");
        const Shown* california = shownText(page, "California return");
        const Shown* californiaStatus = statusShown(
            page, "Your California return has not been sent: Mavlet does not prepare it for filing.");
        ASSERT_NE(federal, nullptr) << page.texts();
        ASSERT_NE(federalStatus, nullptr) << page.texts();
        ASSERT_NE(california, nullptr) << page.texts();
        ASSERT_NE(californiaStatus, nullptr) << page.texts();
        EXPECT_GT(federalStatus->top, federal->top);
        EXPECT_LT(federalStatus->bottom, california->top) << "the federal status stands under California";
        EXPECT_GT(californiaStatus->top, california->top);
        EXPECT_THAT(pageContent(), Not(HasSubstr("accepted")));
    }
};

TEST_F(FilingChecklistSession,
       AReturnChosenForEFileWhoseSendingFailedIsNotFiledOnThePageOnPaperAndInItsStatus) {
    // Nothing listens where the return is sent.
    ASSERT_NO_FATAL_FAILURE(
        useService("ui_url_efile_transmit", address(onlinetest::closedPort(), "/transmit")));
    start();
    openTheReturnForWork();

    // The California return added: the State tab's first page, Yes.
    ASSERT_NO_FATAL_FAILURE(prepareTheCaliforniaReturn());

    // File Your Return: line 14, "File electronically", Yes.
    clickControl(mainWindow(), FileTab);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "File Your Return";
    })) << pageHeading();
    waitForDrawn();
    ASSERT_NO_FATAL_FAILURE(choose("92.519", 0, "Y"));
    screenshot("file-electronically");

    // Electronic Filing: Transmit My Return; the sending fails and is told.
    ASSERT_NO_FATAL_FAILURE(goToStep(FileTab, EFileStep));
    ASSERT_EQ(pageHeading(), "Electronic Filing");
    const auto transmit = waitForShown(
        [](const Shown& s) { return s.kind == "element" && s.text == "Transmit My Return" && s.enabled(); });
    ASSERT_TRUE(transmit) << describe().texts();
    click(*transmit);
    ASSERT_TRUE(waitForMessage(Refused));
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(Refused, Transmitting, "refused"));

    ASSERT_NO_FATAL_FAILURE(seeTheStatusPage("status"));
    ASSERT_NO_FATAL_FAILURE(seeThePaperFilingPage("checklist"));

    // Saved, left, started again on the saved return: it still is not filed.
    fs::create_directories(returns());
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Unsent.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Unsent - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(returns() / "Unsent.m06"));
    menu({"File", "Exit"});
    ASSERT_TRUE(testdriver::waitUntil([&] { return !program().running(); }, WaitMs))
        << "the program did not end";
    start({"-file:C:\\Returns\\Unsent.m06"});
    ASSERT_TRUE(waitForWindow("Unsent - Mavlet 2006"));
    waitForDrawn();
    if (describe().button("Start My Return") != nullptr)
        openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(seeThePaperFilingPage("checklist-again"));
    const std::string shown = oneLine(pageContent());
    ASSERT_NO_FATAL_FAILURE(seeTheStatusPage("status-again"));

    // Printed for one's records, its first page the checklist.
    const auto records = printTheWholeReturn("records", true, "Filing Checklist");
    ASSERT_TRUE(records);
    const std::vector<std::string> pages = testdriver::pdfPageTexts(records->pdf.string());
    ASSERT_FALSE(pages.empty());
    expectNotFiled(pages.front(), "the cover page printed from the window");

    // From the command line, the cover page alone.
    const auto printed = printFromTheCommandLine("Unsent", "Unsent-cover.pdf", {"-cover"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const fs::path cover = keep(returns() / "Unsent-cover.pdf", "cover.pdf");
    EXPECT_EQ(pdfPages(cover), 1);
    const std::string coverText = pdfText(cover);
    expectNotFiled(coverText, "the cover page printed from the command line");
    // The page and the paper say the same, in the same order.
    const std::string paper = oneLine(coverText);
    std::size_t onPage = 0, onPaper = 0;
    for (const char* sentence : NotFiled) {
        const std::size_t page = shown.find(sentence, onPage), print = paper.find(sentence, onPaper);
        EXPECT_NE(page, std::string::npos) << sentence << " out of order on the page";
        EXPECT_NE(print, std::string::npos) << sentence << " out of order on paper";
        onPage = page == std::string::npos ? onPage : page;
        onPaper = print == std::string::npos ? onPaper : print;
    }
    expectAnswering();
}

} // namespace
} // namespace journeys
