// Printing as a person prints: File > Print to the PDF printer, asked for
// the PDF's name and finding the return in that file, a second print not
// writing over the first; the main window's "Print this form" printed as
// shown; a print from the command line while the program is open, which
// leaves the open window as it was.

#include "journeys/Journey.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

// The form tools' "Print this form".
constexpr int PrintFormButton = 6029;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PrintingJourney : public Journey {
protected:
    // A top-level window that was not among those shown before, waited for.
    std::optional<XWindowInfo> waitForNewWindow(const std::vector<XWindowInfo>& before) {
        std::optional<XWindowInfo> found;
        testdriver::waitUntil(
            [&] {
                for (const XWindowInfo& window : x().windows())
                    if (std::none_of(before.begin(), before.end(),
                                     [&](const XWindowInfo& old) { return old.id == window.id; }) &&
                        !window.overrideRedirect)
                        found = window;
                return found.has_value();
            },
            20000);
        return found;
    }

    // The person's documents folder on the program's drive.
    fs::path documents() { return installation().userData().parent_path() / "Documents"; }

    // File > Print..., the PDF printer chosen with "Select Printer", then
    // Print: the PDF printer asks where the PDF goes.
    std::optional<XWindowInfo> printToThePdfPrinter() {
        menu({"File", "Print..."});
        const auto print = waitForWindow("Print", WaitMs, true);
        if (!print)
            return std::nullopt;
        clickButton(*print, "Select Printer");
        const auto setup = waitForWindow("Print Setup");
        if (!setup)
            return std::nullopt;
        const Screen printers = describe(*setup);
        const Shown* pdf = printers.withText("window", "PDF995");
        EXPECT_NE(pdf, nullptr) << printers.texts();
        if (pdf == nullptr)
            return std::nullopt;
        click(*pdf);
        screenshot("printers-offered");
        clickButton(*setup, "OK");
        waitForWindowGone("Print Setup");
        EXPECT_TRUE(waitForShown([](const Shown& s) { return s.id == "1023" && s.text == "PDF995"; }, *print))
            << describe(*print).texts();
        clickButton(*print, "Print");
        return waitForWindow("Save PDF File As");
    }
};

TEST_F(PrintingJourney, ThePdfPrinterAsksForTheNameAndASecondPrintKeepsTheFirst) {
    start();
    openTheReturnForWork();

    // The first print: a name of the person's own.
    auto asked = printToThePdfPrinter();
    ASSERT_TRUE(asked) << "the PDF printer did not ask for the file";
    screenshot("asked-for-the-name");
    type("My 2006 return");
    key("Return");
    const fs::path first = documents() / "My 2006 return.pdf";
    ASSERT_TRUE(waitForFile(first)) << "no PDF where the person said";
    const std::string firstText = pdfText(first);
    EXPECT_NE(firstText.find("123-45-6789"), std::string::npos) << firstText;
    EXPECT_NE(firstText.find("60,450"), std::string::npos) << "the return's wages";
    // The W-2 prints as the IRS's form, without the program's own boxes.
    EXPECT_NE(firstText.find("Wage and Tax Statement"), std::string::npos) << firstText;
    for (const char* screenOnly : {"This is the taxpayer's W-2", "Keep these entries when importing"})
        EXPECT_EQ(firstText.find(screenOnly), std::string::npos) << screenOnly;
    const std::string firstBytes = readBytes(first);

    // The second: the name offered is free, and taking it keeps the first.
    asked = printToThePdfPrinter();
    ASSERT_TRUE(asked);
    const Screen dialog = describe(*asked);
    const Shown* name = dialog.control(1152);
    ASSERT_NE(name, nullptr) << dialog.texts();
    EXPECT_EQ(name->text, "Mavlet.pdf");
    key("Return");
    const fs::path second = documents() / "Mavlet.pdf";
    ASSERT_TRUE(waitForFile(second));
    EXPECT_NE(pdfText(second).find("123-45-6789"), std::string::npos);
    EXPECT_EQ(readBytes(first), firstBytes) << "the first print was written over";
    expectAnswering();
    keep(first, "printed-first.pdf");
    keep(second, "printed-second.pdf");
}

TEST_F(PrintingJourney, PrintAsShownPrintsTheFormTheMainWindowShows) {
    start();
    openTheReturnForWork();
    // The worksheet the Tools menu shows in the main window's form pane.
    menu({"Tools", "Do You Need 1040?"});
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6029" && s.visible(); }))
        << "no form shows in the main window: " << describe().texts();
    expectAnswering();
    screenshot("form-shown");

    const std::vector<XWindowInfo> before = x().windows();
    clickControl(mainWindow(), PrintFormButton);
    const auto how = waitForNewWindow(before);
    ASSERT_TRUE(how) << "the form's print button asked nothing";
    const Screen question = describe(*how);
    const Shown* asShown = question.withText("window", "Print as shown");
    ASSERT_NE(asShown, nullptr) << question.texts();
    click(*asShown);
    clickButton(*how, "OK");
    const auto file = waitForWindow("Print to File");
    ASSERT_TRUE(file) << "the printer did not ask for its file";
    key("Return");
    // Printed as shown: the worksheet, marked as no copy for filing.
    const auto printed = waitForPdfHolding("Filing Requirement");
    ASSERT_TRUE(printed) << "no printed PDF holds the worksheet";
    EXPECT_NE(pdfText(*printed).find("Filing"), std::string::npos) << pdfText(*printed);
    expectAnswering();
    keep(*printed, "printed-as-shown.pdf");
}

TEST_F(PrintingJourney, APrintFromTheCommandLineLeavesTheOpenWindowAsItWas) {
    start();
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.text == "Start My Return" && s.visible(); }))
        << describe().texts();
    const std::string title = mainWindow().name;
    const std::string heading = pageHeading();
    const std::size_t windows = x().windows().size();
    screenshot("open-before");

    const testdriver::ProcessResult printed = testdriver::runProgram(
        {installation().program().string(), "-print", "-file:" + installation().sampleReturn().string(),
         "-printer:PDF995", "-output:C:\\Returns\\From the command line.pdf", "-irs"},
        installation().environment(x().displayName()), 120000);
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
    const fs::path pdf = installation().driveC() / "Returns" / "From the command line.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_NE(pdfText(pdf).find("123-45-6789"), std::string::npos);

    // The open program asks nothing, shows what it showed and still answers.
    EXPECT_EQ(mainWindow().name, title);
    EXPECT_EQ(pageHeading(), heading);
    EXPECT_EQ(x().windows().size(), windows);
    expectAnswering();
    screenshot("open-after");
    keep(pdf, "printed-from-the-command-line.pdf");
}

} // namespace
} // namespace journeys
