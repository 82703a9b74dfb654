// The program started from the command line to print a return, as a
// person or a script starts it: no window, the PDF read back with
// pdftotext, the outcome in the exit status and on standard error.

#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramRunSupport.h"
#include "platform/testdriver/Printing.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BatchPrintingProgramTest : public ::testing::Test {
protected:
    programtest::ProgramInstallation m_program;
};

TEST_F(BatchPrintingProgramTest, PrintsTheSampleReturnToThePdfFileNamed) {
    const auto result =
        m_program.run({"-print", "-file:" + m_program.sampleReturn().string(), "-printer:PDF995",
                       "-output:C:\\Returns\\Sample.pdf", "-cover", "-irs", "-support"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, IsEmpty());

    const std::vector<std::string> pages =
        testdriver::pdfPageTexts((m_program.driveC() / "Returns" / "Sample.pdf"));
    ASSERT_GE(pages.size(), 6u);
    EXPECT_THAT(pages[0], HasSubstr("Filing Checklist"));
    // Form 1040 on two pages, then the W-2: the return's own figures.
    EXPECT_THAT(pages[1], HasSubstr("John"));
    EXPECT_THAT(pages[1], HasSubstr("60,450"));
    for (const char* figure : {"52,000", "9,564", "10,000", "436"})
        EXPECT_THAT(pages[2], HasSubstr(figure));
    EXPECT_THAT(pages[3], HasSubstr("Springfield Widget Works"));
    // The supporting forms after their banner.
    EXPECT_THAT(pages[4], HasSubstr("SUPPORTING FORMS"));
    EXPECT_THAT(pages[5], HasSubstr("Taxpayer Information Worksheet"));
}

struct Refusal {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;
};

class BatchPrintingRefusalTest : public BatchPrintingProgramTest,
                                 public ::testing::WithParamInterface<Refusal> {};

// Each refusal is told on standard error, ends with a status other than 0
// and leaves no PDF behind, whole or partial.
TEST_P(BatchPrintingRefusalTest, SaysWhyOnStandardErrorAndWritesNoPdf) {
    std::vector<std::string> arguments{"-print", "-irs"};
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument);
    const auto result = m_program.run(arguments);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_THAT(result.err, HasSubstr(GetParam().message));
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::recursive_directory_iterator(m_program.driveC()))
        if (entry.path().extension() == ".pdf")
            pdfs.push_back(entry.path());
    EXPECT_THAT(pdfs, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BatchPrintingRefusalTest,
    ::testing::Values(Refusal{"missing return",
                              {"-file:C:\\Returns\\Missing.m06", "-printer:PDF995",
                               "-output:C:\\Returns\\Out.pdf"},
                              "the return file C:\\Returns\\Missing.m06 does not exist"},
                      Refusal{"not a return",
                              {"-file:C:\\Program Files\\Mavlet\\README.txt", "-printer:PDF995",
                               "-output:C:\\Returns\\Out.pdf"},
                              "the return C:\\Program Files\\Mavlet\\README.txt cannot be opened"},
                      Refusal{"unknown printer",
                              {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06",
                               "-printer:No Such Printer", "-output:C:\\Returns\\Out.pdf"},
                              "there is no printer named \"No Such Printer\""},
                      Refusal{"missing output folder",
                              {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                               "-output:C:\\No Such Folder\\Out.pdf"},
                              "the folder C:\\No Such Folder of the output file does not exist"},
                      Refusal{"output folder that is a file",
                              {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                               "-output:C:\\Program Files\\Mavlet\\README.txt\\Out.pdf"},
                              "of the output file does not exist"},
                      Refusal{"output outside the drives",
                              {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                               "-output:/no-such-root-folder/Out.pdf"},
                              "/no-such-root-folder/Out.pdf lies outside the folders this program reaches"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += (name.empty() || c[-1] == ' ') ? static_cast<char>(std::toupper(*c)) : *c;
        return name;
    });

// A folder the user may not write to (permissions do not bind the
// superuser, for whom no folder is read-only).
TEST_F(BatchPrintingProgramTest, AReadOnlyOutputFolderIsRefused) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directories(m_program.driveC() / "Locked");
    fs::permissions(m_program.driveC() / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = m_program.run({"-print", "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06",
                                       "-printer:PDF995", "-output:C:\\Locked\\Out.pdf", "-irs"});
    fs::permissions(m_program.driveC() / "Locked", fs::perms::owner_all);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.err, HasSubstr("the folder C:\\Locked of the output file cannot be written"));
    EXPECT_FALSE(fs::exists(m_program.driveC() / "Locked" / "Out.pdf"));
}

} // namespace
