// The edit control: single and multi-line text with a selection, typing,
// the keys a user expects, dragging a selection with the mouse, the
// clipboard, one step of undo, a limit on what the user may enter, a
// read-only state, password masking, and the notifications to the parent.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/Clipboard.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32::user::controls {

namespace {

constexpr int Margin = 1;           // pixels between the edge and the text
constexpr int DefaultLimit = 32767; // characters the user may enter unless limited
constexpr int NoLimit = 0x7FFFFFFE; // EM_LIMITTEXT with 0

// One line as it shows: characters [start, end) without the line break.
struct Line {
    int start;
    int end;
};

// One of these exists per edit window, from WM_NCCREATE to WM_NCDESTROY. `anchor` and `caret` are
// byte offsets into `text` and must stay within 0 and its length, because measuring and replacing
// use them as they are. Lines are not stored: layout() works them out again from the text, font
// and client size whenever they are needed, so there is no line cache to keep in step.
struct EditState {
    std::string text;
    int anchor = 0; // the fixed end of the selection
    int caret = 0;  // the moving end, where the caret is
    bool modified = false;
    // Caps the length of the whole text, not of one insertion, and only for what the user enters.
    // Text set by the program can already be longer.
    int limit = DefaultLimit;
    int scrollX = 0;   // pixels the text is scrolled to the left
    int firstLine = 0; // the top line shown (multi-line)
    bool tracking = false;
    bool scrollBar = false; // made with a vertical scroll bar (multi-line)
    HWND combo = nullptr;   // the combo box this edit is the field of
    // One step of undo: the text and selection before the last change.
    bool canUndo = false;
    // Snapshot taken before a change. After an undo it holds the state that was just undone, since
    // undo() swaps instead of copying.
    std::string undoText;
    int undoAnchor = 0;
    int undoCaret = 0;
    bool typing = false; // the last change was typing; typing on at its end joins it
    // Where the last typed character ended. The next one joins the same undo step only if it goes
    // in exactly here.
    int typingEnd = 0;
};

// Keyed by window and built on first use. editProc adds the entry in WM_NCCREATE and erases it in
// WM_NCDESTROY.
StateTable<EditState>& edits() {
    static StateTable<EditState> table;
    return table;
}

bool multiLine(HWND hwnd) {
    return (styleOf(hwnd) & ES_MULTILINE) != 0;
}

bool readOnly(HWND hwnd) {
    return (styleOf(hwnd) & ES_READONLY) != 0;
}

// Multi-line wins over password: with both styles set the text is shown as it is, and copying it
// is allowed.
bool password(HWND hwnd) {
    return (styleOf(hwnd) & (ES_PASSWORD | ES_MULTILINE)) == ES_PASSWORD;
}

// A multi-line edit without horizontal scrolling breaks its lines at words.
bool wraps(HWND hwnd) {
    return (styleOf(hwnd) & (ES_MULTILINE | ES_AUTOHSCROLL)) == ES_MULTILINE;
}

int selStart(const EditState& s) {
    return std::min(s.anchor, s.caret);
}

int selEnd(const EditState& s) {
    return std::max(s.anchor, s.caret);
}

int length(const EditState& s) {
    return static_cast<int>(s.text.size());
}

// The masked text has as many characters as the real one, so an index into one is valid in the
// other. Measure and draw with this string, but search for breaks and spaces in `s.text`, where
// they still exist.
std::string shownText(HWND hwnd, const EditState& s) {
    return password(hwnd) ? std::string(s.text.size(), '*') : s.text;
}

SIZE clientSize(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right, r.bottom};
}

// `end` is an index into the whole text, not a count, and `line.end` is not read. That lets
// layout() measure a line whose end it has not yet found.
int textWidth(const TextMeasure& m, const std::string& shown, const Line& line, int end) {
    return m.width(std::string_view(shown).substr(line.start, end - line.start));
}

