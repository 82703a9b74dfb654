// The copy a person prints for their records, in the optimised program a
// person runs as well as in the test build's: a couple filing jointly
// imports their mortgage interest, real estate tax and gifts, which stay
// below the joint standard deduction, and adds their California return;
// saved, left and started again, the return prints. The copy for one's
// records (File > Print, the Print and Mail page's "Print a Copy for My
// Records", and -extra on the command line) holds Schedule A with its
// figures, marked NOT FOR FILING, and the Print and Mail page's copy also
// the filing instructions and California's Form 540, marked the same; the
// forms to send hold no Schedule A; and the paid preparer's self-employed
// box on Form 1040's page 2 prints empty.

#include "journeys/ImportSteps.h"

#include <cairo.h>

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

constexpr int PersonalStep = 5543, FileTab = 5504, PaperFilingStep = 5565;

// How the printed pages are known: a page holding one of these is that
// form's (the Filing Checklist is the cover page of filing instructions).
constexpr char ScheduleAFooter[] = "Schedule A (Form 1040) 2006";
constexpr char Form1040Footer[] = "Form 1040 (2006)";
constexpr char Form540Footer[] = "Form 540 2006";
constexpr char W2Title[] = "Wage and Tax Statement";
constexpr char Checklist[] = "Filing Checklist";
constexpr char NotForFiling[] = "NOT FOR FILING";

// The household's finance program's export: the year's mortgage interest
// (Schedule A line 10), real estate tax (line 6) and gifts by cash or check
// (line 15).
constexpr char DeductionsTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                                 "TS\r\nN283\r\nC1\r\nL1\r\n$6400.00\r\n^\r\n"
                                 "TS\r\nN276\r\nC1\r\nL1\r\n$1900.00\r\n^\r\n"
                                 "TS\r\nN280\r\nC1\r\nL1\r\n$400.00\r\n^\r\n";

// The sample (John Sample, one W-2 of Springfield Widget Works: 60,450 of
// wages, 10,000 withheld, no state tax) filing jointly with Mary Sample,
// with the imported deductions. Worked by hand from the 2006 Form 1040, its
// Schedule A and tax table:
//   line 7 = 22 = 37 = 38                                       60,450
//   Schedule A line 6 = 9 real estate taxes                      1,900
//              line 10 = 14 home mortgage interest               6,400
//              line 15 = 18 gifts by cash or check                 400
//              line 28  1,900 + 6,400 + 400 =                    8,700
//   line 40 the larger, the joint standard deduction            10,300
//     (Schedule A is not filed, and is kept for the records)
//   line 42 two exemptions  2 x 3,300                            6,600
//   line 43  60,450 - 10,300 - 6,600 =                          43,550
//   line 44 tax table row 43,550-43,600, married filing jointly, at
//     43,575: 1,510 + 15% of (43,575 - 15,100) = 5,781.25        5,781
//   line 64 = 72 withheld                                       10,000
//   line 73 = 74a refund  10,000 - 5,781 =                       4,219
// California Form 540, by the Franchise Tax Board's 2006 rules:
//   line 17 California adjusted gross income                    60,450
//   line 18 the larger of the itemized deductions (Schedule A's
//     8,700 less state income taxes, 0) and the joint standard
//     deduction of 6,820                                         8,700
//   line 19  60,450 - 8,700 =                                   51,750
//   line 31 schedule Y: 1,221.72 + 6% of (51,750 - 49,552)
//     = 1,221.72 + 131.88 = 1,353.60                             1,354
//   line 32 two personal exemption credits  2 x 91                 182
//   line 33 = 64  1,354 - 182 =                                  1,172
//   line 111 amount owed (nothing withheld for California)       1,172
const char* const FederalDeductionLines[] = {"Your standard deduction 10300", "Your itemized deductions 8700",
                                             "Your deduction (Form 1040, line 40) 10300",
                                             "Taxable income (line 43) 43550"};
const char* const RefundLines[] = {"Adjusted gross income (line 37) 60450", "Taxable income (line 43) 43550",
                                   "Tax (line 44) 5781", "Total payments (line 72) 10000",
                                   "Refund (line 74a) 4219"};
const char* const ScheduleAFigures[] = {"1,900", "6,400", "400", "8,700", NotForFiling};
const char* const Form540Figures[] = {"John Sample", "60,450", "8,700", "51,750",
                                      "1,354",       "182",    "1,172", NotForFiling};

