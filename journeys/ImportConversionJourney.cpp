// Imports of one session in the program a person runs: a TXF file, the
// finance program's statements through its wizard, then a Quicken file
// through the Quicken wizard, each of them brought in whole; the return
// saved and printed from the command line. A Quicken file whose conversion
// fails says what failed, lets the person pick another file, and leaves no
// converted data behind.

#include "journeys/ImportSteps.h"

#include <cstdio>
#include <fstream>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The Quicken file page's list and password box.
constexpr int PasswordBox = 18, FileList = 19;

// A bank's download: the interest of one account.
const char HarborTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                         "TS\r\nN287\r\nC1\r\nL1\r\n$250.00\r\nPHarbor Savings\r\n^\r\n";

// The sample return (single, one exemption, a W-2 of 60,450 with 10,000
// withheld) with the three imports, worked by hand from the 2006 Form 1040
// and its tax table:
//   harbor.txf        interest, Harbor Savings                      250
//   the statements    interest, First Bank & Trust 12.40 + 1,200.10
//                     = 1,212.50, rounded once on its row:       1,213
//                     dividends                                       88
//   household.qif     wages, Corner Bakery                         1,500
//                     interest, First Savings Bank  300 + 21 =       321
//                     dividends, Index Fund                          456
//   line 7  wages                      60,450 + 1,500 =  61,950
//   line 8a taxable interest       250 + 1,213 + 321 =    1,784
//   line 9a ordinary dividends              88 + 456 =      544
//   line 22 total income     61,950 + 1,784 + 544 =      64,278
//   line 37 adjusted gross income                        64,278
//   line 40 standard deduction (single)                   5,150
//   line 42 exemption                                     3,300
//   line 43 taxable income                               55,828
//   line 44 tax (table row 55,800-55,850:
//           4,220 + 25% of 55,825 - 30,650 = 10,513.75)  10,514
//   line 63 total tax                                    10,514
//   line 64 withholding (the sample's W-2)               10,000
//   line 76 amount you owe  10,514 - 10,000 =               514
const char* const SessionRefundPageLines[] = {
    "Total income (line 22) 64278",   "Adjusted gross income (line 37) 64278",
    "Taxable income (line 43) 55828", "Tax (line 44) 10514",
    "Total tax (line 63) 10514",      "Total payments (line 72) 10000",
    "Amount you owe (line 76) 514",
};
// The printed Form 1040, lines 7 to 44 and the amount owed, in the order
// they stand.
const char* const SessionForm1040[] = {"61,950", "1,784", "544", "64,278", "55,828", "10,514", "514"};

// The sample return alone: 60,450 - 5,150 - 3,300 = 52,000 taxable, tax
// 9,564 (table row 52,000-52,050), refund 10,000 - 9,564 = 436.
const char* const SampleRefundPageLines[] = {
    "Adjusted gross income (line 37) 60450",
    "Taxable income (line 43) 52000",
    "Tax (line 44) 9564",
    "Refund (line 74a) 436",
};

// The sample return with household.qif's interest only: its dividends and
// its wages left out of the preview. Worked by hand from the 2006 Form 1040
// and its tax table:
//   line 7  wages (the sample's W-2 only)               60,450
//   line 8a taxable interest, First Savings Bank           321
//   line 9a ordinary dividends                               0
//   line 37 adjusted gross income                       60,771
//   line 43 taxable income  60,771 - 5,150 - 3,300 =    52,321
//   line 44 tax (table row 52,300-52,350:
//           4,220 + 25% of 52,325 - 30,650 = 9,638.75)   9,639
//   line 74a refund  10,000 - 9,639 =                      361
const char* const TwoLeftOutRefundPageLines[] = {
    "Total income (line 22) 60771",   "Adjusted gross income (line 37) 60771",
    "Taxable income (line 43) 52321", "Tax (line 44) 9639",
    "Refund (line 74a) 361",
};

class ImportConversionSession : public ImportSteps {
protected:
    // A build puts the converter and the finance program's partner library
    // beside the program.
    void installLibraries(const std::filesystem::path& converter) {
        installQuickenConverter(converter);
        installFinancePartner();
    }

    // The text of the program's message box shown now ("" for none).
    std::string messageShown() {
        for (const XWindowInfo& window : x().windows())
            if (window.viewable && window.name == "Mavlet")
                return describe(window).texts();
        return "";
    }