// The lines of the text: split at each "\r\n" and, when the edit wraps, at
// the last space that fits the width (or inside a word too long for it).
std::vector<Line> layout(HWND hwnd, const EditState& s, const TextMeasure& m) {
    const std::string shown = shownText(hwnd, s);
    const int size = length(s);
    if (!multiLine(hwnd))
        return {{0, size}};
    const bool wrap = wraps(hwnd);
    // The client area can be narrower than the two margins, so the width is kept at one pixel or
    // more.
    const int room = std::max(1, static_cast<int>(clientSize(hwnd).cx) - 2 * Margin);
    std::vector<Line> lines;
    int pos = 0;
    for (;;) {
        const size_t found = s.text.find("\r\n", static_cast<size_t>(pos));
        const int hardEnd = found == std::string::npos ? size : static_cast<int>(found);
        int start = pos;
        if (!wrap || start == hardEnd) {
            lines.push_back({start, hardEnd});
        } else {
            while (start < hardEnd) {
                // The longest run from `start` that fits (at least one character).
                int fit = start + 1, over = hardEnd + 1;
                // Binary search: `fit` is the longest end known to fit, or the one-character
                // minimum, and `over` is an end taken as too long. With 10 characters from 0 it
                // starts at fit 1 and over 11 and tries 6; if that fits, it tries 8 next. It
                // relies on the width not shrinking as characters are added.
                while (over - fit > 1) {
                    const int mid = fit + (over - fit) / 2;
                    if (textWidth(m, shown, {start, 0}, mid) <= room)
                        fit = mid;
                    else
                        over = mid;
                }
                int end = fit;
                if (fit < hardEnd) {
                    // The search includes the character at `fit` itself, so a space just past the
                    // edge still ends the line and hangs over the margin. For "hello world" with
                    // fit 5 the space at 5 is found and the line is {0, 6}; with fit 8 the same
                    // space is found and "world" moves down whole.
                    const size_t space = s.text.rfind(' ', static_cast<size_t>(fit));
                    if (space != std::string::npos && static_cast<int>(space) >= start)
                        end = static_cast<int>(space) + 1;
                }
                lines.push_back({start, end});
                // Both ways of choosing `end` put it at least one past `start`, which is what
                // makes this loop finish even when no character fits the width.
                start = end;
            }
        }
        // A break at the very end of the text leaves `hardEnd` below `size`, so the loop runs once
        // more and adds the empty last line.
        if (hardEnd >= size)
            break;
        pos = hardEnd + 2;
    }
    return lines;
}

// Takes the last line that starts at or before `index`. Where a wrapped line ends and the next
// begins at the same index, the answer is the lower line; at a "\r\n" it is the line before the
// break, as the next one starts two characters on.
int lineOf(const std::vector<Line>& lines, int index) {
    int found = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].start <= index)
            found = static_cast<int>(i);
    return found;
}

// Counts whole rows only, and at least one, so paging moves even in a very low window.
int visibleRows(HWND hwnd, const TextMeasure& m) {
    return std::max(1, static_cast<int>(clientSize(hwnd).cy - Margin) / m.lineHeight());
}

// Where a line's text starts, in client coordinates: after the margin,
// moved by the alignment when it fits and by the horizontal scroll.
int lineLeft(HWND hwnd, const EditState& s, int lineWidth) {
    const int room = static_cast<int>(clientSize(hwnd).cx) - 2 * Margin;
    int shift = 0;
    // Only a line narrower than the room is shifted. With room 100 and a line of 40, right
    // alignment shifts by 60 and centring by 30; a longer line starts at the left and depends on
    // scrolling.
    if (lineWidth < room) {
        const DWORD style = styleOf(hwnd);
        if (style & ES_RIGHT)
            shift = room - lineWidth;
        else if (style & ES_CENTER)
            shift = (room - lineWidth) / 2;
    }
    return Margin + shift - s.scrollX;
}

// The character boundary nearest a point of the client area.
int indexAt(HWND hwnd, const EditState& s, POINT p) {
    TextMeasure m(drawingFont(hwnd));
    const auto lines = layout(hwnd, s, m);
    // Integer division rounds towards zero, so a point just above the text would count as row 0.
    // The explicit -1 picks the line above the top one, which lets a drag past the upper edge
    // scroll the text.
    const int row = p.y < Margin ? -1 : (p.y - Margin) / m.lineHeight();
    const int at = std::clamp(s.firstLine + row, 0, static_cast<int>(lines.size()) - 1);
    const Line& line = lines[static_cast<size_t>(at)];
    const std::string shown = shownText(hwnd, s);
    const int left = lineLeft(hwnd, s, textWidth(m, shown, line, line.end));
    int best = line.start;
    int previous = 0;
    for (int i = line.start + 1; i <= line.end; ++i) {
        const int x = textWidth(m, shown, line, i);
        // Compares with the middle of each character. For one that spans 10 to 18, a point at 13
        // stays before it and one at 14 goes after it. The loop keeps the last boundary passed, so
        // a point right of the text gives the line's end.
        if (p.x - left >= (previous + x) / 2)
            best = i;
        previous = x;
    }
    // A wrapped line's end is the next line's start; the caret stays on this line.
    if (best == line.end && at + 1 < static_cast<int>(lines.size()) &&
        lines[static_cast<size_t>(at) + 1].start == line.end && best > line.start)
        best = line.end - 1;
    return best;
}