class RecordsCopySession : public ImportSteps {
protected:
    void SetUp() override {
        ImportSteps::SetUp();
        useScreen(1280, 1024);
    }

    fs::path returns() { return installation().driveC() / "Returns"; }

    // A tab, and its step's first page when the tab does not show it.
    void toStep(int tab, int step, const std::string& heading) {
        ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), tab));
        waitUntilTaken();
        waitForDrawn();
        if (pageHeading() != heading)
            ASSERT_NO_FATAL_FAILURE(goToStep(tab, step));
        ASSERT_EQ(pageHeading(), heading);
    }

    // The pages of a PDF that hold the text.
    static std::vector<std::string> pagesHolding(const fs::path& pdf, const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& page : testdriver::pdfPageTexts(pdf.string()))
            if (page.find(text) != std::string::npos)
                found.push_back(page);
        return found;
    }

    // Schedule A stands on one page with its figures, marked not for
    // filing; Form 1040's pages are not marked.
    static void expectScheduleAHeldNotFiled(const fs::path& pdf) {
        const std::vector<std::string> scheduleA = pagesHolding(pdf, ScheduleAFooter);
        ASSERT_EQ(scheduleA.size(), 1u) << pdf;
        for (const char* figure : ScheduleAFigures)
            EXPECT_THAT(scheduleA[0], HasSubstr(figure)) << pdf;
        const std::vector<std::string> form1040 = pagesHolding(pdf, Form1040Footer);
        EXPECT_GE(form1040.size(), 2u) << pdf;
        for (const std::string& page : form1040)
            EXPECT_THAT(page, Not(HasSubstr(NotForFiling))) << pdf;
    }

    // File > Save As... a name of its own, File > Exit, and the program
    // started again on the saved return.
    void saveLeaveAndStartAgain(const std::string& name) {
        fs::create_directories(returns());
        ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\" + name + ".m06"));
        key("Return");
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        ASSERT_TRUE(waitForFile(returns() / (name + ".m06")));
        menu({"File", "Exit"});
        const auto ended = program().wait(WaitMs);
        ASSERT_EQ(ended.exitCode, 0) << ended.err;
        start({"-file:C:\\Returns\\" + name + ".m06"});
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        waitForDrawn();
        if (describe().button("Start My Return") != nullptr)
            openTheReturnForWork();
    }

    // The Print and Mail page's "Print a Copy for My Records": the printer
    // question answered OK, the file the program's printer offers taken; the
    // PDF, known by a text it holds.
    std::optional<fs::path> printACopyForMyRecords(const std::string& holding) {
        toStep(FileTab, PaperFilingStep, "Print and Mail Your Return");
        if (pageHeading() != "Print and Mail Your Return")
            return std::nullopt;
        const Screen page = describe();
        const Shown* button = page.button("Print a Copy for My Records");
        if (button == nullptr) {
            ADD_FAILURE() << page.texts();
            return std::nullopt;
        }
        screenshot("print-and-mail");
        click(*button);
        if (!waitForMessage("Please make sure your printer is ready"))
            return std::nullopt;
        const auto box = waitForWindow("Mavlet", WaitMs, true);
        if (!box)
            return std::nullopt;
        clickButton(*box, "OK");
        if (!waitForWindow("Print to File"))
            return std::nullopt;
        key("Return");
        const auto pdf = waitForPdfHolding(holding);
        if (!pdf)
            return std::nullopt;
        const fs::path kept = keep(*pdf, "print-and-mail-records.pdf");
        fs::remove(*pdf);
        return kept;
    }
};

// The ink of a PNG image: whether a pixel is darker than the paper's grey.
class Picture {
public:
    explicit Picture(const std::string& png) : m_image(cairo_image_surface_create_from_png(png.c_str())) {
        cairo_surface_flush(m_image);
    }
    ~Picture() { cairo_surface_destroy(m_image); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return cairo_surface_status(m_image) == CAIRO_STATUS_SUCCESS; }
    bool ink(int x, int y) const {
        if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(m_image) ||
            y >= cairo_image_surface_get_height(m_image))
            return false;
        const unsigned char* row =
            cairo_image_surface_get_data(m_image) + y * cairo_image_surface_get_stride(m_image);
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(row + x * 4);
        return std::min({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) < 160;
    }

private:
    cairo_surface_t* m_image;
};

