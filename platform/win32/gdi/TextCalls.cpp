// Text: measuring and drawing single runs, tabbed text, grey text and
// formatted text in a rectangle. Layout is done in device pixels with the
// font realised at the DC's scale; answers are converted back to logical units.

#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/FontEngine.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiSettings.h"
#include "platform/win32/gdi/SysColors.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace win32::gdi;

// The DC's font in device pixels; in the fixed-metrics mode, the fixed
// metrics scaled to the device.
struct DeviceFont {
    // Glyphs and the underline are taken from here in both modes; the fixed metrics replace only
    // the measurements.
    const RealizedFont* real = nullptr;
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int externalLeading = 0;
    int aveCharWidth = 1;
    int fixedAdvance = -1; // at least 0 in the fixed-metrics mode

    // Every width in device pixels is summed from this, so measuring and placing agree. The cast
    // keeps characters from 0x80 up from becoming negative indexes where char is signed.
    int advance(char c) const {
        return fixedAdvance >= 0 ? fixedAdvance : real->advance(static_cast<unsigned char>(c));
    }
};

// Finds the realised font for the DC's current scale and fills in the measurements that layout
// uses. Callers take a new one per call, because a change of font or mapping makes the old one
// stale.
DeviceFont deviceFont(DeviceContext& dc) {
    FontObject& font = *dc.state.font;
    const LONG h = font.log.lfHeight;
    // The sign of lfHeight carries meaning (negative: character height, positive: cell height), so
    // only the magnitude is converted and the sign is put back. At two pixels per unit, -13
    // becomes -26.
    int deviceHeight = h < 0 ? -dc.lengthToDeviceY(-h) : dc.lengthToDeviceY(h);
    const int dpi = dc.caps().logPixelsY;
    if (dc.kind() != DeviceContext::Kind::Printer)
        deviceHeight = displayFontHeight(font.log, deviceHeight, dpi);
    // The cache sits on the font object, which can be used at different scales, so both the height
    // and the resolution must match. Only the latest realisation is remembered, and as a pointer,
    // so the realised font has to outlive it.
    if (!font.cached || font.cachedHeight != deviceHeight || font.cachedDpi != dpi) {
        font.cached = &realizeFont(font.log, deviceHeight, dpi);
        font.cachedHeight = deviceHeight;
        font.cachedDpi = dpi;
    }
    DeviceFont out;
    out.real = font.cached;
    if (const FixedFontMetrics* fixed = fixedFontMetrics()) {
        out.fixedAdvance = dc.lengthToDeviceX(fixed->advance);
        out.ascent = dc.lengthToDeviceY(fixed->ascent);
        out.descent = dc.lengthToDeviceY(fixed->descent);
        // At least 1, because tab steps are built from this value and divided by.
        out.aveCharWidth = std::max(1, out.fixedAdvance);
    } else {
        out.ascent = out.real->ascent;
        out.descent = out.real->descent;
        out.externalLeading = out.real->externalLeading;
        out.aveCharWidth = std::max(1, out.real->aveCharWidth);
    }
    out.height = out.ascent + out.descent;
    return out;
}

int textWidth(const DeviceFont& font, const char* text, int count) {
    int width = 0;
    for (int i = 0; i < count; ++i)
        width += font.advance(text[i]);
    return width;
}

