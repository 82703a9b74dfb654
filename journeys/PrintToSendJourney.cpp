// What a person prints to send and to keep, over one sitting with a head of
// household's return, in the optimised program a person runs as well as in
// the test build's. The return to send (File > Print, and the Print and
// Mail page's "Print My Return", which opens the dialog on it) is Form 1040
// and the W-2's Copy B as the IRS takes them, each page with its barcode,
// whatever was ticked for an earlier print and wherever the focus stands:
// the mini-worksheets ticked for the records copy are not offered for it.
// The copy for one's records carries its Extra Copy banner, its worksheets
// at the size of the page with every amount on its line, and Schedule B,
// which the return keeps but does not file, marked NOT FOR FILING beneath
// a Part III that reads whole. The Print and Mail page's "Print a Copy for
// My Records" names what it is about to print. The command line prints the
// same pages for the same choice.

#include "journeys/Journey.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/Printing.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, DependentsStep = 5544, IncomeStep = 5545, FinishStep = 5551, FileTab = 5504,
              PaperFilingStep = 5565;
constexpr int PrintButton = 1, JobList = 1019;

// Where the forms end on the page, in hundredths of an inch: below them the
// barcode has its place.
constexpr int FullFormBottom = 1000, W2Bottom = 407, PageBottom = 1100;

constexpr char ScheduleBFooter[] = "Schedule B (Form 1040) 2006";
constexpr char W2Title[] = "Wage and Tax Statement";
constexpr char Checklist[] = "Filing Checklist";
constexpr char WorksheetLine1[] = "Number of qualifying children";

// The sample (John Sample, one W-2 of Springfield Widget Works: 60,450 of
// wages, 10,000 withheld) as a head of household with his daughter Amy,
// born in 2001, and 300 of interest from First Bank. Worked by hand from the
// 2006 Form 1040, its instructions, tax table and Child Tax Credit
// Worksheet:
//   Schedule B line 4 300: not over 1,500, the schedule is not filed (kept
//     for the records, marked not for filing); line 8a 300
//   line 22 = 37 = 38  60,450 + 300                              60,750
//   line 40 standard deduction, head of household                 7,550
//   line 42 two exemptions 2 x 3,300                              6,600
//   line 43  60,750 - 7,550 - 6,600                              46,600
//   line 44 tax table row 46,600-46,650, head of household, at 46,625:
//     1,075 + 4,545 + 25% of (46,625 - 41,050) = 7,013.75          7,014
//   Child Tax Credit Worksheet: line 1 one child 1,000; line 2 60,750;
//     line 3 head of household 75,000; line 4 blank (line 2 is not more);
//     line 6 1,000; line 7 = line 46 7,014; line 9 7,014; line 10 1,000
//   line 53 child tax credit                                      1,000
//   line 57 = 63  7,014 - 1,000                                   6,014
//   line 64 = 72 withheld                                        10,000
//   line 73 = 74a refund  10,000 - 6,014                          3,986
const char* const RefundLines[] = {"Adjusted gross income (line 37) 60750",
                                   "Taxable income (line 43) 46600",
                                   "Tax (line 44) 7014",
                                   "Total tax (line 63) 6014",
                                   "Total payments (line 72) 10000",
                                   "Refund (line 74a) 3986"};
// Each amount at the end of the row of its line's words, on the worksheet.
const struct {
    const char* words;
    const char* amount;
} WorksheetRows[] = {
    {"Enter the amount from Form 1040, line 38", "60,750"},
    {"filing separately, $55,000", "75,000"},
    {"take the child tax credit. Yes. Subtract line 5 from line 1", "1,000"},
    {"Enter the amount from Form 1040, line 46", "7,014"},
    {"reduce. No. Subtract line 8 from line 7", "7,014"},
    {"this amount on Form 1040, line 53", "1,000"},
};

