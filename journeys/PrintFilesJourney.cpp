// Printed returns as a person reads them: each page of a form stands whole
// on one sheet in the copy for filing and in the copy for one's records
// (with or without mini-worksheets, from the command line and from File >
// Print), no text runs past the edge of the printable area or over another
// text, Schedule SE's footer included; a print never writes over a return
// file, and a PDF keeps to its owner when the umask says so.

#include "journeys/Journey.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/Printing.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The printers' paper: US Letter, 612 x 792 points, of which a border of
// 75 printer pixels at 600 dpi (9 points) all round cannot be printed.
constexpr double PrintableBorder = 9.0;

constexpr int FederalTab = 5502, IncomeStep = 5545;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Word = testdriver::PdfWord;
using PrintedPage = testdriver::PdfPage;

std::vector<PrintedPage> printedPages(const fs::path& pdf) {
    return testdriver::pdfPageWords(pdf.string());
}

// Every word of every page inside the printable area (a word cut at its
// edge ends on it), and no word standing over another on its line (the
// points of a dotted leader aside).
void expectWholeAndApart(const fs::path& pdf) {
    const std::vector<PrintedPage> pages = printedPages(pdf);
    ASSERT_FALSE(pages.empty()) << pdf;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const PrintedPage& page = pages[n];
        for (const Word& word : page.words)
            EXPECT_TRUE(word.left >= PrintableBorder && word.right <= page.width - PrintableBorder - 1 &&
                        word.top >= PrintableBorder && word.bottom <= page.height - PrintableBorder)
                << pdf.filename() << " page " << n + 1 << ": \"" << word.text << "\" at " << word.left << ","
                << word.top << "-" << word.right << "," << word.bottom << " reaches the edge";
        for (std::size_t i = 0; i < page.words.size(); ++i)
            for (std::size_t j = i + 1; j < page.words.size(); ++j) {
                const Word& a = page.words[i];
                const Word& b = page.words[j];
                if (a.text == "." || b.text == ".")
                    continue;
                const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
                const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
                EXPECT_FALSE(across > 0.8 && down > 0.5 * std::min(a.bottom - a.top, b.bottom - b.top))
                    << pdf.filename() << " page " << n + 1 << ": \"" << a.text << "\" stands over \""
                    << b.text << "\"";
            }
    }
}

// The pages holding Form 1040's page 1: each holds line 24 and line 37 and
// the page's footer, and none of page 2.
void expectForm1040PagesWhole(const fs::path& pdf, std::size_t copies) {
    const std::vector<std::string> pages = testdriver::pdfPageTexts(pdf.string());
    std::size_t found = 0;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::string& page = pages[n];
        const bool line24 = page.find("Attach Form 2106 or 2106-EZ") != std::string::npos;
        const bool line37 = page.find("This is your adjusted gross income") != std::string::npos;
        if (!line24 && !line37)
            continue;
        ++found;
        EXPECT_TRUE(line24 && line37) << pdf.filename() << " page " << n + 1 << " holds part of page 1:\n"
                                      << page;
        EXPECT_THAT(page, HasSubstr("Cat. No. 11320B")) << pdf.filename() << " page " << n + 1;
        EXPECT_EQ(page.find("Amount from line 37"), std::string::npos) << pdf.filename() << " page " << n + 1;
    }
    EXPECT_EQ(found, copies) << pdf.filename();
}