// A negative count means the text ends at its NUL. Null text counts as empty whatever the count
// says, so the loops that follow never touch it.
int countOf(const char* text, int count) {
    if (!text)
        return 0;
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

// One run of glyphs at a baseline; positions are the left edge of each
// character. Underlined characters get a bar under them.
struct Run {
    // Not owned: the characters must stay alive and unmoved until drawRuns has finished.
    const char* text = nullptr;
    int count = 0;
    std::vector<int> x; // device x of each character
    int baseline = 0;
    std::vector<bool> underlined; // empty: none
};

// Places each character at the sum of the advances before it. If given, `advances` needs at least
// run.count entries and replaces the font's own widths.
void layoutRun(Run& run, const DeviceFont& font, int left, const std::vector<int>* advances = nullptr) {
    run.x.resize(static_cast<size_t>(run.count));
    int x = left;
    for (int i = 0; i < run.count; ++i) {
        run.x[static_cast<size_t>(i)] = x;
        x += advances ? (*advances)[static_cast<size_t>(i)] : font.advance(run.text[i]);
    }
}

// Draws glyphs and underlines only; backgrounds are filled by the callers beforehand, or they
// would cover the text. Without a scaled font nothing is drawn, yet callers still get their widths
// and positions, since those are computed separately.
void drawRuns(DeviceContext& dc, const DeviceFont& font, const std::vector<Run>& runs, COLORREF color,
              const RECT* clip) {
    if (!font.real || !font.real->scaled)
        return;
    cairo_t* cr = dc.beginDraw();
    if (!cr)
        return;
    if (clip) {
        cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
        cairo_clip(cr);
    }
    setSourceColor(cr, dc.deviceColor(color));
    cairo_set_scaled_font(cr, font.real->scaled);
    std::vector<cairo_glyph_t> glyphs;
    for (const Run& run : runs) {
        glyphs.clear();
        for (int i = 0; i < run.count; ++i) {
            // The glyph table is indexed by byte value, so the character must be unsigned here as
            // well.
            const auto c = static_cast<unsigned char>(run.text[i]);
            glyphs.push_back(cairo_glyph_t{font.real->glyph[c],
                                           static_cast<double>(run.x[static_cast<size_t>(i)]),
                                           static_cast<double>(run.baseline)});
        }
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        for (size_t i = 0; i < run.underlined.size(); ++i) {
            if (!run.underlined[i])
                continue;
            // Keeps the bar inside the descent where it can: with descent 3 and underline position
            // 4, it starts min(4, 2) = 2 pixels below the baseline. With no descent it still
            // starts 1 pixel below.
            const int top =
                run.baseline + std::min(font.real->underlinePosition, std::max(1, font.descent - 1));
            cairo_rectangle(cr, run.x[i], top, font.advance(run.text[i]), font.real->underlineThickness);
        }
        // The underline rectangles were gathered into one path, which is filled once per run and
        // thereby cleared for the next run.
        cairo_fill(cr);
    }
    dc.endDraw(cr);
}

// Where a run of `width` starts and its baseline, for a reference point and
// the DC's text alignment.
void alignRun(const DcState& s, const DeviceFont& font, POINT p, int width, int& left, int& baseline) {
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the larger
    // value serves as the mask and the result is compared for equality. Testing single bits would
    // take centred text for right-aligned. With ascent 12 and descent 3, a reference y of 100
    // gives baseline 112 for top, 97 for bottom and 100 for baseline alignment.
    const UINT horizontal = s.textAlign & TA_CENTER;
    left = horizontal == TA_CENTER ? p.x - width / 2 : horizontal == TA_RIGHT ? p.x - width : p.x;
    const UINT vertical = s.textAlign & TA_BASELINE;
    baseline = vertical == TA_BASELINE ? p.y : vertical == TA_BOTTOM ? p.y - font.descent : p.y + font.ascent;
}

// Text at a reference point, as TextOutA and ExtTextOutA place it. Answers the
// device width of the run.
int outputText(DeviceContext& dc, POINT reference, const char* text, int count,
               const std::vector<int>* advances, bool fillCell, const RECT* clip) {
    const DeviceFont font = deviceFont(dc);
    int width = 0;
    // Caller-supplied advances decide the width too, so alignment, the filled cell and the current
    // position all follow the spacing that is really drawn.
    if (advances)
        for (int a : *advances)
            width += a;
    else
        width = textWidth(font, text, count);
    const bool updateCp = (dc.state.textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the point passed in is ignored and the DC's current position, kept in
    // logical units, is used.
    const POINT p = updateCp ? dc.toDevice(dc.state.position.x, dc.state.position.y) : reference;
    int left = 0;
    int baseline = 0;
    alignRun(dc.state, font, p, width, left, baseline);
    // The cell spans ascent to descent around the baseline and must be filled before the glyphs
    // are drawn.
    if (fillCell)
        fillDeviceRect(dc, RECT{left, baseline - font.ascent, left + width, baseline + font.descent},
                       dc.state.bkColor);
    Run run;
    run.text = text;
    run.count = count;
    run.baseline = baseline;
    layoutRun(run, font, left, advances);
    drawRuns(dc, font, {run}, dc.state.textColor, clip);
    if (updateCp) {
        const UINT horizontal = dc.state.textAlign & TA_CENTER;
        // The current position moves to the far end of the run: its right end for left-aligned
        // text, its left end for right-aligned text. Centred text leaves x where it was.
        const int next = horizontal == TA_RIGHT ? left : horizontal == TA_CENTER ? p.x : left + width;
        dc.state.position = dc.toLogical(next, p.y);
    }
    return width;
}

// Adds a text call to the journal if journaling is on. Callers make sure that null text comes with
// a count of 0, which the string copy relies on. `coords` is formatted before it is moved into the
// entry.
void recordText(DeviceContext& dc, const char* function, const char* text, int count,
                std::vector<LONG> coords, const std::string& tail, DWORD flags) {
    if (!dc.journaling())
        return;
    JournalEntry e = dc.entry(function);
    e.text.assign(text ? text : "", static_cast<size_t>(count));
    e.shownText = e.text;
    e.flags = flags;
    e.args = quoteText(text, count) + " " + formatCoords(coords) + tail;
    e.coords = std::move(coords);
    dc.record(std::move(e));
}

} // namespace

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    // The fixed metrics are already logical units, so they are answered directly, without the
    // rounding of a trip through device pixels. An advance of 7 gives 5 characters a width of 35
    // at any scale.
    if (const FixedFontMetrics* fixed = fixedFontMetrics()) {
        *size = SIZE{count * fixed->advance, fixed->ascent + fixed->descent};
        return TRUE;
    }
    const DeviceFont font = deviceFont(*dc);
    *size = SIZE{dc->lengthToLogicalX(textWidth(font, text, count)), dc->lengthToLogicalY(font.height)};
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !metrics)
        return FALSE;
    const DeviceFont font = deviceFont(*dc);
    const LOGFONTA& log = dc->state.font->log;
    TEXTMETRICA& tm = *metrics;
    // Clears all fields first; in the fixed-metrics mode the leadings then stay 0.
    tm = TEXTMETRICA{};
    if (const FixedFontMetrics* fixed = fixedFontMetrics()) {
        tm.tmAscent = fixed->ascent;
        tm.tmDescent = fixed->descent;
        tm.tmHeight = fixed->ascent + fixed->descent;
        tm.tmAveCharWidth = fixed->advance;
        tm.tmMaxCharWidth = fixed->advance;
    } else {
        const RealizedFont& real = *font.real;
        tm.tmAscent = dc->lengthToLogicalY(real.ascent);
        tm.tmDescent = dc->lengthToLogicalY(real.descent);
        // Summed from the converted parts rather than converted itself, so that height equals
        // ascent plus descent even after rounding.
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmInternalLeading = dc->lengthToLogicalY(real.internalLeading);
        tm.tmExternalLeading = dc->lengthToLogicalY(real.externalLeading);
        tm.tmAveCharWidth = dc->lengthToLogicalX(real.aveCharWidth);
        tm.tmMaxCharWidth = dc->lengthToLogicalX(real.maxCharWidth);
    }
    const bool bold = font.real && font.real->bold;
    // A weight of 0 in the LOGFONT means "don't care", so the answer then comes from the font that
    // was actually realised.
    tm.tmWeight = log.lfWeight ? log.lfWeight : (bold ? FW_BOLD : FW_NORMAL);
    tm.tmDigitizedAspectX = dc->caps().logPixelsX;
    tm.tmDigitizedAspectY = dc->caps().logPixelsY;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = log.lfItalic;
    tm.tmUnderlined = log.lfUnderline;
    tm.tmStruckOut = log.lfStrikeOut;
    const bool fixedPitch = font.real && font.real->fixedPitch;
    BYTE family = log.lfPitchAndFamily & 0xF0;
    // If the LOGFONT names no family, one is derived: fixed pitch gives FF_MODERN, a name with
    // "Serif" but without "Sans" gives FF_ROMAN, and the rest FF_SWISS.
    if (!family && font.real) {
        const std::string& name = font.real->family;
        const bool serif = name.find("Serif") != std::string::npos && name.find("Sans") == std::string::npos;
        family = fixedPitch ? FF_MODERN : serif ? FF_ROMAN : FF_SWISS;
    }
    // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts in Win32, hence the
    // inverted condition.
    tm.tmPitchAndFamily =
        static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR | (fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = log.lfCharSet;
    return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || count < 0 || (count > 0 && !text))
        return FALSE;
    const POINT p = dc->toDevice(x, y);
    recordText(*dc, "TextOutA", text, count, {p.x, p.y}, "", 0);
    outputText(*dc, p, text, count, nullptr, dc->state.bkMode == OPAQUE, nullptr);
    return TRUE;
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || (count > 0 && !text))
        return FALSE;
    const POINT p = dc->toDevice(x, y);
    RECT deviceRect{0, 0, 0, 0};
    std::vector<LONG> coords{p.x, p.y};
    if (rect) {
        deviceRect = normalized(dc->toDevice(*rect));
        coords.insert(coords.end(), {deviceRect.left, deviceRect.top, deviceRect.right, deviceRect.bottom});
    }
    const int n = static_cast<int>(count);
    recordText(*dc, "ExtTextOutA", text, n, coords, " " + hex(options), options);
    // The rectangle is filled before the check for empty text, because a call with ETO_OPAQUE and
    // no characters is a common way to fill a rectangle.
    if (rect && (options & ETO_OPAQUE))
        fillDeviceRect(*dc, deviceRect, dc->state.bkColor);
    if (n == 0)
        return TRUE;
    // Each distance is converted to device pixels on its own, so rounding happens per character.
    std::vector<int> advances;
    if (dx)
        for (int i = 0; i < n; ++i)
            advances.push_back(dc->lengthToDeviceX(dx[i]));
    // An opaque rectangle already supplies the background, so the character cell is filled only
    // when there was none.
    const bool fillCell = dc->state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE));
    outputText(*dc, p, text, n, dx ? &advances : nullptr, fillCell,
               rect && (options & ETO_CLIPPED) ? &deviceRect : nullptr);
    return TRUE;
}

