// Financial data imported from the File menu as a person does it: the
// import format dialog, the file dialog, and the import report, which
// comes up in front; the return's figures change as the 2006 forms say.

#include "journeys/Journey.h"

#include <fstream>
#include <initializer_list>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

// The programs of the import format dialog.
constexpr int OtherTxfButton = 1141, QuickenButton = 1139, Version2006Button = 1146;
// The import wizards' buttons.
constexpr int WizardNext = 15, WizardImport = 16, WizardClose = 1;
constexpr int ReportClose = 6024, FederalTab = 5502, FinishStep = 5551;

class ImportJourney : public Journey {
protected:
    // The refund page of the Federal tab's Finish step shows these lines.
    void expectRefundPageShows(std::initializer_list<const char*> lines) {
        goToStep(FederalTab, FinishStep);
        ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
        const std::string content = pageContent();
        for (const char* line : lines)
            EXPECT_THAT(content, HasSubstr(line)) << content;
        screenshot("refund");
        expectAnswering();
    }

    void writeImport(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(installation().driveC() / "Imports");
        std::ofstream(installation().driveC() / "Imports" / name, std::ios::binary) << bytes;
    }
};

// A TXF file with wages of $52,000 and $125.50 of interest replaces the
// sample's W-2 ($60,450 of wages, $10,000 withheld). Single, one exemption,
// worked by hand from the 2006 Form 1040 and its tax table:
//   line 7  wages                          52,000
//   line 8a taxable interest                  126 (125.50 rounded)
//   line 37 adjusted gross income          52,126
//   line 39 standard deduction (single)     5,150
//   line 42 exemption                       3,300
//   line 43 taxable income                 43,676
//   line 44 tax (table row 43,650-43,700)   7,476
//   line 64 withholding                    10,000
//   line 72 refund                          2,524
TEST_F(ImportJourney, ATxfFileChangesTheReturnAndItsReportComesUpInFront) {
    writeImport("finance.txf", "V042\r\nAGnuCash 2.6.21\r\nD 02/10/2007\r\n^\r\n"
                               "TS\r\nN287\r\nC1\r\nL1\r\n$125.50\r\nPFirst Savings Bank\r\n^\r\n"
                               "TS\r\nN460\r\nC1\r\nL1\r\n$52000.00\r\n^\r\n");
    start();
    openTheReturnForWork();

    menu({"File", "Import Financial Information..."});
    const auto format = waitForWindow("Import Financial Information");
    ASSERT_TRUE(format);
    clickControl(*format, OtherTxfButton);
    clickButton(*format, "OK");
    const auto files = waitForWindow("Import Financial Data from");
    ASSERT_TRUE(files);
    type("C:\\Imports\\finance.txf");
    key("Return");

    // The report of what was imported shows, in front of the main window.
    const auto report = waitForWindow("Report");
    ASSERT_TRUE(report);
    EXPECT_TRUE(waitForWindowGone("Import Financial Data from"));
    screenshot("report");
    const auto windows = x().windows();
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.back().id, report->id) << "the report is not the window in front";
    clickControl(*report, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Report"));

    expectRefundPageShows({"Adjusted gross income (line 37) 52126", "Taxable income (line 43) 43676",
                           "Tax (line 44) 7476", "Refund (line 73) 2524"});
}

// A QIF export through the Quicken wizard: its pages, the file it finds in
// QUICKEN.INI, the preview and the import. $12.40 + $1,020.10 of 2006
// interest (the 2005 deposit is not of the year) and a $150 dividend, on
// top of the sample's $60,450 of wages; single, one exemption, worked by
// hand from the 2006 Form 1040 and its tax table:
//   line 8a taxable interest               1,033 (1,032.50 rounded)
//   line 9a ordinary dividends               150
//   line 37 adjusted gross income         61,633
//   line 43 taxable income                53,183 (less 5,150 and 3,300)
//   line 44 tax (table row 53,150-53,200)  9,851
//   refund                                   149 (10,000 withheld)
TEST_F(ImportJourney, AQifFileGoesThroughTheQuickenWizardIntoTheReturn) {
    writeImport("household.qif",
                "!Type:Cat\r\n"
                "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
                "NDiv Income\r\nDDividends\r\nT\r\nI\r\nR286\r\n^\r\n"
                "NGroceries\r\nE\r\n^\r\n"
                "!Type:Bank\r\n"
                "D01/31'06\r\nT12.40\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
                "D6/30/2006\r\nT1,020.10\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
                "D12/29/2005\r\nT500.00\r\nLInterest Inc\r\n^\r\n"
                "D3/15/2006\r\nT-84.00\r\nPMarket\r\nLGroceries\r\n^\r\n"
                "D9/15/2006\r\nT200.00\r\nSDiv Income\r\n$150.00\r\nSGroceries\r\n$50.00\r\n^\r\n");
    std::filesystem::create_directories(installation().driveC() / "Windows");
    std::ofstream(installation().driveC() / "Windows" / "QUICKEN.INI")
        << "[RecentFiles]\r\n1=C:\\Imports\\household.qif\r\n";
    std::filesystem::copy_file(MAVLET_QW2MV_LIBRARY, installation().programFolder() / "QW2MV.so",
                               std::filesystem::copy_options::overwrite_existing);
    start();
    openTheReturnForWork();

    menu({"File", "Import Financial Information..."});
    const auto format = waitForWindow("Import Financial Information");
    ASSERT_TRUE(format);
    clickControl(*format, QuickenButton);
    clickControl(*format, Version2006Button);
    clickButton(*format, "OK");
    const auto wizard = waitForWindow("Quicken 2006 Import");
    ASSERT_TRUE(wizard);
    screenshot("welcome");
    clickControl(*wizard, WizardNext);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "household.qif"; },
                             *wizard))
        << describe(*wizard).texts();
    screenshot("pick-a-file");
    clickControl(*wizard, WizardNext);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "16"; }, *wizard))
        << "no preview: " << describe(*wizard).texts();
    screenshot("preview");
    clickControl(*wizard, WizardImport);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "1"; }, *wizard));
    screenshot("done");
    clickControl(*wizard, WizardClose);
    EXPECT_TRUE(waitForWindowGone("Quicken 2006 Import"));

    expectRefundPageShows({"Adjusted gross income (line 37) 61633", "Taxable income (line 43) 53183",
                           "Tax (line 44) 9851", "Refund (line 73) 149"});
}

} // namespace
} // namespace journeys
