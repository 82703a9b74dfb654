#include "platform/win32/gdi/FontEngine.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/tests/GdiTestSupport.h"

#include <cstring>
#include <string>

namespace {

using gditest::Black;
using gditest::Canvas;
using gditest::White;

// The height follows LOGFONT: negative for the character height, positive for the cell height, 0
// for the default size. The zeroed structure keeps the name terminated even when strncpy copies
// its full 31 characters. The caller deletes the font, after selecting it out of the DC.
HFONT makeFont(const char* face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&log);
}

// All three channels must be dark, so white, pure red and the palest edges of smoothed glyphs do
// not count. A pixel outside the canvas reads CLR_INVALID, whose channels are 255, and is no ink
// either.
bool isInk(COLORREF c) {
    return GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160;
}

// The columns of a pixel area that hold ink.
struct InkSpan {
    int left = -1;
    int right = -1; // one past the last
    bool any() const { return left >= 0; }
};

// Goes through the columns from left to right, so the first one with ink sets left and each later
// one moves right. Gaps between characters are inside the span. Without ink both stay -1.
InkSpan inkColumns(const Canvas& canvas, RECT area) {
    InkSpan span;
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (isInk(canvas.pixel(x, y))) {
                if (span.left < 0)
                    span.left = x;
                span.right = x + 1;
                break;
            }
    return span;
}

// Counts the rows that hold ink, not the distance from first to last; 0 means the area has none.
int inkRows(const Canvas& canvas, RECT area) {
    int rows = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (isInk(canvas.pixel(x, y))) {
                ++rows;
                break;
            }
    return rows;
}

class GdiText : public gditest::GdiTest {
protected:
    // Call it before measuring or drawing. The tests do not undo it themselves and rely on the
    // fixture's TearDown() for that.
    void useFixedMetrics() {
        win32::gdi::FixedFontMetrics fixed;
        fixed.advance = 8;
        fixed.ascent = 10;
        fixed.descent = 4;
        win32::gdi::setFixedFontMetrics(&fixed);
    }
};

TEST_F(GdiText, WindowsFacesMapToTheirFreeTwins) {
    struct Case {
        const char* face;
        BYTE family;
        const char* drawnWith;
    };
    const Case cases[] = {
        {"Arial", 0, "Liberation Sans"},
        {"ms sans serif", 0, "Liberation Sans"},
        {"Helvetica", 0, "Liberation Sans"},
        {"System", 0, "Liberation Sans"},
        {"Arial Narrow", 0, "Liberation Sans Narrow"},
        {"Times New Roman", 0, "Liberation Serif"},
        {"Courier New", 0, "Liberation Mono"},
        {"Verdana", 0, "DejaVu Sans"},
        {"WingDings", 0, "DejaVu Sans"},
        {"", FF_SWISS, "Liberation Sans"},
        {"", FF_ROMAN, "Liberation Serif"},
        {"No Such Face", 0, "Liberation Sans"},
    };
    // Names are matched without regard to case, as "ms sans serif" and "WingDings" show. The
    // FF_SWISS and FF_ROMAN rows let the family choose the font, and an unknown name with no
    // family falls back to the sans serif one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        LOGFONTA log{};
        log.lfPitchAndFamily = c.family;
        std::strcpy(log.lfFaceName, c.face);
        EXPECT_EQ(win32::gdi::realizeFont(log, -12, 96).family, c.drawnWith);
    }
    EXPECT_TRUE(win32::gdi::mapWindowsFace("System", 0).forceBold);
    EXPECT_TRUE(win32::gdi::mapWindowsFace("WingDings", 0).symbolTable);
}

