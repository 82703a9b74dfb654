// Printing a page (the print command of the control) lays it out with the
// same engine on the printer's pages: its tables and fields as the window
// shows them, broken between lines, with the header and footer asked for.

#include "PageViewFixture.h"

#include "platform/browser/WebBrowser.h"
#include "platform/testdriver/GdiDriver.h"

#include <cstdio>
#include <memory>

namespace browsertest {
namespace {

// The text of a PDF file as pdftotext reads it, pages separated by form feeds.
std::string pdfText(const std::string& path) {
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (pipe == nullptr)
        return text;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, read);
    return text;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

class PagePrintTest : public PageViewTest {
protected:
    PagePrintTest() { browser::setPrintHandler({}); }

    const win32::spool::PrintedJob& printNow() {
        EXPECT_EQ(view->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr), S_OK);
        EXPECT_FALSE(testdriver::printedJobs().empty());
        return testdriver::printedJobs().back();
    }
};

TEST_F(PagePrintTest, ThePagePrintsLaidOutWithItsTableAndFields) {
    show("interview.htm");
    testdriver::click(window(), centreOf("wages"));
    testdriver::type("52000");
    const win32::spool::PrintedJob& job = printNow();
    ASSERT_EQ(job.pageCount(), 1);
    EXPECT_TRUE(testdriver::savePrintedPagePng(job, 0, "print-interview.png"));
    const std::string text = pdfText(job.pdfPath);
    EXPECT_NE(text.find("Wages, Salaries & Tips"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << "the control's default header";
    // The table's rows: each label on the line of its field.
    for (const char* row : {"Employer name", "Acme Tools", "52000", "New York", "Second job"})
        EXPECT_NE(text.find(row), std::string::npos) << row;
    const std::size_t employer = text.find("Employer name");
    const std::size_t line = text.find('\n', employer);
    EXPECT_NE(text.substr(employer, line - employer).find("Acme Tools"), std::string::npos)
        << "the field stands beside its label";
    EXPECT_EQ(text.find("Scripts are kept"), std::string::npos) << "scripts are not text";
}

TEST_F(PagePrintTest, ALongPageBreaksBetweenLinesOnPagesThatCountThemselves) {
    std::string html = "<html><body><h1>Worksheet</h1>";
    for (int i = 1; i <= 150; ++i)
        html += "<p>Line " + std::to_string(i) + " of the worksheet, with words enough to read.</p>";
    html += "</body></html>";
    showHtml(html);
    const win32::spool::PrintedJob& job = printNow();
    ASSERT_GT(job.pageCount(), 2);
    const std::string text = pdfText(job.pdfPath);
    const std::string pages = std::to_string(job.pageCount());
    EXPECT_NE(text.find("Page 1 of " + pages), std::string::npos);
    EXPECT_NE(text.find("Page " + pages + " of " + pages), std::string::npos);
    // No line is cut in two by a page break, so each prints whole and once.
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(count(text, "Line " + std::to_string(i) + " of the worksheet, with words enough to read."), 1u)
            << i;
    EXPECT_TRUE(testdriver::savePrintedPagePng(job, 1, "print-long-page2.png"));
}

} // namespace
} // namespace browsertest