class PrintFilesJourney : public Journey {
protected:
    // The program printing from its command line, as a script runs it.
    testdriver::ProcessResult printFromTheCommandLine(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{installation().program().string(), "-print"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return testdriver::runProgram(argv, installation().environment(), 120000);
    }

    fs::path returns() { return installation().driveC() / "Returns"; }
    fs::path documents() { return installation().userData().parent_path() / "Documents"; }

    // A check box of a dialog ticked or cleared, as asked.
    void setBox(const XWindowInfo& dialog, const std::string& caption, bool on) {
        const auto box = [&](const Shown& s) { return s.isClass("Button") && s.text == caption; };
        const auto shown = waitForShown(box, dialog);
        ASSERT_TRUE(shown) << caption << ": " << describe(dialog).texts();
        if (shown->checked() != on)
            clickButton(dialog, caption);
        EXPECT_TRUE(waitForShown([&](const Shown& s) { return box(s) && s.checked() == on; }, dialog))
            << caption << (on ? " is not ticked" : " is not cleared");
    }

    // File > Print..., the whole return (to send, or for one's records),
    // the dialog's boxes ticked or cleared as given, printed by the
    // program's printer to the file it offers: that PDF.
    using Boxes = std::vector<std::pair<std::string, bool>>;
    std::optional<fs::path> printFromTheDialog(const std::string& step, bool forMyRecords,
                                               const std::string& holding, const Boxes& boxes) {
        menu({"File", "Print..."});
        const auto dialog = waitForWindow("Print", WaitMs, true);
        if (!dialog)
            return std::nullopt;
        clickButton(*dialog,
                    forMyRecords ? "Entire Return for my records" : "Entire Return to Send to IRS/State");
        for (const auto& [caption, on] : boxes)
            setBox(*dialog, caption, on);
        screenshot(step + "-print-dialog");
        clickButton(*dialog, "Print");
        if (!waitForWindow("Print to File"))
            return std::nullopt;
        key("Return");
        return waitForPdfHolding(holding);
    }
    // The copy for one's records with its mini-worksheets, or the copy to send.
    std::optional<fs::path> printFromTheDialog(const std::string& step, bool forMyRecords,
                                               const std::string& holding) {
        return printFromTheDialog(step, forMyRecords, holding, {{"Mini-Worksheets", forMyRecords}});
    }
};

// From the command line, the copy for filing and the extra copy with its
// mini-worksheets: every page of Form 1040 whole on one page, and the
// neighbouring choices alike. A PDF printed under the umask 077 is its
// owner's alone.
TEST_F(PrintFilesJourney, EveryFormPageStandsWholeOnOnePageFromTheCommandLine) {
    struct Choice {
        std::vector<std::string> flags;
        std::size_t form1040Copies;
    } choices[] = {
        {{"-irs", "-extra", "-mini"}, 2},
        {{"-irs", "-extra"}, 2},
        {{"-irs", "-extra", "-itemized"}, 2},
        {{"-cover", "-irs", "-extra", "-support", "-mini"}, 2},
        {{"-extra", "-mini"}, 1},
    };
    fs::create_directories(returns());
    for (const Choice& choice : choices) {
        std::string name;
        for (const std::string& flag : choice.flags)
            name += flag;
        SCOPED_TRACE(name);
        const mode_t umask = ::umask(077);
        const auto printed = printFromTheCommandLine([&] {
            std::vector<std::string> arguments{"-file:" + installation().sampleReturn().string(),
                                               "-printer:PDF995",
                                               "-output:C:\\Returns\\Sample" + name + ".pdf"};
            arguments.insert(arguments.end(), choice.flags.begin(), choice.flags.end());
            return arguments;
        }());
        ::umask(umask);
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        const fs::path pdf = returns() / ("Sample" + name + ".pdf");
        expectForm1040PagesWhole(pdf, choice.form1040Copies);
        expectWholeAndApart(pdf);
        EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        keep(pdf, "sample" + name + ".pdf");
    }
}

// File > Print, the return for one's records with its mini-worksheets, and
// the neighbouring choices of the dialog (as the command line's -extra,
// -mini, -itemized, -cover and -support, and -irs -itemized): every page of Form 1040 whole on
// one page, nothing past the printable area or over another text, and
// the PDF its owner's alone under the umask 077.
TEST_F(PrintFilesJourney, TheRecordsCopyFromFilePrintStandsWholeOnItsPages) {
    struct Choice {
        const char* name;
        bool forMyRecords;
        Boxes boxes;
        const char* holding;
        std::size_t form1040Copies;
    } choices[] = {
        {"records-mini", true, {{"Mini-Worksheets", true}, {"Itemized Lists", false}}, "Filing Checklist", 1},
        {"records", true, {{"Mini-Worksheets", false}, {"Itemized Lists", false}}, "Filing Checklist", 1},
        {"records-itemized",
         true,
         {{"Mini-Worksheets", false}, {"Itemized Lists", true}},
         "Filing Checklist",
         1},
        {"records-all-mini",
         true,
         {{"Instructions for Filing", true},
          {"Forms to Submit to the IRS/State", true},
          {"Supporting Forms", true},
          {"Mini-Worksheets", true},
          {"Itemized Lists", true}},
         "Filing Checklist",
         1},
        {"records-forms-only-mini",
         true,
         {{"Instructions for Filing", false},
          {"Forms to Submit to the IRS/State", true},
          {"Supporting Forms", false},
          {"Mini-Worksheets", true},
          {"Itemized Lists", false}},
         "Form 1040",
         1},
        // The return to send offers no mini-worksheets: its Itemized Lists.
        {"to-send-itemized", false, {{"Itemized Lists", true}}, "Form 1040", 1},
    };
    // The program started under the umask 077: its PDFs are its owner's alone.
    const mode_t umask = ::umask(077);
    start();
    ::umask(umask);
    openTheReturnForWork();
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        const auto pdf = printFromTheDialog(choice.name, choice.forMyRecords, choice.holding, choice.boxes);
        ASSERT_TRUE(pdf) << "no PDF of " << choice.name;
        keep(*pdf, std::string(choice.name) + ".pdf");
        expectForm1040PagesWhole(*pdf, choice.form1040Copies);
        expectWholeAndApart(*pdf);
        EXPECT_EQ(fs::status(*pdf).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(*pdf);
    }
    expectAnswering();
}

// A business of one's own, typed in through the interview: every page of
// every form it prints (Schedules C and SE among them) stands inside the
// page, and Schedule SE's footer is whole.
TEST_F(PrintFilesJourney, AScheduleCAndSEReturnPrintsEveryPageWithinThePaper) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    for (int page = 0; page < 8 && pageHeading() != "Business Income"; ++page)
        ASSERT_NO_FATAL_FAILURE(pageButton(
            [](const Shown& s) { return s.klass.find("navbtnright") != std::string::npos && s.enabled(); },
            "Next"));
    ASSERT_EQ(pageHeading(), "Business Income");
    ASSERT_NO_FATAL_FAILURE(enter("3.10", "Bookkeeping"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2010", "30000"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2080", "1000"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2180", "2000"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2202", "3000"));
    // Line 31: 30,000 - 6,000.
    expectPageShows({"Net profit or loss (line 31) 24000"});
    screenshot("schedule-c");

