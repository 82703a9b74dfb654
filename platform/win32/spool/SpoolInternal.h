#pragma once

// Shared by the spooler's files. Internal.

#include <cairo.h>

#include <memory>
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

// Writes a file through a temporary one renamed over it.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// A page as the printer drew it (printer pixels over the printable area),
// and the device it was drawn for.
struct PrintedPage {
    std::shared_ptr<cairo_surface_t> recording;
    int dpiX = 0;
    int dpiY = 0;
    int paperWidth = 0; // printer pixels
    int paperHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
};
PrintedPage printedPage(std::shared_ptr<cairo_surface_t> recording, const gdi::DeviceCaps& caps);
// Adds the page to a PDF surface: the paper in points, the printable area
// at the physical offsets.
void addPdfPage(cairo_surface_t* pdf, const PrintedPage& page);

// The PDF driver's part of EndDoc for a job on its printer.
struct PdfDriverJob {
    bool handled = false; // false: the driver is not set up, the job goes to the output folder
    bool written = false;
    std::string pdfPath; // POSIX
};
bool isPdfDriverPrinter(const PrinterSettings& printer);
PdfDriverJob runPdfDriver(int job, const std::vector<PrintedPage>& pages);

} // namespace win32::spool