// The box after "Check if self-employed" in the paid preparer's row of
// Form 1040's page 2, read from the page drawn at 100 dots per inch: its
// left edge is the first column right of the words with a run of ink at
// least 6 pixels tall near their line (a rule is one pixel tall), its top
// edge runs right from there, and nothing is inside it. A solid square
// fails: its inside is ink. The page's picture is kept beside the PDF.
void expectThePreparersBoxEmpty(const fs::path& pdf) {
    const std::vector<testdriver::PdfPage> pages = testdriver::pdfPageWords(pdf.string());
    int pageNumber = 0;
    const testdriver::PdfWord* word = nullptr;
    for (std::size_t n = 0; n < pages.size() && word == nullptr; ++n) {
        if (pages[n].text().find(Form1040Footer) == std::string::npos)
            continue;
        for (const testdriver::PdfWord& w : pages[n].words)
            if (w.text == "self-employed") {
                word = &w;
                pageNumber = static_cast<int>(n) + 1;
                break;
            }
    }
    ASSERT_NE(word, nullptr) << "no \"self-employed\" on Form 1040's pages of " << pdf;
    constexpr double Dpi = 100, PointsPerInch = 72;
    constexpr int Tallest = 6;
    const std::string prefix = pdf.string() + "-page" + std::to_string(pageNumber);
    const auto rendered =
        testdriver::runProgram({"pdftoppm", "-r", "100", "-f", std::to_string(pageNumber), "-l",
                                std::to_string(pageNumber), "-singlefile", "-png", pdf.string(), prefix},
                               {}, 60000);
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
    const Picture page(prefix + ".png");
    ASSERT_TRUE(page.loaded());
    const auto pixels = [&](double points) { return static_cast<int>(points * Dpi / PointsPerInch); };
    const int middle = pixels((word->top + word->bottom) / 2);
    const int from = pixels(word->right) + 2, to = from + 150;
    int left = -1, top = -1, bottom = -1;
    for (int x = from; x < to && left < 0; ++x)
        for (int y = middle - 15; y <= middle + 15 && left < 0; ++y) {
            int run = 0;
            while (page.ink(x, y + run))
                ++run;
            if (run >= Tallest) {
                left = x;
                top = y;
                bottom = y + run - 1;
            }
        }
    ASSERT_GE(left, 0) << "no box right of \"self-employed\"";
    int right = left;
    while (page.ink(right + 1, top))
        ++right;
    EXPECT_GE(right - left + 1, Tallest) << "the box is " << right - left + 1 << " pixels wide";
    long inside = 0;
    for (int y = top + 2; y <= bottom - 2; ++y)
        for (int x = left + 2; x <= right - 2; ++x)
            inside += page.ink(x, y) ? 1 : 0;
    EXPECT_EQ(inside, 0) << "the preparer's box at " << left << "," << top << " is not empty";
}