class PrintToSendSession : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    fs::path returns() { return installation().driveC() / "Returns"; }

    // A check box of the Print dialog ticked or cleared, as asked.
    void tick(const XWindowInfo& dialog, const std::string& caption, bool on) {
        const auto box = [&](const Shown& s) { return s.isClass("Button") && s.text == caption; };
        const auto shown = waitForShown(box, dialog);
        ASSERT_TRUE(shown) << caption << ": " << describe(dialog).texts();
        if (shown->checked() != on)
            clickButton(dialog, caption);
        EXPECT_TRUE(waitForShown([&](const Shown& s) { return box(s) && s.checked() == on; }, dialog))
            << caption << (on ? " is not ticked" : " is not cleared");
    }
    // How the dialog shows a check box or a choice now.
    Shown shownBox(const XWindowInfo& dialog, const std::string& caption) {
        waitUntilTaken();
        const Screen screen = describe(dialog);
        const Shown* box =
            screen.find([&](const Shown& s) { return s.isClass("Button") && s.text == caption; });
        EXPECT_NE(box, nullptr) << caption << ": " << screen.texts();
        return box != nullptr ? *box : Shown{};
    }
    // The lines of the dialog's job list.
    std::vector<std::string> jobList(const XWindowInfo& dialog) {
        std::vector<std::string> lines;
        const Screen screen = describe(dialog);
        const Shown* list = screen.control(JobList);
        for (const Shown& s : screen.all())
            if (list != nullptr && s.kind == "listitem" && s.top >= list->top && s.bottom <= list->bottom + 1)
                lines.push_back(s.text);
        return lines;
    }

    // The dialog's Print, the file the program's printer offers taken: the
    // page estimate shown, and the PDF (kept as shots/<journey>-<step>.pdf
    // and taken away, so that no later wait finds it).
    std::optional<PrintedReturn> printFromTheDialog(const XWindowInfo& dialog, const std::string& step,
                                                    const std::string& holding) {
        waitUntilTaken();
        waitForDrawn(dialog);
        PrintedReturn printed;
        printed.estimate = estimateShown(dialog);
        screenshot(step + "-print-dialog");
        clickControl(dialog, PrintButton);
        if (!waitForWindow("Print to File"))
            return std::nullopt;
        key("Return");
        const auto pdf = waitForPdfHolding(holding);
        if (!pdf)
            return std::nullopt;
        printed.pdf = keep(*pdf, step + ".pdf");
        fs::remove(*pdf);
        return printed;
    }
    // File > Print..., one of the whole-return choices clicked and the
    // boxes set as given, printed.
    std::optional<PrintedReturn> printTheReturn(const std::string& step, bool forMyRecords,
                                                const std::vector<std::pair<std::string, bool>>& boxes,
                                                const std::string& holding) {
        menu({"File", "Print..."});
        const auto dialog = waitForWindow("Print", WaitMs, true);
        if (!dialog)
            return std::nullopt;
        clickButton(*dialog,
                    forMyRecords ? "Entire Return for my records" : "Entire Return to Send to IRS/State");
        for (const auto& [caption, on] : boxes)
            tick(*dialog, caption, on);
        return printFromTheDialog(*dialog, step, holding);
    }
    // The saved return printed from the command line with the flags, the
    // PDF kept and taken away.
    fs::path printedFromTheCommandLine(const std::vector<std::string>& flags) {
        std::string name = "Household";
        for (const std::string& flag : flags)
            name += flag;
        const auto printed = printFromTheCommandLine("Household", name + ".pdf", flags);
        EXPECT_EQ(printed.exitCode, 0) << printed.err;
        const fs::path kept = keep(returns() / (name + ".pdf"), name + ".pdf");
        fs::remove(returns() / (name + ".pdf"));
        return kept;
    }

    // Each page's text, the lines that tell the day it was printed left out.
    static std::vector<std::string> pagesOf(const fs::path& pdf) {
        std::vector<std::string> pages;
        for (const std::string& page : testdriver::pdfPageTexts(pdf.string())) {
            std::istringstream lines(page);
            std::string kept;
            for (std::string line; std::getline(lines, line);)
                if (line.find("PRINTED ON:") == std::string::npos)
                    kept += line + "\n";
            pages.push_back(kept);
        }
        return pages;
    }
    // The page (from 1) that holds the text, 0 for none.
    static int pageHolding(const std::vector<std::string>& pages, const std::string& text) {
        for (std::size_t page = 0; page < pages.size(); ++page)
            if (pages[page].find(text) != std::string::npos)
                return static_cast<int>(page) + 1;
        return 0;
    }
    // The row of a page's text that holds the words.
    static std::string rowHolding(const std::string& page, const std::string& words) {
        std::istringstream lines(page);
        for (std::string line; std::getline(lines, line);)
            if (line.find(words) != std::string::npos)
                return line;
        return "";
    }

    // What a scanner reads below the form on a page (from 1), at 100 dots an
    // inch, in the band from `formBottom` down to the page's end: the
    // barcode's text, "" for none.
    static std::string barcodeBelow(const fs::path& pdf, int page, int formBottom) {
        const std::string band = pdf.string() + "-band" + std::to_string(page);
        const std::string p = std::to_string(page);
        testdriver::runProgram({"pdftoppm", "-r", "100", "-f", p, "-l", p, "-y", std::to_string(formBottom),
                                "-H", std::to_string(PageBottom - formBottom), "-singlefile", "-png",
                                pdf.string(), band});
        std::istringstream read(testdriver::runProgram({"ZXingReader", band + ".png"}).out);
        for (std::string line; std::getline(read, line);)
            if (line.starts_with("Text:") && line.find('"') != std::string::npos)
                return line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
        return "";
    }
    // Where a page's ink stands across, at 100 dots an inch: its leftmost
    // and rightmost dark pixel (darker than the paper's greys).
    static std::pair<int, int> inkAcross(const fs::path& pdf, int page) {
        const std::string prefix = pdf.string() + "-page" + std::to_string(page);
        const std::string p = std::to_string(page);
        testdriver::runProgram(
            {"pdftoppm", "-r", "100", "-f", p, "-l", p, "-singlefile", "-png", pdf.string(), prefix});
        cairo_surface_t* image = cairo_image_surface_create_from_png((prefix + ".png").c_str());
        int left = 1 << 20, right = 0;
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            const unsigned char* data = cairo_image_surface_get_data(image);
            const int stride = cairo_image_surface_get_stride(image);
            for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
                for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
                    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(
                        data + static_cast<std::size_t>(y) * stride)[x];
                    if (std::min({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) < 160) {
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                    }
                }
        }
        cairo_surface_destroy(image);
        return {left, right};
    }

    // The return to send: Form 1040's two pages and the W-2's Copy B, as
    // filed, each with its barcode, none marked not for filing, and the
    // return's figures on them.
    void expectTheFormsToFile(const fs::path& pdf) {
        const std::vector<std::string> pages = pagesOf(pdf);
        ASSERT_EQ(pages.size(), 3u) << pdf;
        EXPECT_THAT(pages[0], HasSubstr("U.S. Individual Income Tax Return"));
        EXPECT_THAT(pages[1], HasSubstr("Form 1040 (2006)"));
        EXPECT_THAT(pages[2], HasSubstr(W2Title));
        EXPECT_THAT(pages[2], HasSubstr("Copy B\u2014To Be Filed With Employee's FEDERAL Tax Return."));
        for (const char* copyA : {"22222", "Void", "For Official Use Only"})
            EXPECT_THAT(pages[2], Not(HasSubstr(copyA))) << pdf;
        for (const std::string& page : pages) {
            EXPECT_THAT(page, Not(HasSubstr("NOT FOR FILING"))) << pdf;
            // The form pane's caption and the screen's own rows.
            EXPECT_THAT(page, Not(HasSubstr("\u2014 2006"))) << pdf;
            EXPECT_THAT(page, Not(HasSubstr("Not printed"))) << pdf;
        }
        const std::string text = pages[0] + pages[1];
        for (const char* figure : {"60,750", "7,550", "6,600", "46,600", "7,014", "1,000", "6,014", "10,000",
                                   "3,986", "Amy Sample"})
            EXPECT_THAT(text, HasSubstr(figure)) << pdf;
        EXPECT_EQ(barcodeBelow(pdf, 1, FullFormBottom), "1.1:p1") << pdf;
        EXPECT_EQ(barcodeBelow(pdf, 2, FullFormBottom), "1.1:p2") << pdf;
        EXPECT_EQ(barcodeBelow(pdf, 3, W2Bottom), "52.1:p1") << pdf;
    }

    // The Print dialog as it opens on the return to send: the choice made,
    // the mini-worksheets and supporting forms not offered, Form 1040 and
    // the W-2 listed.
    void expectTheReturnToSendChosen(const XWindowInfo& dialog) {
        EXPECT_TRUE(shownBox(dialog, "Entire Return to Send to IRS/State").checked());
        EXPECT_FALSE(shownBox(dialog, "Entire Return for my records").checked());
        const Shown mini = shownBox(dialog, "Mini-Worksheets");
        EXPECT_FALSE(mini.enabled()) << "the mini-worksheets offered for the return to send";
        EXPECT_FALSE(mini.checked());
        EXPECT_FALSE(shownBox(dialog, "Supporting Forms").enabled());
        EXPECT_EQ(jobList(dialog), (std::vector<std::string>{"Form 1040", "W-2"}));
    }

    // The File tab's Print and Mail page.
    void toThePaperFilingPage() {
        ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), FileTab));
        waitUntilTaken();
        waitForDrawn();
        if (pageHeading() != "Print and Mail Your Return")
            ASSERT_NO_FATAL_FAILURE(goToStep(FileTab, PaperFilingStep));
        ASSERT_EQ(pageHeading(), "Print and Mail Your Return");
    }
    void clickPageButton(const std::string& caption) {
        const Screen page = describe();
        const Shown* button = page.button(caption);
        ASSERT_NE(button, nullptr) << page.texts();
        click(*button);
    }
};

