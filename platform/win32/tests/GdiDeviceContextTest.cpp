/*
 * Checks the state a device context carries: its default and selected objects, the save stack,
 * coordinate mapping, clipping, device capabilities and palettes. Most tests make a memory DC or a
 * Canvas, change its state through GDI calls and read it back through the matching getters or
 * through pixels. Screen settings are shared by the whole process and are read through newly
 * created screen DCs, so tests that change them set them before createScreenDC and reset them at
 * the end. Objects are generally taken out of a DC before they are deleted, since deleting a
 * selected one is reported as misuse.
 */
#include "platform/win32/tests/GdiTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using gditest::Black;
using gditest::Canvas;
using gditest::White;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class GdiDeviceContext : public gditest::GdiTest {};

TEST_F(GdiDeviceContext, ANewDcHasTheWin32Defaults) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetTextColor(dc), Black);
    EXPECT_EQ(GetBkColor(dc), White);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetTextAlign(dc), TA_LEFT | TA_TOP);

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONTA log{};
    log.lfHeight = -12;
    std::strcpy(log.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&log);
    // SelectObject returns the object it replaces, so selecting a new pen, brush and font reveals
    // which stock objects the DC started with.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);

    // A memory DC starts with a 1 x 1 monochrome bitmap, and bitmaps made
    // compatible with it are monochrome too.
    HBITMAP mono = CreateCompatibleBitmap(dc, 8, 8);
    // Keeps the DC's original bitmap, both to inspect it and to put it back before mono is
    // deleted.
    HGDIOBJ first = SelectObject(dc, mono);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(first, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    ASSERT_TRUE(GetObjectA(mono, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmBitsPixel, 1);

    HDC screen = win32::gdi::createScreenDC();
    HBITMAP colour = CreateCompatibleBitmap(screen, 8, 8);
    ASSERT_TRUE(GetObjectA(colour, sizeof info, &info));
    EXPECT_EQ(info.bmBitsPixel, 32);

    // The brush, font and mono are still selected here and must be replaced before the deletes
    // below. The pen already gave way to BLACK_PEN, and colour was never selected.
    SelectObject(dc, first);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ object : std::vector<HGDIOBJ>{pen, brush, font, mono, colour})
        EXPECT_TRUE(DeleteObject(object));
    DeleteDC(screen);
    DeleteDC(dc);
}

TEST_F(GdiDeviceContext, RestoreDcBringsBackEverySavedAttribute) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(9, 9, 9));
    const int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetTextColor(dc, RGB(1, 1, 1));
    SetBkMode(dc, TRANSPARENT);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 5, 6, nullptr);
    SelectObject(dc, pen);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(2, 2, 2));

    // A negative argument counts back from the newest save, so -1 returns to level 2, taken when
    // the text colour was already RGB(1, 1, 1). A positive one names a level: 1 returns to the
    // defaults. Restoring a level also removes it from the stack, which leaves nothing for the
    // last call.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), Black);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    // Getting BLACK_PEN back shows that the restore also deselected pen, so it can be deleted.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(dc, -1)); // nothing left to restore
    DeleteObject(pen);
    DeleteDC(dc);
}

