#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrintingTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/printing/FormPrinting.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PdfDriver.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/Processes.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/spool/Printers.h"
#include "printing/PrintMgr.h"
#include "printing/win/PDFPrinterManager.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using PrintMgmt::PrintRequest;
using PrintMgmt::PrintRequestPtr;

constexpr char OutputFile[] = "C:\\TEMP\\Pat Lee 2006.pdf";

// Runs the call and answers the exception's text, class and method.
// The helper's path as the program builds it: from the program's folder in
// lower case.
std::string helperProgram() {
    std::string path = testdriver::pdfHelperProgram();
    for (char& c : path)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

template <class Call> std::string failureOf(Call call) {
    try {
        call();
    } catch (const Exceptions::MavletException& exception) {
        return exception.getErrorText() + "|" + exception.getClassName() + "|" + exception.getMethodName();
    }
    return "no exception";
}

class PdfOutputTest : public printingtest::PrintingTest {
protected:
    PdfOutputTest() {
        setField(92, 1, "Pat");
        setField(92, 3, "Lee");
        setField(52, 10, "30000", 1);
        setField(52, 62, "Acme Tools", 1);
        m_store.recalc(false, true);
    }

    // One pass of Save As PDF over the return: the cover page, the forms to
    // be filed, the supporting-forms banner and the supporting forms.
    bool savePass(bool first) {
        PrintMgmt::WinPrintMgrImp& pdf = backend();
        if (!pdf.selectPDFPrinter())
            return false;
        pdf.setPDFCombineDocuments(!first);
        pdf.setPrintMiniWorksheets(!first);
        pdf.setPrintItemizedLists(!first);
        PrintMgmt::PrintMgrImp::setWarnUnapprovedFormsInPdf(first);
        pdf.addPrintRequest(PrintRequestPtr(new PrintRequest(PrintRequest::kCoverPage)));
        for (int form : {1, 52})
            pdf.addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(form, false))));
        pdf.addPrintRequest(PrintRequestPtr(new PrintRequest(PrintRequest::kSupportingFormsBanner)));
        pdf.addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(92, false))));
        pdf.printReturn(m_federal);
        return pdf.lastJobSucceeded();
    }

    // Save As PDF as the user starts it: the driver made ready, the output
    // file chosen, the two passes and the end of the output.
    bool saveAsPdf() {
        backend().intializePDFPrinter(true);
        backend().setPDFOutputFile(OutputFile);
        const bool passes = savePass(true) && savePass(false);
        return backend().finishPDFOutput() && passes;
    }

    static bool printerInstalled() {
        return win32::spool::findPrinter(testdriver::PdfPrinterName) != nullptr;
    }
    static bool exists(const std::string& windowsPath) {
        return std::filesystem::exists(testdriver::posixPath(windowsPath));
    }
};