namespace {

// The device x of the tab stop after `x`: the stops given (logical, measured
// from the tab origin), or every eight average characters.
int nextTabStop(DeviceContext& dc, const DeviceFont& font, int x, int origin, int tabCount,
                const INT* stops) {
    // A single positive stop repeats at that interval. With origin 10, step 50 and x 75 the next
    // stop is 10 + (65 / 50 + 1) * 50 = 110. An x exactly on a stop moves on to the following one.
    if (tabCount == 1 && stops && stops[0] > 0) {
        const int step = dc.lengthToDeviceX(stops[0]);
        return origin + ((x - origin) / step + 1) * step;
    }
    // The first listed stop beyond x wins, which expects the list in ascending order. Past the
    // last one, the default spacing below takes over.
    if (tabCount > 1 && stops) {
        for (int i = 0; i < tabCount; ++i) {
            const int stop = origin + dc.lengthToDeviceX(stops[i]);
            if (stop > x)
                return stop;
        }
    }
    const int step = 8 * font.aveCharWidth;
    return origin + ((x - origin) / step + 1) * step;
}

} // namespace

LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                    int tabOrigin) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || count < 0 || (count > 0 && !text))
        return 0;
    const POINT p = dc->toDevice(x, y);
    recordText(*dc, "TabbedTextOutA", text, count, {p.x, p.y}, "", 0);
    const DeviceFont font = deviceFont(*dc);
    // Only x is wanted; y is passed along because the conversion takes a whole point.
    const int origin = dc->toDevice(tabOrigin, y).x;
    int left = p.x;
    int start = 0;
    // Runs one step past the last character so that the text after the final tab is drawn as well.
    // "a\tb" gives the segments "a" and "b"; the tab itself is never drawn, it only moves `left`.
    for (int i = 0; i <= count; ++i) {
        if (i < count && text[i] != '\t')
            continue;
        left += outputText(*dc, POINT{left, p.y}, text + start, i - start, nullptr,
                           dc->state.bkMode == OPAQUE, nullptr);
        if (i < count)
            left = nextTabStop(*dc, font, left, origin, tabCount, tabStops);
        start = i + 1;
    }
    // Low word width, high word height, both logical. The width includes the gaps made by tabs.
    return MAKELONG(dc->lengthToLogicalX(left - p.x), dc->lengthToLogicalY(font.height));
}