TEST_F(GdiDeviceContext, MapsLogicalToDeviceUnitsByMode) {
    HDC dc = CreateCompatibleDC(nullptr);
    struct Case {
        const char* name;
        int mode;
        SIZE window;
        SIZE viewport;
        POINT windowOrg;
        POINT logical;
        POINT device;
    };
    // Device = (logical - window origin) x viewport extent / window extent, on each axis. With the
    // moved origin, y is (1048 - 1000) x 600 / 96 = 300. In the rounding case 1 x 2 / 3 = 0.67 and
    // 2 x 2 / 3 = 1.33 both become 1. The isotropic scales are 2 and 4, and both axes use 2. Text
    // mode only subtracts the origin: 10 - 3 = 7.
    const Case cases[] = {
        // One screen pixel of 96 dpi prints as large on a 600 dpi printer.
        {"screen units on a printer", MM_ANISOTROPIC, {96, 96}, {600, 600}, {0, 0}, {960, 48}, {6000, 300}},
        {"window origin moves the page",
         MM_ANISOTROPIC,
         {96, 96},
         {600, 600},
         {0, 1000},
         {0, 1048},
         {0, 300}},
        {"rounding to nearest", MM_ANISOTROPIC, {3, 3}, {2, 2}, {0, 0}, {1, 2}, {1, 1}},
        {"flipped y axis", MM_ANISOTROPIC, {10, 10}, {10, -10}, {0, 0}, {4, 4}, {4, -4}},
        {"isotropic takes the smaller scale",
         MM_ISOTROPIC,
         {100, 100},
         {200, 400},
         {0, 0},
         {10, 10},
         {20, 20}},
        {"text mode ignores extents", MM_TEXT, {100, 100}, {200, 400}, {3, 4}, {10, 10}, {7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing through MM_TEXT makes every case enter its mode afresh, even when the previous
        // case used the same one.
        SetMapMode(dc, MM_TEXT);
        SetMapMode(dc, c.mode);
        // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because the
        // viewport is adjusted to fit it.
        SetWindowExtEx(dc, c.window.cx, c.window.cy, nullptr);
        SetViewportExtEx(dc, c.viewport.cx, c.viewport.cy, nullptr);
        SetWindowOrgEx(dc, c.windowOrg.x, c.windowOrg.y, nullptr);
        POINT p = c.logical;
        ASSERT_TRUE(LPtoDP(dc, &p, 1));
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
        // The case with extent 3 is left out because logical 1 and 2 both land on device 1, so no
        // inverse can recover both.
        if (c.mode != MM_ANISOTROPIC || c.window.cx != 3) { // exact inverse where nothing was rounded
            ASSERT_TRUE(DPtoLP(dc, &p, 1));
            EXPECT_EQ(p.x, c.logical.x);
            EXPECT_EQ(p.y, c.logical.y);
        }
    }
    DeleteDC(dc);
}

TEST_F(GdiDeviceContext, ClipsInDeviceUnitsAndAnswersInLogicalUnits) {
    Canvas canvas(100, 100);
    HDC dc = canvas.dc();
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 100);

    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    EXPECT_EQ(IntersectClipRect(dc, 5, 5, 20, 20), SIMPLEREGION); // device 10..40
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_TRUE(PtVisible(dc, 5, 5));
    // Right and bottom edges are exclusive: logical 20 is device 40, the first pixel outside. For
    // the same reason a rectangle starting at 19 is partly visible and one starting at 20 is not.
    EXPECT_FALSE(PtVisible(dc, 20, 20));
    const RECT inside{19, 19, 30, 30};
    const RECT outside{20, 0, 30, 30};
    EXPECT_TRUE(RectVisible(dc, &inside));
    EXPECT_FALSE(RectVisible(dc, &outside));

    // Intersecting can only shrink the clip: device 60..80 does not meet 10..40, so nothing is
    // left.
    EXPECT_EQ(IntersectClipRect(dc, 30, 30, 40, 40), NULLREGION);
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);

    HRGN region = CreateRectRgn(0, 0, 30, 10);
    HRGN other = CreateRectRgn(0, 20, 30, 30);
    EXPECT_EQ(CombineRgn(region, region, other, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(SelectClipRgn(dc, region), COMPLEXREGION); // region coordinates are device units
    // Points are still logical while the region is not: (5, 7) is device (10, 14), in the gap
    // between the two bands, and (5, 12) is device (10, 24), inside the second.
    EXPECT_FALSE(PtVisible(dc, 5, 7));
    EXPECT_TRUE(PtVisible(dc, 5, 12));
    // A null region removes the clip, so device (90, 90) is visible again on the 100 x 100 canvas.
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    EXPECT_TRUE(PtVisible(dc, 45, 45));
    DeleteObject(region);
    DeleteObject(other);
}

TEST_F(GdiDeviceContext, ScreenCapsComeFromTheScreenSettings) {
    win32::gdi::ScreenSettings screen;
    screen.width = 640;
    screen.height = 480;
    screen.dpi = 120;
    screen.bitsPerPixel = 8;
    win32::gdi::setScreenSettings(screen);
    HDC dc = win32::gdi::createScreenDC();
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    // An 8-bit screen reports palette support; the 32-bit default further down must not.
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    HDC memory = CreateCompatibleDC(dc);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 120); // the reference DC's caps
    DeleteDC(memory);
    DeleteDC(dc);

    win32::gdi::resetSettings();
    dc = win32::gdi::createScreenDC();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(Escape(dc, 1, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
}

// The screen without a display is a surface of the screen's size that is
// seldom drawn on: a small screen, one of a window's size and a large one,
// each made again at a new size, start black and take drawing to their last
// pixel.
TEST_F(GdiDeviceContext, TheScreenWithoutADisplayIsBlackAndTakesDrawingToItsFarCorner) {
    struct Size {
        int width, height;
    };
    // 1024 x 768 comes twice, reached once from a smaller screen and once from a larger one.
    for (const Size size : {Size{640, 480}, Size{1024, 768}, Size{1600, 1200}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        win32::gdi::ScreenSettings screen;
        screen.width = size.width;
        screen.height = size.height;
        win32::gdi::setScreenSettings(screen);
        HDC dc = win32::gdi::createScreenDC();
        gditest::expectBlackAndDrawnToFarCorner(dc, size.width, size.height);
        // x equal to the width is one past the last column, so there is no pixel to read.
        EXPECT_EQ(GetPixel(dc, size.width, size.height - 1), CLR_INVALID);
        // Left black for whatever next draws on a screen of this size.
        const RECT all{0, 0, size.width, size.height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DeleteDC(dc);
    }
    win32::gdi::resetSettings();
}

TEST_F(GdiDeviceContext, DeadHandlesFailAndStockObjectsStay) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(dc, pen), nullptr);

    // Deleting a stock object reports success but has no effect, so the brush can still be
    // selected.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_NE(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);

    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
}

TEST_F(GdiDeviceContext, DeletingASelectedObjectIsToleratedAndReported) {
    Canvas canvas(10, 10);
    // Counted after the canvas exists, so its own objects are in both counts. The final comparison
    // shows that the deleted brush is released once another one takes its place in the DC.
    const int before = win32::gdi::liveObjectCount();
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    EXPECT_TRUE(DeleteObject(brush));
    ASSERT_EQ(win32::gdi::misuseReports().size(), 1u);
    EXPECT_NE(win32::gdi::misuseReports()[0].find("brush"), std::string::npos);
    // The DC goes on drawing with it until something else is selected.
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas.dc(), 0, 0, 5, 5);
    EXPECT_EQ(canvas.pixel(2, 2), RGB(255, 0, 0));
    SelectObject(canvas.dc(), old);
    EXPECT_EQ(win32::gdi::liveObjectCount(), before);
}

TEST_F(GdiDeviceContext, ABitmapLivesInOneMemoryDcAtATime) {
    Canvas canvas(4, 4);
    HDC other = CreateCompatibleDC(canvas.dc());
    // The bitmap is already selected into the canvas's DC, so a second DC must refuse it.
    EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
    DeleteDC(other);
}

TEST_F(GdiDeviceContext, PalettesAreKeptAndColoursDrawAsTheirRgb) {
    Canvas canvas(10, 10);
    // LOGPALETTE declares a single entry at its end, so room for the others has to be allocated
    // behind the structure.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = 2;
    log->palPalEntry[0] = PALETTEENTRY{10, 20, 30, 0};
    log->palPalEntry[1] = PALETTEENTRY{40, 50, 60, 0};
    HPALETTE palette = CreatePalette(log);
    ASSERT_NE(palette, nullptr);
    WORD count = 0;
    // The returned 2 is the number of bytes written, the size of a WORD; the 2 in count is the
    // number of palette entries.
    EXPECT_EQ(GetObjectA(palette, sizeof count, &count), 2);
    EXPECT_EQ(count, 2);

    HPALETTE previous = SelectPalette(canvas.dc(), palette, FALSE);
    EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(canvas.dc()), 0u);
    EXPECT_EQ(SelectPalette(canvas.dc(), previous, FALSE), palette);

    // The version has to be 0x300; the same entries under another version are refused.
    log->palVersion = 0x200;
    EXPECT_EQ(CreatePalette(log), nullptr);

    // PALETTERGB sets a flag in the high byte of the colour. Drawing has to ignore it, and the
    // pixel reads back as a plain RGB value.
    HBRUSH brush = CreateSolidBrush(PALETTERGB(255, 153, 0));
    const RECT area{0, 0, 10, 10};
    FillRect(canvas.dc(), &area, brush);
    EXPECT_EQ(canvas.pixel(5, 5), RGB(255, 153, 0));
    DeleteObject(brush);
    DeleteObject(palette);
}

} // namespace
