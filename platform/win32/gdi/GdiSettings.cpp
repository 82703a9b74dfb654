#include "platform/win32/gdi/GdiSettings.h"

#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/kernel/Settings.h"

#include <cstdlib>
#include <optional>

namespace win32::gdi {

namespace {

// Set by a test; otherwise the [Screen] section of the platform settings
// (Width, Height, Dpi, BitsPerPixel) over the defaults.
std::optional<ScreenSettings>& screenOverride() {
    static std::optional<ScreenSettings> settings;
    return settings;
}

int settingOr(const char* key, int fallback) {
    const std::optional<std::string> text = win32::settings::value("Screen", key);
    if (!text)
        return fallback;
    const int value = std::atoi(text->c_str());
    return value > 0 ? value : fallback;
}

const ScreenSettings& screenFromSettings() {
    static ScreenSettings settings;
    static unsigned generation = 0;
    if (generation != win32::settings::generation()) {
        generation = win32::settings::generation();
        const ScreenSettings defaults;
        settings.width = settingOr("Width", defaults.width);
        settings.height = settingOr("Height", defaults.height);
        settings.dpi = settingOr("Dpi", defaults.dpi);
        settings.bitsPerPixel = settingOr("BitsPerPixel", defaults.bitsPerPixel);
    }
    return settings;
}

std::optional<FixedFontMetrics>& fixedMetrics() {
    static std::optional<FixedFontMetrics> metrics;
    return metrics;
}

// The Windows Standard scheme.
constexpr COLORREF StandardScheme[SystemColorCount] = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(223, 223, 223), // 3-D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(192, 192, 192), // (unused)
    RGB(0, 0, 255),     // hot-tracked item
    RGB(16, 132, 208),  // active caption gradient
    RGB(181, 181, 181), // inactive caption gradient
    RGB(49, 106, 197),  // menu highlight
    RGB(236, 233, 216), // menu bar
};

COLORREF* schemeColors() {
    static COLORREF colors[SystemColorCount] = {};
    static bool filled = false;
    if (!filled) {
        for (int i = 0; i < SystemColorCount; ++i)
            colors[i] = StandardScheme[i];
        filled = true;
    }
    return colors;
}

} // namespace

const ScreenSettings& screenSettings() {
    return screenOverride() ? *screenOverride() : screenFromSettings();
}
void setScreenSettings(const ScreenSettings& settings) {
    screenOverride() = settings;
}

void setFixedFontMetrics(const FixedFontMetrics* metrics) {
    if (metrics)
        fixedMetrics() = *metrics;
    else
        fixedMetrics().reset();
}

const FixedFontMetrics* fixedFontMetrics() {
    return fixedMetrics() ? &*fixedMetrics() : nullptr;
}

COLORREF systemColor(int index) {
    if (index < 0 || index >= SystemColorCount)
        return 0;
    return schemeColors()[index];
}

void setSystemColor(int index, COLORREF color) {
    if (index >= 0 && index < SystemColorCount)
        schemeColors()[index] = color & 0xFFFFFF;
}

void resetSystemColors() {
    for (int i = 0; i < SystemColorCount; ++i)
        schemeColors()[i] = StandardScheme[i];
}

void resetSettings() {
    screenOverride().reset();
    fixedMetrics().reset();
    resetSystemColors();
}

} // namespace win32::gdi