BOOL GrayStringA(HDC hdc, HBRUSH, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int, int) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    // Colour and mode are changed on the DC itself, so that a callback drawing through `hdc` gets
    // them too. Both are put back before returning, also when the callback reports failure.
    const COLORREF oldText = dc->state.textColor;
    const int oldMode = dc->state.bkMode;
    dc->state.textColor = systemColor(COLOR_GRAYTEXT);
    dc->state.bkMode = TRANSPARENT;
    BOOL ok = TRUE;
    if (output) {
        const POINT p = dc->toDevice(x, y);
        // With a callback, `data` is the caller's own value and need not be text, so the entry is
        // recorded with an empty string.
        recordText(*dc, "GrayStringA", "", 0, {p.x, p.y}, "", 0);
        ok = output(hdc, data, count);
    } else {
        const char* text = reinterpret_cast<const char*>(data);
        const int n = count > 0 ? count : countOf(text, -1);
        const POINT p = dc->toDevice(x, y);
        recordText(*dc, "GrayStringA", text, n, {p.x, p.y}, "", 0);
        outputText(*dc, p, text, n, nullptr, false, nullptr);
    }
    dc->state.textColor = oldText;
    dc->state.bkMode = oldMode;
    return ok;
}

namespace {

// The characters DrawTextA shows: without DT_NOPREFIX "&x" shows x
// underlined and "&&" shows one "&".
struct Shown {
    std::string chars;
    // Kept the same length as `chars`, one flag per shown character, so one index serves both.
    std::vector<bool> underlined;
};

// Turns "A&B&&C" into "AB&C" with only the B flagged. Layout and drawing work on this result, so
// their indexes refer to the shown characters and not to the caller's text.
Shown applyPrefix(const char* text, int count, bool prefix) {
    Shown out;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (prefix && c == '&') {
            if (i + 1 >= count)
                break; // a lone trailing ampersand shows nothing
            ++i;
            out.chars += text[i];
            out.underlined.push_back(text[i] != '&');
            continue;
        }
        out.chars += c;
        out.underlined.push_back(false);
    }
    return out;
}