void updateScrollBar(HWND hwnd, const EditState& s, int lineCount, int rows) {
    if (!s.scrollBar)
        return;
    // With a range up to lineCount - 1 and a page of `rows`, the thumb stops at lineCount - rows,
    // the same bound verticalScroll() uses: 20 lines with 5 rows stop at 15. SIF_DISABLENOSCROLL
    // greys the bar instead of hiding it, so the client width, and with it the wrapping, does not
    // change as lines come and go.
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                    0,
                    lineCount - 1,
                    static_cast<UINT>(rows),
                    s.firstLine,
                    0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Scrolls so that the caret shows.
void showCaret(HWND hwnd, EditState& s) {
    TextMeasure m(drawingFont(hwnd));
    const auto lines = layout(hwnd, s, m);
    const int at = lineOf(lines, s.caret);
    const Line& line = lines[static_cast<size_t>(at)];
    // A wrapping edit fits its lines to the width, so it has nothing to scroll sideways.
    if (!wraps(hwnd)) {
        const std::string shown = shownText(hwnd, s);
        const int room = std::max(0, static_cast<int>(clientSize(hwnd).cx) - 2 * Margin);
        const int x = textWidth(m, shown, line, s.caret);
        const int full = textWidth(m, shown, line, line.end);
        if (x - s.scrollX > room)
            s.scrollX = x - room;
        if (x < s.scrollX)
            s.scrollX = x;
        // Pulls the text back when it no longer fills the room. With room 100, scrollX 30 and a
        // line cut down to 80 pixels, scrollX returns to 0 and no gap is left on the right.
        if (full - s.scrollX < room)
            s.scrollX = std::max(0, full - room);
    }
    if (multiLine(hwnd)) {
        const int rows = visibleRows(hwnd, m);
        if (at < s.firstLine)
            s.firstLine = at;
        if (at >= s.firstLine + rows)
            s.firstLine = at - rows + 1;
        // After lines have been deleted the old top line may be too far down; this keeps the last
        // page filled.
        s.firstLine = std::clamp(s.firstLine, 0, std::max(0, static_cast<int>(lines.size()) - rows));
        updateScrollBar(hwnd, s, static_cast<int>(lines.size()), rows);
    }
}

// The parent's code can run inside these notifications and ask the edit for its text or selection,
// so call this only once the state is complete.
void changed(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyParent(hwnd, EN_UPDATE);
    notifyParent(hwnd, EN_CHANGE);
}

// The text the window system keeps as the window's text follows the edit's.
void mirrorText(HWND hwnd, const EditState& s) {
    // Goes straight to DefWindowProcA. Sending WM_SETTEXT to the window would come back through
    // editProc into setText() and reset the caret, undo and modified flag.
    DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
}

// User and Typing obey the limit and the read-only state; Program passes both. Typing differs from
// User only in that successive insertions can share one undo step.
enum class By { User, Typing, Program };

// Replaces the selection with `insert` (a single-line edit takes its first
// line only). What the user enters is held to the limit; a read-only edit
// refuses it with a beep. Answers whether the text changed.
bool replaceSelection(HWND hwnd, EditState& s, std::string insert, By by, bool undoable) {
    if (by != By::Program && readOnly(hwnd)) {
        MessageBeep(0);
        return false;
    }
    // Without a line break find_first_of answers npos and the whole string is kept; "ab\r\ncd"
    // becomes "ab".
    if (!multiLine(hwnd))
        insert = insert.substr(0, insert.find_first_of("\r\n"));
    const int start = selStart(s), end = selEnd(s);
    bool full = false;
    if (by != By::Program) {
        // The selected characters are about to go, so they count as free room: limit 10, length 8
        // and 3 selected leave 5. Text set by the program may exceed the limit, and without the
        // floor of 0 the negative room would turn into a huge size in the resize.
        const long long room = std::max(0LL, static_cast<long long>(s.limit) - (length(s) - (end - start)));
        if (static_cast<long long>(insert.size()) > room) {
            insert.resize(static_cast<size_t>(room));
            full = true;
        }
    }
    // What the user enters past the limit is refused with the bell.
    if (full)
        MessageBeep(0);
    // An empty insertion with a selection is a deletion and goes on. With neither there is nothing
    // to do, and returning here keeps the existing undo step; the parent still hears of a full
    // edit.
    if (insert.empty() && start == end) {
        if (full)
            notifyParent(hwnd, EN_MAXTEXT);
        return false;
    }
    // Typing "abc" after "x" saves "x" at the first letter only, so a single undo removes all
    // three. A selection, a caret move or any change other than typing starts a new step.
    const bool joins = by == By::Typing && s.typing && start == end && start == s.typingEnd;
    if (!undoable) {
        // The saved text would no longer be the state just before the last change, so it cannot be
        // offered any more.
        s.canUndo = false;
    } else if (!joins) {
        s.canUndo = true;
        s.undoText = s.text;
        s.undoAnchor = s.anchor;
        s.undoCaret = s.caret;
    }
    s.text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), insert);
    // The caret must be valid for the new text before showCaret() measures with it, and both the
    // window text and the scroll position are settled before the parent is told.
    s.anchor = s.caret = start + static_cast<int>(insert.size());
    s.typing = by == By::Typing;
    s.typingEnd = s.caret;
    s.modified = true;
    mirrorText(hwnd, s);
    showCaret(hwnd, s);
    changed(hwnd);
    if (full)
        notifyParent(hwnd, EN_MAXTEXT);
    return true;
}

