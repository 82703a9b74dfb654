// Printing from the program's windows as a person prints: the File menu's
// Print with the printers the person has (the program's printer, which
// prints to a file, and the PDF printer), the file each print is asked for
// and written to, never over an earlier one without asking, a print that
// fails told in a message box, and the main window's "Print this form".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RunningProgramSupport.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxFormHandle.h"
#include "formpane/FormViewport.h"
#include "mainwindow/NavigationViewport.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PdfDriver.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/kernel/Settings.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace {

using namespace testdriver;
using ::testing::Contains;
using ::testing::HasSubstr;

// The Print dialog and its controls.
constexpr const char* PrintDialog = "#135";
constexpr int SelectPrinterButton = 1022;
constexpr int PrinterNameLine = 1023;

std::string documents() {
    return "C:\\Users\\" + win32::settings::userName() + "\\Documents";
}

std::string pdfText(const std::string& windowsPath) {
    std::string text;
    for (const std::string& page : pdfPageTexts(posixPath(windowsPath)))
        text += page;
    return text;
}

class PrintingWindowsTest : public shelltest::RunningProgramTest {
protected:
    // The person's printers as the program has them: its own, on FILE:.
    void SetUp() override {
        win32::spool::PrinterSettings own;
        own.name = "Mavlet Printer";
        own.port = "FILE:";
        setPrinters({own});
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    }

    // File > Print..., the printer chosen in its set-up when one is named,
    // then Print; what comes after Print is answered as `thenAnswer` says.
    void printReturn(const std::string& printer, const std::function<void()>& thenAnswer) {
        answerDialog(
            [&](HWND dialog) {
                if (!printer.empty()) {
                    answerPrintDialog(printer);
                    click(findControl(dialog, SelectPrinterButton));
                }
                m_printerShown = inspect(findControl(dialog, PrinterNameLine)).text;
                thenAnswer();
                click(findControl(dialog, IDOK));
            },
            {PrintDialog});
        chooseMenu(m_main->m_hWnd, {"File", "Print..."});
        EXPECT_EQ(pendingAnswers(), 0u);
    }
    void printReturnTo(const std::string& printer, const std::string& file, const std::string& dialogTitle) {
        printReturn(printer, [&] { answerFileDialog(file, {"", dialogTitle}); });
    }

    std::string m_printerShown;
};

// The program's own printer prints to a file: each print asks for it,
// offering a name in the person's documents that no file has yet, and
// writes the return there; a name already taken is asked about first.
TEST_F(PrintingWindowsTest, EachPrintAsksForItsFileAndOverwritesNothingUnasked) {
    const std::string first = documents() + "\\Mavlet.pdf";
    const std::string second = documents() + "\\Mavlet (2).pdf";
    printReturnTo("", first, "Print to File");
    EXPECT_EQ(m_printerShown, "Mavlet Printer");
    ASSERT_EQ(fileDialogs().size(), 1u);
    EXPECT_EQ(fileDialogs()[0].fileName, "Mavlet.pdf");
    EXPECT_EQ(fileDialogs()[0].folder, documents());
    EXPECT_THAT(pdfText(first), HasSubstr("U.S. Individual Income Tax Return"));
    const std::string firstBytes = readFile(first);

    printReturnTo("", second, "Print to File");
    ASSERT_EQ(fileDialogs().size(), 2u);
    EXPECT_EQ(fileDialogs()[1].fileName, "Mavlet (2).pdf") << "the first print's file is not offered again";
    EXPECT_THAT(pdfText(second), HasSubstr("U.S. Individual Income Tax Return"));
    EXPECT_EQ(readFile(first), firstBytes);

    // Choosing the first file again: the person is asked, and Yes replaces it.
    printReturn("", [&] {
        answerFileDialog(first, {"", "Print to File"});
        answerMessageBox(IDYES, {"already exists"});
    });
    EXPECT_THAT(messageBoxes(),
                Contains(::testing::Field(&MessageBoxRecord::text, HasSubstr("already exists"))));
    EXPECT_THAT(pdfText(first), HasSubstr("U.S. Individual Income Tax Return"));
}

// The PDF printer is one of the person's printers: the print set-up offers
// it, and a print to it asks for the PDF's name and writes it there.
TEST_F(PrintingWindowsTest, ThePdfPrinterIsOfferedAndAsksForThePdfsName) {
    std::vector<std::string> offered;
    answerDialog(
        [&](HWND dialog) {
            answerDialog(
                [&](HWND setup) {
                    offered = printersOffered(setup);
                    pressCancel(setup);
                },
                {"MVPRNSETUPDLGORD"});
            click(findControl(dialog, SelectPrinterButton));
            click(findControl(dialog, IDCANCEL));
        },
        {PrintDialog});
    chooseMenu(m_main->m_hWnd, {"File", "Print..."});
    EXPECT_THAT(offered, Contains("Mavlet Printer"));
    EXPECT_THAT(offered, Contains("PDF995"));

    const std::string pdf = documents() + "\\My return.pdf";
    printReturnTo("PDF995", pdf, "Save PDF File As");
    EXPECT_EQ(m_printerShown, "PDF995");
    EXPECT_THAT(pdfText(pdf), HasSubstr("U.S. Individual Income Tax Return"));
}

// A print that cannot be written is told in a message box, and no file is
// left behind.
TEST_F(PrintingWindowsTest, APrintThatFailsIsToldInAMessageBox) {
    failPdfJobs();
    const std::string pdf = documents() + "\\Failed.pdf";
    printReturn("PDF995", [&] {
        answerFileDialog(pdf, {"", "Save PDF File As"});
        answerMessageBox(IDOK, {"could not be written"});
    });
    EXPECT_FALSE(fileExists(pdf));
    EXPECT_TRUE(std::filesystem::is_empty(posixPath(documents())));
}

// "Print this form" in the main window, printed as shown: the form the main
// window shows (the interview page's) is printed.
TEST_F(PrintingWindowsTest, PrintAsShownPrintsTheMainWindowsForm) {
    DataMgmt::TaxReturnHandle taxReturn = federal();
    taxReturn.setFieldValue(Primitives::MVImmutableFormIdentifier(52, false),
                            Primitives::MVImmutableIdentifier(10), 1, "31415", false);
    model()->openForm(taxReturn,
                      taxReturn.getTaxFormDescriptor(Primitives::MVImmutableFormIdentifier(52, false)), 1);
    runUntilIdle();
    const UIMgmt::FormViewport* pane = model()->getNavigationViewport()->getFormViewport();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->getForm().getID().getImmutableID(), 52);

    const std::string pdf = documents() + "\\Form as shown.pdf";
    answerDialog(
        [&](HWND dialog) {
            answerFileDialog(pdf, {"", "Print to File"});
            click(findControl(dialog, UIBridgeMgmt::IDC_OPTION_B)); // Print as shown
            click(findControl(dialog, IDOK));
        },
        {"#166"});
    // The form tool "Print this form", as its tool bar button sends it.
    m_main->SendMessage(WM_COMMAND, 6029, 0);
    runUntilIdle();
    EXPECT_EQ(pendingAnswers(), 0u);
    const std::string text = pdfText(pdf);
    EXPECT_THAT(text, HasSubstr("Wage and Tax Statement"));
    EXPECT_THAT(text, HasSubstr("31,415")) << "the W-2 with its figures";
}

} // namespace