// A half-open range [begin, end) of indexes into the shown characters; begin == end is an empty
// line.
struct Line {
    int begin;
    int end;
};

// Splits and measures the shown text in device pixels. It holds references to the font and the
// characters, so both must outlive it.
class TextBlock {
public:
    TextBlock(const DeviceFont& font, const Shown& shown, bool expandTabs)
        : m_font(font), m_shown(shown), m_expandTabs(expandTabs) {}

    // A tab's width depends on where it starts, so `x` must be the distance from the line's left
    // edge. With an average width of 6 the step is 48: a tab at x 50 advances 46, to 96, and one
    // at x 48 advances a full 48.
    int advanceAt(int i, int x) const {
        const char c = m_shown.chars[static_cast<size_t>(i)];
        if (c == '\t' && m_expandTabs) {
            const int step = 8 * m_font.aveCharWidth;
            return (x / step + 1) * step - x;
        }
        return m_font.advance(c);
    }

    int width(const Line& line) const {
        int x = 0;
        for (int i = line.begin; i < line.end; ++i)
            x += advanceAt(i, x);
        return x;
    }

    // Empty text still gives one empty line, so it has a height. With DT_SINGLELINE, line breaks
    // stay in the line as ordinary characters.
    std::vector<Line> lines(UINT format, int maxWidth) const {
        const int n = static_cast<int>(m_shown.chars.size());
        std::vector<Line> out;
        if (format & DT_SINGLELINE) {
            out.push_back(Line{0, n});
            return out;
        }
        int begin = 0;
        while (begin <= n) {
            int end = begin;
            while (end < n && m_shown.chars[static_cast<size_t>(end)] != '\n' &&
                   m_shown.chars[static_cast<size_t>(end)] != '\r')
                ++end;
            if (format & DT_WORDBREAK)
                wrap(Line{begin, end}, maxWidth, out);
            else
                out.push_back(Line{begin, end});
            if (end >= n)
                break;
            // "\r\n" counts as one break, while "\n\n" leaves an empty line between its two
            // breaks.
            begin = end + 1;
            if (m_shown.chars[static_cast<size_t>(end)] == '\r' && begin < n &&
                m_shown.chars[static_cast<size_t>(begin)] == '\n')
                ++begin;
            if (begin == n)
                break; // a final line break starts no empty line
        }
        return out;
    }

private:
    bool isBlank(int i) const { return m_shown.chars[static_cast<size_t>(i)] == ' '; }

