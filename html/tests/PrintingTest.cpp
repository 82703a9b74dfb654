// Printing a page from the views: the interview view prints at once with a
// blank header and footer; the help view prints its content frame after the
// user has chosen a printer. What comes out is a PDF whose text can be read.

#include "HtmlTestSupport.h"

#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"

#include <cstdio>
#include <memory>

namespace htmltest {
namespace {

// The text of a PDF file as pdftotext reads it.
std::string pdfText(const std::string& path) {
    // The single quotes keep a path with spaces in one piece for the shell, and the lone dash
    // sends the text to standard output, where the pipe reads it. Error output is dropped, so a
    // failed conversion shows up as empty or short text.
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    // pclose is the deleter, so the pipe is closed and the child process waited for on whichever
    // return is taken.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (pipe == nullptr)
        return text;
    char buffer[4096];
    std::size_t read = 0;
    // A count of zero ends the loop at end of file or on a read error. Appending by count means
    // the buffer needs no terminating zero.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, read);
    return text;
}

class PrintingTest : public HtmlViewTest {};

TEST_F(PrintingTest, TheInterviewPagePrintsAtOnceWithABlankHeaderAndFooter) {
    showInterview("interview.htm");
    interviewView()->printContentFrame();

    const std::vector<browser::PrintRequest>& requests = controlOf(interviewView()).printRequests();
    // This has to be an ASSERT, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header, " ");
    EXPECT_EQ(requests[0].footer, " ");
    EXPECT_FALSE(requests[0].prompt);

    ASSERT_EQ(testdriver::printedJobs().size(), 1u);
    const win32::spool::PrintedJob& job = testdriver::printedJobs()[0];
    EXPECT_EQ(job.printer, "Mavlet Printer");
    EXPECT_EQ(job.pageCount(), 1);
    const std::string text = pdfText(job.pdfPath);
    EXPECT_NE(text.find("Wages, Salaries & Tips"), std::string::npos) << text;
    EXPECT_NE(text.find("Employer name"), std::string::npos) << text;
    EXPECT_NE(text.find("Acme Tools"), std::string::npos) << "a field shows its value";
    EXPECT_NE(text.find("New York"), std::string::npos) << "a list shows its choice";
}

TEST_F(PrintingTest, TheHelpViewPrintsItsContentFrameOnThePrinterTheUserChose) {
    helpView()->Navigate(page("help.htm").c_str());
    testdriver::runUntilIdle();

    // The answer must be in place before the print call: the dialog comes up inside that call,
    // which does not return until the dialog is closed.
    testdriver::answerDialog([](HWND dialog) { testdriver::click(testdriver::findControl(dialog, IDOK)); });
    helpView()->printContentFrame();
    const std::vector<browser::PrintRequest>& requests = controlOf(helpView()).printRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].frameName, "bsscright");
    EXPECT_TRUE(requests[0].prompt);
    ASSERT_EQ(testdriver::printedJobs().size(), 1u);
    const std::string text = pdfText(testdriver::printedJobs()[0].pdfPath);
    EXPECT_NE(text.find("Your wages are shown in box 1 of Form W-2."), std::string::npos) << text;
    EXPECT_NE(text.find("Federal income tax withheld"), std::string::npos) << "table cells print";
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << "the default header";
    // Empty text would also pass this check, so it counts only together with the finds above,
    // which show that the PDF could be read.
    EXPECT_EQ(text.find("Help body"), std::string::npos) << "only the content frame";

    testdriver::answerDialog(
        [](HWND dialog) { testdriver::click(testdriver::findControl(dialog, IDCANCEL)); });
    helpView()->printContentFrame();
    // The count is still the one job from the first print in this test, so a job made despite the
    // cancel would raise it to 2.
    EXPECT_EQ(testdriver::printedJobs().size(), 1u) << "a cancelled dialog prints nothing";
}

TEST_F(PrintingTest, ALongPageContinuesOnNewPagesThatCountThemselves) {
    interviewView()->Navigate("about:blank");
    testdriver::runUntilIdle();
    std::string html = "<h1>Worksheet</h1>";
    for (int i = 1; i <= 120; ++i)
        html += "<p>Line " + std::to_string(i) + " of the worksheet, with words enough to read.</p>";
    interviewView()->loadHtml(html);
    testdriver::runUntilIdle();
    // The print command goes straight to the browser with prompting turned off, so no dialog
    // answer is prepared here.
    interviewView()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr);

    ASSERT_EQ(testdriver::printedJobs().size(), 1u);
    const win32::spool::PrintedJob& job = testdriver::printedJobs()[0];
    // How many pages 120 paragraphs fill depends on the layout, so the test asks just for more
    // than one, without which there would be no second page to look for.
    ASSERT_GT(job.pageCount(), 1);
    const std::string text = pdfText(job.pdfPath);
    EXPECT_NE(text.find("Line 120 of the worksheet"), std::string::npos);
    // The total comes from the job itself: with 4 pages the text looked for is "Page 2 of 4".
    EXPECT_NE(text.find("Page 2 of " + std::to_string(job.pageCount())), std::string::npos) << text;
}

} // namespace
} // namespace htmltest