TEST_F(GdiText, TheRasterSansSerifIsNeverDrawnBelowItsSmallestSizeOnADisplay) {
    Canvas canvas(10, 10);
    HDC dc = canvas.dc();
    struct Case {
        const char* face;
        LONG height;
        int cellHeight; // 0: not checked
        int emSize;     // 0: not checked
    } cases[] = {
        // The smallest raster size: a 13-pixel cell, an 11-pixel character.
        {"MS Sans Serif", 6, 13, 0},
        {"MS Sans Serif", -6, 0, 11},
        // Sizes it has, and other faces, as asked.
        {"MS Sans Serif", 14, 14, 0},
        {"MS Sans Serif", -16, 0, 16},
        {"Arial", 6, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        HFONT font = makeFont(c.face, c.height);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        // Height 6 asks for a cell and comes back as 13; -6 asks for a character height and comes
        // back as 11. The cell less its internal leading is the character height.
        if (c.cellHeight)
            EXPECT_EQ(tm.tmHeight, c.cellHeight);
        if (c.emSize)
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.emSize);
        // A word space of the raster face stays a visible gap.
        SIZE word{}, words{};
        GetTextExtentPoint32A(dc, "ab", 2, &word);
        GetTextExtentPoint32A(dc, "ab ab", 5, &words);
        // Taking two "ab" from "ab ab" leaves the width of the space.
        if (std::strcmp(c.face, "MS Sans Serif") == 0)
            EXPECT_GE(words.cx - 2 * word.cx, 3);
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST_F(GdiText, MetricsFollowTheHeightConvention) {
    Canvas canvas(10, 10);
    HDC dc = canvas.dc();
    struct Case {
        LONG height;
        int emSize; // the character height the metrics must hold
        int cellHeight;
    };
    // Negative: the character height; positive: the cell height; zero: 12 points.
    const Case cases[] = {{-12, 12, 0}, {-20, 20, 0}, {15, 0, 15}, {0, 16, 0}};
    // For height 0, 12 points at 96 dots an inch are 12 * 96 / 72 = 16 pixels. A 0 in the other
    // two columns means that size is not checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        HFONT font = makeFont("Arial", c.height);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        if (c.emSize) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.emSize);
        }
        if (c.cellHeight) {
            EXPECT_EQ(tm.tmHeight, c.cellHeight);
        }
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);
        EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH); // set means variable pitch
        SelectObject(dc, old);
        DeleteObject(font);
    }
    HFONT mono = makeFont("Courier New", -12, FW_BOLD);
    HGDIOBJ old = SelectObject(dc, mono);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    SIZE i{};
    SIZE w{};
    GetTextExtentPoint32A(dc, "iiii", 4, &i);
    GetTextExtentPoint32A(dc, "WWWW", 4, &w);
    EXPECT_EQ(i.cx, w.cx);
    SelectObject(dc, old);
    DeleteObject(mono);
}