    // Breaks a paragraph at blanks; a word longer than the line stays whole
    // on a line of its own (and is clipped at the rectangle's edge).
    void wrap(Line paragraph, int maxWidth, std::vector<Line>& out) const {
        int pos = paragraph.begin;
        // Keeps an empty paragraph as an empty line; the loop below would add nothing for it.
        if (pos == paragraph.end) {
            out.push_back(paragraph);
            return;
        }
        while (pos < paragraph.end) {
            const int start = pos;
            int x = 0;
            int i = start;
            int lineEnd = paragraph.end;
            int next = paragraph.end;
            for (; i < paragraph.end; ++i) {
                const int w = advanceAt(i, x);
                // The test i > start lets the first character through whatever its width, so every
                // pass consumes something and the loop ends.
                if (x + w > maxWidth && i > start) {
                    int breakAt = i;
                    if (!isBlank(i)) {
                        // Looks back for the last blank that fits. For "aa bb cc" at 10 pixels a
                        // character and a limit of 40, the second b overflows at index 4, the
                        // blank at 2 is found, the line is [0, 2) and the next starts at 3.
                        int space = i - 1;
                        while (space > start && !isBlank(space))
                            --space;
                        if (isBlank(space)) {
                            breakAt = space;
                        } else {
                            breakAt = i;
                            while (breakAt < paragraph.end && !isBlank(breakAt))
                                ++breakAt;
                        }
                    }
                    // Blanks around the break belong to neither line, so they add no width to
                    // centred or right-aligned text. Skipping them also moves `next` forward when
                    // the only blank found is the first character.
                    lineEnd = breakAt;
                    while (lineEnd > start && isBlank(lineEnd - 1))
                        --lineEnd;
                    next = breakAt;
                    while (next < paragraph.end && isBlank(next))
                        ++next;
                    break;
                }
                x += w;
            }
            out.push_back(Line{start, lineEnd});
            pos = next;
        }
    }

