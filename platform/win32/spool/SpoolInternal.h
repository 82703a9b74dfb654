#pragma once

// Shared by the spooler's files. Internal.

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32::gdi {
struct DeviceCaps;
}

namespace win32::spool {

struct PrinterSettings;

bool equalsNoCase(std::string_view a, std::string_view b);
// Forgets a store set by a test, so that the settings hold again.
void resetPrinterStore();

// Adds a page drawn on a recording (printer pixels over the printable area)
// to a PDF surface: the paper in points, the printable area at the physical
// offsets.
void addPdfPage(cairo_surface_t* pdf, cairo_surface_t* recording, const gdi::DeviceCaps& caps);

// The PDF driver's settings for one job, as its INI file holds them when the
// job starts: a job keeps them, whatever is written there meanwhile.
struct PdfDriverSettings {
    bool installed = false;   // the registry names the driver's folder
    std::string folder;       // D, ending in "\"
    std::string outputFile;   // "Output File", a Windows path; "" when none
    bool combine = false;     // "Combine Documents" is "1"
    bool postProcess = false; // "ProcessPDF" is not empty
    bool autolaunch = false;  // "Autolaunch" is "1"
};
bool isPdfDriverPrinter(const PrinterSettings& printer);
PdfDriverSettings readPdfDriverSettings();

// A job's PDF, complete in the hidden file `written`, about to become the
// file `pdfPath`: when the job combines documents, the pages written to that
// file before in this run are put in front of it (`written` then names the
// combined file) and `filePages` counts them all. False, with the last error
// set, when the driver fails the job.
bool combinePdfDriverOutput(const PdfDriverSettings& settings, const std::string& pdfPath,
                            std::string& written, int jobPages, int* filePages);
// After the PDF is in place, printed to the Windows path the settings'
// output file now holds: the post-processing (the flag file goes), the
// launch, and the record of what was done.
void finishPdfDriverJob(const PdfDriverSettings& settings, int job, const std::string& pdfPath, int jobPages,
                        int filePages);

// The name a person is offered for a job printed to a file: the document's
// name made fit for a file ("index" for "file:///C:/Help/index.htm"), with
// ".pdf".
std::string offeredFileName(const std::string& document);
// Asks the person for the file a job is printed to, offering a free name in
// their documents folder; the chosen Windows path, or nothing when they
// cancel (the last error is then ERROR_CANCELLED) or nobody may be asked.
std::optional<std::string> askOutputFile(const std::string& document, bool pdfDriver);

} // namespace win32::spool
