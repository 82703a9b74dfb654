/*
 * Draws through the GDI calls into memory bitmaps and checks the result pixel by pixel. BmpBuilder
 * describes a small picture, sample fills one in, fromDib turns its packed bytes into a bitmap,
 * and a memory DC with that bitmap selected serves as the source of a blit to a Canvas. A DC has
 * state that decides what a blit writes: mapping, clip region, and text and background colours
 * where monochrome meets colour. An object must not be deleted while it is selected, so the order
 * of the clean-up matters. Later tests cover where bitmap memory comes from and bitmaps loaded
 * from resources.
 */
#include "platform/win32/gdi/GdiObjects.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/tests/GdiTestSupport.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using gditest::Black;
using gditest::BmpBuilder;
using gditest::Canvas;
using gditest::White;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Magenta = RGB(255, 0, 255);

class GdiBitmap : public gditest::GdiTest {};

// A device bitmap from DIB data, as the bitmap loader makes one.
HBITMAP fromDib(HDC dc, const std::vector<std::uint8_t>& dib, int colors) {
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    // The pixels follow a 40-byte header and four bytes for each palette colour: 256 colours put
    // them at 1064, none at 40. colors has to match the palette in dib, or the picture is read
    // from the wrong place.
    const std::uint8_t* bits = dib.data() + 40 + 4 * colors;
    return CreateDIBitmap(dc, header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(dib.data()),
                          DIB_RGB_COLORS);
}

// A 4 x 2 picture: top row red, green, blue, white; bottom row magenta, black, red, green.
BmpBuilder sample(int bitCount, bool topDown) {
    BmpBuilder b;
    b.width = 4;
    b.height = 2;
    b.bitCount = bitCount;
    b.topDown = topDown;
    const std::vector<std::uint32_t> colors{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF00FF, 0x000000};
    if (bitCount == 24) {
        b.pixels = {colors[0], colors[1], colors[2], colors[3], colors[4], colors[5], colors[0], colors[1]};
    } else {
        b.palette = colors;
        // The palette is brought to the size the depth implies: 16 entries for 4 bits, 256 for 8.
        // For 1 bit it shrinks to red and green, which is why that depth needs pixels of its own
        // below.
        b.palette.resize(static_cast<size_t>(bitCount == 1 ? 2 : 1 << bitCount), 0);
        b.pixels = {0, 1, 2, 3, 4, 5, 0, 1};
        if (bitCount == 1)
            b.pixels = {0, 1, 0, 1, 1, 0, 1, 0};
    }
    return b;
}

TEST_F(GdiBitmap, DrawsTextLinesAFilledRectangleAndABitmapIntoAMemoryDc) {
    Canvas canvas(200, 100);
    HDC dc = canvas.dc();

    HBRUSH blue = CreateSolidBrush(RGB(0, 47, 157));
    const RECT band{0, 60, 200, 100};
    FillRect(dc, &band, blue);

    HPEN red = CreatePen(PS_SOLID, 1, Red);
    HGDIOBJ oldPen = SelectObject(dc, red);
    MoveToEx(dc, 0, 50, nullptr);
    LineTo(dc, 200, 50);
    SelectObject(dc, oldPen);

    HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 10, 10, "Refund", 6);
    SIZE extent{};
    // Measured while the font is still selected; afterwards the extent would be that of the old
    // font.
    GetTextExtentPoint32A(dc, "Refund", 6, &extent);
    SelectObject(dc, oldFont);

    const BmpBuilder picture = sample(8, false);
    HBITMAP bitmap = fromDib(dc, picture.packedDib(), 256);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(source, bitmap);
    ASSERT_TRUE(BitBlt(dc, 150, 10, 4, 2, source, 0, 0, SRCCOPY));

    EXPECT_EQ(canvas.pixel(100, 80), RGB(0, 47, 157));
    EXPECT_EQ(canvas.pixel(100, 50), Red);
    EXPECT_EQ(canvas.pixel(100, 49), White);
    int ink = 0;
    // Counts dark pixels instead of comparing shapes, so that another rasteriser or smoothing does
    // not matter; red below 100 is dark on the white ground.
    for (int x = 10; x < 10 + extent.cx; ++x)
        for (int y = 10; y < 10 + extent.cy; ++y)
            ink += GetRValue(canvas.pixel(x, y)) < 100;
    EXPECT_GT(ink, 40);
    EXPECT_EQ(canvas.pixel(10 + extent.cx + 2, 15), White);
    const COLORREF expected[2][4] = {{Red, Green, RGB(0, 0, 255), White}, {Magenta, Black, Red, Green}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.pixel(150 + x, 10 + y), expected[y][x]) << x << "," << y;

    // The picture can be kept as PNG.
    const std::string path = testing::TempDir() + "gdi-memory-dc.png";
    ASSERT_TRUE(win32::gdi::writePng(dc, path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(png), 200);
    EXPECT_EQ(cairo_image_surface_get_height(png), 100);
    cairo_surface_destroy(png);
    ::unlink(path.c_str());

    SelectObject(source, oldBitmap);
    DeleteDC(source);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(font),
                           static_cast<HGDIOBJ>(bitmap)})
        DeleteObject(object);
}

