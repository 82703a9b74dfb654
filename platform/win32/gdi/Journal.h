#pragma once

// The journal of drawing calls. Tests switch it on for one DC, for every DC
// made for a window, or for all DCs, and assert on what was drawn: one entry
// per drawing or state call, in call order, with coordinates in device units
// after mapping (rectangles as given but with left <= right and top <=
// bottom, not the pixels touched) and the state the call drew with. Each
// entry also has a text form for readable assertions:
//   Rectangle 55,48,60,60
//   DrawTextA "Filing" 100,2,160,30 0x824
//   BitBlt 0,0,120,40 SRCCOPY src=#7

#include "platform/win32/base/WinTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win32::gdi {

struct JournalEntry {
    std::string function;        // the Win32 name: "Rectangle", "DrawTextA", "SelectObject" ...
    std::string args;            // the text form of the arguments
    std::vector<LONG> coords;    // coordinate arguments in device units, in call order
    std::string text;            // the text argument as given
    std::string shownText;       // the characters drawn (prefix ampersands removed)
    std::vector<int> underlined; // indexes into shownText of underlined characters
    DWORD flags = 0;             // format, options or raster operation
    unsigned object = 0;         // the object a call names (#id), or the source bitmap of BitBlt

    // The state the call drew with.
    COLORREF penColor = 0;
    int penWidth = 1;
    bool penNull = false;
    COLORREF brushColor = 0;
    bool brushNull = false;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    std::string fontFace;
    LONG fontHeight = 0; // as the font was made (logical units)
    LONG fontWeight = 0;

    std::string line() const { return args.empty() ? function : function + " " + args; }
};

class Journal {
public:
    const std::vector<JournalEntry>& entries() const { return m_entries; }
    size_t size() const { return m_entries.size(); }

    // A mark to pass as `since`: only what was recorded after it is looked at.
    size_t mark() const { return m_entries.size(); }

    // Entries named `function` (all when empty) recorded since the mark.
    std::vector<const JournalEntry*> find(std::string_view function = {}, size_t since = 0) const;
    // Their text forms.
    std::vector<std::string> lines(std::string_view function = {}, size_t since = 0) const;
    // How many calls of `function` since the mark (creation calls count the
    // objects made: "CreatePenIndirect").
    int count(std::string_view function, size_t since = 0) const;
    // Every line, one per row, for failure messages.
    std::string dump(size_t since = 0) const;

    void clear() { m_entries.clear(); }
    void add(JournalEntry entry) { m_entries.push_back(std::move(entry)); }

private:
    std::vector<JournalEntry> m_entries;
};

using JournalPtr = std::shared_ptr<Journal>;

// Starts a journal of its own for one DC and answers it.
JournalPtr startJournal(HDC hdc);
// Also records a DC's calls into `journal` (the window system attaches the
// journal of a window to every DC it makes for it).
void attachJournal(HDC hdc, JournalPtr journal);
// While set, every DC records into `journal` as well (null switches it off).
void setGlobalJournal(JournalPtr journal);

// Misuse that Windows tolerates and the platform records (deleting an object
// still selected into a DC); tests may require the list to be empty.
const std::vector<std::string>& misuseReports();
void clearMisuseReports();

// How many drawing objects (pens, brushes, fonts, bitmaps, palettes,
// regions) are alive: a test can check that a job freed what it made.
int liveObjectCount();

} // namespace win32::gdi
