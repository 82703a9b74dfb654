// Printing from the command line through the application object: what the
// options select, where the pages go, and how a print that fails ends.

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "datatier/config/MavletConfiguration.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PdfDriver.h"
#include "platform/testdriver/Printing.h"
#include "shell/MavletRetailWin.h"

namespace {

using ::testing::HasSubstr;

constexpr char SampleReturn[] = "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06";

class BatchPrintingTest : public shelltest::ShellTest {
protected:
    BatchPrintingTest() {
        win32::spool::PrinterSettings office;
        office.name = "Office Laser";
        testdriver::setPrinters({office});
        testdriver::installPdfDriver();
    }

    // Starts the program with these arguments and runs it to its end;
    // answers the exit status, keeping what it said on standard error.
    int runProgram(std::vector<std::string> arguments,
                   const std::function<void(MavletRetailWin&)>& whileRunning = {}) {
        m_session.setCommandLine(std::move(arguments));
        ::testing::internal::CaptureStderr();
        int status = -99;
        {
            MavletRetailWin application;
            if (application.InitInstance()) {
                if (whileRunning)
                    whileRunning(application);
                status = application.Run();
            }
        }
        m_errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    // The text of each page the jobs printed.
    static std::vector<std::string> printedPages() {
        std::vector<std::string> pages;
        for (const auto& job : testdriver::printedJobs())
            for (const std::string& page : testdriver::pdfPageTexts(job.pdfPath))
                pages.push_back(page);
        return pages;
    }

    std::string m_errors;
};

struct Selection {
    std::vector<std::string> options;
    // A text each printed page shows, in the order of the pages.
    std::vector<std::string> pages;
};

class BatchSelectionTest : public BatchPrintingTest, public ::testing::WithParamInterface<Selection> {};

// Without "-printer" the pages go to the set-up printer (the default), in
// the order the options choose.
TEST_P(BatchSelectionTest, TheOptionsChooseThePartsOfTheReturnPrinted) {
    std::vector<std::string> arguments{"-print", SampleReturn};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    EXPECT_EQ(runProgram(arguments), 0) << m_errors;
    ASSERT_EQ(testdriver::printedJobs().size(), 1u);
    EXPECT_EQ(testdriver::printedJobs()[0].printer, "Office Laser");
    const std::vector<std::string> pages = printedPages();
    ASSERT_EQ(pages.size(), GetParam().pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_THAT(pages[i], HasSubstr(GetParam().pages[i])) << "page " << i + 1;
}

const std::vector<std::string> FormsForFiling = {"U.S. Individual Income Tax Return", "Form 1040 (2006)",
                                                 "Wage and Tax Statement"};

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BatchSelectionTest,
    ::testing::Values(Selection{{"-cover", "-itemized"}, {"Filing Checklist"}},
                      Selection{{"-irs"}, FormsForFiling},
                      Selection{{"-irs", "-extra"}, join({FormsForFiling, {"EXTRA COPY"}, FormsForFiling})},
                      Selection{{"-support"}, {"SUPPORTING FORMS", "Taxpayer Information Worksheet"}},
                      Selection{{"/COVER", "-Irs"}, join({{"Filing Checklist"}, FormsForFiling})}));

TEST_F(BatchPrintingTest, ThePdfDriverWritesTheOutputFileAndTheProgramPathIsStored) {
    std::filesystem::create_directories(testdriver::posixPath("C:\\Out"));
    const int status = runProgram(
        {"-print", SampleReturn, "-printer:pdf995", "-output:C:\\Out\\Sample.pdf", "-irs"},
        [](MavletRetailWin&) {
            const auto& configuration = DataMgmt::MavletConfiguration::getInstance();
            EXPECT_EQ(configuration.getPDFOutputFileName(), "C:\\Out\\Sample.pdf");
            EXPECT_EQ(configuration.getPDFOutputProgramPath(), "C:\\Program Files\\Mavlet\\Mavlet.exe");
        });
    EXPECT_EQ(status, 0) << m_errors;
    const std::vector<std::string> pages =
        testdriver::pdfPageTexts(testdriver::posixPath("C:\\Out\\Sample.pdf"));
    EXPECT_EQ(pages.size(), 3u);
    // The driver's own printer was installed for the print and is gone again.
    EXPECT_EQ(win32::spool::findPrinter("PDF995"), nullptr);
}

TEST_F(BatchPrintingTest, AnOutputFileWithoutAPrinterIsIgnored) {
    runProgram({"-print", SampleReturn, "-output:C:\\Sample.pdf", "-cover"}, [](MavletRetailWin&) {
        EXPECT_EQ(DataMgmt::MavletConfiguration::getInstance().getPDFOutputFileName(), "");
    });
    EXPECT_EQ(testdriver::printedJobs().at(0).printer, "Office Laser");
    EXPECT_FALSE(std::filesystem::exists(testdriver::posixPath("C:\\Sample.pdf")));
}

TEST_F(BatchPrintingTest, APrinterOptionWithoutANameIsAnUnknownPrinter) {
    EXPECT_EQ(runProgram({"-print", SampleReturn, "-printer", "-cover"}), 1);
    EXPECT_THAT(m_errors, HasSubstr("there is no printer named \"\""));
    EXPECT_TRUE(testdriver::printedJobs().empty());
}

// A job the printer driver could not write is not a printed return.
TEST_F(BatchPrintingTest, AJobTheDriverFailsEndsWithAFailureAndNoFile) {
    testdriver::failPdfJobs();
    // Without a display the box's text goes to standard error.
    testdriver::answerMessageBox(IDOK, {"The printed document could not be written"});
    EXPECT_EQ(runProgram({"-print", SampleReturn, "-printer:PDF995", "-output:C:\\Sample.pdf", "-irs"}), 1);
    EXPECT_THAT(m_errors, HasSubstr("the return was not printed"));
    EXPECT_FALSE(std::filesystem::exists(testdriver::posixPath("C:\\Sample.pdf")));
}

} // namespace
