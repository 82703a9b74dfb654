// Where printed jobs go: a printer on the port FILE: asks for the file each
// time, offering a name in the person's documents that no file has yet,
// made readable from the job's name; a job that names its file goes there
// unasked; a printer with an output folder gives each job a name of its
// own there and never writes over an earlier job.

#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace testdriver;
namespace fs = std::filesystem;

class PrintToFileTest : public SessionTest {
protected:
    void SetUp() override {
        win32::spool::PrinterSettings file;
        file.name = "To File";
        file.port = "FILE:";
        win32::spool::PrinterSettings paper;
        paper.name = "Office";
        paper.outputFolder = posixPath("C:\\Printed");
        setPrinters({file, paper});
    }

    // One page reading `text`; answers StartDoc's result when it failed,
    // else EndDoc's.
    static int print(const char* printer, const std::string& document, const char* output = nullptr,
                     const std::string& text = "Printed") {
        HDC dc = CreateDCA(nullptr, printer, nullptr, nullptr);
        DOCINFOA info{20, document.c_str(), output, nullptr, 0};
        int result = StartDocA(dc, &info);
        if (result > 0) {
            StartPage(dc);
            TextOutA(dc, 300, 300, text.c_str(), static_cast<int>(text.size()));
            EndPage(dc);
            result = EndDoc(dc);
        }
        DeleteDC(dc);
        return result;
    }

    static std::string documents() { return "C:\\Users\\" + win32::settings::userName() + "\\Documents"; }
};

TEST_F(PrintToFileTest, TheNameOfferedIsReadableAndFree) {
    struct Case {
        const char* document;
        const char* offered;
    };
    const Case cases[] = {
        {"Mavlet", "Mavlet.pdf"},
        {"file:///C:/Program%20Files/Mavlet/help/us/index.htm", "index.pdf"},
        {"http://www.example.com/a/Tax%20Tips.html?q=1#top", "Tax Tips.pdf"},
        {"Help Central: Wages, Salaries & Tips", "Help Central Wages, Salaries & Tips.pdf"},
        {"../../etc/passwd", "passwd.pdf"},
        {"", "Untitled.pdf"},
    };
    for (const Case& c : cases) {
        cancelFileDialog({"", "Print to File"});
        EXPECT_EQ(print("To File", c.document), SP_ERROR);
        EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
        ASSERT_FALSE(fileDialogs().empty());
        EXPECT_EQ(fileDialogs().back().fileName, c.offered) << c.document;
        EXPECT_EQ(fileDialogs().back().folder, documents());
    }
    // A name taken is not offered again.
    writeFile(documents() + "\\Mavlet.pdf", "earlier");
    writeFile(documents() + "\\Mavlet (2).pdf", "earlier");
    cancelFileDialog();
    print("To File", "Mavlet");
    EXPECT_EQ(fileDialogs().back().fileName, "Mavlet (3).pdf");
    EXPECT_TRUE(printedJobs().empty());
}

TEST_F(PrintToFileTest, TheFileChosenOrNamedByTheJobHoldsThePrint) {
    answerFileDialog("C:\\Chosen.pdf");
    ASSERT_GT(print("To File", "Mavlet", nullptr, "Chosen text"), 0);
    EXPECT_EQ(printedJobs().back().outputFile, "C:\\Chosen.pdf");
    EXPECT_NE(pdfPageTexts(posixPath("C:\\Chosen.pdf")).at(0).find("Chosen text"), std::string::npos);

    // A job naming its file is not asked about, on any printer.
    for (const char* printer : {"To File", "Office"}) {
        const std::string output = std::string("C:\\Named by ") + printer + ".pdf";
        ASSERT_GT(print(printer, "Mavlet", output.c_str(), printer), 0);
        EXPECT_NE(pdfPageTexts(posixPath(output)).at(0).find(printer), std::string::npos);
    }
    EXPECT_EQ(fileDialogs().size(), 1u);

    // With nobody to ask, a job naming no file cannot start.
    win32::spool::setOutputFilePrompts(false);
    EXPECT_EQ(print("To File", "Mavlet"), SP_ERROR);
    EXPECT_EQ(fileDialogs().size(), 1u);
}

// A file the program's guard keeps from prints is never written: a job that
// names it cannot start, and the person choosing it is told why and asked
// again.
TEST_F(PrintToFileTest, AFileTheGuardKeepsIsNeverPrintedOver) {
    writeFile("C:\\Kept.m06", "a return");
    win32::spool::setOutputFileGuard([](const std::string& path) -> std::optional<std::string> {
        if (path.size() > 4 && path.substr(path.size() - 4) == ".m06")
            return path + " is kept.";
        return std::nullopt;
    });
    EXPECT_EQ(print("Office", "Mavlet", "C:\\Kept.m06"), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    answerFileDialog("C:\\Kept.m06");
    answerMessageBox(IDYES, {"C:\\Kept.m06 already exists."});
    answerMessageBox(IDOK, {"C:\\Kept.m06 is kept.", "Print to File"});
    answerFileDialog("C:\\Instead.pdf");
    ASSERT_GT(print("To File", "Mavlet"), 0);
    EXPECT_EQ(fileDialogs().size(), 2u);
    EXPECT_EQ(printedJobs().back().outputFile, "C:\\Instead.pdf");
    EXPECT_EQ(readFile("C:\\Kept.m06"), "a return");
    win32::spool::setOutputFileGuard(nullptr);
}

// A print takes the permissions the person's umask gives a new file.
TEST_F(PrintToFileTest, APrintedFileTakesThePermissionsOfTheUmask) {
    for (const mode_t mask : {mode_t{077}, mode_t{027}}) {
        const mode_t before = ::umask(mask);
        const std::string output = "C:\\Umask " + std::to_string(mask) + ".pdf";
        const int printed = print("Office", "Mavlet", output.c_str());
        ::umask(before);
        ASSERT_GT(printed, 0);
        EXPECT_EQ(static_cast<mode_t>(fs::status(posixPath(output)).permissions() & fs::perms::all),
                  0666 & ~mask);
    }
}

// Jobs of another run of the program may already stand in the folder under
// the numbers this run gives its jobs: they stay as they are.
TEST_F(PrintToFileTest, AnOutputFolderKeepsEveryJob) {
    makeFolder("C:\\Printed");
    for (int job = 1; job <= 3; ++job)
        writeFile("C:\\Printed\\" + std::to_string(job) + " Mavlet.pdf", "an earlier job");
    for (const char* text : {"First", "Second"})
        ASSERT_GT(print("Office", "Mavlet", nullptr, text), 0);
    ASSERT_EQ(printedJobs().size(), 2u);
    for (int job = 1; job <= 3; ++job)
        EXPECT_EQ(readFile("C:\\Printed\\" + std::to_string(job) + " Mavlet.pdf"), "an earlier job");
    EXPECT_NE(printedJobs()[0].pdfPath, printedJobs()[1].pdfPath);
    EXPECT_NE(pdfPageTexts(printedJobs()[0].pdfPath).at(0).find("First"), std::string::npos);
    EXPECT_NE(pdfPageTexts(printedJobs()[1].pdfPath).at(0).find("Second"), std::string::npos);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(posixPath("C:\\Printed"))) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".pdf") << "no hidden file of a job is left";
    }
    EXPECT_EQ(files, 5u);
}

} // namespace