TEST_F(RecordsCopySession, TheCopyForOnesRecordsHoldsScheduleAAndForm540NotForFiling) {
    writeImport("deductions.txf", DeductionsTxf);
    start();
    openTheReturnForWork();

    // Married filing jointly, with Mary.
    ASSERT_NO_FATAL_FAILURE(toStep(FederalTab, PersonalStep, "Your Name and Social Security Number"));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Filing Status"));
    ASSERT_NO_FATAL_FAILURE(choose("92.30", 2, "2"));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Your Spouse");
    ASSERT_NO_FATAL_FAILURE(enter("92.2", "Mary"));
    ASSERT_NO_FATAL_FAILURE(enter("92.4", "Sample"));
    ASSERT_NO_FATAL_FAILURE(enter("92.8", "234-56-7890"));
    screenshot("spouse");

    // The deductions imported; the standard deduction is the larger.
    ASSERT_NO_FATAL_FAILURE(importTxf("deductions.txf"));
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Standard or Itemized Deduction"));
    for (const char* line : FederalDeductionLines)
        expectPageShows({line});
    screenshot("standard-deduction");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(RefundLines));

    // The California return added; its tax.
    ASSERT_NO_FATAL_FAILURE(prepareTheCaliforniaReturn());
    waitForDrawn();
    ASSERT_NO_FATAL_FAILURE(nextUntil("California Tax"));
    expectPageShows({"California adjusted gross income (line 17) 60450", "Your deduction (line 18) 8700",
                     "Taxable income (line 19) 51750", "Tax (line 31) 1354",
                     "Exemption credits (line 32) 182", "Total tax (line 64) 1172"});
    screenshot("california-tax");

    ASSERT_NO_FATAL_FAILURE(saveLeaveAndStartAgain("Records"));

    // File > Print, the return for one's records: Schedule A held, marked;
    // the estimate the pages printed.
    const auto records = printTheWholeReturn("records", true, ScheduleAFooter, "Federal");
    ASSERT_TRUE(records);
    ASSERT_NO_FATAL_FAILURE(expectScheduleAHeldNotFiled(records->pdf));
    EXPECT_EQ(pdfPagesHolding(records->pdf, Checklist), 1);
    EXPECT_EQ(records->estimate, pdfPages(records->pdf));

    // The return to send: no Schedule A.
    const auto toSend = printTheWholeReturn("to-send", false, W2Title, "Federal");
    ASSERT_TRUE(toSend);
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, ScheduleAFooter), 0) << "a Schedule A the return does not file";
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, Form1040Footer), 2);
    EXPECT_THAT(pdfText(toSend->pdf), Not(HasSubstr(NotForFiling)));
    for (const char* figure : {"60,450", "10,300", "43,550", "5,781", "4,219"})
        EXPECT_THAT(pdfText(toSend->pdf), HasSubstr(figure));
    EXPECT_EQ(toSend->estimate, pdfPages(toSend->pdf));
    ASSERT_NO_FATAL_FAILURE(expectThePreparersBoxEmpty(toSend->pdf));

    // The Print and Mail page's copy for one's records: the filing
    // instructions, the forms with Schedule A and California's Form 540, each
    // marked, and the supporting forms.
    const auto paperFiling = printACopyForMyRecords(Form540Footer);
    ASSERT_TRUE(paperFiling);
    EXPECT_GE(pdfPagesHolding(*paperFiling, Checklist), 1);
    ASSERT_NO_FATAL_FAILURE(expectScheduleAHeldNotFiled(*paperFiling));
    const std::vector<std::string> form540 = pagesHolding(*paperFiling, Form540Footer);
    ASSERT_EQ(form540.size(), 1u);
    for (const char* figure : Form540Figures)
        EXPECT_THAT(form540[0], HasSubstr(figure));
    const std::string banner = pagesHolding(*paperFiling, "EXTRA COPY OF TAX FORMS FOR YOUR RECORDS").at(0);
    for (const char* line :
         {"Form 1040 - U.S. Individual Income Tax Return", "Schedule A - Itemized Deductions",
          "Form 540 - California Resident Income Tax Return"})
        EXPECT_THAT(banner, HasSubstr(line));
    EXPECT_EQ(pdfPagesHolding(*paperFiling, "SUPPORTING FORMS IN YOUR RETURN"), 1);
    expectAnswering();

    // From the command line: the records copy (-extra, alone and with every
    // part) holds Schedule A marked; the forms to send (-irs) do not.
    const struct {
        std::vector<std::string> flags;
        bool scheduleA;
    } prints[] = {
        {{"-extra"}, true},
        {{"-cover", "-irs", "-extra", "-support", "-itemized"}, true},
        {{"-irs"}, false},
    };
    for (const auto& print : prints) {
        std::string name = "Records";
        for (const std::string& flag : print.flags)
            name += flag;
        SCOPED_TRACE(name);
        const auto printed = printFromTheCommandLine("Records", name + ".pdf", print.flags);
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        const fs::path pdf = keep(returns() / (name + ".pdf"), name + ".pdf");
        if (print.scheduleA) {
            ASSERT_NO_FATAL_FAILURE(expectScheduleAHeldNotFiled(pdf));
            EXPECT_EQ(pagesHolding(pdf, Form540Footer).size(), 1u);
        } else {
            EXPECT_EQ(pdfPagesHolding(pdf, ScheduleAFooter), 0);
            EXPECT_THAT(pdfText(pdf), Not(HasSubstr(NotForFiling)));
            ASSERT_NO_FATAL_FAILURE(expectThePreparersBoxEmpty(pdf));
        }
    }
}

} // namespace
} // namespace journeys