TEST_F(GdiBitmap, DibsOfEveryDepthDecodeAlike) {
    Canvas canvas(10, 10);
    for (int bitCount : {4, 8, 24})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << bitCount << " bits, top-down " << topDown);
            const BmpBuilder b = sample(bitCount, topDown);
            HBITMAP bitmap = fromDib(canvas.dc(), b.packedDib(), static_cast<int>(b.palette.size()));
            ASSERT_NE(bitmap, nullptr);
            HDC source = CreateCompatibleDC(canvas.dc());
            HGDIOBJ old = SelectObject(source, bitmap);
            // The same places are read for either row order, so a decoder that ignored topDown
            // would show magenta here, the start of the other row.
            EXPECT_EQ(GetPixel(source, 0, 0), Red);
            EXPECT_EQ(GetPixel(source, 2, 0), RGB(0, 0, 255));
            EXPECT_EQ(GetPixel(source, 0, 1), Magenta);
            EXPECT_EQ(GetPixel(source, 3, 1), Green);
            SelectObject(source, old);
            DeleteDC(source);
            DeleteObject(bitmap);
        }
    const BmpBuilder mono = sample(1, false);
    HBITMAP bitmap = fromDib(canvas.dc(), mono.packedDib(), 2);
    HDC source = CreateCompatibleDC(canvas.dc());
    HGDIOBJ old = SelectObject(source, bitmap);
    EXPECT_EQ(GetPixel(source, 0, 0), Red);
    EXPECT_EQ(GetPixel(source, 1, 0), Green);
    EXPECT_EQ(GetPixel(source, 0, 1), Green);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

TEST_F(GdiBitmap, ColourAndMonochromeMeetByTheWindowsRules) {
    Canvas colour(4, 1);
    const RECT keyArea{0, 0, 2, 1};
    HBRUSH magenta = CreateSolidBrush(Magenta);
    HBRUSH red = CreateSolidBrush(Red);
    const RECT rest{2, 0, 4, 1};
    FillRect(colour.dc(), &keyArea, magenta);
    FillRect(colour.dc(), &rest, red);

    HDC mono = CreateCompatibleDC(colour.dc());
    HDC plain = CreateCompatibleDC(nullptr);
    HBITMAP monoBitmap = CreateCompatibleBitmap(plain, 4, 1); // monochrome: made from a fresh memory DC
    DeleteDC(plain);
    HGDIOBJ old = SelectObject(mono, monoBitmap);

    // Colour to monochrome: the source's background colour becomes white.
    SetBkColor(colour.dc(), Magenta);
    BitBlt(mono, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 0, 0), White);
    EXPECT_EQ(GetPixel(mono, 3, 0), Black);

    // Monochrome to colour: black takes the text colour, white the background colour.
    Canvas target(4, 1);
    SetTextColor(target.dc(), Green);
    SetBkColor(target.dc(), RGB(0, 0, 255));
    // The first pixels went from magenta to white and now to blue, the last from red to black and
    // now to green: the colours come from the target DC, not from the picture.
    BitBlt(target.dc(), 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(target.pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(target.pixel(3, 0), Green);

    SelectObject(mono, old);
    DeleteObject(monoBitmap);
    DeleteDC(mono);
    DeleteObject(magenta);
    DeleteObject(red);
}

TEST_F(GdiBitmap, RasterOperationsCombineSourceAndDestination) {
    // Worked on the three bytes apart: 0x0F or 0x33 is 0x3F, 0x0F and 0x33 is 0x03, and NOTSRCCOPY
    // turns 0x0F into 0xF0 whatever the destination holds.
    struct Case {
        DWORD rop;
        COLORREF result;
    };
    // Source 0x0F0F0F over destination 0x3355AA (as COLORREF values).
    const Case cases[] = {
        {SRCCOPY, RGB(0x0F, 0x0F, 0x0F)},
        {SRCPAINT, RGB(0x3F, 0x5F, 0xAF)},
        {SRCAND, RGB(0x03, 0x05, 0x0A)},
        {NOTSRCCOPY, RGB(0xF0, 0xF0, 0xF0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        Canvas source(2, 2);
        Canvas dest(2, 2);
        HBRUSH s = CreateSolidBrush(RGB(0x0F, 0x0F, 0x0F));
        HBRUSH d = CreateSolidBrush(RGB(0x33, 0x55, 0xAA));
        const RECT all{0, 0, 2, 2};
        FillRect(source.dc(), &all, s);
        FillRect(dest.dc(), &all, d);
        ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 2, source.dc(), 0, 0, c.rop));
        EXPECT_EQ(dest.pixel(1, 1), c.result);
        DeleteObject(s);
        DeleteObject(d);
    }
    Canvas a(2, 2);
    Canvas b(2, 2);
    EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 2, 2, b.dc(), 0, 0, 0x00660046)); // SRCINVERT: not offered
}

