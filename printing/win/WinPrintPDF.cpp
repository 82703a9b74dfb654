// PDF copies of a return: ordinary print jobs on the PDF printer driver's
// printer, with the driver pointed at the output file and waited for.

#include "datatier/base/MavletException.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/kernel/Profile.h"
#include "printing/win/PDFPrinterManager.h"
#include "printing/win/WinPrintMgrImp.h"

namespace PrintMgmt {

namespace {

constexpr char UnableToSaveText[] = "Mavlet is unable to save your return as a PDF file.\n\n"
                                    "To fix this problem, retart your computer and try again.\n"
                                    "If that doesn't fix the problem, a solution may be available\n"
                                    "on our Customer Support site at www.mavlet.com/support.";

constexpr char PdfIncompleteText[] =
    "The PDF printer did not finish writing your PDF file in time.\n"
    "The file may be incomplete. Please save your return as a PDF file again.";

} // namespace

// The manager is made on the first call and kept, even when the initialization fails and this
// throws, so a later call tries again on the same object. A caller sees either true or the
// exception, not false.
bool WinPrintMgrImp::intializePDFPrinter(bool wait) {
    if (m_pdfPrinterManager == nullptr)
        m_pdfPrinterManager = new PDFPrinterManager();
    if (m_pdfPrinterManager->initializePrinter(wait))
        return true;
    throw Exceptions::MavletException(UnableToSaveText, "WinPrintMgrImp", "intializePDFPrinter");
}

// Needs the manager from intializePDFPrinter. The driver and port come from the printer's entry in
// the "devices" profile section: "DRV,PORT1:,15,45" gives driver "DRV" and port "PORT1:". A
// printer without an entry gets the default ",,,", which leaves both names empty.
bool WinPrintMgrImp::selectPDFPrinter() {
    if (m_pdfPrinterManager == nullptr)
        throw Exceptions::MavletException("PDF printer is not initialized", "WinPrintMgrImp",
                                          "selectPDFPrinter");
    // GetProfileStringA counts the terminator in its size, so at most 79 characters of the entry
    // arrive and a longer one is cut.
    char entry[81] = "";
    GetProfileStringA("devices", m_pdfPrinterManager->getPrinterName().c_str(), ",,,", entry, 80);
    const std::string devices = entry;
    const std::size_t firstComma = devices.find(',');
    const std::size_t secondComma =
        firstComma == std::string::npos ? std::string::npos : devices.find(',', firstComma + 1);
    setDeviceName(m_pdfPrinterManager->getPrinterName());
    setDriverName(devices.substr(0, firstComma));
    setPortName(firstComma == std::string::npos
                    ? std::string()
                    : devices.substr(firstComma + 1, secondComma == std::string::npos
                                                         ? std::string::npos
                                                         : secondComma - firstComma - 1));
    // PDF mode stays on until finishPDFOutput turns it off, so a selection has to be paired with
    // that call.
    setPDFMode(true);
    m_pdfPrinterManager->prepareDriverSettings();
    return true;
}

void WinPrintMgrImp::setPDFOutputFile(const std::string& path) {
    if (m_pdfPrinterManager == nullptr)
        return;
    m_pdfPrinterManager->setOutputFile(path);
    m_pdfOutputFile = path;
}

void WinPrintMgrImp::setPDFCombineDocuments(bool combine) {
    if (m_pdfPrinterManager != nullptr)
        m_pdfPrinterManager->setCombineDocuments(combine);
}

// Undoes selectPDFPrinter and forgets the output file before anything else, so this happens on
// every path out.
bool WinPrintMgrImp::finishPDFOutput(bool jobSucceeded) {
    setPDFMode(false);
    m_pdfOutputFile.clear();
    if (m_pdfPrinterManager == nullptr)
        return true;
    // A failed job is not waited for: the printer and the driver settings are put back at once.
    if (!jobSucceeded) {
        m_pdfPrinterManager->removePrinter();
        m_pdfPrinterManager->restoreDriverSettings();
        return false;
    }
    const bool finished = m_pdfPrinterManager->waitForFlagFile();
    // After a timeout the printer is left in place; the settings are still restored before the
    // message box holds up the caller.
    if (finished)
        m_pdfPrinterManager->removePrinter();
    m_pdfPrinterManager->restoreDriverSettings();
    if (!finished)
        AfxMessageBox(PdfIncompleteText, MB_OK | MB_ICONEXCLAMATION);
    return finished;
}

} // namespace PrintMgmt
