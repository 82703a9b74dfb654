// Financial data imported from the File menu as a person does it: the
// import format dialog, the file dialog, and the import report, which
// comes up in front; the return's figures change as the 2006 forms say.

#include "journeys/Journey.h"

#include <fstream>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

// The programs of the import format dialog.
constexpr int OtherTxfButton = 1141;
constexpr int ReportClose = 6024, FederalTab = 5502, FinishStep = 5551;

class ImportJourney : public Journey {
protected:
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

    // The refund page of the Federal tab's Finish step shows the new lines.
    goToStep(FederalTab, FinishStep);
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    const std::string content = pageContent();
    for (const char* line : {"Adjusted gross income (line 37) 52126", "Taxable income (line 43) 43676",
                             "Tax (line 44) 7476", "Refund (line 73) 2524"})
        EXPECT_THAT(content, HasSubstr(line)) << content;
    screenshot("refund");
    expectAnswering();
}

} // namespace
} // namespace journeys
