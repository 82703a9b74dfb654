#pragma once

// Where windows appear. The window system keeps one image per top-level
// window and tells the driver what changed; the driver shows the images,
// the pointer's shape, and brings input. The default driver is headless:
// windows paint into their images and nothing is shown; input comes only
// from the test driver.

#include "platform/win32/base/WinTypes.h"
#include "platform/win32/gdi/FontEngine.h"

#include <memory>
#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace win32::user {

class DisplayDriver {
public:
    virtual ~DisplayDriver() = default;

    // The screen in pixels.
    virtual SIZE screenSize() const = 0;

    // A new image of a top-level window's size (the window system owns the
    // reference it gets); the driver may keep its own reference to show it.
    virtual cairo_surface_t* createWindowSurface(HWND topLevel, int width, int height) = 0;
    // The window's image is no longer used (the window died or was resized).
    virtual void windowSurfaceReleased(HWND topLevel) = 0;
    // A top-level window was shown, hidden or moved to this screen rectangle.
    virtual void windowPlaced(HWND topLevel, const RECT& screen, bool visible) = 0;
    // The part of a top-level window's image (window coordinates) that changed.
    virtual void present(HWND topLevel, const RECT& area) = 0;

    // The pointer's shape changed.
    virtual void cursorChanged(HCURSOR cursor) = 0;

    // Whether anybody can answer what the program asks: false where nothing
    // is shown, so that a modal loop does not wait for ever.
    virtual bool takesInput() const = 0;

    static constexpr DWORD Forever = 0xFFFFFFFF;

    // Waits for input for at most `milliseconds` (Forever: until some comes)
    // and queues it through the window system's input functions; false when
    // nothing came.
    virtual bool waitForInput(DWORD milliseconds) = 0;
    // Queues the input that has arrived, without waiting.
    virtual void pollInput() {}

    // A top-level window became the active one: it comes to the front and
    // takes the keyboard.
    virtual void windowActivated(HWND topLevel) {}
    // The window that holds the pointer changed (null: none does).
    virtual void captureChanged(HWND capture) {}

    // The program put text on its clipboard, or emptied it (nothing).
    virtual void clipboardChanged(const std::optional<std::string>& text) {}
    // Whether another program holds the clipboard now.
    virtual bool outsideClipboardOwned() { return false; }
    // Text another program has put on the clipboard since; nothing while
    // the program's own clipboard is the one that counts.
    virtual std::optional<std::string> outsideClipboardText() { return std::nullopt; }

    // The program asked for a beep (MessageBeep): the display's bell rings.
    virtual void bell() {}
};

// The driver in use (the headless one unless another was installed).
DisplayDriver& displayDriver();
// A headless driver for a program that runs without any display, where
// nobody can see or read what its windows paint: their images are a single
// pixel, so that painting them costs no memory.
std::unique_ptr<DisplayDriver> makeUnseenDisplay();
// Installs a driver; nullptr goes back to the headless one.
void setDisplayDriver(std::unique_ptr<DisplayDriver> driver);

// Starts reading the fonts while the program starts, with the faces the
// windows' captions and menus are drawn with and the fonts the program
// names, which it will soon measure text in (see win32::gdi::prepareFonts).
void prepareWindowFonts(std::vector<gdi::FontToMeasure> fonts = {});
// Starts reading them earlier still, from a start-up initialiser; the
// program's entry then calls prepareWindowFonts first thing, to name the
// faces (see win32::gdi::startFontThread).
void startReadingFonts();

} // namespace win32::user
