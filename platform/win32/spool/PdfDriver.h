#pragma once

// The PDF printer driver, emulated. A printer of the store whose driver is
// PdfDriverName is the driver's printer. The driver lives in the folder D
// that the registry names (HKEY_LOCAL_MACHINE "Software\Pdf995", value
// "Path", a Windows folder ending in "\"); when a job starts it takes the
// [Parameters] of its INI file D + "pdf995\res\pdf995.ini", which hold for
// that job whatever is written there later:
//
//   "Output File"        the PDF to write, a Windows path (so it stays in
//                        the path space of the drive map). A job that names
//                        its own output file (DOCINFO's lpszOutput) is
//                        written there instead; without either the person
//                        is asked for the file, as the real driver asks
//   "Combine Documents"  "1": the job's pages follow the pages written to
//                        the same file earlier in this run; else the file
//                        starts afresh
//   "ProcessPDF"         not empty: the post-processing runs once the PDF is
//                        written. All the program expects of it is that the
//                        flag file D + "pdf995\flag" goes, which the
//                        emulation does itself; the program the INI names is
//                        never started
//   "Autolaunch"         "1": the PDF is opened (ShellExecuteA "open")
//
// Without the registry value the job is written to the store's output
// folder like any other printer's and the flag file is left alone. A PDF
// that cannot be written fails the job (StartDoc or EndDoc answers
// SP_ERROR, the last error says why), leaves no file and leaves the flag
// file too.

#include <functional>
#include <string>
#include <vector>

namespace win32::spool {

constexpr const char* PdfDriverName = "PDF995 Printer Driver";

// What the driver did with a job.
struct PdfDriverOutput {
    int job = 0;
    std::string outputFile; // the Windows path it was written to, as the job or the INI names it
    std::string pdfPath;    // POSIX
    int jobPages = 0;
    int filePages = 0; // the job's pages and those it was combined with
    bool postProcessed = false;
    bool launched = false;
};
const std::vector<PdfDriverOutput>& pdfDriverOutputs();

// How the post-processing removes the flag file (given by its Windows path);
// by default at once. Tests delay it or leave the file (an empty function
// brings the default back).
using FlagRemoval = std::function<void(const std::string& flagFile)>;
void setFlagRemoval(FlagRemoval removal);
// The driver fails the next jobs: no PDF, and the flag file stays.
void setPdfJobsFail(bool fail);

// Forgets the outputs, the pages kept for combining and the test settings.
void resetPdfDriver();

} // namespace win32::spool