TEST_F(PdfOutputTest, AReturnIsSavedAsOnePdfThroughTheDriversOwnCopy) {
    testdriver::installPdfDriver();
    const std::string startMenu = testdriver::makeStartMenuFolder();

    ASSERT_TRUE(saveAsPdf());
    // The missing printer was added; no helper was needed.
    EXPECT_TRUE(testdriver::processes().launches().empty());

    // Both passes went to the one file; the second was combined with the first.
    const auto& outputs = testdriver::pdfOutputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].outputFile, OutputFile);
    EXPECT_EQ(outputs[1].filePages, outputs[0].jobPages + outputs[1].jobPages);
    const std::vector<std::string> pages = testdriver::pdfPageTexts(outputs[1].pdfPath);
    ASSERT_EQ(static_cast<int>(pages.size()), outputs[1].filePages);
    std::string text;
    for (const std::string& page : pages)
        text += page;
    for (const char* part : {"Filing Checklist", "30,000", "Acme Tools", "SUPPORTING FORMS"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    // The settings the program relies on.
    EXPECT_EQ(testdriver::pdfDriverSetting("ProcessPDF"), helperProgram());
    EXPECT_EQ(testdriver::pdfDriverSetting("Autolaunch"), "0");
    EXPECT_EQ(testdriver::pdfDriverSetting("Combine Documents"), "1");

    // The own copy's printer and Start-menu folder go once the output is done.
    EXPECT_FALSE(printerInstalled());
    EXPECT_FALSE(exists(startMenu));
    EXPECT_FALSE(exists(testdriver::pdfFlagFile()));
    // No status window while the PDF is made.
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

TEST_F(PdfOutputTest, AnInstalledPrinterIsUsedAsItIs) {
    testdriver::installPdfDriver({testdriver::OwnPdfDriverFolder, true});
    EXPECT_TRUE(backend().intializePDFPrinter(true));
    EXPECT_TRUE(testdriver::processes().launches().empty());
}

TEST_F(PdfOutputTest, AForeignInstallationKeepsItsPrinterAndGetsItsSettingBack) {
    // A folder of another product that merely holds "\Mavlet" in its path is
    // not the program's copy.
    const std::string foreign = "C:\\Program Files\\Mavlet Tools\\";
    testdriver::installPdfDriver({foreign, true, true, {{"ProcessPDF", "C:\\Tools\\mail.exe"}}});
    const std::string startMenu = testdriver::makeStartMenuFolder();

    ASSERT_TRUE(saveAsPdf());
    EXPECT_EQ(testdriver::pdfDriverSetting("ProcessPDF"), "C:\\Tools\\mail.exe");
    EXPECT_TRUE(printerInstalled());
    EXPECT_TRUE(exists(startMenu));
    EXPECT_EQ(testdriver::pdfOutputs().size(), 2u);
}

TEST_F(PdfOutputTest, ADriverThatDoesNotFinishIsReported) {
    testdriver::installPdfDriver({testdriver::OwnPdfDriverFolder, true});
    testdriver::neverRemoveFlag();
    testdriver::answerMessageBox(IDOK, {"may be incomplete"});
    const std::uint64_t before = win32::timeSource().milliseconds();
    EXPECT_FALSE(saveAsPdf());
    // About 8.2 seconds of waiting, on the virtual clock.
    EXPECT_EQ(win32::timeSource().milliseconds() - before, 8200u);
    // The printer is kept.
    EXPECT_TRUE(printerInstalled());
}

// The wait looks before it first sleeps: a driver that is done when the
// job ends costs the one step the wait always adds. A flag gone after 79
// steps of 100 ms is in time, one gone after 80 is not.
TEST_F(PdfOutputTest, TheWaitForTheDriverEndsOneStepAfterItsFlagIsGone) {
    constexpr int AtOnce = -1;
    const struct {
        int removedAfterMs;
        std::uint64_t waitedMs;
        bool succeeded;
    } cases[] = {{AtOnce, 100, true}, {3000, 3100, true}, {7900, 8000, true}, {7901, 8100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removedAfterMs);
        testdriver::installPdfDriver({testdriver::OwnPdfDriverFolder, true});
        if (c.removedAfterMs != AtOnce)
            testdriver::removeFlagAfter(static_cast<std::uint64_t>(c.removedAfterMs));
        if (!c.succeeded)
            testdriver::answerMessageBox(IDOK, {"may be incomplete"});
        const std::uint64_t before = win32::timeSource().milliseconds();
        EXPECT_EQ(saveAsPdf(), c.succeeded);
        EXPECT_EQ(win32::timeSource().milliseconds() - before, c.waitedMs);
        EXPECT_EQ(printerInstalled(), !c.succeeded) << "the printer goes only after a finished output";
    }
}

// The driver's files without its check file: the printer cannot be added
// until the helper program has set the driver up.
void installDriverNeedingSetup(bool helperInstalled) {
    testdriver::installPdfDriver({testdriver::OwnPdfDriverFolder, false, helperInstalled});
    DeleteFileA((std::string(testdriver::OwnPdfDriverFolder) + "pdf995\\res\\drivedir\\pdfsave.exe").c_str());
}

TEST_F(PdfOutputTest, TheFailuresOfMakingTheDriverReadyHaveTheirTexts) {
    // No driver at all.
    EXPECT_EQ(failureOf([&] { backend().intializePDFPrinter(true); }),
              "PDF virtual printer is not installed.|PDFPrinterManager|getPdf995Path");
    EXPECT_EQ(failureOf([&] { backend().selectPDFPrinter(); }),
              "PDF printer is not initialized|WinPrintMgrImp|selectPDFPrinter");

    installDriverNeedingSetup(false);
    EXPECT_EQ(failureOf([&] { backend().intializePDFPrinter(true); }),
              "Cannot find PDF component setup program. Please contact Mavlet customer support center.\n(" +
                  helperProgram() + ")|PDFPrinterManager|initializePrinter");
}

TEST_F(PdfOutputTest, TheHelperSetsTheDriverUpWhenThePrinterCannotBeAdded) {
    installDriverNeedingSetup(true);
    testdriver::processes().answer({testdriver::LaunchCall::CreateProcess, "removeflag", 2, {}});
    EXPECT_EQ(failureOf([&] { backend().intializePDFPrinter(true); }),
              "Cannot install PDF component. Please contact Mavlet customer support center|PDFPrinterManager|"
              "initializePrinter");

    // It runs but sets nothing up.
    testdriver::processes().answer({testdriver::LaunchCall::CreateProcess, "removeflag", std::nullopt, {}});
    EXPECT_EQ(
        failureOf([&] { backend().intializePDFPrinter(true); }),
        "Mavlet is unable to save your return as a PDF file.\n\nTo fix this problem, retart your computer "
        "and "
        "try again.\nIf that doesn't fix the problem, a solution may be available\non our Customer Support "
        "site at www.mavlet.com/support.|WinPrintMgrImp|intializePDFPrinter");

    // It sets the driver up: the printer is added.
    testdriver::processes().answer({testdriver::LaunchCall::CreateProcess, "removeflag", std::nullopt,
                                    [](const testdriver::LaunchRecord&) {
                                        testdriver::writeFile(std::string(testdriver::OwnPdfDriverFolder) +
                                                                  "pdf995\\res\\drivedir\\pdfsave.exe",
                                                              "");
                                    }});
    EXPECT_TRUE(backend().intializePDFPrinter(true));
    EXPECT_TRUE(printerInstalled());

    // Started by its name, with its argument, so a blank in its folder
    // cannot start another program.
    const auto& launches = testdriver::processes().launches();
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[2].application, helperProgram());
    EXPECT_EQ(launches[2].arguments, (std::vector<std::string>{helperProgram(), "-ip"}));
}

TEST_F(PdfOutputTest, SettingsWaitForTheDriverToBeMadeReady) {
    testdriver::installPdfDriver({testdriver::OwnPdfDriverFolder, true});
    backend().setPDFOutputFile(OutputFile);
    backend().setPDFCombineDocuments(true);
    EXPECT_EQ(testdriver::pdfDriverSetting("Output File"), "");
    EXPECT_EQ(testdriver::pdfDriverSetting("Combine Documents"), "");

    backend().intializePDFPrinter(true);
    backend().setPDFCombineDocuments(false);
    EXPECT_EQ(testdriver::pdfDriverSetting("Combine Documents"), "0");
}

TEST_F(PdfOutputTest, TheHelperOfADevelopmentBuildIsInTheThirdPartyFolder) {
    testdriver::installPdfDriver({testdriver::OwnPdfDriverFolder, true});
    FileNameMgmt::FileNameRoots roots = FileNameMgmt::FileNameDictionaryMgr::defaultRoots();
    roots.program = "C:\\Work\\Mavlet\\Debug";
    FileNameMgmt::FileNameDictionaryMgr::getInstance().setRoots(roots);
    PrintMgmt::PDFPrinterManager manager;
    EXPECT_EQ(manager.getHelperProgram(), "c:\\work\\mavlet\\3rdparty\\pdf995\\removeflag.exe");
    // The driver in the program's folder is then not the program's copy.
    EXPECT_FALSE(manager.isOwnDriverCopy());
}

TEST_F(PdfOutputTest, ACancelledPrintJobDoesNotStopTheNextPdf) {
    testdriver::installPdfDriver({testdriver::OwnPdfDriverFolder, true});
    PrintMgmt::WinPrintMgrImp::cancelPrinting();
    EXPECT_TRUE(saveAsPdf());
    EXPECT_EQ(testdriver::pdfOutputs().size(), 2u);
}

} // namespace