    const DeviceFont& m_font;
    const Shown& m_shown;
    bool m_expandTabs;
};

} // namespace

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !rect)
        return 0;
    const int n = countOf(text, count);
    const DeviceFont font = deviceFont(*dc);
    const Shown shown = applyPrefix(text, n, !(format & DT_NOPREFIX));
    const TextBlock block(font, shown, (format & DT_EXPANDTABS) != 0);
    const RECT area = dc->toDevice(*rect);
    // An inverted rectangle counts as width 0, at which word breaking puts each word on its own
    // line.
    const std::vector<Line> lines =
        block.lines(format, std::max(0L, static_cast<long>(area.right - area.left)));
    const int lineHeight = font.height;
    const int blockHeight = lineHeight * static_cast<int>(lines.size());

    // Measuring returns before anything is journaled or drawn. Only right and bottom are changed;
    // left and top stay as the anchor.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, block.width(line));
        const POINT corner = dc->toLogical(area.left + widest, area.top + blockHeight);
        rect->right = corner.x;
        rect->bottom = corner.y;
        return dc->lengthToLogicalY(blockHeight);
    }

    int top = area.top;
    // Vertical placement applies to single lines only; other text starts at the top of the
    // rectangle.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = (area.top + area.bottom - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = area.bottom - lineHeight;
    }

    if (dc->journaling()) {
        JournalEntry e = dc->entry("DrawTextA");
        e.text.assign(text ? text : "", static_cast<size_t>(n));
        for (const Line& line : lines) {
            if (&line != &lines.front())
                e.shownText += '\n';
            for (int i = line.begin; i < line.end; ++i) {
                // Taken before the character is appended, so it is the character's index in
                // shownText, line breaks included: with lines "ab" and "cd", an underlined c is
                // recorded as 3.
                if (shown.underlined[static_cast<size_t>(i)])
                    e.underlined.push_back(static_cast<int>(e.shownText.size()));
                e.shownText += shown.chars[static_cast<size_t>(i)];
            }
        }
        e.flags = format;
        const RECT box = normalized(area);
        e.coords = {box.left, box.top, box.right, box.bottom};
        e.args = quoteText(text, n) + " " + formatCoords(e.coords) + " " + hex(format);
        dc->record(std::move(e));
    }

    std::vector<Run> runs;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const int width = block.width(line);
        // Compared as a pair, so setting both flags matches neither case and gives left alignment.
        const UINT horizontal = format & (DT_CENTER | DT_RIGHT);
        const int left = horizontal == DT_CENTER  ? (area.left + area.right - width) / 2
                         : horizontal == DT_RIGHT ? area.right - width
                                                  : area.left;
        const int lineTop = top + static_cast<int>(k) * lineHeight;
        if (dc->state.bkMode == OPAQUE)
            fillDeviceRect(*dc, RECT{left, lineTop, left + width, lineTop + lineHeight}, dc->state.bkColor);
        Run run;
        run.text = shown.chars.data() + line.begin;
        run.count = line.end - line.begin;
        run.baseline = lineTop + font.ascent;
        run.x.resize(static_cast<size_t>(run.count));
        run.underlined.assign(shown.underlined.begin() + line.begin, shown.underlined.begin() + line.end);
        // Repeats the walk of TextBlock::width instead of using layoutRun, since tab advances
        // depend on the position within the line.
        int x = 0;
        for (int i = line.begin; i < line.end; ++i) {
            run.x[static_cast<size_t>(i - line.begin)] = left + x;
            x += block.advanceAt(i, x);
        }
        runs.push_back(std::move(run));
    }
    std::string blanks; // expanded tabs are spacing only: they draw as blanks
    if (format & DT_EXPANDTABS) {
        // The copy has the same length, so the line offsets still fit, and the x positions are
        // already set, so swapping the characters moves nothing. It has to live until drawRuns is
        // done.
        blanks = shown.chars;
        std::replace(blanks.begin(), blanks.end(), '\t', ' ');
        for (size_t k = 0; k < runs.size(); ++k)
            runs[k].text = blanks.data() + lines[k].begin;
    }
    const RECT clip = normalized(area);
    drawRuns(*dc, font, runs, dc->state.textColor, (format & DT_NOCLIP) ? nullptr : &clip);

    // For centred or bottom text the answer is the distance from the rectangle's top to the bottom
    // of the text. With top 10, bottom 50 and line height 16, the text starts at 22 and the result
    // is 22 - 10 + 16 = 28 pixels, then converted to logical units.
    const int drawnBottom = top - area.top + blockHeight;
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return dc->lengthToLogicalY(drawnBottom);
    return dc->lengthToLogicalY(blockHeight);
}
