#pragma once

// The PDF printer driver of a test: installed in a folder of the session (the
// program's own copy or a foreign one), its settings, the flag file and what
// its post-processing and its helper program do.
//
// The driver's folder D is the registry value HKEY_LOCAL_MACHINE
// "Software\Pdf995" "Path". The program counts D as its own copy when it is
// the program folder or holds "\mavlet"; the helper program is
// P + "pdf995\removeflag.exe", P being the program folder.

#include "platform/testdriver/Session.h"
#include "platform/win32/spool/PdfDriver.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testdriver {

constexpr const char* OwnPdfDriverFolder = "C:\\Program Files\\Mavlet\\";
constexpr const char* ForeignPdfDriverFolder = "C:\\Program Files\\";

constexpr const char* PdfPrinterName = "PDF995";
constexpr const char* PdfPortName = "PDF995PORT";

struct PdfDriverSetup {
    std::string folder = OwnPdfDriverFolder; // D, ending in "\"
    bool printerInstalled = false;           // "PDF995" is in the store already
    bool helperInstalled = true;             // the helper program's file exists
    // [Parameters] of the INI file to begin with, in order.
    std::vector<std::pair<std::string, std::string>> settings;
};

// Writes the registry value, the driver's check file and its INI file, the
// helper's file and, when asked, installs the printer.
void installPdfDriver(const PdfDriverSetup& setup = {});

// The driver's files as Windows paths (after installPdfDriver).
std::string pdfDriverIni();
std::string pdfFlagFile();
std::string pdfHelperProgram();
// A value of the INI file's [Parameters] ("" when missing).
std::string pdfDriverSetting(const std::string& key);

// The next start of the helper program acts as the real one: with "-ip" it
// installs the printer "PDF995" (port "PDF995PORT", driver "PDF995 Printer
// Driver"), otherwise it removes the flag file.
void expectPdfHelperRun();

// The post-processing removes the flag file after a virtual time, or never
// (by default at once, when the PDF is written).
void removeFlagAfter(std::uint64_t milliseconds);
void neverRemoveFlag();
// The driver writes no PDF for the next jobs and leaves the flag file.
void failPdfJobs();

// What the driver did with each job of this test.
const std::vector<win32::spool::PdfDriverOutput>& pdfOutputs();

// The Start-menu folder "Software995" with a shortcut in it, as the driver's
// installer leaves it; answers its Windows path.
std::string makeStartMenuFolder();

} // namespace testdriver