// A line break is stepped over as one unit, so the caret does not land between "\r" and "\n". At 0
// it stays at 0, which deleteAt() reads as nothing to delete.
int previousIndex(const EditState& s, int i) {
    if (i >= 2 && s.text.compare(static_cast<size_t>(i) - 2, 2, "\r\n") == 0)
        return i - 2;
    return std::max(0, i - 1);
}

// `i` may equal the length, where the comparison sees an empty string and the index stays put; a
// larger one would make compare() throw.
int nextIndex(const EditState& s, int i) {
    if (s.text.compare(static_cast<size_t>(i), 2, "\r\n") == 0)
        return i + 2;
    return std::min(length(s), i + 1);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Skips the spaces before the caret first, then the word: in "one two " it goes from 8 to 4.
int wordLeft(const EditState& s, int i) {
    while (i > 0 && isSpace(s.text[static_cast<size_t>(i) - 1]))
        --i;
    while (i > 0 && !isSpace(s.text[static_cast<size_t>(i) - 1]))
        --i;
    return i;
}

// Skips the rest of the word, then the spaces, and so lands on the start of the next word: in "one
// two" it goes from 0 to 4.
int wordRight(const EditState& s, int i) {
    const int n = length(s);
    while (i < n && !isSpace(s.text[static_cast<size_t>(i)]))
        ++i;
    while (i < n && isSpace(s.text[static_cast<size_t>(i)]))
        ++i;
    return i;
}

// With `extend` the anchor stays and the selection grows or shrinks; without it the selection
// collapses. Ending the typing run gives the next typed character an undo step of its own, even if
// the caret comes back to the same place.
void moveCaret(HWND hwnd, EditState& s, int to, bool extend) {
    s.caret = std::clamp(to, 0, length(s));
    if (!extend)
        s.anchor = s.caret;
    s.typing = false;
    showCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Deletes the selection, or the character before or after the caret.
void deleteAt(HWND hwnd, EditState& s, bool backwards) {
    // Has to come before the anchor is moved. replaceSelection() would refuse too, but by then a
    // character would be left selected.
    if (readOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    if (s.anchor == s.caret) {
        const int other = backwards ? previousIndex(s, s.caret) : nextIndex(s, s.caret);
        if (other == s.caret)
            return;
        // The character to delete is made the selection, which replaceSelection() then removes.
        // The undo snapshot includes it: Backspace at the end of "abc" followed by an undo brings
        // back "abc" with "c" selected.
        s.anchor = other;
    }
    replaceSelection(hwnd, s, "", By::User, true);
}

void copy(HWND hwnd, const EditState& s) {
    // A masked text must not be readable through the clipboard, and an empty selection leaves the
    // clipboard's contents alone.
    if (password(hwnd) || s.anchor == s.caret)
        return;
    writeClipboardText(
        hwnd, s.text.substr(static_cast<size_t>(selStart(s)), static_cast<size_t>(selEnd(s) - selStart(s))));
}

void cut(HWND hwnd, EditState& s) {
    if (password(hwnd))
        return;
    if (readOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    if (s.anchor == s.caret)
        return;
    // Copy first: the replacement removes the selected text and collapses the selection.
    copy(hwnd, s);
    replaceSelection(hwnd, s, "", By::User, true);
}

void paste(HWND hwnd, EditState& s) {
    if (readOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    // Without text on the clipboard nothing changes. A paste counts as user input, so it is cut to
    // the limit, and it is an undo step of its own.
    if (auto text = readClipboardText(hwnd))
        replaceSelection(hwnd, s, *text, By::User, true);
}

bool undo(HWND hwnd, EditState& s) {
    if (!s.canUndo)
        return false;
    // Undoing again takes the undone change back.
    std::swap(s.text, s.undoText);
    std::swap(s.anchor, s.undoAnchor);
    std::swap(s.caret, s.undoCaret);
    s.anchor = std::min(s.anchor, length(s));
    s.caret = std::min(s.caret, length(s));
    // Otherwise the next typed character could join the old run, and undo would go back to the
    // wrong text.
    s.typing = false;
    s.modified = true;
    mirrorText(hwnd, s);
    showCaret(hwnd, s);
    changed(hwnd);
    return true;
}

// A null pointer means empty text. The limit and read-only state do not apply, and the new text
// counts as unmodified with nothing to undo.
void setText(HWND hwnd, EditState& s, LPCSTR text) {
    s.text = text ? text : "";
    // The old positions may lie beyond the new text, so they are reset before anything is
    // measured.
    s.anchor = s.caret = 0;
    s.scrollX = 0;
    s.firstLine = 0;
    s.canUndo = false;
    s.typing = false;
    s.modified = false;
    mirrorText(hwnd, s);
    showCaret(hwnd, s);
    if (multiLine(hwnd)) // a multi-line edit does not report text set by the program
        InvalidateRect(hwnd, nullptr, TRUE);
    else
        changed(hwnd);
}

// A line up or down (or a page), keeping the caret's distance from the left.
int verticalMove(HWND hwnd, const EditState& s, int lines) {
    TextMeasure m(drawingFont(hwnd));
    const auto all = layout(hwnd, s, m);
    const int from = lineOf(all, s.caret);
    const int to = std::clamp(from + lines, 0, static_cast<int>(all.size()) - 1);
    // On the first or last line there is nowhere to go, so the caret moves to the start or end of
    // that line.
    if (to == from)
        return lines < 0 ? all[static_cast<size_t>(from)].start : all[static_cast<size_t>(from)].end;
    const std::string shown = shownText(hwnd, s);
    const Line& line = all[static_cast<size_t>(from)];
    // In client coordinates, with alignment and scroll included, because indexAt() takes them off
    // again for the target line, which may be shifted by a different amount.
    const int x = lineLeft(hwnd, s, textWidth(m, shown, line, line.end)) + textWidth(m, shown, line, s.caret);
    return indexAt(hwnd, s, {x, Margin + (to - s.firstLine) * m.lineHeight() + m.lineHeight() / 2});
}

int lineBoundary(HWND hwnd, const EditState& s, bool end) {
    TextMeasure m(drawingFont(hwnd));
    const auto lines = layout(hwnd, s, m);
    const Line& line = lines[static_cast<size_t>(lineOf(lines, s.caret))];
    return end ? line.end : line.start;
}

void editKeyDown(HWND hwnd, EditState& s, WPARAM key) {
    // GetKeyState sets the high bit while a key is down, which makes the SHORT negative.
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    const bool multi = multiLine(hwnd);
    TextMeasure m(drawingFont(hwnd));
    switch (key) {
    case VK_LEFT:
        // A plain arrow first drops the selection at the edge it points to: with 2 to 5 selected,
        // Left lands on 2 and Right on 5, whichever end the caret is at.
        if (!shift && !control && s.anchor != s.caret)
            moveCaret(hwnd, s, selStart(s), false);
        else
            moveCaret(hwnd, s, control ? wordLeft(s, s.caret) : previousIndex(s, s.caret), shift);
        break;
    case VK_RIGHT:
        if (!shift && !control && s.anchor != s.caret)
            moveCaret(hwnd, s, selEnd(s), false);
        else
            moveCaret(hwnd, s, control ? wordRight(s, s.caret) : nextIndex(s, s.caret), shift);
        break;
    case VK_HOME:
        moveCaret(hwnd, s, control || !multi ? 0 : lineBoundary(hwnd, s, false), shift);
        break;
    case VK_END:
        moveCaret(hwnd, s, control || !multi ? length(s) : lineBoundary(hwnd, s, true), shift);
        break;
    case VK_UP:
    case VK_DOWN:
        if (multi)
            moveCaret(hwnd, s, verticalMove(hwnd, s, key == VK_UP ? -1 : 1), shift);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (multi) {
            const int rows = visibleRows(hwnd, m);
            moveCaret(hwnd, s, verticalMove(hwnd, s, key == VK_PRIOR ? -rows : rows), shift);
        }
        break;
    case VK_DELETE:
        if (shift)
            cut(hwnd, s);
        else
            deleteAt(hwnd, s, false);
        break;
    // Ctrl+C, Ctrl+V and Ctrl+X are not handled among these keys; they arrive as control
    // characters in character().
    case VK_INSERT:
        if (control)
            copy(hwnd, s);
        else if (shift)
            paste(hwnd, s);
        break;
    default:
        break;
    }
}

// Ctrl with a letter arrives as the letter's place in the alphabet, so Ctrl+C is 3 and Ctrl+Z is
// 26.
void character(HWND hwnd, EditState& s, WPARAM code) {
    // Unsigned, so that characters from 0x80 up are not negative and do not fall under the
    // control-code test at the end.
    const unsigned char c = static_cast<unsigned char>(code);
    switch (c) {
    case '\b':
        deleteAt(hwnd, s, true);
        return;
    case 1: // Ctrl+A
        s.anchor = 0;
        moveCaret(hwnd, s, length(s), true);
        return;
    case 3: // Ctrl+C
        copy(hwnd, s);
        return;
    case 22: // Ctrl+V
        paste(hwnd, s);
        return;
    case 24: // Ctrl+X
        cut(hwnd, s);
        return;
    case 26: // Ctrl+Z
        undo(hwnd, s);
        return;
    case '\r':
    // Enter is stored as two characters because layout() splits lines only at "\r\n". As By::User
    // it also closes the typing run, so undo works line by line.
    case '\n':
        if (multiLine(hwnd))
            replaceSelection(hwnd, s, "\r\n", By::User, true);
        return;
    case '\t':
        if (multiLine(hwnd))
            replaceSelection(hwnd, s, "\t", By::Typing, true);
        return;
    default:
        // Control codes without a meaning here, such as Escape, must not end up in the text.
        if (c < 0x20 || c == 0x7F)
            return;
        replaceSelection(hwnd, s, std::string(1, static_cast<char>(c)), By::Typing, true);
    }
}

// Grows both ways over characters of the same kind as the one at `index`, so on a gap it selects
// the spaces. In "one two" index 5 selects 4 to 7. The end of the text counts as a non-space, so
// there the last word is taken.
void selectWordAt(HWND hwnd, EditState& s, int index) {
    int start = index, end = index;
    const int n = length(s);
    const bool space = index < n && isSpace(s.text[static_cast<size_t>(index)]);
    while (start > 0 && isSpace(s.text[static_cast<size_t>(start) - 1]) == space)
        --start;
    while (end < n && isSpace(s.text[static_cast<size_t>(end)]) == space)
        ++end;
    s.anchor = start;
    moveCaret(hwnd, s, end, true);
}

// Moves the view only. The caret and selection stay where they are, possibly out of sight, until
// the next caret move brings them back.
void verticalScroll(HWND hwnd, EditState& s, WPARAM wParam) {
    TextMeasure m(drawingFont(hwnd));
    const int lines = static_cast<int>(layout(hwnd, s, m).size());
    const int rows = visibleRows(hwnd, m);
    int top = s.firstLine;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top -= rows;
        break;
    case SB_PAGEDOWN:
        top += rows;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = static_cast<SHORT>(HIWORD(wParam));
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        // Deliberately too far; the clamp below turns it into the last full page, for example 15
        // for 20 lines and 5 rows.
        top = lines;
        break;
    default:
        return;
    }
    top = std::clamp(top, 0, std::max(0, lines - rows));
    if (top == s.firstLine)
        return;
    s.firstLine = top;
    updateScrollBar(hwnd, s, lines, rows);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The caret is part of the painted picture, so moving it takes a repaint. LineTo leaves out its
// end point, so exactly `height` pixels are drawn, and the pen must be deselected before it can be
// deleted.
void drawCaret(HDC hdc, int x, int top, int height, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, x, top, nullptr);
    LineTo(hdc, x, top + height);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void paintEdit(HWND hwnd, const EditState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool writable = enabled && !readOnly(hwnd);
    // A disabled or read-only edit asks for the colours of a static control, which is why changing
    // either state repaints the window.
    FillRect(hdc, &client, parentBrush(hwnd, hdc, writable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC));
    // Read only after parentBrush() has been given the DC, so that a text colour set there is
    // used.
    const COLORREF textColor = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ oldFont = SelectObject(hdc, drawingFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);

    TextMeasure m(drawingFont(hwnd));
    const auto lines = layout(hwnd, s, m);
    const std::string shown = shownText(hwnd, s);
    const bool focused = hasFocus(hwnd);
    const bool showSelection = focused || (styleOf(hwnd) & ES_NOHIDESEL);
    // A hidden selection becomes the empty range 0 to 0, so the drawing below needs no separate
    // case.
    const int a = showSelection ? selStart(s) : 0, b = showSelection ? selEnd(s) : 0;
    // One row more than fits whole, for the partly visible line at the bottom.
    const int rows = visibleRows(hwnd, m) + 1;
    for (int i = s.firstLine; i < static_cast<int>(lines.size()) && i < s.firstLine + rows; ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        const int y = Margin + (i - s.firstLine) * m.lineHeight();
        const int left = lineLeft(hwnd, s, textWidth(m, shown, line, line.end));
        auto draw = [&](int from, int to, bool selected) {
            if (from >= to)
                return;
            // Measured from the start of the line, not from the previous piece, so the text does
            // not move as the selection's edges do.
            const int x = left + textWidth(m, shown, line, from);
            if (selected) {
                RECT r{x, y, left + textWidth(m, shown, line, to), y + m.lineHeight()};
                FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
            SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
            TextOutA(hdc, x, y, shown.data() + from, to - from);
        };
        // Cuts the selection down to this line. A selection of 3 to 12 on a line of 5 to 9 gives 5
        // to 9, so only the middle piece is drawn; on lines outside the selection the middle piece
        // is empty.
        const int selFrom = std::clamp(a, line.start, line.end), selTo = std::clamp(b, line.start, line.end);
        draw(line.start, selFrom, false);
        draw(selFrom, selTo, true);
        draw(selTo, line.end, false);
        // lineOf() names one line even where two share an index at a wrap, so the caret is drawn
        // once.
        if (focused && enabled && s.anchor == s.caret && lineOf(lines, s.caret) == i)
            drawCaret(hdc, left + textWidth(m, shown, line, s.caret), y, m.lineHeight(), textColor);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// A multi-line box that wants Enter takes it from the dialog; Tab and
// Escape still move on and cancel.
UINT dialogCode(HWND hwnd, const EditState& s, const MSG* msg) {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // `msg` is null when the question is not about a particular key; the answer then follows from
    // the styles and the combo box alone.
    const bool tabOrEscape =
        msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_ESCAPE);
    if ((styleOf(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) && !tabOrEscape)
        code |= DLGC_WANTALLKEYS;
    if (s.combo && comboIsDropped(s.combo))
        code |= DLGC_WANTALLKEYS; // Enter and Escape close the list
    return code;
}

LRESULT getSelection(const EditState& s, WPARAM wParam, LPARAM lParam) {
    const int start = selStart(s), end = selEnd(s);
    if (auto* p = reinterpret_cast<DWORD*>(wParam))
        *p = static_cast<DWORD>(start);
    if (auto* p = reinterpret_cast<DWORD*>(lParam))
        *p = static_cast<DWORD>(end);
    // The return value has only 16 bits for each end, so larger positions are capped: 70000 comes
    // back as 65535 here but in full through the pointers.
    return MAKELONG(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
}

// `start` becomes the anchor and `end` the caret, so an end before the start is kept as a backward
// selection. 0 and -1 select everything. The text is not scrolled to the caret.
void setSelection(HWND hwnd, EditState& s, WPARAM wParam, LPARAM lParam) {
    const int start = static_cast<int>(static_cast<INT_PTR>(wParam));
    const int end = static_cast<int>(lParam);
    const int n = length(s);
    if (start == -1) {
        s.anchor = s.caret; // no selection, the caret stays
    } else {
        s.anchor = std::clamp(start, 0, n);
        s.caret = end < 0 ? n : std::min(end, n);
    }
    s.typing = false;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT getText(const EditState& s, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<LPSTR>(buffer);
    if (!out || size == 0)
        return 0;
    // `size` includes the terminating zero: "hello" into a buffer of 4 gives "hel" and the answer
    // 3.
    const size_t n = std::min(s.text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, s.text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

} // namespace

LRESULT editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto s = edits().make(hwnd);
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The name may be missing or be a resource number packed into the pointer; only a real
        // string can be read.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            s->text = cs->lpszName;
        // Noted once at creation; updateScrollBar() goes by this flag, not by the current style.
        s->scrollBar = (styleOf(hwnd) & (ES_MULTILINE | WS_VSCROLL)) == (ES_MULTILINE | WS_VSCROLL);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // Messages that come before WM_NCCREATE or after the state is erased find no entry and get the
    // default handling.
    auto state = edits().find(hwnd);
    if (!state)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    EditState& s = *state;
    switch (msg) {
    case WM_CREATE:
        // Looked up once. It may be null, so later uses test it before asking the combo box
        // anything.
        s.combo = comboOfEdit(hwnd);
        return 0;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window gets, so the state and remembered font go
        // here, and `s` must not be used after this line.
        edits().erase(hwnd);
        forgetFont(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        rememberFont(hwnd, reinterpret_cast<HFONT>(wParam));
        // Another font changes the widths, the line height and the wrapping, so the scroll
        // position is worked out anew.
        showCaret(hwnd, s);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rememberedFont(hwnd));
    case WM_SETTEXT:
        setText(hwnd, s, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return getText(s, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return length(s);
    case WM_GETDLGCODE:
        return dialogCode(hwnd, s, reinterpret_cast<const MSG*>(lParam));
    case WM_SIZE:
        // A new width can wrap the lines differently and a new height shows more or fewer rows.
        showCaret(hwnd, s);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.tracking = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The combo box gets the first chance at a key, so that it can use it for its list. System
        // keys it does not take go on to the default handling, which keeps menu shortcuts working.
        if (s.combo && comboTakesKey(s.combo, msg, wParam, lParam))
            return 0;
        if (msg == WM_KEYDOWN)
            editKeyDown(hwnd, s, wParam);
        else
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        return 0;
    case WM_CHAR:
        if (s.combo && comboTakesKey(s.combo, msg, wParam, lParam))
            return 0;
        character(hwnd, s, wParam);
        return 0;
    case WM_LBUTTONDOWN: {
        if (!hasFocus(hwnd))
            SetFocus(hwnd);
        // SetFocus runs the parent's focus handlers, which may destroy this window.
        if (!IsWindow(hwnd))
            return 0;
        const int at =
            indexAt(hwnd, s, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        moveCaret(hwnd, s, at, (wParam & MK_SHIFT) != 0);
        // A press that reaches the edit after its button came up (the
        // parent, told of the press, ran a dialog meanwhile) selects
        // nothing by dragging: no release would end the capture.
        if (GetKeyState(VK_LBUTTON) < 0) {
            s.tracking = true;
            SetCapture(hwnd);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        // While captured, the mouse can be outside the window and its coordinates negative, so
        // each half of `lParam` is read as signed: 0xFFFB is -5.
        if (s.tracking && GetCapture() == hwnd)
            moveCaret(
                hwnd, s,
                indexAt(hwnd, s, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}),
                true);
        return 0;
    case WM_LBUTTONUP:
        endTracking(hwnd, s.tracking);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window may take the capture in mid-drag; the button's release would then not
        // arrive here, so the drag ends now.
        s.tracking = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        selectWordAt(
            hwnd, s,
            indexAt(hwnd, s, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}));
        return 0;
    case WM_VSCROLL:
        if (multiLine(hwnd))
            verticalScroll(hwnd, s, wParam);
        return 0;
    case WM_ERASEBKGND:
        return 1; // painted with the parent's brush
    case WM_PAINT:
        paintEdit(hwnd, s);
        return 0;
    case EM_GETSEL:
        return getSelection(s, wParam, lParam);
    case EM_SETSEL:
        setSelection(hwnd, s, wParam, lParam);
        return 0;
    case EM_GETMODIFY:
        return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        s.modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT: {
        TextMeasure m(drawingFont(hwnd));
        // Counts lines as shown, wrapped ones included; empty text has one.
        return static_cast<LRESULT>(layout(hwnd, s, m).size());
    }
    case EM_REPLACESEL:
        // The program's text ignores the limit and read-only state. `wParam` says whether the
        // change can be undone, and a null pointer deletes the selection.
        replaceSelection(hwnd, s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", By::Program, wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        // Capped before the cast, since a larger value would turn negative as an int and leave no
        // room at all.
        s.limit = wParam == 0 ? NoLimit : static_cast<int>(std::min<WPARAM>(wParam, NoLimit));
        return 0;
    case EM_GETLIMITTEXT:
        return s.limit;
    case EM_CANUNDO:
        return s.canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        return undo(hwnd, s) ? TRUE : FALSE;
    case EM_SETREADONLY: {
        const DWORD style = styleOf(hwnd);
        // The window style itself is the record of this state; readOnly() looks at it each time,
        // so there is no field to keep in step.
        SetWindowLongA(hwnd, GWL_STYLE,
                       static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_CUT:
        cut(hwnd, s);
        return 0;
    case WM_COPY:
        copy(hwnd, s);
        return 0;
    case WM_PASTE:
        paste(hwnd, s);
        return 0;
    case WM_CLEAR:
        // Tested here so that a read-only edit stays silent. With no selection nothing is deleted,
        // unlike the Delete key, which takes the next character.
        if (!readOnly(hwnd) && s.anchor != s.caret)
            replaceSelection(hwnd, s, "", By::User, true);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win32::user::controls