    // Whether the screen shows a thing drawn: inside it, pixels of another
    // colour than the ground just left of it.
    bool drawn(const Shown& thing) {
        const std::vector<std::uint32_t> ground =
            pixelsAlong(thing.centreY(), thing.left - 2, thing.left - 1);
        for (const std::vector<std::uint32_t>& row :
             pixelsIn(thing.left, thing.top, thing.right, thing.bottom))
            for (const std::uint32_t colour : row)
                if (ground.empty() || colour != ground.front())
                    return true;
        return false;
    }

    // Every file under the program's folders (its drive, settings and
    // data) whose name starts as the converter's files are named.
    std::vector<std::filesystem::path> convertedFilesLeft() {
        std::vector<std::filesystem::path> left;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(installation().root(), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::string name = it->path().filename().string();
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (name.starts_with("QW2MV") && name.ends_with(".TXF"))
                left.push_back(it->path());
        }
        return left;
    }
};

// The sample return, a bank's TXF file, the finance program's statements
// through its wizard, then a Quicken file: each comes in whole, and the
// return saved and printed again from its file carries all of them.
TEST_F(ImportConversionSession, AQuickenFileAfterTheFinanceProgramsStatementsComesInWhole) {
    installLibraries(qw2mvLibrary());
    writeImport("harbor.txf", HarborTxf);
    writeImport("household.qif", HouseholdQif);
    start();
    openTheReturnForWork();

    ASSERT_NO_FATAL_FAILURE(importTxf("harbor.txf"));
    ASSERT_NO_FATAL_FAILURE(importTheStatements());

    // The Quicken file converts whole: its preview lists the wages, the
    // bank and the fund, and no message interrupts it.
    const auto quicken = openTheQuickenPreview("household.qif");
    ASSERT_TRUE(quicken);
    ASSERT_TRUE(waitForButton(*quicken, ImportButton)) << describe(*quicken).texts();
    EXPECT_TRUE(testdriver::waitUntil([&] { return previewCheckBoxes(*quicken).size() == 7; }, WaitMs));
    screenshot("quicken-preview");
    ASSERT_EQ(messageShown(), "") << "a message interrupted the import";
    ASSERT_NO_FATAL_FAILURE(importAndClose(*quicken));
    ASSERT_NO_FATAL_FAILURE(closeImportReport("quicken"));
    EXPECT_THAT(convertedFilesLeft(), ::testing::IsEmpty());
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SessionRefundPageLines));

    // Saved, and printed for filing from the saved file by a second copy
    // of the program.
    ASSERT_NO_FATAL_FAILURE(save());
    const std::filesystem::path file = installation().sampleReturn();
    const testdriver::ProcessResult printed =
        testdriver::runProgram({installation().program().string(), "-print", "-file:" + file.string(),
                                "-printer:PDF995", "-output:C:\\Imports\\Session.pdf", "-irs"},
                               installation().environment(x().displayName()), 120000);
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const std::filesystem::path pdf = keep(imports() / "Session.pdf", "session.pdf");
    const std::string text = pdfText(pdf);
    std::size_t at = text.find("U.S. Individual Income Tax Return");
    ASSERT_NE(at, std::string::npos) << text;
    for (const char* amount : SessionForm1040) {
        at = text.find(amount, at);
        ASSERT_NE(at, std::string::npos) << amount << " in " << text;
    }
    for (const char* payer : {"Harbor Savings", "First Bank & Trust", "First Savings Bank", "Index Fund"})
        EXPECT_THAT(text, HasSubstr(payer));
    expectAnswering();
}