// The transparent draw of the bitmap loader: the colour of the top-left pixel
// lets the background through, with two masks and four raster operations.
void blitTransparent(HDC target, HBITMAP image, int w, int h, int x, int y) {
    // t holds the picture, o the mask, b the mask inverted and m the composition. Building it in m
    // means the target changes in one final copy, without showing steps in between.
    HDC t = CreateCompatibleDC(target);
    HGDIOBJ oldT = SelectObject(t, image);
    HDC b = CreateCompatibleDC(target);
    HDC o = CreateCompatibleDC(target);
    HDC m = CreateCompatibleDC(target);
    HBITMAP bMask = CreateBitmap(w, h, 1, 1, nullptr);
    HBITMAP oMask = CreateBitmap(w, h, 1, 1, nullptr);
    HBITMAP mWork = CreateCompatibleBitmap(target, w, h);
    HGDIOBJ oldB = SelectObject(b, bMask);
    HGDIOBJ oldO = SelectObject(o, oMask);
    HGDIOBJ oldM = SelectObject(m, mWork);
    // The copy to monochrome turns the source's background colour white, so setting it to the key
    // colour makes the mask: key pixels white, the others black.
    const COLORREF oldBk = SetBkColor(t, GetPixel(t, 0, 0));
    BitBlt(o, 0, 0, w, h, t, 0, 0, SRCCOPY);
    SetBkColor(t, oldBk);
    BitBlt(b, 0, 0, w, h, o, 0, 0, NOTSRCCOPY);
    BitBlt(m, 0, 0, w, h, target, x, y, SRCCOPY);
    // Keeps the background where the mask is white and blacks out the place of the picture. The
    // default black text and white background colours of m carry the mask over unchanged.
    BitBlt(m, 0, 0, w, h, o, 0, 0, SRCAND);
    // Blacks out the key pixels in the picture. This writes into image itself, so the caller's
    // bitmap is altered by the draw.
    BitBlt(t, 0, 0, w, h, b, 0, 0, SRCAND);
    // In each place one side is now black, so the or joins them without mixing: yellow with black
    // stays yellow, black with red gives red.
    BitBlt(m, 0, 0, w, h, t, 0, 0, SRCPAINT);
    BitBlt(target, x, y, w, h, m, 0, 0, SRCCOPY);
    // image belongs to the caller: it is released from t but not deleted.
    SelectObject(t, oldT);
    SelectObject(b, oldB);
    SelectObject(o, oldO);
    SelectObject(m, oldM);
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(bMask), static_cast<HGDIOBJ>(oMask), static_cast<HGDIOBJ>(mWork)})
        DeleteObject(object);
    for (HDC dc : {t, b, o, m})
        DeleteDC(dc);
}

