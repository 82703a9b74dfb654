#pragma once

// The printers a printer DC can be made for, the jobs printed so far, and
// the failures tests inject. This is the least the printer DCs need; the
// printer store of the platform settings fills the same list.

#include "platform/win32/gdi/Journal.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace win32::spool {

struct PrinterSettings {
    std::string name;
    std::string driver = "winspool";
    std::string port = "FILE:";
    int dpiX = 600;
    int dpiY = 600;
    int paperWidth = 5100; // PHYSICALWIDTH and PHYSICALHEIGHT, printer pixels (US Letter)
    int paperHeight = 6600;
    int offsetX = 75; // PHYSICALOFFSETX and PHYSICALOFFSETY: the corner of the printable area
    int offsetY = 75;
    bool landscape = false;
    std::string outputFolder; // POSIX folder of the job PDFs; empty: the default folder
};

// The store. Until one is set it holds one printer, "Mavlet Printer", with
// the values above.
const std::vector<PrinterSettings>& printers();
void setPrinters(std::vector<PrinterSettings> printers);
// Found by name without regard to case; null when there is none.
const PrinterSettings* findPrinter(std::string_view name);
// The folder jobs go to when a printer names none: "printed" in the user's
// data folder.
std::string defaultOutputFolder();

// A finished job.
struct PrintedJob {
    int id = 0;
    std::string document;
    std::string printer;
    std::string pdfPath; // POSIX
    int dpiX = 0;
    int dpiY = 0;
    int width = 0; // the printable area, printer pixels
    int height = 0;
    // Each page as drawn (printer pixels, origin at the printable area's corner).
    std::vector<std::shared_ptr<cairo_surface_t>> pages;
    // Each page's calls, when page journals are on.
    std::vector<gdi::JournalPtr> pageJournals;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

const std::vector<PrintedJob>& printedJobs();
void clearPrintedJobs();
// Keeps a journal of every page of every job (off by default).
void setPageJournals(bool on);
// A page (0 = the first) as a PNG file at `dpi` dots per inch.
bool writePagePng(const PrintedJob& job, int page, const std::string& path, int dpi = 96);

// Failures of the next jobs, for tests; page numbers count from 1.
struct FailureInjection {
    bool startDoc = false; // StartDocA answers SP_ERROR
    int startPageAt = 0;   // that StartPage answers SP_ERROR
    int endPageAt = 0;     // that EndPage answers SP_ERROR (later pages still work)
};
void injectFailures(const FailureInjection& failures);

// The store, jobs and failures back to their defaults.
void resetSpool();

} // namespace win32::spool
