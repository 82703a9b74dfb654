// A window's picture shows the bitmaps blitted into it: Windows bitmaps have
// no alpha, so every pixel they leave on a window is opaque in the PNG, in
// the colour the raster operation gives it.

#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace testdriver;

constexpr int Side = 8;
constexpr COLORREF Picture = RGB(0, 128, 64);
constexpr COLORREF Ink = RGB(200, 30, 30);

// A Side x Side 24-bit bitmap of one colour, made from DIB data as the
// bitmap loader makes one.
HBITMAP solidDib(HDC hdc, COLORREF colour) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = Side;
    header.biHeight = Side;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::vector<BYTE> bits;
    for (int i = 0; i < Side * Side; ++i)
        bits.insert(bits.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour)});
    return CreateDIBitmap(hdc, &header, CBM_INIT, bits.data(), reinterpret_cast<const BITMAPINFO*>(&header),
                          DIB_RGB_COLORS);
}

// What the window blits, one square per case from the left, and the colour
// the square must show.
struct Blit {
    bool mono;
    DWORD rop;
    COLORREF expected;
};

const Blit blits[] = {
    {false, SRCCOPY, Picture},
    {false, SRCAND, Picture}, // over the white background
    {false, NOTSRCCOPY, RGB(255, 127, 191)},
    {true, SRCCOPY, Ink}, // a blank monochrome bitmap is black: the text colour
};

POINT squareAt(size_t index) {
    return {static_cast<LONG>(10 + 20 * index), 10};
}

LRESULT blittingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    SetTextColor(hdc, Ink);
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP colour = solidDib(hdc, Picture);
    HBITMAP mono = CreateBitmap(Side, Side, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(memory, colour);
    for (size_t i = 0; i < std::size(blits); ++i) {
        SelectObject(memory, blits[i].mono ? mono : colour);
        const POINT at = squareAt(i);
        BitBlt(hdc, at.x, at.y, Side, Side, memory, 0, 0, blits[i].rop);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(colour);
    DeleteObject(mono);
    EndPaint(hwnd, &ps);
    return 0;
}

// The pixel of a PNG file as cairo reads it, 0xAARRGGBB with the colour
// premultiplied by the alpha (so an opaque pixel holds its colour as drawn).
std::uint32_t pngPixel(const std::string& path, POINT p) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    std::uint32_t pixel = 0;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && p.x < cairo_image_surface_get_width(image) &&
        p.y < cairo_image_surface_get_height(image)) {
        const unsigned char* row =
            cairo_image_surface_get_data(image) + p.y * cairo_image_surface_get_stride(image);
        pixel = reinterpret_cast<const std::uint32_t*>(row)[p.x];
        if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_RGB24)
            pixel |= 0xFF000000;
    }
    cairo_surface_destroy(image);
    return pixel;
}

std::uint32_t opaque(COLORREF c) {
    return 0xFF000000 | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

class WindowShotTest : public SessionTest {};

TEST_F(WindowShotTest, BitmapsBlittedIntoAWindowAreOpaqueInItsPicture) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = blittingProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Blitter";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND frame = CreateWindowExA(0, "Blitter", "Pictures", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 200, 120,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    runUntilIdle();

    const std::string path = (std::filesystem::current_path() / "window-shot-blits.png").string();
    ASSERT_TRUE(saveWindowPng(frame, path));
    RECT window;
    GetWindowRect(frame, &window);
    for (size_t i = 0; i < std::size(blits); ++i) {
        // The middle of the square, in the picture's pixels (it holds the frame).
        POINT p = squareAt(i);
        p.x += Side / 2;
        p.y += Side / 2;
        EXPECT_EQ(windowPixel(frame, p), blits[i].expected) << i;
        ClientToScreen(frame, &p);
        EXPECT_EQ(pngPixel(path, {p.x - window.left, p.y - window.top}), opaque(blits[i].expected)) << i;
    }
}

} // namespace