TEST_F(GdiBitmap, TheTransparentBlitLetsTheKeyColourShowTheBackground) {
    Canvas canvas(20, 10);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    const RECT all{0, 0, 20, 10};
    FillRect(canvas.dc(), &all, yellow);
    // Magenta, the top-left colour, wherever the background must show.
    BmpBuilder keyed = sample(8, false);
    keyed.pixels = {4, 0, 4, 1, 4, 5, 0, 4}; // magenta, red, magenta, green / magenta, black, red, magenta
    HBITMAP image = fromDib(canvas.dc(), keyed.packedDib(), 256);
    blitTransparent(canvas.dc(), image, 4, 2, 5, 5);
    const COLORREF yellowPixel = RGB(255, 255, 0);
    // Black is not the key here, so index 5 has to cover the yellow; a method that took black as
    // transparent would fail.
    const COLORREF expected[2][4] = {{yellowPixel, Red, yellowPixel, Green},
                                     {yellowPixel, Black, Red, yellowPixel}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.pixel(5 + x, 5 + y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(canvas.pixel(4, 5), yellowPixel);
    DeleteObject(image);
    DeleteObject(yellow);
}

TEST_F(GdiBitmap, BlitsAreMappedByEachDcClippedAndJournaled) {
    Canvas source(4, 4);
    HBRUSH red = CreateSolidBrush(Red);
    const RECT all{0, 0, 4, 4};
    FillRect(source.dc(), &all, red);
    Canvas dest(40, 40);
    auto journal = win32::gdi::startJournal(dest.dc());
    SetMapMode(dest.dc(), MM_ANISOTROPIC);
    // One logical unit becomes two device pixels. The extents count only once the mode is
    // MM_ANISOTROPIC; in fixed modes such as MM_TEXT they are ignored.
    SetWindowExtEx(dest.dc(), 1, 1, nullptr);
    SetViewportExtEx(dest.dc(), 2, 2, nullptr);
    IntersectClipRect(dest.dc(), 0, 0, 7, 7); // device 0..14
    // The source DC keeps its one-to-one mapping, so 4 x 4 pixels are stretched to 8 x 8, from
    // device 10 to 17, and the clip leaves 10 to 13.
    ASSERT_TRUE(BitBlt(dest.dc(), 5, 5, 4, 4, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dest.pixel(5, 5), Red); // device 10, 10
    // The clip goes before the pixels outside it are read, as GetPixel gives CLR_INVALID there.
    SelectClipRgn(dest.dc(), nullptr);
    EXPECT_EQ(GetPixel(dest.dc(), 6, 6), Red);   // device 12, 12
    EXPECT_EQ(GetPixel(dest.dc(), 8, 8), White); // device 16: clipped away
    const auto blits = journal->find("BitBlt");
    ASSERT_EQ(blits.size(), 1u);
    // Compared by its beginning, since the number after src=# is not fixed. The journal gives
    // device units: logical 5,5,4,4 is 10,10,8,8.
    EXPECT_EQ(blits[0]->line().rfind("BitBlt 10,10,8,8 SRCCOPY src=#", 0), 0u) << blits[0]->line();
    EXPECT_NE(blits[0]->object, 0u);
    DeleteObject(red);
}

TEST_F(GdiBitmap, WhatLiesOffTheSourceCopiesAsBlack) {
    Canvas source(4, 4);
    Canvas dest(10, 10);
    // The source's 4 x 4 pixels are white; a 6 x 6 copy reaches past them.
    const POINT froms[] = {{2, 2}, {-2, -2}, {-30, 0}, {0, 40}};
    for (const POINT& from : froms) {
        SCOPED_TRACE(testing::Message() << from.x << "," << from.y);
        const RECT all{0, 0, 10, 10};
        FillRect(dest.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // SRCAND runs on what SRCCOPY left: black stays black and white meets white, so one
        // expectation fits both.
        for (DWORD rop : {SRCCOPY, SRCAND}) {
            ASSERT_TRUE(BitBlt(dest.dc(), 1, 1, 6, 6, source.dc(), from.x, from.y, rop));
            int black = 0;
            for (int x = 1; x < 7; ++x)
                for (int y = 1; y < 7; ++y) {
                    // Undoes the blit: destination 1 is the first column copied, so with from.x 2
                    // it reads source column 2, and x 3 reads column 4, which is off the source.
                    const bool onSource = x - 1 + from.x >= 0 && x - 1 + from.x < 4 && y - 1 + from.y >= 0 &&
                                          y - 1 + from.y < 4;
                    EXPECT_EQ(dest.pixel(x, y), onSource ? White : Black) << x << "," << y;
                    black += !onSource;
                }
            EXPECT_EQ(dest.pixel(7, 7), White);
            EXPECT_EQ(dest.pixel(0, 0), White);
            EXPECT_GT(black, 0);
        }
    }
}

// A new bitmap is black all over whatever its size: small ones, ones of a
// few hundred kilobytes and window-sized ones get their memory three ways.
// Drawing reaches its far corner, and one made again in the place of a
// deleted one is black again.
TEST_F(GdiBitmap, ANewBitmapOfAnySizeIsBlackAndTakesDrawingToItsFarCorner) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{8, 8}, Size{300, 300}, Size{1020, 726}, Size{1024, 1024}, Size{1600, 1200}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        HDC screen = win32::gdi::createScreenDC();
        HDC dc = CreateCompatibleDC(screen);
        // The first round leaves drawing in its memory. If the second gets that memory again, it
        // has to be cleared.
        for (int round = 0; round < 2; ++round) {
            HBITMAP bitmap = CreateCompatibleBitmap(screen, size.width, size.height);
            ASSERT_NE(bitmap, nullptr);
            HGDIOBJ old = SelectObject(dc, bitmap);
            gditest::expectBlackAndDrawnToFarCorner(dc, size.width, size.height);
            SelectObject(dc, old);
            DeleteObject(bitmap);
        }
        DeleteDC(dc);
        DeleteDC(screen);
    }
}

// Memory made ahead for a window-sized bitmap (a view's paint buffer) goes
// to one bitmap that needs most of it, black as any new one; the next of
// that size, and a small or larger one, get memory of their own, so drawing
// on one shows on no other.
TEST_F(GdiBitmap, MemoryMadeAheadServesOneWindowSizedBitmapAndNoOther) {
    // Makes room for 3145728 bytes. A 1020 x 726 bitmap needs 2962080 of them, 200 x 100 just
    // 80000, and 1600 x 1200 more than there are.
    win32::gdi::prepareDrawnSurfaceMemory(std::size_t{1024} * 768 * 4);
    HDC screen = win32::gdi::createScreenDC();
    struct Made {
        int width, height;
        HBITMAP bitmap;
        HDC dc;
    };
    // The bitmaps stay alive together, as shared memory would show up only between two that exist
    // at once.
    std::vector<Made> made;
    for (const auto& [width, height] : {std::pair{200, 100}, std::pair{1020, 726}, std::pair{1020, 726},
                                        std::pair{1024, 768}, std::pair{1600, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Made bitmap{width, height, CreateCompatibleBitmap(screen, width, height), CreateCompatibleDC(screen)};
        ASSERT_NE(bitmap.bitmap, nullptr);
        SelectObject(bitmap.dc, bitmap.bitmap);
        gditest::expectBlackAndDrawnToFarCorner(bitmap.dc, width, height);
        made.push_back(bitmap);
    }
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    for (std::size_t drawn = 0; drawn < made.size(); ++drawn) {
        const RECT all{0, 0, made[drawn].width, made[drawn].height};
        FillRect(made[drawn].dc, &all, blue);
        // Bitmaps later in the list are still untouched and so black; blue in one means it shares
        // memory with the one just filled.
        for (std::size_t other = drawn + 1; other < made.size(); ++other)
            EXPECT_EQ(GetPixel(made[other].dc, 1, 1), Black) << drawn << " showed on " << other;
    }
    DeleteObject(blue);
    for (const Made& bitmap : made) {
        // Deleting the DC first releases its bitmap, as the old one was not kept for putting back.
        DeleteDC(bitmap.dc);
        DeleteObject(bitmap.bitmap);
    }
    DeleteDC(screen);
    // What no bitmap took goes; a later one still gets memory of its own.
    win32::gdi::prepareDrawnSurfaceMemory(std::size_t{1024} * 768 * 4);
    win32::gdi::dropPreparedSurfaceMemory();
    HDC again = win32::gdi::createScreenDC();
    HDC dc = CreateCompatibleDC(again);
    HBITMAP bitmap = CreateCompatibleBitmap(again, 1020, 726);
    SelectObject(dc, bitmap);
    gditest::expectBlackAndDrawnToFarCorner(dc, 1020, 726);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteDC(again);
}

TEST_F(GdiBitmap, BitmapResourcesLoadAsColourBitmaps) {
    // The table outlives the test, so what is registered here is taken out again at the end.
    const auto saved = win32::saveResourceTable();
    const std::vector<std::uint8_t> dib = sample(4, false).packedDib();
    win32::registerResource(nullptr, RT_BITMAP, "IDB_TOGGLE_ON", dib.data(), dib.size());
    std::vector<std::uint8_t> broken = dib;
    // The whole picture has 112 bytes: 40 of header, 64 of palette and two rows padded to 4. Cut
    // to 50 it ends inside the palette.
    broken.resize(50);
    win32::registerResource(nullptr, RT_BITMAP, "BROKEN", broken.data(), broken.size());

    HBITMAP bitmap = LoadBitmapA(nullptr, "idb_toggle_on");
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 0), Green);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    EXPECT_EQ(LoadBitmapA(nullptr, "BROKEN"), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, "MISSING"), nullptr);
    win32::restoreResourceTable(saved);
}

} // namespace