TEST_F(GdiText, ExtentsAddUpAndScaleWithTheMapping) {
    Canvas canvas(10, 10);
    HDC dc = canvas.dc();
    HFONT font = makeFont("MS Sans Serif", -11);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE whole{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Filing 2006", 11, &whole));
    SIZE first{};
    SIZE second{};
    GetTextExtentPoint32A(dc, "Filing", 6, &first);
    GetTextExtentPoint32A(dc, " 2006", 5, &second);
    // A string is as wide as its parts together, here 6 and 5 characters, so pieces can be
    // measured and placed one by one.
    EXPECT_EQ(whole.cx, first.cx + second.cx);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(whole.cy, tm.tmHeight);
    SIZE empty{};
    // A count of 0 succeeds with width 0. A negative count fails: unlike in DrawTextA, -1 does not
    // mean up to the terminator.
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "", 0, &empty));
    EXPECT_EQ(empty.cx, 0);
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", -1, &empty));

    // Measured on a 600 dpi device through screen-sized logical units, the
    // same text is about as long as on the screen.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 96, 96, nullptr);
    SetViewportExtEx(dc, 600, 600, nullptr);
    SIZE scaled{};
    // One logical unit is now 600 / 96 = 6.25 device pixels. The extent comes back in logical
    // units, and rounding can differ between the two scales, so a near match is enough.
    GetTextExtentPoint32A(dc, "Filing 2006", 11, &scaled);
    EXPECT_NEAR(scaled.cx, whole.cx, 3);
    EXPECT_NEAR(scaled.cy, whole.cy, 1);
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST_F(GdiText, FixedMetricsModeMeasuresEveryFontAlike) {
    useFixedMetrics();
    Canvas canvas(10, 10);
    HFONT font = makeFont("Arial", -30, FW_BOLD);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc(), "Refund", 6, &size);
    // Six characters of 8, and 10 + 4 high; the font's height of 30 and its bold weight have no
    // effect.
    EXPECT_EQ(size.cx, 48);
    EXPECT_EQ(size.cy, 14);
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.dc(), &tm);
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST_F(GdiText, TextOutPlacesTheTextByItsAlignment) {
    useFixedMetrics();
    struct Case {
        UINT align;
        int inkFrom; // the columns the text may use
        int inkTo;
    };
    // "xxx" is 24 units wide with the fixed metrics; the reference point is x 100.
    const Case cases[] = {{TA_LEFT, 100, 124}, {TA_CENTER, 88, 112}, {TA_RIGHT, 76, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Canvas canvas(200, 40);
        HFONT font = makeFont("Arial", -12);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        SetBkMode(canvas.dc(), TRANSPARENT);
        // Centring puts half of the 24 units on each side of 100, giving 88..112; right alignment
        // ends at 100, giving 76..100.
        SetTextAlign(canvas.dc(), c.align);
        ASSERT_TRUE(TextOutA(canvas.dc(), 100, 10, "xxx", 3));
        const InkSpan ink = inkColumns(canvas, RECT{0, 0, 200, 40});
        ASSERT_TRUE(ink.any());
        EXPECT_GE(ink.left, c.inkFrom);
        EXPECT_LE(ink.right, c.inkTo);
        // Wider than one 8-unit character, so more than a single x was drawn.
        EXPECT_GT(ink.right - ink.left, 12);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

TEST_F(GdiText, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    useFixedMetrics();
    Canvas canvas(100, 40);
    HDC dc = canvas.dc();
    SetBkColor(dc, RGB(255, 0, 0));
    TextOutA(dc, 10, 10, "ab", 2); // opaque by default: cell 10..26 x 10..24
    EXPECT_EQ(canvas.pixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(25, 23), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(26, 10), White);
    // The background colour is still red here; the mode alone keeps it from being painted.
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 50, 10, "ab", 2);
    EXPECT_EQ(canvas.pixel(50, 10), White);
}

TEST_F(GdiText, ExtTextOutWithoutTextFillsTheRectangleAndKeepsTheColour) {
    Canvas canvas(40, 40);
    HDC dc = canvas.dc();
    SetBkColor(dc, RGB(0, 0, 255));
    const RECT area{5, 5, 15, 15};
    ASSERT_TRUE(ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr));
    EXPECT_EQ(canvas.pixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.pixel(14, 14), RGB(0, 0, 255));
    EXPECT_EQ(canvas.pixel(15, 15), White);
    // The fill takes the background colour and must leave it set in the DC.
    EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 255));
}

TEST_F(GdiText, DrawTextShowsAmpersandsByThePrefixRule) {
    Canvas canvas(10, 10);
    auto journal = win32::gdi::startJournal(canvas.dc());
    struct Case {
        const char* text;
        UINT format;
        const char* shown;
        std::vector<int> underlined;
    };
    const Case cases[] = {
        {"A&B", 0, "AB", {1}},  {"A&B", DT_NOPREFIX, "A&B", {}},
        {"A&&B", 0, "A&B", {}}, {"Save &As...", DT_SINGLELINE, "Save As...", {5}},
        {"End&", 0, "End", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A mark for each pass, so find() returns just this case's call from the shared journal.
        const size_t mark = journal->mark();
        RECT area{0, 0, 200, 40};
        DrawTextA(canvas.dc(), c.text, -1, &area, c.format);
        const auto calls = journal->find("DrawTextA", mark);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]->text, c.text);
        // text is what the caller passed, shownText what the prefix rule leaves. Underlined
        // positions count in shownText: in "Save As..." the A is at 5, where the ampersand stood.
        // A doubled ampersand shows one and underlines nothing, and a trailing one disappears.
        EXPECT_EQ(calls[0]->shownText, c.shown);
        EXPECT_EQ(calls[0]->underlined, c.underlined);
    }
}

