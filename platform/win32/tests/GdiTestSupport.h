/*
 * Gives tests a bitmap to draw on, bitmap data to load, and settings that do not leak from one
 * test to the next. A test draws through Canvas::dc() and reads back through pixel(). A canvas
 * local to the test body is gone before TearDown() runs. BmpBuilder stands apart and assembles
 * bytes from its public fields.
 */
#pragma once

// Helpers for the drawing tests: a white colour bitmap in a memory DC, and a
// fixture that puts the drawing settings back after each test.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiSettings.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/gdi/SurfaceDC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gditest {

class Canvas {
public:
    // Both objects are made against the screen DC, since a bitmap compatible with the new memory
    // DC would be monochrome. The white fill must follow the selection, because it draws on the
    // selected bitmap.
    Canvas(int width, int height) {
        HDC screen = win32::gdi::createScreenDC();
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        DeleteDC(screen);
        m_old = SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The bitmap has to leave the DC before it can be deleted, which is why the old one was kept.
    ~Canvas() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    // Takes logical coordinates and gives CLR_INVALID outside the bitmap or the clip.
    COLORREF pixel(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

class GdiTest : public ::testing::Test {
protected:
    // A fixture that overrides this must call it, or a global journal and changed settings carry
    // over into the next test.
    void TearDown() override {
        win32::gdi::resetSettings();
        win32::gdi::setGlobalJournal(nullptr);
        win32::gdi::clearMisuseReports();
    }
};

// Builds Windows bitmap data: a ".bmp" file image or a packed DIB. Pixels
// are given top row first, as palette indexes (1, 4, 8 bits) or 0x00RRGGBB
// (24 bits).
struct BmpBuilder {
    int width = 2;
    int height = 2;
    int bitCount = 8;
    bool topDown = false;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB entries
    // Must hold width * height entries; packedDib() indexes it by y * width + x.
    std::vector<std::uint32_t> pixels;
    // Written as given and not derived from the palette's length, so the caller decides whether
    // the two agree.
    std::uint32_t colorsUsed = 0; // the header's field (0: the default)

    // Bytes in a stored row, rounded up to a multiple of 4: 2 pixels of 8 bits give 47 / 32 * 4 =
    // 4, and 5 pixels of 24 bits give 151 / 32 * 4 = 16.
    size_t stride() const { return static_cast<size_t>((width * bitCount + 31) / 32 * 4); }

    std::vector<std::uint8_t> packedDib() const {
        std::vector<std::uint8_t> out;
        put32(out, 40);
        put32(out, static_cast<std::uint32_t>(width));
        put32(out, static_cast<std::uint32_t>(topDown ? -height : height));
        put16(out, 1);
        put16(out, static_cast<std::uint16_t>(bitCount));
        put32(out, 0); // BI_RGB
        put32(out, static_cast<std::uint32_t>(stride() * height));
        put32(out, 2835);
        put32(out, 2835);
        put32(out, colorsUsed);
        put32(out, 0);
        for (std::uint32_t c : palette) {
            out.push_back(static_cast<std::uint8_t>(c));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c >> 16));
            out.push_back(0);
        }
        for (int row = 0; row < height; ++row) {
            // Bottom-up data stores the last row first: with height 2, row 0 is y 1. A negative
            // height in the header marks the other order.
            const int y = topDown ? row : height - 1 - row;
            // Zeroed because the 1 and 4 bit cases OR their pixels in, and because the padding
            // must stay 0.
            std::vector<std::uint8_t> bytes(stride(), 0);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = pixels[static_cast<size_t>(y * width + x)];
                switch (bitCount) {
                case 1:
                    // The leftmost pixel is the highest bit: x 9 goes to bit 6 of byte 1.
                    bytes[static_cast<size_t>(x / 8)] |= static_cast<std::uint8_t>((p & 1) << (7 - x % 8));
                    break;
                case 4:
                    bytes[static_cast<size_t>(x / 2)] |=
                        static_cast<std::uint8_t>((p & 0xF) << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    bytes[static_cast<size_t>(x)] = static_cast<std::uint8_t>(p);
                    break;
                default:
                    bytes[static_cast<size_t>(3 * x)] = static_cast<std::uint8_t>(p);
                    bytes[static_cast<size_t>(3 * x + 1)] = static_cast<std::uint8_t>(p >> 8);
                    bytes[static_cast<size_t>(3 * x + 2)] = static_cast<std::uint8_t>(p >> 16);
                }
            }
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        return out;
    }

    std::vector<std::uint8_t> file() const {
        const std::vector<std::uint8_t> dib = packedDib();
        std::vector<std::uint8_t> out{'B', 'M'};
        put32(out, static_cast<std::uint32_t>(14 + dib.size()));
        put32(out, 0);
        // Where the pixels begin, counted from the start of the file: two palette entries give 14
        // + 40 + 8 = 62.
        put32(out, static_cast<std::uint32_t>(14 + 40 + 4 * palette.size()));
        out.insert(out.end(), dib.begin(), dib.end());
        return out;
    }

    // Low byte first, so 0x1234 becomes 34 12; put32() writes its low half first to keep that
    // order.
    static void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    static void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        put16(out, static_cast<std::uint16_t>(v));
        put16(out, static_cast<std::uint16_t>(v >> 16));
    }
};

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// A new surface of width x height drawn on through dc: black at its corners
// and middle, and a red pixel filled at its far corner reads back red with
// its neighbour still black.
inline void expectBlackAndDrawnToFarCorner(HDC dc, int width, int height) {
    // The width must be at least 2, since the far corner's left neighbour is read. The rectangle
    // filled is the single pixel at width - 1, height - 1.
    const int right = width - 1, bottom = height - 1;
    EXPECT_EQ(GetPixel(dc, 0, 0), Black);
    EXPECT_EQ(GetPixel(dc, right / 2, bottom / 2), Black);
    EXPECT_EQ(GetPixel(dc, right, bottom), Black);
    const RECT corner{right, bottom, width, height};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &corner, red);
    DeleteObject(red);
    EXPECT_EQ(GetPixel(dc, right, bottom), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, right - 1, bottom), Black);
}

} // namespace gditest
