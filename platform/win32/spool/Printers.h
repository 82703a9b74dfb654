#pragma once

// The printer store and the jobs printed so far. The store is part of the
// platform settings (platform.ini):
//
//   [Printers]          Names=Office,Draft   Default=Draft
//     The printers in order (a printer name holds no comma) and the default
//     one (else the first). Without a Names entry the store holds one
//     printer, "Mavlet Printer" on the port FILE:, with the other values of
//     PrinterSettings below;
//     an empty Names entry means no printer at all.
//   [Printer:Office]    Driver=winspool  Port=FILE:  Resolution=600
//                       ResolutionX=..  ResolutionY=..  PaperWidth=5100
//                       PaperHeight=6600  OffsetX=75  OffsetY=75
//                       Orientation=Portrait|Landscape  Output=printed/office
//     Any entry left out keeps its default (the port LPT1:). Paper size and
//     offsets are in printer pixels; Output is the POSIX folder the
//     printer's jobs are written to (absolute, or relative to the settings
//     folder). A printer on the port FILE: asks for the file of each job.
//
// The profile's "devices" section answers for the store: each printer is
// an entry "<name>=winspool,<port>".
//
// Tests set the store instead (setPrinters), which holds until resetSpool.

#include "platform/win32/base/WinTypes.h"
#include "platform/win32/gdi/Journal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace win32::spool {

struct PrinterSettings {
    std::string name;
    std::string driver = "Mavlet PDF Writer"; // the printer's driver name
    // "FILE:" prints to a file the person names when the job names none;
    // any other port puts the job in the output folder.
    std::string port = "LPT1:";
    int dpiX = 600;
    int dpiY = 600;
    int paperWidth = 5100; // PHYSICALWIDTH and PHYSICALHEIGHT, printer pixels (US Letter)
    int paperHeight = 6600;
    int offsetX = 75; // PHYSICALOFFSETX and PHYSICALOFFSETY: the corner of the printable area
    int offsetY = 75;
    bool landscape = false;
    std::string outputFolder; // POSIX folder of the job PDFs; empty: the default folder
};

// The store: from the settings unless a test has set it.
const std::vector<PrinterSettings>& printers();
// Replaces the store; the first printer becomes the default.
void setPrinters(std::vector<PrinterSettings> printers);
// Makes a printer of the store the default; false for an unknown name.
bool setDefaultPrinter(std::string_view name);
// Null when the store is empty.
const PrinterSettings* defaultPrinter();
// Found by name without regard to case; null when there is none.
const PrinterSettings* findPrinter(std::string_view name);
// A printer installed or deleted (AddPrinterA, DeletePrinter); false when
// the name is taken or unknown. A store from the settings keeps the change
// in "printers.ini" beside them, which every process of the user reads.
bool addPrinter(const PrinterSettings& printer);
bool removePrinter(std::string_view name);

// A printer's settings as a device mode and its names as DEVNAMES ("winspool"
// as driver, as the profile's "devices" section gives it), each in a new
// movable global block; NULL when the block cannot be made.
HGLOBAL makeDevMode(const PrinterSettings& printer);
HGLOBAL makeDevNames(const PrinterSettings& printer);
// The device (printer) name a DEVNAMES block holds; "" for a bad block.
std::string deviceNameOf(HGLOBAL devNames);
// The folder jobs go to when a printer names none: "printed" in the user's
// data folder.
std::string defaultOutputFolder();

// A finished job.
struct PrintedJob {
    int id = 0;
    std::string document;
    std::string printer;
    std::string pdfPath;    // POSIX
    std::string outputFile; // the Windows path it was printed to, "" in an output folder
    int dpiX = 0;
    int dpiY = 0;
    int width = 0; // the printable area, printer pixels
    int height = 0;
    int pageTotal = 0;
    // Each page as drawn (printer pixels, origin at the printable area's
    // corner), when printed pages are kept.
    std::vector<std::shared_ptr<cairo_surface_t>> pages;
    // Each page's calls, when page journals are on.
    std::vector<gdi::JournalPtr> pageJournals;
    int pageCount() const { return pageTotal; }
};

const std::vector<PrintedJob>& printedJobs();
void clearPrintedJobs();
// Keeps a journal of every page of every job (off by default).
void setPageJournals(bool on);
// Keeps every printed page's drawing with its job, for pictures of it (off
// by default: a job then holds one page at a time).
void setKeepPrintedPages(bool on);
// Files no print may be written to: the guard answers why a file (a
// Windows path) may not take a print, or nothing when it may. The program
// sets it to keep its return files from ever being replaced by a print; a
// job whose file it refuses cannot start, and the person naming such a file
// is told why and asked again. Without a guard every file may take a print.
using OutputFileGuard = std::function<std::optional<std::string>(const std::string& windowsPath)>;
void setOutputFileGuard(OutputFileGuard guard);
// Why the file may not take a print; nothing when it may. Besides what the
// guard refuses, only a regular file, or a name no file has yet, takes one:
// a folder, a pipe or a device is refused, at once, without being opened.
std::optional<std::string> refusedOutputFile(const std::string& windowsPath);

// Whether a job printed to a file that names none may ask the person for it
// (on by default). Off, such a job cannot start: there is nobody to ask.
void setOutputFilePrompts(bool on);
bool outputFilePrompts();
// A kept page (0 = the first) as a PNG file at `dpi` dots per inch.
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
