#pragma once

// Settings of the drawing interface that the platform settings and tests
// change: the screen's size, resolution and colour depth, and the
// fixed-metrics font mode that makes text measurement deterministic.

namespace win32::gdi {

struct ScreenSettings {
    int width = 1024;
    int height = 768;
    int dpi = 96;          // LOGPIXELSX and LOGPIXELSY of the screen
    int bitsPerPixel = 32; // 8 makes a 256-colour screen (RASTERCAPS gains RC_PALETTE)
};

// The screen: the [Screen] section of the platform settings (Width, Height,
// Dpi, BitsPerPixel) over the defaults above, unless a test has set it.
const ScreenSettings& screenSettings();
void setScreenSettings(const ScreenSettings& settings);

// In fixed-metrics mode every font measures the same, in logical units:
// each character advances `advance`, and a line is `ascent` + `descent`
// high. Text is still drawn with the real faces, at those positions.
struct FixedFontMetrics {
    int advance = 8;
    int ascent = 10;
    int descent = 3;
};

// Null switches back to the real metrics of the mapped fonts.
void setFixedFontMetrics(const FixedFontMetrics* metrics);
const FixedFontMetrics* fixedFontMetrics();

// Screen (back to the settings), font mode and system colours back to
// their defaults.
void resetSettings();

} // namespace win32::gdi
