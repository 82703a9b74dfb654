// Save As PDF: every return of the store printed into one PDF file through
// the print manager's PDF output.

#include <cctype>
#include <exception>
#include <optional>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/PdfOutput.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/GetFileDialog.h"

namespace UIBridgeMgmt {

namespace {

// Borrowed pointer, null until setPdfOutput is called. Nothing here deletes it, so the caller of
// setPdfOutput must keep the object alive until it sets another one or null.
PdfOutput* theOutput = nullptr;

constexpr const char* PdfExtension = ".pdf";
constexpr unsigned char MessageOk = 0;

const char* const UnableToSaveText = "Mavlet is unable to save your return as a PDF file.\n\n"
                                     "To fix this problem, retart your computer and try again.\n"
                                     "If that doesn't fix the problem, a solution may be available\n"
                                     "on our Customer Support site at support.mavlet.com.";

// Ignores case, so "Home.PDF" counts as a PDF name. A name under four characters is turned away
// first, because size() - 4 would wrap round and substr would throw.
bool endsWithPdf(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which accented letters can have.
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == PdfExtension;
}

// The return's file name as a PDF name: the dots of the file's own name
// become underscores (the folders keep theirs), then ".pdf".
std::string pdfNameFor(const std::string& returnPath) {
    // "C:\My.Files\Home.v2.tax" becomes "C:\My.Files\Home_v2_tax.pdf": replacing starts after the
    // last backslash, or at 0 when there is no folder.
    const std::size_t separator = returnPath.find_last_of('\\');
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    std::string name = returnPath;
    for (std::size_t i = nameStart; i < name.size(); ++i)
        if (name[i] == '.')
            name[i] = '_';
    return name + PdfExtension;
}

// The file the driver writes while the PDF is made, beside the chosen one,
// so that an existing file is replaced only by a finished PDF.
std::string workingFileFor(const std::string& path) {
    // "C:\Out\Home.pdf" gives "C:\Out\~Home.pdf", and a bare "Home.pdf" gives "~Home.pdf".
    const std::size_t separator = path.find_last_of('\\');
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    return path.substr(0, nameStart) + "~" + path.substr(nameStart);
}

// The application's wait cursor while the driver works.
class WaitCursor {
public:
    WaitCursor() {
        if (CWinApp* app = AfxGetApp())
            app->BeginWaitCursor();
    }
    // Runs on every way out of the scope, exceptions included, so each BeginWaitCursor gets its
    // EndWaitCursor.
    ~WaitCursor() {
        if (CWinApp* app = AfxGetApp())
            app->EndWaitCursor();
    }
    // A copy would end the wait cursor twice for a single begin.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

void setPdfOutput(PdfOutput* output) {
    theOutput = output;
}

PdfOutput* getPdfOutput() {
    return theOutput;
}

// Only queues; printReturn does the printing afterwards. The order is cover page, forms for the
// file, banner, supporting forms, and the banner is queued even if no supporting form follows. The
// output must not be null.
void DataUIRetailBridgeImp::queueReturnPrintRequests(DataMgmt::TaxReturnHandle& taxReturn, int,
                                                     PdfOutput* output) {
    output->addKindRequest(PdfOutput::CoverPage);
    for (auto forms = DataPrintMgmt::getFormsToPrint(taxReturn, true, DataPrintMgmt::kFormsToFile);
         !forms.atEOL(); forms.next())
        output->addFormRequest(forms.getTaxFormDescriptorHandle().getID());
    output->addKindRequest(PdfOutput::SupportingFormsBanner);
    for (auto forms = DataPrintMgmt::getFormsToPrint(taxReturn, true, DataPrintMgmt::kSupportingForms);
         !forms.atEOL(); forms.next())
        output->addFormRequest(forms.getTaxFormDescriptorHandle().getID());
}

// Prepares the printer, asks for a name, prints into a working file and copies that over the
// chosen name. True means the copy succeeded; false covers a cancelled dialog as well as a
// failure.
bool DataUIRetailBridgeImp::saveReturnAsPDF(DataMgmt::TaxDataStoreHandle& store,
                                            const Primitives::TaxDataStoreIDPtr& id) {
    const std::string returnExtension =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getReturnFileExtension();
    // A temporary store gets a proposed name, any other its own display name; either is only the
    // suggestion the dialog starts with.
    std::string name = pdfNameFor(id->isTemporary() ? proposedReturnFileName(store, returnExtension)
                                                    : id->getDisplayName(-1));
    PdfOutput* output = theOutput;
    // displayMessage needs somewhere to put the button pressed; the value is not read here.
    unsigned char answer = 0;
    if (output == nullptr) {
        displayMessage(UnableToSaveText, MessageOk, 0, answer, 0, "");
        return false;
    }

    bool ok = true;
    try {
        // Destroyed before the handler below runs, so the error box does not appear under this
        // wait cursor.
        WaitCursor wait;
        output->intializePDFPrinter(true);
    } catch (const Exceptions::MavletException& exception) {
        displayMessage(exception.getErrorText(), MessageOk, 0, answer, 0, "");
        ok = false;
    }
    if (!ok)
        return false;

    {
        GetFileDialog dialog(name.c_str(), PdfExtension,
                             "Please enter a name for the PDF file.  To change the directory, click on the "
                             "Browse button.",
                             "Save As PDF", 0, 4, focusOwner());
        // Anything but OK leaves the name empty, which is taken below as a cancelled save.
        name = dialog.DoModal() == IDOK ? dialog.getFileNameImpl().getPath() : std::string();
        SetFocus(GetActiveWindow());
        dialog.DestroyWindow();
    }
    if (name.empty())
        return false;
    // Done before the refusal check and before the working name is built, so both see the final
    // name.
    if (!endsWithPdf(name))
        name += PdfExtension;
    // A PDF never takes the place of a return file, whatever its name.
    if (const std::optional<std::string> refused = win32::spool::refusedOutputFile(name)) {
        displayMessage(*refused, MessageOk, 0, answer, 0, "");
        return false;
    }

    const std::string working = workingFileFor(name);
    // Clears a working file left by an earlier run. A failure because there is none is ignored.
    DeleteFileA(working.c_str());
    output->setPDFOutputFile(working);
    // False for the first job only, so the later ones are added to the same PDF. Two returns make
    // four jobs, with the values false, true, true, true.
    bool combine = false;
    {
        WaitCursor wait;
        try {
            for (auto returns = store.getTaxReturns(); ok && !returns.atEOL(); returns.next()) {
                DataMgmt::TaxReturnHandle taxReturn = returns.getTaxReturnHandle();
                // Each return is printed twice: pass 1 in the filing layout, without mini
                // worksheets and itemized lists but with the warning for unapproved forms, pass 2
                // with those three settings reversed.
                for (int pass = 1; ok && pass <= 2; ++pass) {
                    try {
                        if (!output->selectPDFPrinter()) {
                            displayMessage(UnableToSaveText, MessageOk, 0, answer, 0, "");
                            ok = false;
                        }
                    } catch (const Exceptions::MavletException& exception) {
                        displayMessage(exception.getErrorText(), MessageOk, 0, answer, 0, "");
                        ok = false;
                    }
                    if (!ok)
                        break;
                    output->setPDFCombineDocuments(combine);
                    combine = true;
                    const bool filingLayout = pass == 1;
                    output->setPrintMiniWorksheets(!filingLayout);
                    output->setPrintItemizedLists(!filingLayout);
                    output->setWarnUnapprovedFormsInPdf(filingLayout);
                    // The settings above and this queue must be in place before printReturn starts
                    // the job.
                    queueReturnPrintRequests(taxReturn, 1, output);
                    output->printReturn(taxReturn);
                    // A page that failed or a cancelled job leaves an incomplete file.
                    ok = output->lastJobSucceeded();
                }
            }
        } catch (const std::exception&) {
            // Caught here so that the output is still finished and the working file still deleted
            // after a failed print.
            ok = false;
        }
        // finishPDFOutput stands first on purpose: with ok in front, a failed job would skip it
        // and leave the output unfinished.
        ok = output->finishPDFOutput() && ok;
    }
    // The chosen file is not touched until this point, so a failed or cancelled print leaves an
    // existing PDF as it was.
    if (ok)
        ok = IOMgmt::SafeFiles::copyReplacing(working, name);
    DeleteFileA(working.c_str());
    return ok;
}

} // namespace UIBridgeMgmt
