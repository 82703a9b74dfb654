// A finance program's TXF file of 50 MB imported from the File menu as a
// person imports it: the program shows how far it has read, answers all the
// while and stays small; the return gets the file's totals, or, when the
// person cancels, stays as it was.

#include "journeys/ImportSteps.h"

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// 870,000 detail records of a year's transactions, four kinds in turn:
// interest of 4 cents from a bank and of 1 cent from a credit union,
// dividends of 2 cents from a fund, and wages of 1 cent. 54 MB.
constexpr int Records = 870000;
const char* const RecordKinds[4] = {
    "TD\r\nN287\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.04\r\nPFirst Savings Bank\r\n^\r\n",
    "TD\r\nN287\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.01\r\nPRiverside Credit Union\r\n^\r\n",
    "TD\r\nN286\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.02\r\nPIndex Fund\r\n^\r\n",
    "TD\r\nN460\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.01\r\nPCorner Bakery\r\n^\r\n",
};

// 217,500 records of each kind. The details of a line are added up as the
// finance program's summary of it would say, a payer at a time:
//   First Savings Bank       217,500 x 0.04 =  8,700.00
//   Riverside Credit Union   217,500 x 0.01 =  2,175.00
//   Index Fund (dividends)   217,500 x 0.02 =  4,350.00
//   Corner Bakery (a W-2 beside the sample's) 217,500 x 0.01 = 2,175.00
// The sample return (single, one exemption, a W-2 of $60,450 with $10,000
// withheld) with them, worked by hand from the 2006 Form 1040, Schedule B
// and the tax table:
//   line 7  wages                  60,450 + 2,175 =  62,625
//   line 8a taxable interest        8,700 + 2,175 =  10,875
//   line 9a ordinary dividends                        4,350
//   line 22 total income                             77,850
//   line 37 adjusted gross income                    77,850
//   line 40 standard deduction (single)               5,150
//   line 42 exemption                                 3,300
//   line 43 taxable income                           69,400
//   line 44 tax (table row 69,400-69,450:
//           4,220 + 25% of 69,425 - 30,650 = 13,913.75)  13,914
//   line 63 total tax                                13,914
//   line 72 total payments (the W-2's withholding)   10,000
//   line 76 amount you owe                            3,914
const char* const RefundPageLines[] = {
    "Total income (line 22) 77850",   "Adjusted gross income (line 37) 77850",
    "Taxable income (line 43) 69400", "Tax (line 44) 13914",
    "Total tax (line 63) 13914",      "Total payments (line 72) 10000",
    "Amount you owe (line 76) 3914",
};
// The sample as it is (the refund meter's 436).
const char* const SampleRefundPageLines[] = {"Total income (line 22) 60450", "Taxable income (line 43) 52000",
                                             "Refund (line 74a) 436"};

class LargeImportJourney : public ImportSteps {
protected:
    std::filesystem::path writeLargeTxf() {
        std::filesystem::create_directories(imports());
        std::ofstream out(imports() / "large.txf", std::ios::binary);
        out << "V042\r\nAFinance Program\r\nD02/10/2007\r\n^\r\n";
        for (int k = 0; k < Records; ++k)
            out << RecordKinds[k % 4];
        return imports() / "large.txf";
    }

