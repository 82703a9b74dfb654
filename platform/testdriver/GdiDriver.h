#pragma once

// Drawing under the test driver: the screen the program sees, the
// fixed-metrics font mode, the journal of drawing calls, pictures of device
// contexts, and the printers with what they printed. Everything set here
// lasts until the end of the session, which puts the defaults back.

#include "platform/win32/gdi/Journal.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/user/UserTypes.h"

#include <string>
#include <vector>

namespace testdriver {

// The screen: size in pixels, resolution (LOGPIXELSX and LOGPIXELSY) and
// colour depth (8 makes a 256-colour screen).
void setScreen(int width, int height, int dpi = 96, int bitsPerPixel = 32);

// Every font measures the same: each character `advance` logical units wide,
// lines `ascent` + `descent` high.
void useFixedFontMetrics(int advance = 8, int ascent = 10, int descent = 3);

// A journal of every DC's calls from now on.
win32::gdi::JournalPtr journalAllDrawing();
// A journal of one DC's calls from now on.
win32::gdi::JournalPtr journalDrawingOf(HDC hdc);

// The text a window and its child windows draw when painted anew, in the
// order drawn, each run of blanks and line breaks as one space (pass text
// a test looks for through collapseBlanks to compare).
std::string drawnText(HWND window);
std::string collapseBlanks(const std::string& text);

// What a DC shows, as a PNG file (POSIX path).
bool saveDcPng(HDC hdc, const std::string& posixPath);

// The printers of the session in place of the settings' store (their PDFs
// go to the session's data folder unless a printer names another), failures
// of the next jobs, and the jobs printed so far with a journal of each page.
void setPrinters(std::vector<win32::spool::PrinterSettings> printers);
// The store's default printer (else the first); an unknown name fails the test.
void setDefaultPrinter(const std::string& name);
void injectPrintFailures(const win32::spool::FailureInjection& failures);
const std::vector<win32::spool::PrintedJob>& printedJobs();
bool savePrintedPagePng(const win32::spool::PrintedJob& job, int page, const std::string& posixPath);

// Misuse the drawing interface tolerates (an object deleted while selected)
// and drawing objects still alive: tests may require both to be empty or
// unchanged.
const std::vector<std::string>& drawingMisuse();
int liveDrawingObjects();

} // namespace testdriver