TEST_F(GdiText, TheUnderlinedCharacterIsDrawnWithABar) {
    Canvas canvas(60, 30);
    HFONT font = makeFont("Arial", -16);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT area{0, 0, 60, 30};
    DrawTextA(canvas.dc(), "A&B", 3, &area, DT_SINGLELINE);
    SIZE a{};
    SIZE ab{};
    // Measured without the ampersand, since the extent functions do not apply the prefix rule. A
    // takes the columns up to a.cx, and B those from there to ab.cx.
    GetTextExtentPoint32A(canvas.dc(), "A", 1, &a);
    GetTextExtentPoint32A(canvas.dc(), "AB", 2, &ab);
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.dc(), &tm);
    // Below the baseline, under B there is ink and under A there is none.
    const RECT belowA{0, tm.tmAscent, a.cx, tm.tmHeight};
    const RECT belowB{a.cx, tm.tmAscent, ab.cx, tm.tmHeight};
    // Neither letter reaches below the baseline, so ink there can come only from the bar.
    EXPECT_EQ(inkRows(canvas, belowA), 0);
    EXPECT_GT(inkRows(canvas, belowB), 0);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST_F(GdiText, DrawTextLaysOutLinesByItsFormat) {
    useFixedMetrics(); // 8 units a character, lines 14 high
    Canvas canvas(10, 10);
    auto journal = win32::gdi::startJournal(canvas.dc());
    struct Case {
        const char* name;
        const char* text;
        UINT format;
        RECT area;
        const char* shown;
        int answer;
    };
    const Case cases[] = {
        {"default: every line, no breaking",
         "one\ntwo three four",
         0,
         {0, 0, 40, 100},
         "one\ntwo three four",
         28},
        {"CR LF ends a line", "one\r\ntwo", 0, {0, 0, 40, 100}, "one\ntwo", 28},
        {"single line keeps the line break", "a\nb", DT_SINGLELINE, {0, 0, 40, 100}, "a\nb", 14},
        {"breaks at blanks", "aaa bbb ccc", DT_WORDBREAK, {0, 0, 50, 100}, "aaa\nbbb\nccc", 42},
        {"two words fit", "aa bb ccc", DT_WORDBREAK, {0, 0, 40, 100}, "aa bb\nccc", 28},
        {"a long word stays whole", "abcdefghij xy", DT_WORDBREAK, {0, 0, 40, 100}, "abcdefghij\nxy", 28},
        {"vertical centring answers the offset too",
         "x",
         DT_SINGLELINE | DT_VCENTER,
         {0, 0, 40, 40},
         "x",
         27},
        {"bottom alignment", "x", DT_SINGLELINE | DT_BOTTOM, {0, 0, 40, 40}, "x", 40},
        {"vertical centring needs a single line", "x", DT_VCENTER, {0, 0, 40, 40}, "x", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t mark = journal->mark();
        RECT area = c.area;
        // The answer is 14 for each line, plus the offset from the top for centred or bottom text:
        // (40 - 14) / 2 + 14 = 27 and 26 + 14 = 40. "aaa bbb" needs 56 units and breaks at 50,
        // while "aa bb" needs exactly 40 and fits.
        EXPECT_EQ(DrawTextA(canvas.dc(), c.text, -1, &area, c.format), c.answer);
        const auto calls = journal->find("DrawTextA", mark);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]->shownText, c.shown);
        EXPECT_EQ(calls[0]->flags, c.format);
    }
}

TEST_F(GdiText, DrawTextAlignsAndClipsToItsRectangle) {
    useFixedMetrics();
    struct Case {
        UINT format;
        int inkFrom;
        int inkTo;
        int rowsFrom; // the rows the text may use
        int rowsTo;
    };
    // "xx" is 16 wide and 14 high; the rectangle is 20..120 x 10..60.
    const Case cases[] = {
        {0, 20, 36, 10, 24},
        {DT_CENTER, 62, 78, 10, 24},
        {DT_RIGHT, 104, 120, 10, 24},
        {DT_SINGLELINE | DT_VCENTER, 20, 36, 28, 42},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 104, 120, 46, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Canvas canvas(140, 80);
        HFONT font = makeFont("Arial", -12);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        SetBkMode(canvas.dc(), TRANSPARENT);
        RECT area{20, 10, 120, 60};
        // Centred text starts at 20 + (100 - 16) / 2 = 62 and right-aligned text at 120 - 16 =
        // 104. Vertically, centring gives 10 + (50 - 14) / 2 = 28 and the bottom 60 - 14 = 46.
        DrawTextA(canvas.dc(), "xx", 2, &area, c.format);
        const InkSpan ink = inkColumns(canvas, RECT{0, 0, 140, 80});
        ASSERT_TRUE(ink.any());
        EXPECT_GE(ink.left, c.inkFrom);
        EXPECT_LE(ink.right, c.inkTo);
        EXPECT_EQ(inkRows(canvas, RECT{0, 0, 140, c.rowsFrom}), 0);
        EXPECT_EQ(inkRows(canvas, RECT{0, c.rowsTo, 140, 80}), 0);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }

    // A word longer than the line is cut at the rectangle's edge, unless
    // clipping is off.
    for (UINT noClip : {0u, DT_NOCLIP}) {
        Canvas canvas(140, 40);
        SetBkMode(canvas.dc(), TRANSPARENT);
        RECT area{0, 0, 30, 40};
        // The word is wider than the 30 units of the rectangle and is not broken inside, so ink
        // past column 30 depends on DT_NOCLIP alone.
        DrawTextA(canvas.dc(), "WWWWWWWW", -1, &area, DT_WORDBREAK | noClip);
        EXPECT_EQ(inkColumns(canvas, RECT{30, 0, 140, 40}).any(), noClip != 0);
    }
}