// A converter whose output breaks off part way: the message says that the
// converter failed, not the disk; Back shows the file page whole, with its
// list, Browse and password box; no converted data is left anywhere.
TEST_F(ImportConversionSession, AConversionThatBreaksOffSaysWhatFailedAndLeavesNothingBehind) {
    installLibraries(MAVLET_BROKEN_OFF_QW2MV_LIBRARY);
    writeImport("household.qif", HouseholdQif);
    start();
    openTheReturnForWork();

    const auto wizard = openTheQuickenPreview("household.qif");
    ASSERT_TRUE(wizard);
    const auto box = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(box) << "the failure was not said";
    const std::string message = describe(*box).texts();
    EXPECT_THAT(message, HasSubstr("Error importing data."));
    EXPECT_THAT(message,
                HasSubstr("The Quicken converter could not write the converted data of household.qif "
                          "(its answer 11), although the temporary folder C:\\TEMP\\ can be "
                          "written and its disk has room: the converter itself failed."));
    EXPECT_THAT(message, Not(HasSubstr("disk is full")));
    screenshot("message");
    key("Return");
    ASSERT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));

    // The error page says again what failed (drawn: its screenshot shows
    // it), not that the file held nothing of the year, and offers Back and
    // Cancel; the converted data is gone already.
    ASSERT_TRUE(waitForButton(*wizard, BackButton));
    waitForDrawn(*wizard);
    screenshot("what-failed");
    const Screen errorPage = describe(*wizard);
    EXPECT_THAT(errorPage.texts(), HasSubstr("Input File Error")) << errorPage.texts();
    const Shown* import = errorPage.control(ImportButton);
    EXPECT_TRUE(import == nullptr || !import->visible()) << errorPage.texts();
    EXPECT_THAT(convertedFilesLeft(), ::testing::IsEmpty());

    clickControl(*wizard, BackButton);
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text == "household.qif" && s.selected(); },
        *wizard));
    waitForDrawn(*wizard);
    const Screen filePage = describe(*wizard);
    for (const int id : {FileList, BrowseButton, PasswordBox}) {
        const Shown* control = filePage.control(id);
        ASSERT_TRUE(control != nullptr && control->visible()) << id << ": " << filePage.texts();
        EXPECT_TRUE(drawn(*control)) << "control " << id << " of the file page is not drawn";
    }
    screenshot("pick-a-file-again");

    clickControl(*wizard, CancelButton);
    EXPECT_TRUE(waitForWindowGone("Quicken 2006 Import"));
    EXPECT_THAT(convertedFilesLeft(), ::testing::IsEmpty());
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SampleRefundPageLines));
    expectAnswering();
}

// A household's Quicken export whose payee line runs on for 200,000
// characters (a damaged file, a pasted document): no finance program
// writes such a line.
std::string longLineQif() {
    return "!Type:Cat\r\nNCharity\r\nDGifts to charity\r\nT\r\nE\r\nR280\r\n^\r\n"
           "!Type:Bank\r\nD11/20'06\r\nT-250.00\r\nP" +
           std::string(200000, 'R') + "\r\nLCharity\r\n^\r\n";
}
// Twenty years of a family's checking register, 2006's gifts among them:
// some 40 MB, within what the converter reads, that take it a while.
std::string yearsOfTransactions() {
    std::string qif = "!Type:Cat\r\nNCharity\r\nDGifts to charity\r\nT\r\nE\r\nR280\r\n^\r\n"
                      "NGroceries\r\nE\r\n^\r\n!Type:Bank\r\n";
    qif.reserve(42u * 1024 * 1024);
    char record[96];
    for (int year = 1987; year <= 2006; ++year)
        for (int day = 0; day < 24000; ++day) {
            std::snprintf(record, sizeof record,
                          "D%02d/%02d/%04d\r\nT-%d.%02d\r\nPCity Market #%04d\r\nLGroceries\r\n^\r\n",
                          day % 12 + 1, day % 28 + 1, year, 20 + day % 180, day % 100, day % 9000);
            qif += record;
        }
    return qif + "D12/05/2006\r\nT-150.00\r\nPFood Bank\r\nLCharity\r\n^\r\n";
}

// A Quicken file with a line past the bound is refused before its line is
// read whole, saying why, and the return stays as it was. A large file
// whose conversion the program is killed in leaves its converted data in
// the temporary folder; the next start removes it.
TEST_F(ImportConversionSession, ALineTooLongIsRefusedAndAKilledConversionLeavesNothingAfterTheNextStart) {
    installLibraries(qw2mvLibrary());
    writeImport("long-line.qif", longLineQif());
    writeImport("years.qif", yearsOfTransactions());
    start();
    openTheReturnForWork();

    const auto refused = openTheQuickenPreview("long-line.qif");
    ASSERT_TRUE(refused);
    const auto box = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(box) << "the refusal was not said";
    const std::string message = describe(*box).texts();
    EXPECT_THAT(message, HasSubstr("Error importing data."));
    EXPECT_THAT(message,
                HasSubstr("C:\\Imports\\long-line.qif is not imported: a line of it is longer than 4096 "
                          "characters, longer than any a finance program writes."));
    screenshot("line-too-long");
    key("Return");
    ASSERT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
    ASSERT_TRUE(waitForButton(*refused, BackButton));
    waitForDrawn(*refused);
    screenshot("line-too-long-page");
    clickControl(*refused, CancelButton);
    EXPECT_TRUE(waitForWindowGone("Quicken 2006 Import"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SampleRefundPageLines));

    // The large file: the program is killed once its conversion has begun.
    const std::filesystem::path temporary = installation().driveC() / "TEMP";
    const auto conversionFolders = [&] {
        std::vector<std::filesystem::path> folders;
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(temporary, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error))
            if (it->path().filename().string().starts_with("conversion-"))
                folders.push_back(it->path());
        return folders;
    };
    ASSERT_TRUE(conversionFolders().empty());
    const auto converting = openTheQuickenPreview("years.qif");
    ASSERT_TRUE(converting);
    ASSERT_TRUE(testdriver::waitUntil([&] { return !conversionFolders().empty(); }, WaitMs))
        << "no conversion began";
    ASSERT_NO_FATAL_FAILURE(killTheProgram());
    const std::vector<std::filesystem::path> left = conversionFolders();
    ASSERT_EQ(left.size(), 1u) << "the conversion ended before the program was killed";

    start();
    openTheReturnForWork();
    EXPECT_THAT(conversionFolders(), ::testing::IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(left.front())) << left.front();
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SampleRefundPageLines));
    expectAnswering();
}

