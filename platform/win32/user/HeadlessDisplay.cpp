// The headless display: windows paint into images of their own and nothing
// is shown; no input comes from it. The unseen display is the same for a
// program that runs without any display: nobody can look at or read its
// windows' images, so each is a single pixel, and painting clips to it.

#include "platform/win32/gdi/GdiSettings.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/user/DisplayDriver.h"

#include <cairo.h>

namespace win32::user {

namespace {

class HeadlessDisplay final : public DisplayDriver {
public:
    explicit HeadlessDisplay(bool keepsImages = true) : m_keepsImages(keepsImages) {}

    SIZE screenSize() const override {
        const auto& screen = gdi::screenSettings();
        return {screen.width, screen.height};
    }

    cairo_surface_t* createWindowSurface(HWND, int width, int height) override {
        if (!m_keepsImages)
            width = height = 1;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // A window that has not painted yet shows white.
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        return surface;
    }

    void windowSurfaceReleased(HWND) override {}
    void windowPlaced(HWND, const RECT&, bool) override {}
    void present(HWND, const RECT&) override {}
    void cursorChanged(HCURSOR) override {}
    bool takesInput() const override { return false; }

    bool waitForInput(DWORD milliseconds) override {
        Sleep(milliseconds);
        return false;
    }

private:
    bool m_keepsImages;
};

std::unique_ptr<DisplayDriver>& installed() {
    static std::unique_ptr<DisplayDriver> driver;
    return driver;
}

} // namespace

DisplayDriver& displayDriver() {
    static HeadlessDisplay headless;
    return installed() ? *installed() : headless;
}

std::unique_ptr<DisplayDriver> makeUnseenDisplay() {
    return std::make_unique<HeadlessDisplay>(false);
}

void setDisplayDriver(std::unique_ptr<DisplayDriver> driver) {
    installed() = std::move(driver);
}

} // namespace win32::user