TEST_F(GdiText, CalcRectMeasuresWithoutDrawing) {
    useFixedMetrics();
    Canvas canvas(100, 100);
    auto journal = win32::gdi::startJournal(canvas.dc());
    RECT area{10, 10, 50, 10};
    // The 40 units from 10 to 50 hold one word of 24 but not two, so three lines of 14 make 42.
    // The rectangle shrinks to the widest line, 10 + 24 = 34, and grows down to 10 + 42 = 52.
    EXPECT_EQ(DrawTextA(canvas.dc(), "aaa bbb ccc", -1, &area, DT_CALCRECT | DT_WORDBREAK), 42);
    EXPECT_EQ(area.left, 10);
    EXPECT_EQ(area.right, 34); // the widest line
    EXPECT_EQ(area.bottom, 52);
    // A single line ignores the width it starts with, here 0, and widens the rectangle to 6 * 8 =
    // 48.
    RECT single{0, 0, 0, 0};
    DrawTextA(canvas.dc(), "Filing", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single.right, 48);
    EXPECT_EQ(single.bottom, 14);
    // A call that only measures leaves no journal entry.
    EXPECT_EQ(journal->count("DrawTextA"), 0);
    EXPECT_FALSE(inkColumns(canvas, RECT{0, 0, 100, 100}).any());
}

TEST_F(GdiText, TabsExpandToTheirStops) {
    useFixedMetrics();
    Canvas canvas(300, 30);
    SetBkMode(canvas.dc(), TRANSPARENT);
    // Default stops every eight average characters (64 units here).
    LONG extent = TabbedTextOutA(canvas.dc(), 0, 0, "a\tb", 3, 0, nullptr, 0);
    // a ends at 8, the tab moves on to 64, and b ends at 72. The low word is the width and the
    // high word the height.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(extent)), 72);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(extent)), 14);
    const INT stops[] = {20, 100};
    extent = TabbedTextOutA(canvas.dc(), 0, 0, "a\tb\tc", 5, 2, stops, 0);
    // a ends at 8 and the tab goes to 20; b ends at 28 and the tab goes to 100; c ends at 108.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(extent)), 108);
    const INT every[] = {30};
    extent = TabbedTextOutA(canvas.dc(), 0, 0, "a\tb\tc", 5, 1, every, 0);
    // A single stop repeats: 8 goes to 30, 38 goes to 60, and c ends at 68.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(extent)), 68);
}

TEST_F(GdiText, GrayStringDrawsInTheGreyTextColour) {
    Canvas canvas(100, 30);
    HFONT font = makeFont("Arial", -20, FW_BOLD);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), Black);
    // With no output function given, the data argument is taken as the string itself.
    ASSERT_TRUE(GrayStringA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>("Ill"), 3, 2, 2, 0, 0));
    bool grey = false;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 30; ++y) {
            const COLORREF c = canvas.pixel(x, y);
            // No pixel may be darker than mid grey, so the black text colour was not used, not
            // even for part of a stroke. At least one pixel must have the system's grey exactly;
            // the large bold font has strokes wide enough for that.
            EXPECT_GE(GetRValue(c), 128);
            grey = grey || c == win32::gdi::systemColor(COLOR_GRAYTEXT);
        }
    EXPECT_TRUE(grey);
    // The grey serves this one call; the DC's own text colour must come through unchanged.
    EXPECT_EQ(GetTextColor(canvas.dc()), Black);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

} // namespace