// The preview of a Quicken file with two of its boxes cleared: those two
// items stay out of the return, the others come in. The rows are the
// converter's records in the order of their tax lines: the fund's name and
// its dividends (286), the bank's name and its interest (287), the W-2's
// mark, its employer and its wages (460). The payers' names, which have no
// description of their own, are described by their lines.
TEST_F(ImportConversionSession, APreviewWithTwoBoxesClearedLeavesThoseTwoItemsOut) {
    installLibraries(qw2mvLibrary());
    writeImport("household.qif", HouseholdQif);
    start();
    openTheReturnForWork();
    const auto wizard = openTheQuickenPreview("household.qif");
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(waitForButton(*wizard, ImportButton)) << describe(*wizard).texts();
    std::vector<CheckBox> boxes;
    // The table is drawn once the file is read.
    ASSERT_TRUE(
        testdriver::waitUntil([&] { return (boxes = previewCheckBoxes(*wizard)).size() == 7; }, WaitMs))
        << boxes.size() << " boxes";
    screenshot("preview");
    for (const CheckBox& box : boxes)
        EXPECT_TRUE(boxChecked(box));
    // The fund's dividends and the second job's wages stay out.
    ASSERT_NO_FATAL_FAILURE(setBox(boxes[1], false));
    ASSERT_NO_FATAL_FAILURE(setBox(boxes[6], false));
    screenshot("preview-two-cleared");
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport("quicken"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TwoLeftOutRefundPageLines));
    expectAnswering();
}

// Reports > View MS Money Tax Summary with the finance program registered,
// before and after its statements are imported: the summary is written, and
// as nothing on this computer opens the finance program's pages the person
// is told so and where the summary is.
TEST_F(ImportConversionSession, TheFinanceProgramsTaxSummarySaysWhyItIsNotShownAndWhereItIs) {
    installLibraries(qw2mvLibrary());
    start();
    openTheReturnForWork();
    const auto summaryOffered = [this](const std::string& step) {
        menu({"Reports", "View MS Money Tax Summary"});
        const auto message = waitForMessage("Your tax summary cannot be shown in Microsoft Money");
        ASSERT_TRUE(message) << "nothing was said";
        EXPECT_THAT(*message, HasSubstr("no program on this computer opens Money's pages."));
        screenshot(step);
        const std::size_t in = message->find("The summary is in ");
        ASSERT_NE(in, std::string::npos) << *message;
        key("Return");
        EXPECT_TRUE(waitForMessageGone("Your tax summary"));
        expectAnswering();
    };
    ASSERT_NO_FATAL_FAILURE(summaryOffered("summary-before"));
    ASSERT_NO_FATAL_FAILURE(importTheStatements());
    ASSERT_NO_FATAL_FAILURE(summaryOffered("summary-after"));
    // The summary carries the imported interest: 60,450 of wages and 1,213
    // of interest and 88 of dividends are 61,751 of total income.
    std::string summary;
    for (auto it = std::filesystem::recursive_directory_iterator(installation().root());
         it != std::filesystem::recursive_directory_iterator(); ++it)
        if (it->path().filename() == "MavletMoneySummary.xml" &&
            it->path().string().find("WebCache") != std::string::npos) {
            std::ifstream in(it->path(), std::ios::binary);
            summary.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    EXPECT_THAT(summary, HasSubstr("<TotalIncome>61,751.</TotalIncome>")) << summary;
}

} // namespace
} // namespace journeys
