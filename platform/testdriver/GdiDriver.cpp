/*
 * Changes the drawing interface and the spooler for one test and reads back what they recorded.
 * Functions that change settings go through joinSession first, which attaches a DrawingPart to the
 * running session; that part's destructor undoes the changes. Drawing is observed through one
 * global journal, which journalAllDrawing installs and drawnText borrows for a single repaint.
 */
#include "platform/testdriver/GdiDriver.h"

#include "platform/testdriver/Session.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/GdiSettings.h"
#include "platform/win32/gdi/SurfaceDC.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace testdriver {

namespace {

// Puts the drawing interface and the spooler back when the session ends.
class DrawingPart : public SessionPart {
public:
    DrawingPart() { win32::spool::setPageJournals(true); }
    ~DrawingPart() override {
        win32::gdi::setGlobalJournal(nullptr);
        win32::gdi::resetSettings();
        win32::gdi::clearMisuseReports();
        win32::spool::resetSpool();
    }
};

// The drawing part of the running session; settings made outside a session
// are a mistake of the test.
bool joinSession() {
    Session* session = Session::active();
    if (!session) {
        // A failure rather than an exception: the caller skips its setting and the test runs on.
        ADD_FAILURE() << "the drawing driver needs a running testdriver::Session";
        return false;
    }
    session->part<DrawingPart>();
    return true;
}

} // namespace

void setScreen(int width, int height, int dpi, int bitsPerPixel) {
    if (!joinSession())
        return;
    win32::gdi::ScreenSettings screen;
    screen.width = width;
    screen.height = height;
    screen.dpi = dpi;
    screen.bitsPerPixel = bitsPerPixel;
    win32::gdi::setScreenSettings(screen);
}

void useFixedFontMetrics(int advance, int ascent, int descent) {
    if (!joinSession())
        return;
    win32::gdi::FixedFontMetrics fixed;
    fixed.advance = advance;
    fixed.ascent = ascent;
    fixed.descent = descent;
    win32::gdi::setFixedFontMetrics(&fixed);
}

win32::gdi::JournalPtr journalAllDrawing() {
    // Made before the session check, so the caller gets a journal it can dereference even when the
    // test has failed; that one stays empty.
    auto journal = std::make_shared<win32::gdi::Journal>();
    if (joinSession())
        win32::gdi::setGlobalJournal(journal);
    return journal;
}

win32::gdi::JournalPtr journalDrawingOf(HDC hdc) {
    return win32::gdi::startJournal(hdc);
}

std::string collapseBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r') {
            // Blanks at the start are dropped, but a run at the end leaves one space: "  a \r\n b
            // " becomes "a b ". Tabs are kept as they are.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string drawnText(HWND window) {
    // This replaces a global journal set earlier, and none is installed afterwards, so a test that
    // is journalling all drawing must start again after this call.
    win32::gdi::JournalPtr journal = journalAllDrawing();
    const std::size_t mark = journal->mark();
    std::vector<HWND> windows = findAll({"", "", "", {}, window, false, true});
    windows.insert(windows.begin(), window);
    // Everything is invalidated before the first window paints; UpdateWindow then has each window
    // paint at once, without waiting for the message loop.
    for (HWND each : windows)
        InvalidateRect(each, nullptr, TRUE);
    for (HWND each : windows)
        UpdateWindow(each);
    std::string text;
    for (const win32::gdi::JournalEntry* entry : journal->find({}, mark))
        text += entry->shownText;
    win32::gdi::setGlobalJournal(nullptr);
    return collapseBlanks(text);
}

bool saveDcPng(HDC hdc, const std::string& posixPath) {
    return win32::gdi::writePng(hdc, posixPath);
}

void setPrinters(std::vector<win32::spool::PrinterSettings> printers) {
    if (joinSession())
        win32::spool::setPrinters(std::move(printers));
}

void setDefaultPrinter(const std::string& name) {
    // The name is looked up only with a session, so a call outside one reports a single failure.
    if (joinSession() && !win32::spool::setDefaultPrinter(name))
        ADD_FAILURE() << "The printer store holds no printer \"" << name << "\"";
}

void injectPrintFailures(const win32::spool::FailureInjection& failures) {
    if (joinSession())
        win32::spool::injectFailures(failures);
}

const std::vector<win32::spool::PrintedJob>& printedJobs() {
    // Without a session the test fails, but the list is still returned.
    joinSession();
    return win32::spool::printedJobs();
}

bool savePrintedPagePng(const win32::spool::PrintedJob& job, int page, const std::string& posixPath) {
    return win32::spool::writePagePng(job, page, posixPath);
}

const std::vector<std::string>& drawingMisuse() {
    // Ending a session that used this driver clears these reports, so read them before that.
    return win32::gdi::misuseReports();
}
int liveDrawingObjects() {
    return win32::gdi::liveObjectCount();
}

} // namespace testdriver
