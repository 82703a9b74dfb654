// The PDF printer driver as the program drives it: settings written into
// its INI file, a flag file created, jobs printed to its printer, then a
// wait for the flag file to go. The driver writes the PDF the INI names
// (combining documents when asked), removes the flag file through its
// post-processing (at once, late or never as the test says), opens the PDF
// when asked, and its helper program installs the printer.

#include "platform/testdriver/PdfDriver.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/PrinterManagement.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace testdriver;

constexpr const char* Output = "C:\\Returns\\Smith's Taxes_m06.pdf";

class PdfDriverTest : public SessionTest {
protected:
    void SetUp() override {
        makeFolder("C:\\Returns");
        PdfDriverSetup setup;
        setup.printerInstalled = true;
        setup.settings = {{"Output File", Output}, {"Combine Documents", "0"}};
        installPdfDriver(setup);
    }

    static void setSetting(const char* key, const std::string& value) {
        WritePrivateProfileStringA("Parameters", key, value.c_str(), pdfDriverIni().c_str());
    }

    // What the program does before a job: the post-processing program, no
    // launching, and a fresh flag file.
    static void prepareDriver() {
        setSetting("ProcessPDF", pdfHelperProgram());
        setSetting("Autolaunch", "0");
        HANDLE flag = CreateFileA(pdfFlagFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(flag, INVALID_HANDLE_VALUE);
        CloseHandle(flag);
    }

    // A document of `pages` pages on the driver's printer, each page
    // reading "<name> page <n>", naming its own output file when one is
    // given; answers EndDoc's result, or StartDoc's when that failed.
    static int print(const std::string& name, int pages, const char* output = nullptr) {
        char device[80] = "";
        GetProfileStringA("devices", PdfPrinterName, ",,,", device, sizeof device);
        EXPECT_STREQ(device, "winspool,PDF995PORT");
        HDC dc = CreateDCA("winspool", PdfPrinterName, PdfPortName, nullptr);
        EXPECT_NE(dc, nullptr);
        DOCINFOA info{20, "Mavlet", output, nullptr, 0};
        if (StartDocA(dc, &info) <= 0) {
            DeleteDC(dc);
            return SP_ERROR;
        }
        for (int page = 1; page <= pages; ++page) {
            StartPage(dc);
            const std::string text = name + " page " + std::to_string(page);
            TextOutA(dc, 300, 300, text.c_str(), static_cast<int>(text.size()));
            EndPage(dc);
        }
        const int ended = EndDoc(dc);
        DeleteDC(dc);
        return ended;
    }

    // The program's wait: 100 ms steps while the flag file is there, giving
    // up after the 81st, then one more; answers the steps taken.
    static int waitForFlag() {
        int sleeps = 0;
        while (GetFileAttributesA(pdfFlagFile().c_str()) != INVALID_FILE_ATTRIBUTES && sleeps < 81) {
            Sleep(100);
            ++sleeps;
        }
        Sleep(100);
        return sleeps;
    }

    static std::vector<std::string> outputPages() { return pdfPageTexts(posixPath(Output)); }
};

TEST_F(PdfDriverTest, APrintedJobBecomesThePdfTheIniNamesAndTheFlagGoes) {
    prepareDriver();
    EXPECT_GT(print("Return", 2), 0);
    EXPECT_EQ(waitForFlag(), 0);

    const std::vector<std::string> pages = outputPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Return page 1"), std::string::npos);
    EXPECT_NE(pages[1].find("Return page 2"), std::string::npos);
    ASSERT_EQ(pdfOutputs().size(), 1u);
    EXPECT_EQ(pdfOutputs()[0].outputFile, Output);
    EXPECT_EQ(pdfOutputs()[0].jobPages, 2);
    EXPECT_TRUE(pdfOutputs()[0].postProcessed);
    EXPECT_FALSE(pdfOutputs()[0].launched);
    // The program the INI names for post-processing is never started.
    EXPECT_TRUE(processes().launches().empty());
}

TEST_F(PdfDriverTest, CombinedDocumentsFollowTheEarlierPagesOfTheRun) {
    prepareDriver();
    const char* combine[] = {"0", "1", "1", "1"};
    const char* names[] = {"Filing", "Displayed", "Second filing", "Second displayed"};
    for (int i = 0; i < 4; ++i) {
        setSetting("Combine Documents", combine[i]);
        print(names[i], 1);
    }
    std::vector<std::string> pages = outputPages();
    ASSERT_EQ(pages.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(pages[i].find(std::string(names[i]) + " page 1"), std::string::npos) << i;
    EXPECT_EQ(pdfOutputs().back().filePages, 4);

    setSetting("Combine Documents", "0"); // starts the file afresh
    print("Fresh", 1);
    pages = outputPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Fresh page 1"), std::string::npos);
}

TEST_F(PdfDriverTest, TheFlagGoesLateOrNeverAsTheTestSays) {
    struct Case {
        std::optional<std::uint64_t> delay; // none: never
        int sleeps;
    };
    const Case cases[] = {{7900, 79}, {7950, 80}, {std::nullopt, 81}};
    for (const Case& c : cases) {
        if (c.delay)
            removeFlagAfter(*c.delay);
        else
            neverRemoveFlag();
        prepareDriver();
        print("Return", 1);
        EXPECT_EQ(waitForFlag(), c.sleeps);
    }
    EXPECT_TRUE(fileExists(pdfFlagFile())); // never removed
}

TEST_F(PdfDriverTest, WithoutPostProcessingTheFlagStays) {
    prepareDriver();
    setSetting("ProcessPDF", "");
    EXPECT_GT(print("Return", 1), 0);
    EXPECT_EQ(outputPages().size(), 1u);
    EXPECT_TRUE(fileExists(pdfFlagFile()));
    EXPECT_FALSE(pdfOutputs()[0].postProcessed);
}

TEST_F(PdfDriverTest, AJobTheDriverCannotWriteLeavesNoPdfAndTheFlag) {
    struct Case {
        const char* output;
        bool failJobs;
        DWORD error;
    };
    const Case cases[] = {{Output, true, ERROR_GEN_FAILURE},
                          {"C:\\No such folder\\x.pdf", false, ERROR_PATH_NOT_FOUND},
                          {"C:\\Returns", false, ERROR_ACCESS_DENIED}};
    for (const Case& c : cases) {
        if (c.failJobs)
            failPdfJobs();
        setSetting("Output File", c.output);
        prepareDriver();
        EXPECT_EQ(print("Return", 1), SP_ERROR) << c.output;
        EXPECT_EQ(GetLastError(), c.error) << c.output;
        EXPECT_FALSE(fileExists(c.output) && c.error != ERROR_ACCESS_DENIED) << c.output;
        EXPECT_TRUE(fileExists(pdfFlagFile()));
    }
    EXPECT_TRUE(pdfOutputs().empty());
    EXPECT_TRUE(std::filesystem::is_empty(posixPath("C:\\Returns"))) << "no half-written file is left";
}

// A job takes the settings there are when it starts; a job naming its own
// file is written there, whatever the INI file says.
TEST_F(PdfDriverTest, EachJobKeepsTheOutputItStartedWith) {
    prepareDriver();
    HDC dc = CreateDCA("winspool", PdfPrinterName, PdfPortName, nullptr);
    DOCINFOA info{20, "Mavlet", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    setSetting("Output File", "C:\\Returns\\Someone else's.pdf");
    StartPage(dc);
    EndPage(dc);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(outputPages().size(), 1u);
    EXPECT_FALSE(fileExists("C:\\Returns\\Someone else's.pdf"));

    EXPECT_GT(print("Own", 1, "C:\\Returns\\Own.pdf"), 0);
    const std::vector<std::string> own = pdfPageTexts(posixPath("C:\\Returns\\Own.pdf"));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NE(own[0].find("Own page 1"), std::string::npos);
    EXPECT_EQ(pdfOutputs().back().outputFile, "C:\\Returns\\Own.pdf");
}

// Without an output file the driver asks for one, as the real driver does,
// offering a free name in the person's documents; without anybody to ask,
// or when the person cancels, the job does not start.
TEST_F(PdfDriverTest, WithoutAnOutputFileThePersonIsAskedForOne) {
    setSetting("Output File", "");
    prepareDriver();
    makeFolder("C:\\Users\\" + win32::settings::userName() + "\\Documents");
    writeFile("C:\\Users\\" + win32::settings::userName() + "\\Documents\\Mavlet.pdf", "earlier");
    answerFileDialog("C:\\Returns\\Chosen.pdf");
    EXPECT_GT(print("Return", 1), 0);
    ASSERT_EQ(fileDialogs().size(), 1u);
    EXPECT_EQ(fileDialogs()[0].title, "Save PDF File As");
    EXPECT_EQ(fileDialogs()[0].fileName, "Mavlet (2).pdf") << "the free name is offered";
    EXPECT_EQ(pdfPageTexts(posixPath("C:\\Returns\\Chosen.pdf")).size(), 1u);

    cancelFileDialog();
    EXPECT_EQ(print("Return", 1), SP_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    win32::spool::setOutputFilePrompts(false);
    EXPECT_EQ(print("Return", 1), SP_ERROR);
    EXPECT_EQ(fileDialogs().size(), 2u) << "nobody is asked";
    EXPECT_EQ(win32::spool::printedJobs().size(), 1u);
}

TEST_F(PdfDriverTest, AnOutputFileStaysInsideTheDrivesOfThePathSpace) {
    setSetting("Output File", "C:\\..\\..\\..\\escaped.pdf");
    prepareDriver();
    EXPECT_GT(print("Return", 1), 0);
    EXPECT_TRUE(fileExists("C:\\escaped.pdf"));
    EXPECT_EQ(pdfOutputs()[0].pdfPath, posixPath("C:\\escaped.pdf"));
}

TEST_F(PdfDriverTest, AutolaunchOpensThePdf) {
    prepareDriver();
    setSetting("Autolaunch", "1");
    print("Return", 1);
    ASSERT_EQ(processes().launches().size(), 1u);
    EXPECT_EQ(processes().launches()[0].call, LaunchCall::ShellExecute);
    EXPECT_EQ(processes().launches()[0].verb, "open");
    EXPECT_EQ(processes().launches()[0].file, Output);
    EXPECT_TRUE(pdfOutputs()[0].launched);
}

TEST(PdfDriverHelperTest, TheHelperInstallsThePrinterAndRemovesTheFlag) {
    Session session;
    installPdfDriver();
    HANDLE printer = nullptr;
    EXPECT_FALSE(OpenPrinterA(PdfPrinterName, &printer, nullptr));

    expectPdfHelperRun();
    std::string line = "\"" + pdfHelperProgram() + "\" -ip";
    STARTUPINFOA startup{};
    GetStartupInfoA(&startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                               nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    ASSERT_TRUE(OpenPrinterA(PdfPrinterName, &printer, nullptr));
    ClosePrinter(printer);
    EXPECT_EQ(win32::spool::findPrinter(PdfPrinterName)->driver, win32::spool::PdfDriverName);

    writeFile(pdfFlagFile(), "");
    expectPdfHelperRun();
    line = "\"" + pdfHelperProgram() + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_FALSE(fileExists(pdfFlagFile()));
}

TEST(PdfDriverHelperTest, TheInstalledDriverHasItsFilesAndTheStartMenuFolder) {
    Session session;
    PdfDriverSetup foreign;
    foreign.folder = ForeignPdfDriverFolder;
    foreign.helperInstalled = false;
    foreign.settings = {{"ProcessPDF", "C:\\Other\\post.exe"}};
    installPdfDriver(foreign);
    EXPECT_TRUE(fileExists("C:\\Program Files\\pdf995\\res\\drivedir\\pdfsave.exe"));
    EXPECT_EQ(pdfDriverIni(), "C:\\Program Files\\pdf995\\res\\pdf995.ini");
    EXPECT_EQ(pdfFlagFile(), "C:\\Program Files\\pdf995\\flag");
    EXPECT_EQ(pdfDriverSetting("ProcessPDF"), "C:\\Other\\post.exe");
    EXPECT_FALSE(fileExists(pdfHelperProgram()));
    char path[MAX_PATH] = "";
    DWORD size = sizeof path;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Pdf995", 0, KEY_READ, &key), 0);
    RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<LPBYTE>(path), &size);
    RegCloseKey(key);
    EXPECT_STREQ(path, ForeignPdfDriverFolder);

    const std::string folder = makeStartMenuFolder();
    EXPECT_TRUE(fileExists(folder + "\\pdf995.lnk"));
}

} // namespace
