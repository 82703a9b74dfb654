#pragma once

// Printing under the test driver: answering the print dialog as a user
// would, and reading what was printed. The printer store and the printed
// jobs themselves are in GdiDriver.h.

#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/spool/Printers.h"

#include <string>
#include <vector>

namespace testdriver {

// The next modal dialog is the print (or print set-up) dialog: the printer
// is chosen and OK pressed, or Cancel pressed. A printer the dialog does not
// offer fails the test. A template name in the matcher ("#1538" print,
// "#1539" set-up, or the program's own set-up template) must match.
void answerPrintDialog(const std::string& printer, DialogMatcher matcher = {});
void cancelPrintDialog(DialogMatcher matcher = {});

// The same acts on a print dialog that is open now, for tests that answer
// modal dialogs themselves.
void choosePrinter(HWND printDialog, const std::string& printer);
void pressCancel(HWND dialog);

// The printers a print dialog offers, in order.
std::vector<std::string> printersOffered(HWND printDialog);

// The text of each page of a PDF file (pdftotext, layout kept); empty when
// the file cannot be read.
std::vector<std::string> pdfPageTexts(const std::string& posixPath);

// One word of a PDF page where pdftotext finds it, in points from the
// page's top left.
struct PdfWord {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
};
struct PdfPage {
    double width = 0, height = 0; // points
    std::vector<PdfWord> words;
    // The words in order, each followed by a blank.
    std::string text() const;
};
// The words of each page of a PDF file; empty when the file cannot be read.
std::vector<PdfPage> pdfPageWords(const std::string& posixPath);

} // namespace testdriver