    // The copy to send (the forms for filing) and the copy for one's records
    // (as the forms show, with their mini-worksheets).
    for (const bool forMyRecords : {false, true}) {
        const std::string step = forMyRecords ? "business-records" : "business-to-send";
        SCOPED_TRACE(step);
        const auto pdf = printFromTheDialog(step, forMyRecords, "Self-Employment Tax");
        ASSERT_TRUE(pdf) << "no PDF of the return";
        keep(*pdf, step + ".pdf");
        const std::string text = pdfText(*pdf);
        // Schedule SE: 24,000 x 92.35% = 22,164; x 15.3% = 3,391; half of it 1,696.
        for (const char* figure :
             {"Profit or Loss From Business", "24,000", "Self-Employment Tax", "22,164", "3,391", "1,696"})
            EXPECT_THAT(text, HasSubstr(figure));
        const std::vector<PrintedPage> pages = printedPages(*pdf);
        bool footer = false;
        for (const PrintedPage& page : pages)
            footer = footer || page.text().find("Schedule SE (Form 1040) 2006") != std::string::npos;
        EXPECT_TRUE(footer) << "Schedule SE's footer is not whole";
        expectWholeAndApart(*pdf);
        fs::remove(*pdf);
    }

    // Saved, the return reads back as it was: printed from the command
    // line (where a value its field would not take refuses the file) with
    // every choice, it prints the same figures, every page inside the
    // paper.
    fs::create_directories(returns());
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Business.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Business - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(returns() / "Business.m06"));
    const auto printed = printFromTheCommandLine({"-file:C:\\Returns\\Business.m06", "-printer:PDF995",
                                                  "-output:C:\\Returns\\Business.pdf", "-cover", "-irs",
                                                  "-extra", "-support", "-mini"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const fs::path pdf = keep(returns() / "Business.pdf", "business-from-the-command-line.pdf");
    const std::string text = pdfText(pdf);
    for (const char* figure :
         {"Bookkeeping", "24,000", "22,164", "3,391", "1,696", "Schedule SE (Form 1040) 2006"})
        EXPECT_THAT(text, HasSubstr(figure));
    expectForm1040PagesWhole(pdf, 2);
    expectWholeAndApart(pdf);
    expectAnswering();
}

// Each schedule and worksheet laid out within Forms Central's column,
// printed from Forms Central's Print button, for filing (where the form is
// filed) and as shown: every word of every page inside the printable area
// and none over another, the form's last line or footer among them.
TEST_F(PrintFilesJourney, FormsCentralPrintsEachScheduleAndWorksheetWithinThePaper) {
    constexpr int OpenButton = 6033, CloseFormButton = 6034, PrintButton = 6029;
    struct Form {
        const char* entry;
        const char* holding;
        const char* lastLine; // words of the form's last page that must print
        bool forFiling, asShown;
    } forms[] = {
        // Schedule A as shown, its mini-worksheets with it, is taller than
        // the paper: it goes on over the next sheet, cut between lines.
        {"Schedule A", "Itemized Deductions", "Schedule A (Form 1040) 2006", true, true},
        {"Schedule B", "Interest and Ordinary Dividends", "Schedule B (Form 1040) 2006", true, true},
        {"Schedule C", "Profit or Loss From Business", "Total other expenses", true, true},
        {"Charitable Contributions", "Charitable Contributions Worksheet", "30", false, true},
        {"Taxpayer Information", "Taxpayer Information Worksheet", "You are filing an extension", false,
         true},
    };
    start();
    openTheReturnForWork();
    menu({"Forms", "Open Forms..."});
    const auto central = waitForWindow("Forms Central");
    ASSERT_TRUE(central);
    fs::create_directories(returns());
    for (const Form& form : forms)
        for (const bool asShown : {false, true}) {
            if (!(asShown ? form.asShown : form.forFiling))
                continue;
            const std::string name = std::string(form.entry) + (asShown ? " as shown" : " for filing");
            SCOPED_TRACE(name);
            const auto entry = waitForShown(
                [&](const Shown& s) { return s.kind == "listitem" && s.text.starts_with(form.entry); },
                *central);
            ASSERT_TRUE(entry) << describe(*central).texts();
            click(*entry);
            clickControl(*central, OpenButton);
            ASSERT_TRUE(waitForShown(
                [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(CloseFormButton); },
                *central));
            clickControl(*central, PrintButton);
            ASSERT_TRUE(waitForMessage("Make sure your printer is ready")) << "Print asked nothing";
            if (form.forFiling && asShown)
                for (const XWindowInfo& window : x().windows())
                    if (window.viewable && !window.overrideRedirect &&
                        describe(window).find([](const Shown& s) { return s.text == "Print as shown"; }))
                        clickButton(window, "Print as shown");
            key("Return");
            ASSERT_TRUE(waitForMessageGone("Make sure your printer is ready"));
            ASSERT_TRUE(waitForWindow("Print to File"));
            type("C:\\Returns\\" + name + ".pdf");
            key("Return");
            const auto pdf = waitForPdfHolding(form.holding);
            ASSERT_TRUE(pdf) << "no PDF of " << name;
            EXPECT_THAT(pdfText(*pdf), HasSubstr(form.lastLine));
            expectWholeAndApart(*pdf);
            keep(*pdf, name + ".pdf");
            fs::remove(*pdf);
            clickControl(*central, CloseFormButton);
        }
    expectAnswering();
}

// A report that runs over a sheet, printed with its window's Print button:
// Review Your Entries of a return with eight employers goes on over the
// next sheets between its lines. Every word stands inside the printable
// area, no line is printed at the foot of one sheet and again at the top of
// the next, and the report's last line prints.
TEST_F(PrintFilesJourney, AReportThatRunsOverASheetPrintsEachLineWholeOnOneSheet) {
    constexpr int PrintButton = 6029, Employers = 8;
    std::string bytes = bytesOf(installation().sampleReturn());
    bytes = bytes.substr(0, bytes.rfind("<?mavlet-digest"));
    std::string employers;
    for (int copy = 2; copy <= Employers; ++copy)
        employers += "    <form id=\"52\" copy=\"" + std::to_string(copy) +
                     "\">\n      <field id=\"1\" value=\"X\"/>\n      <field id=\"61\" value=\"36-100000" +
                     std::to_string(copy) + "\"/>\n      <field id=\"10\" value=\"" +
                     std::to_string(1000 * copy) + "\"/>\n      <field id=\"62\" value=\"Employer Number " +
                     std::to_string(copy) + "\"/>\n    </form>\n";
    bytes.insert(bytes.find("  </return>"), employers);
    fs::create_directories(returns());
    std::ofstream(returns() / "Employers.m06", std::ios::binary) << withCheckValue(bytes);

    start();
    menu({"File", "Open Saved Return..."});
    ASSERT_TRUE(waitForWindow("Open Tax Return"));
    type("C:\\Returns\\Employers.m06");
    key("Return");
    // Its W-2s added by hand, it is figured again as it opens, and says so.
    ASSERT_TRUE(waitForMessage("was figured again as it was opened"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Employers - Mavlet 2006"));
    openTheReturnForWork();
    menu({"Reports", "Review Your Entries"});
    const auto report = waitForWindow("Report", WaitMs, false);
    ASSERT_TRUE(report);
    ASSERT_TRUE(waitForDrawn(*report));
    screenshot("review-your-entries");
    clickControl(*report, PrintButton);
    ASSERT_TRUE(waitForWindow("Print to File"));
    type("C:\\Returns\\Review Your Entries.pdf");
    key("Return");
    const auto pdf = waitForPdfHolding("End of Federal entries.");
    ASSERT_TRUE(pdf) << "no PDF of the report";
    keep(*pdf, "review-your-entries.pdf");
    expectWholeAndApart(*pdf);

    const std::vector<PrintedPage> pages = printedPages(*pdf);
    ASSERT_GE(pages.size(), 2u) << pdfText(*pdf);
    // The lines of a sheet, top to bottom: its words by where they stand.
    const auto linesOf = [](const PrintedPage& page) {
        std::map<long, std::string> lines;
        for (const Word& word : page.words)
            lines[std::lround(word.top)] += word.text + " ";
        return lines;
    };
    std::map<std::string, int> employersPrinted;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const auto lines = linesOf(pages[n]);
        for (const auto& [top, line] : lines)
            if (line.find("Employer Number") != std::string::npos)
                ++employersPrinted[line.substr(line.find("Employer Number"))];
        if (n + 1 < pages.size() && !lines.empty()) {
            const auto next = linesOf(pages[n + 1]);
            ASSERT_FALSE(next.empty()) << "sheet " << n + 2 << " is blank";
            EXPECT_NE(lines.rbegin()->second, next.begin()->second)
                << "sheet " << n + 1 << " ends with the line sheet " << n + 2 << " begins with";
        }
    }
    EXPECT_EQ(employersPrinted.size(), static_cast<std::size_t>(Employers - 1)) << pdfText(*pdf);
    for (const auto& [line, times] : employersPrinted)
        EXPECT_EQ(times, 1) << line;
    EXPECT_THAT(pages.back().text(), HasSubstr("End of Federal entries."));
    fs::remove(*pdf);
    x().closeWindow(report->id);
    EXPECT_TRUE(waitForWindowGone("Report"));
    expectAnswering();
}

// Neither the command line nor the question of File > Print puts a PDF
// where a return is: the return stays as it was, byte for byte.
TEST_F(PrintFilesJourney, APrintNeverReplacesTheReturnItPrints) {
    fs::create_directories(returns());
    fs::copy_file(installation().sampleReturn(), returns() / "Mine.m06");
    const std::string bytes = bytesOf(returns() / "Mine.m06");

    const auto refused = printFromTheCommandLine(
        {"-file:C:\\Returns\\Mine.m06", "-printer:PDF995", "-output:C:\\Returns\\Mine.m06", "-irs"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_THAT(refused.err, HasSubstr("-output: names the return being printed; name a PDF file of its own, "
                                       "such as C:\\Returns\\Mine.pdf."));
    EXPECT_EQ(bytesOf(returns() / "Mine.m06"), bytes);

    start({"-file:" + (returns() / "Mine.m06").string()});
    ASSERT_TRUE(waitForWindow("Mine - Mavlet 2006"));
    openTheReturnForWork();
    menu({"File", "Print..."});
    const auto dialog = waitForWindow("Print", WaitMs, true);
    ASSERT_TRUE(dialog);
    clickButton(*dialog, "Print");
    ASSERT_TRUE(waitForWindow("Print to File"));
    type("C:\\Returns\\Mine.m06");
    key("Return");
    // The file exists: replacing it is asked first, then refused.
    ASSERT_TRUE(waitForMessage("already exists")) << "replacing the file was not asked";
    key("Return");
    ASSERT_TRUE(waitForMessageGone("already exists"));
    const auto told = waitForMessage("is a tax return file");
    ASSERT_TRUE(told) << "the return file was not refused";
    EXPECT_EQ(*told, "C:\\Returns\\Mine.m06 is a tax return file. A print never replaces a return: choose "
                     "another name for the PDF file.");
    screenshot("return-refused");
    key("Return");
    // Asked again, another name is taken.
    ASSERT_TRUE(waitForMessageGone("is a tax return file"));
    ASSERT_TRUE(waitForWindow("Print to File"));
    type("C:\\Returns\\Mine printed.pdf");
    key("Return");
    ASSERT_TRUE(waitForFile(returns() / "Mine printed.pdf"));
    EXPECT_THAT(pdfText(returns() / "Mine printed.pdf"), HasSubstr("123-45-6789"));
    EXPECT_EQ(bytesOf(returns() / "Mine.m06"), bytes);
    EXPECT_TRUE(waitForWindow("Mine - Mavlet 2006"));
    expectAnswering();
}

} // namespace
} // namespace journeys
