#pragma once

// Fonts through fontconfig, FreeType and cairo: which installed face a
// Windows face name is drawn with, and a font realised at one pixel size
// with its Windows-style metrics and a per-byte table of glyphs and
// advances, so that measuring text is a table walk. An advance is measured
// the first time it is asked for: most fonts are used for few characters.

#include "platform/win32/gdi/GdiTypes.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace win32::gdi {

// What a Windows face name is drawn with.
struct FaceChoice {
    std::string family;       // the fontconfig family asked for
    bool symbolTable = false; // the face's byte codes are symbols (WingDings)
    bool forceBold = false;   // the face is always bold ("System")
};
FaceChoice mapWindowsFace(const char* face, BYTE pitchAndFamily);

// A font at one size in device pixels. Metrics are whole pixels.
struct RealizedFont {
    cairo_scaled_font_t* scaled = nullptr;
    std::string family; // the family actually used
    double em = 0;      // the character (em) height in pixels
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 1; // pixels below the baseline
    int underlineThickness = 1;
    bool fixedPitch = false;
    bool bold = false;
    bool italic = false;
    std::uint32_t glyph[256] = {};

    RealizedFont() {
        for (std::atomic<int>& a : m_advance)
            a.store(Unmeasured, std::memory_order_relaxed);
    }
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    // The advance of the byte's glyph in whole pixels.
    int advance(unsigned char c) const;

private:
    static constexpr int Unmeasured = INT_MIN;
    mutable std::atomic<int> m_advance[256];
};

// A face that text is drawn with through cairo's own font names (a frame's
// caption, the menus), at a size in pixels.
struct CairoFace {
    std::string family;
    bool bold = false;
    double size = 0;
};

// A font the program will soon measure text in, as realizeFont takes it.
struct FontToMeasure {
    const char* face = "";
    int deviceHeight = 0;
    int weight = FW_NORMAL;
    int dpi = 96;
};

// Starts reading the font configuration (every installed face and how a
// name maps to one, most of the cost of the first font) on a thread of its
// own, so that the program's start does its other work meanwhile; the free
// faces the common Windows faces map to are opened there, the faces given
// are found as cairo finds them when first drawn, and then the fonts given
// are realised and the advances of their printable characters measured,
// which the program would otherwise do one character at a time as it lays
// out its first text. Called once by the program's entry before any text is
// measured (once a font has been asked for it does nothing); the first font
// asked for waits until the configuration is read, and for a free face only
// while the thread is opening it; a character being measured on the thread
// is waited for, the others are measured by whoever needs them first.
void prepareFonts(std::vector<CairoFace> faces = {}, std::vector<FontToMeasure> fonts = {});
// Starts the same thread before the faces are known, from a start-up
// initialiser, so that the configuration is read beside the others: it
// opens the free faces and then waits for prepareFonts to name the faces,
// which the program's entry does first.
void startFontThread();
// Waits until fonts can be asked for, also through cairo's own font names:
// a caller that names a face to cairo calls this first, so that the
// configuration is never read twice at once.
void fontsReady();

// Realises `font` with its height given in device pixels (negative: the
// character height, positive: the cell height, zero: 12 points at `dpi`).
// Realised fonts are kept for the life of the process and shared.
const RealizedFont& realizeFont(const LOGFONTA& font, int deviceHeight, int dpi);

// The height to realise a font at on a display. A raster face comes in a
// few sizes only and is not drawn smaller than its smallest ("MS Sans Serif":
// 8 points, a 13-pixel cell with an 11-pixel character at 96 dots an inch),
// so a smaller height gets that smallest size; other faces, and printers,
// where a scalable face stands in, take the height asked for. Heights as
// realizeFont takes them.
int displayFontHeight(const LOGFONTA& font, int deviceHeight, int dpi);

// The Unicode code point of a Windows-1252 byte.
std::uint32_t cp1252ToUnicode(unsigned char c);

} // namespace win32::gdi