TEST_F(PrintToSendSession, TheReturnToSendIsTheFormsToFileWhateverWasTickedForTheRecords) {
    start();
    openTheReturnForWork();

    // Head of household, with a daughter who is a qualifying child.
    for (int page = 0; page < 10 && pageHeading() != "Filing Status"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Filing Status");
    ASSERT_NO_FATAL_FAILURE(choose("92.30", 4, "4"));
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
    ASSERT_EQ(pageHeading(), "Dependents");
    ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
    ASSERT_EQ(pageHeading(), "Dependent");
    ASSERT_NO_FATAL_FAILURE(enter("1.4011", "Amy Sample"));
    ASSERT_NO_FATAL_FAILURE(enter("1.4012", "400-12-3456"));
    ASSERT_NO_FATAL_FAILURE(choose("1.4013", 2, "Daughter"));
    ASSERT_NO_FATAL_FAILURE(enter("1.4015", "05/10/2001"));
    ASSERT_NO_FATAL_FAILURE(setBox("1.4014", true));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Dependents");
    // 300 of interest from a bank.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Interest Income"));
    ASSERT_NO_FATAL_FAILURE(enter("7.1101", "First Bank"));
    ASSERT_NO_FATAL_FAILURE(enter("7.39", "300"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 300"});
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    expectPageShows(
        {RefundLines[0], RefundLines[1], RefundLines[2], RefundLines[3], RefundLines[4], RefundLines[5]});
    screenshot("refund");
    fs::create_directories(returns());
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Household.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Household - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(returns() / "Household.m06"));

    // The copy for one's records, its three parts ticked: the filing
    // instructions, the Extra Copy banner before its forms, Schedule B
    // marked not for filing with Part III readable, the supporting forms'
    // worksheet at the size of the page, each amount on its line. As
    // -cover -extra -support prints it.
    const auto records = printTheReturn("records", true,
                                        {{"Instructions for Filing", true},
                                         {"Forms to Submit to the IRS/State", true},
                                         {"Supporting Forms", true},
                                         {"Mini-Worksheets", false},
                                         {"Itemized Lists", false}},
                                        Checklist);
    ASSERT_TRUE(records);
    const std::vector<std::string> recordsPages = pagesOf(records->pdf);
    EXPECT_EQ(records->estimate, static_cast<int>(recordsPages.size()));
    ASSERT_GE(recordsPages.size(), 2u);
    EXPECT_THAT(recordsPages[1], HasSubstr("EXTRA COPY OF TAX FORMS FOR YOUR RECORDS"));
    const int scheduleB = pageHolding(recordsPages, ScheduleBFooter);
    ASSERT_NE(scheduleB, 0);
    const std::string& scheduleBPage = recordsPages[static_cast<std::size_t>(scheduleB - 1)];
    EXPECT_THAT(scheduleBPage, HasSubstr("NOT FOR FILING"));
    for (const char* partThree :
         {"You must complete this part if you (a) had over $1,500 of taxable interest",
          "or ordinary dividends; or (b) had a foreign account; or (c) received a"})
        EXPECT_THAT(scheduleBPage, HasSubstr(partThree)) << "Part III under the mark";
    const int worksheet = pageHolding(recordsPages, WorksheetLine1);
    ASSERT_NE(worksheet, 0);
    const std::string& worksheetPage = recordsPages[static_cast<std::size_t>(worksheet - 1)];
    for (const auto& row : WorksheetRows)
        EXPECT_THAT(rowHolding(worksheetPage, row.words), EndsWith(row.amount)) << row.words << "\n"
                                                                                << worksheetPage;
    const auto [left, right] = inkAcross(records->pdf, worksheet);
    EXPECT_NEAR(left, 50, 10) << "the worksheet half an inch in";
    EXPECT_NEAR(right - left, 750, 15) << "the worksheet 7.5 inches across, as the forms";
    EXPECT_EQ(barcodeBelow(records->pdf, worksheet, FullFormBottom), "") << "a barcode on a worksheet";
    EXPECT_EQ(pagesOf(printedFromTheCommandLine({"-cover", "-extra", "-support"})), recordsPages);

    // Its forms alone, with their mini-worksheets: the banner still heads
    // them, as -extra -mini prints them.
    const auto formsOnly = printTheReturn("records-forms-mini", true,
                                          {{"Instructions for Filing", false},
                                           {"Forms to Submit to the IRS/State", true},
                                           {"Supporting Forms", false},
                                           {"Mini-Worksheets", true}},
                                          "EXTRA COPY");
    ASSERT_TRUE(formsOnly);
    const std::vector<std::string> formsOnlyPages = pagesOf(formsOnly->pdf);
    ASSERT_FALSE(formsOnlyPages.empty());
    EXPECT_THAT(formsOnlyPages[0], HasSubstr("EXTRA COPY OF TAX FORMS FOR YOUR RECORDS"));
    EXPECT_EQ(formsOnly->estimate, static_cast<int>(formsOnlyPages.size()));
    EXPECT_EQ(pagesOf(printedFromTheCommandLine({"-extra", "-mini"})), formsOnlyPages);

    // The Print and Mail page: "Print a Copy for My Records" names what it
    // is about to print; Cancel prints nothing.
    ASSERT_NO_FATAL_FAILURE(toThePaperFilingPage());
    screenshot("print-and-mail");
    ASSERT_NO_FATAL_FAILURE(clickPageButton("Print a Copy for My Records"));
    const auto question = waitForMessage("We are about to send these items to the printer.");
    ASSERT_TRUE(question);
    for (const char* item :
         {"Extra Copy: Form 1040, W-2, Schedule B", "Please make sure your printer is ready and click OK."})
        EXPECT_THAT(*question, HasSubstr(item));
    screenshot("records-question");
    const auto box = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(box);
    clickButton(*box, "Cancel");
    ASSERT_TRUE(waitForMessageGone("We are about to send these items to the printer."));

    // "Print My Return": the dialog on the return to send, the records
    // copy's mini-worksheets not offered; printed, the forms to file, as
    // -irs and -irs -mini print them.
    ASSERT_NO_FATAL_FAILURE(clickPageButton("Print My Return"));
    const auto fromThePage = waitForWindow("Print", WaitMs, true);
    ASSERT_TRUE(fromThePage);
    ASSERT_NO_FATAL_FAILURE(expectTheReturnToSendChosen(*fromThePage));
    const auto toSend = printFromTheDialog(*fromThePage, "to-send", W2Title);
    ASSERT_TRUE(toSend);
    EXPECT_EQ(toSend->estimate, 3);
    ASSERT_NO_FATAL_FAILURE(expectTheFormsToFile(toSend->pdf));
    const std::vector<std::string> toSendPages = pagesOf(toSend->pdf);
    EXPECT_EQ(pagesOf(printedFromTheCommandLine({"-irs"})), toSendPages);
    EXPECT_EQ(pagesOf(printedFromTheCommandLine({"-irs", "-mini"})), toSendPages);

    // With the form shown and its field editor holding the focus, File >
    // Print opens on the return to send, its last choice, and with the
    // itemized lists ticked (the return has none) prints the same pages, as
    // -irs -itemized does.
    // (The Federal tab shows the page it was left at, the refund page, with
    // Form 1040 under it.)
    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), FederalTab));
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "Your Refund or Amount You Owe";
    })) << pageHeading();
    ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
    screenshot("form-shown");
    menu({"File", "Print..."});
    const auto fromTheForm = waitForWindow("Print", WaitMs, true);
    ASSERT_TRUE(fromTheForm);
    ASSERT_NO_FATAL_FAILURE(expectTheReturnToSendChosen(*fromTheForm));
    ASSERT_NO_FATAL_FAILURE(tick(*fromTheForm, "Itemized Lists", true));
    const auto itemized = printFromTheDialog(*fromTheForm, "to-send-itemized", W2Title);
    ASSERT_TRUE(itemized);
    ASSERT_NO_FATAL_FAILURE(expectTheFormsToFile(itemized->pdf));
    EXPECT_EQ(pagesOf(itemized->pdf), toSendPages);
    EXPECT_EQ(pagesOf(printedFromTheCommandLine({"-irs", "-itemized"})), toSendPages);
    expectAnswering();
}

} // namespace
} // namespace journeys
