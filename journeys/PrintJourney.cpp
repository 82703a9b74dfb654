// Printing from the File menu as a person prints: the print dialog, its
// Print button, and a PDF that holds the return (its Form 1040 with the sample's
// figures), wherever the program's printer puts it.

#include "journeys/Journey.h"

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

class PrintJourney : public Journey {};

TEST_F(PrintJourney, FilePrintMakesAPdfOfTheReturn) {
    start();
    openTheReturnForWork();
    menu({"File", "Print..."});
    const auto dialog = waitForWindow("Print");
    ASSERT_TRUE(dialog);
    screenshot("dialog");
    clickButton(*dialog, "Print");
    // The program's printer prints to a file: the name it offers is taken.
    ASSERT_TRUE(waitForWindow("Print to File"));
    key("Return");
    const auto pdf = waitForPdfHolding("60,450");
    ASSERT_TRUE(pdf) << "no PDF holds the sample's wages";
    keep(*pdf, "printed.pdf");
    const std::string text = pdfText(*pdf);
    EXPECT_THAT(text, HasSubstr("1040"));
    EXPECT_THAT(text, HasSubstr("Sample"));
    expectAnswering();
}

} // namespace
} // namespace journeys