    // The program's peak resident memory so far (VmHWM), in kilobytes.
    long peakKilobytes() {
        std::ifstream status("/proc/" + std::to_string(program().pid()) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stol(line.substr(6));
        return -1;
    }

    // File > Import Financial Information..., "Other TXF", the file's name
    // in the file dialog: the progress window that shows.
    std::optional<XWindowInfo> importTheFile() {
        chooseImport(OtherTxfButton);
        if (HasFatalFailure() || !waitForWindow("Import Financial Data from"))
            return std::nullopt;
        type("C:\\Imports\\large.txf");
        key("Return");
        return waitForWindow("Import Financial Data", WaitMs, true);
    }

    // The line of the progress window that says how far it has come.
    std::string progressLine(const XWindowInfo& progress) {
        const std::optional<std::string> shown = x().describe(progress.id, 2000);
        if (!shown)
            return "";
        const Screen screen(*shown);
        const Shown* line = screen.find([](const Shown& s) {
            return s.text.find(" read") != std::string::npos || s.text.find("Writing") == 0;
        });
        return line ? line->text : "";
    }
};

TEST_F(LargeImportJourney, AFiftyMegabyteFileShowsHowFarItHasReadAndBringsItsTotals) {
    const std::uintmax_t size = std::filesystem::file_size(writeLargeTxf());
    start();
    openTheReturnForWork();
    const long before = peakKilobytes();
    const auto progress = importTheFile();
    ASSERT_TRUE(progress) << "no progress window";

    // While it reads, the window says how far, and the program answers. The
    // window is asked from the moment it shows: on a quiet machine the file
    // is read in well under a second, and the window says how far only every
    // tenth of a second.
    char ofTheFile[32];
    std::snprintf(ofTheFile, sizeof ofTheFile, "%% of %.1f MB read",
                  static_cast<double>(size) / (1024 * 1024));
    std::set<std::string> lines;
    testdriver::waitUntil(
        [&] {
            const std::string line = progressLine(*progress);
            if (line.find(ofTheFile) != std::string::npos && lines.insert(line).second && lines.size() <= 2)
                screenshot(lines.size() == 1 ? "progress" : "reading");
            EXPECT_TRUE(x().describe(mainWindow().id, 5000).has_value()) << "the program does not answer";
            return !x().waitForWindow("Import Financial Data", 0, true) || hung();
        },
        120000);
    EXPECT_FALSE(lines.empty()) << "the window never said how far the reading had come";

    const auto report = waitForWindow("Report");
    ASSERT_TRUE(report);
    screenshot("report");
    clickControl(*report, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Report"));
    // The file is read a piece at a time, never held whole.
    const long after = peakKilobytes();
    std::printf("the program's peak memory: %ld kB before the import, %ld kB after it\n", before, after);
    EXPECT_LT(after - before, static_cast<long>(size / 1024));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(RefundPageLines));
    expectAnswering();
}

TEST_F(LargeImportJourney, CancellingTheImportLeavesTheReturnAsItWas) {
    writeLargeTxf();
    start();
    openTheReturnForWork();
    const std::filesystem::path file = installation().sampleReturn();
    ASSERT_NO_FATAL_FAILURE(save());
    const std::string saved = readFile(file);

    const auto progress = importTheFile();
    ASSERT_TRUE(progress) << "no progress window";
    const Screen shown = describe(*progress);
    const Shown* cancel = shown.button("Cancel");
    ASSERT_NE(cancel, nullptr) << shown.texts();
    // The program is held for the moment of the click, so that the click
    // lands while it reads however busy the machine is; it takes the click
    // at its next look at what waits.
    const std::string reading = progressLine(*progress);
    ::kill(program().pid(), SIGSTOP);
    click(*cancel);
    ::kill(program().pid(), SIGCONT);
    EXPECT_TRUE(waitForWindowGone("Import Financial Data", WaitMs, true));
    screenshot("cancelled");
    EXPECT_THAT(reading, Not(HasSubstr("100%")));
    EXPECT_FALSE(x().waitForWindow("Report", 2000)) << "a report of what was imported came up";
    expectAnswering();

    ASSERT_NO_FATAL_FAILURE(save());
    // The return is as it was; only the main window's note that the last
    // import brought nothing is new.
    std::string after = readFile(file);
    const std::string status = "    <property key=\"ui_prop_import_status\" number=\"1\"/>\n";
    const std::size_t note = after.find(status);
    ASSERT_NE(note, std::string::npos) << after;
    after.erase(note, status.size());
    EXPECT_EQ(after.substr(0, after.rfind("<?mavlet-digest")),
              saved.substr(0, saved.rfind("<?mavlet-digest")))
        << "the cancelled import changed the return";
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SampleRefundPageLines));
    expectAnswering();
}

TEST_F(LargeImportJourney, AFileOfMoreEntriesThanTheProgramTakesIsRefusedWithAMessageSayingSo) {
    // The interest of 20,001 payers: an entry of the report each.
    std::string txf = "V042\r\nAFinance Program\r\nD02/10/2007\r\n^\r\n";
    for (int payer = 1; payer <= 20001; ++payer)
        txf += "TD\r\nN287\r\nC1\r\nL1\r\n$1.00\r\nPBank " + std::to_string(payer) + "\r\n^\r\n";
    writeImport("large.txf", txf);
    start();
    openTheReturnForWork();
    ASSERT_TRUE(importTheFile());
    // The import error page says why (its text is drawn: the screenshot
    // shows it); Cancel goes back to the interview with nothing imported.
    const auto error = waitForWindow("Import", WaitMs, true);
    ASSERT_TRUE(error);
    screenshot("refused");
    clickControl(*error, CancelButton);
    EXPECT_TRUE(waitForWindowGone("Import", WaitMs, true));
    EXPECT_FALSE(x().waitForWindow("Report", 2000)) << "a report of what was imported came up";
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SampleRefundPageLines));
    expectAnswering();
}

} // namespace
} // namespace journeys
