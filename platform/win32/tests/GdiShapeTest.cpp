/*
 * Draws shapes, fills, focus frames and icons on small bitmaps and checks single pixels. A test
 * selects its pens, brushes, clip or origin, draws, and compares points just inside and just
 * outside the expected edge, where an error of one pixel shows. Pixels are read through the same
 * DC that drew them, so a clip or origin still set affects the reading too.
 */
#include "platform/win32/gdi/Icons.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/tests/GdiTestSupport.h"

#include <vector>

namespace {

using gditest::Black;
using gditest::Canvas;
using gditest::White;

constexpr COLORREF Red = RGB(255, 0, 0);

class GdiShape : public gditest::GdiTest {};

struct Pixel {
    int x;
    int y;
    COLORREF color;
};

// Uses EXPECT so that one wrong pixel does not hide the others; the trace names the point. Points
// are logical coordinates of the canvas's DC.
void expectPixels(const Canvas& canvas, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        EXPECT_EQ(canvas.pixel(p.x, p.y), p.color);
    }
}

TEST_F(GdiShape, LinesStopOnePixelBeforeTheirEnd) {
    struct Case {
        POINT from;
        POINT to;
        std::vector<Pixel> pixels;
    };
    // From 10,5 to 20,5 the line sets x 10..19. Drawn backwards it sets 20 down to 11, so the
    // missing pixel is at the end given to LineTo, not at the right.
    const Case cases[] = {
        {{10, 5}, {20, 5}, {{10, 5, Black}, {19, 5, Black}, {20, 5, White}, {9, 5, White}, {15, 4, White}}},
        {{20, 5}, {10, 5}, {{20, 5, Black}, {11, 5, Black}, {10, 5, White}}},
        {{3, 10}, {3, 20}, {{3, 10, Black}, {3, 19, Black}, {3, 20, White}}},
        {{0, 0}, {5, 5}, {{0, 0, Black}, {4, 4, Black}, {5, 5, White}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(30, 30);
        MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
        expectPixels(canvas, c.pixels);
    }
}

TEST_F(GdiShape, WidePensCentreOnTheLine) {
    Canvas canvas(40, 40);
    HPEN wide = CreatePen(PS_SOLID, 3, Black);
    HGDIOBJ old = SelectObject(canvas.dc(), wide);
    MoveToEx(canvas.dc(), 5, 20, nullptr);
    LineTo(canvas.dc(), 30, 20);
    // Back to the default one-pixel pen, which must mark row 10 alone, while width 3 covers rows
    // 19 to 21.
    SelectObject(canvas.dc(), old);
    MoveToEx(canvas.dc(), 5, 10, nullptr);
    LineTo(canvas.dc(), 30, 10);
    expectPixels(canvas, {{15, 19, Black},
                          {15, 20, Black},
                          {15, 21, Black},
                          {15, 18, White},
                          {15, 22, White},
                          {15, 10, Black},
                          {15, 9, White},
                          {15, 11, White}});
    DeleteObject(wide);
}

TEST_F(GdiShape, RectanglesKeepTheirRightAndBottomEdgesInside) {
    Canvas canvas(40, 40);
    HBRUSH red = CreateSolidBrush(Red);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), red);
    // Corners in either order draw the same rectangle.
    Rectangle(canvas.dc(), 20, 20, 10, 10);
    // Right and bottom are exclusive: with 10 and 20 the outline lies on 10 and 19, and 20 stays
    // white.
    expectPixels(canvas, {{10, 10, Black},
                          {19, 10, Black},
                          {10, 19, Black},
                          {19, 19, Black},
                          {15, 15, Red},
                          {20, 15, White},
                          {15, 20, White},
                          {9, 15, White}});

    // Without a pen the filled area loses the right column and bottom row too.
    HGDIOBJ oldPen = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas.dc(), 25, 25, 35, 35);
    expectPixels(canvas, {{25, 25, Red}, {33, 33, Red}, {34, 30, White}, {30, 34, White}});
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(red);
}

TEST_F(GdiShape, EllipsesRoundRectsAndPolygonsFillInsideTheirOutline) {
    Canvas canvas(100, 40);
    HBRUSH red = CreateSolidBrush(Red);
    HGDIOBJ old = SelectObject(canvas.dc(), red);
    Ellipse(canvas.dc(), 0, 0, 30, 30);
    RoundRect(canvas.dc(), 35, 0, 65, 30, 10, 10);
    const POINT triangle[] = {{70, 0}, {99, 0}, {70, 29}};
    Polygon(canvas.dc(), triangle, 3);
    // Corner points tell the shapes from their boxes: 1,1 is outside the ellipse and 35,0 is cut
    // off by the rounding. The triangle's long side runs along x + y = 99, so 75,5 is inside and
    // 95,25 outside.
    expectPixels(canvas, {{15, 15, Red},
                          {1, 1, White},
                          {15, 0, Black},
                          {50, 15, Red},
                          {35, 0, White},
                          {35, 15, Black},
                          {75, 5, Red},
                          {95, 25, White}});
    SelectObject(canvas.dc(), old);
    DeleteObject(red);
}

TEST_F(GdiShape, PiesRunCounterClockwiseFromStartToEnd) {
    struct Case {
        POINT start;
        POINT end;
        bool upperRight;
        bool upperLeft;
        bool lowerRight;
    };
    // The box is 0..41 with its centre at 20.5; east, north and west radials.
    const Case cases[] = {
        {{41, 20}, {20, 0}, true, false, false}, // east to north: a quarter
        {{20, 0}, {41, 20}, false, true, true},  // north to east: three quarters
        {{41, 20}, {0, 20}, true, true, false},  // east to west: the upper half
    };
    for (const Case& c : cases) {
        Canvas canvas(50, 50);
        HBRUSH red = CreateSolidBrush(Red);
        HGDIOBJ old = SelectObject(canvas.dc(), red);
        SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
        // The two points give directions from the centre, and the pie runs counter-clockwise
        // between them. Swapping them therefore gives the rest of the circle: north to east passes
        // over west and south. The lower left quarter is not sampled.
        Pie(canvas.dc(), 0, 0, 41, 41, c.start.x, c.start.y, c.end.x, c.end.y);
        EXPECT_EQ(canvas.pixel(30, 10) == Red, c.upperRight);
        EXPECT_EQ(canvas.pixel(10, 10) == Red, c.upperLeft);
        EXPECT_EQ(canvas.pixel(30, 30) == Red, c.lowerRight);
        SelectObject(canvas.dc(), old);
        DeleteObject(red);
    }
}

TEST_F(GdiShape, FillRectTakesSystemColourBrushesAndIsHalfOpen) {
    Canvas canvas(20, 20);
    const RECT area{2, 2, 10, 10};
    auto journal = win32::gdi::startJournal(canvas.dc());
    // The handle is a colour index plus one, so that index 0 does not become a null handle.
    ASSERT_TRUE(FillRect(canvas.dc(), &area,
                         reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1))));
    expectPixels(canvas,
                 {{2, 2, RGB(192, 192, 192)}, {9, 9, RGB(192, 192, 192)}, {10, 10, White}, {1, 5, White}});
    ASSERT_EQ(journal->count("FillRect"), 1);
    // Reading pixels leaves no entry, so the fill is still the last one, and in it the index has
    // been resolved to a colour.
    EXPECT_EQ(journal->entries().back().brushColor, RGB(192, 192, 192));
    EXPECT_EQ(journal->entries().back().line(), "FillRect 2,2,10,10");
}

TEST_F(GdiShape, DrawingStaysInsideTheClip) {
    Canvas canvas(20, 20);
    IntersectClipRect(canvas.dc(), 5, 5, 10, 10);
    const RECT all{0, 0, 20, 20};
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.pixel(5, 5), Black);
    EXPECT_EQ(canvas.pixel(10, 10), CLR_INVALID); // outside the clip
    // Reading honours the clip as drawing does, so whether the fill stayed inside can be seen at
    // 10,10 only once the clip is gone.
    SelectClipRgn(canvas.dc(), nullptr);
    EXPECT_EQ(canvas.pixel(10, 10), White);
    EXPECT_EQ(canvas.pixel(4, 4), White);
    EXPECT_EQ(canvas.pixel(20, 0), CLR_INVALID); // outside the bitmap
}

// Solid fills of a bitmap (brushes, the background of opaque text) are
// written straight to its pixels: inside every part of a clip region, at the
// place the viewport's origin gives them, and nothing past the bitmap.
TEST_F(GdiShape, SolidFillsKeepToEveryPartOfTheClipAndToTheOrigin) {
    Canvas canvas(20, 20);
    HBRUSH red = CreateSolidBrush(Red);
    HRGN clip = CreateRectRgn(2, 2, 6, 6);
    // This part reaches past the bitmap's right edge at 20, so both the clip and the bitmap limit
    // the fill: 19,8 is the last column and row to turn red.
    HRGN second = CreateRectRgn(12, 4, 30, 9);
    CombineRgn(clip, clip, second, RGN_OR);
    SelectClipRgn(canvas.dc(), clip);
    const RECT all{-10, -10, 40, 40};
    FillRect(canvas.dc(), &all, red);
    // Removed before the second fill, which lies outside the clip, and before the pixels are read.
    SelectClipRgn(canvas.dc(), nullptr);

    constexpr COLORREF Green = RGB(0, 160, 0);
    SetViewportOrgEx(canvas.dc(), 3, 11, nullptr);
    SetBkColor(canvas.dc(), Green);
    const RECT opaque{0, 0, 2, 2};
    // With a count of 0 the opaque flag just fills the rectangle: 0..2 moved by 3,11 becomes x
    // 3..5, y 11..13.
    ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, &opaque, "", 0, nullptr);
    // pixel() takes logical coordinates, so the origin goes back to 0,0 before the device points
    // below are read.
    SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);

    expectPixels(canvas, {{2, 2, Red},
                          {5, 5, Red},
                          {12, 4, Red},
                          {19, 8, Red},
                          {6, 2, White},
                          {1, 1, White},
                          {5, 6, White},
                          {11, 5, White},
                          {12, 9, White},
                          {3, 11, Green},
                          {4, 12, Green},
                          {5, 12, White},
                          {3, 13, White},
                          {2, 11, White}});
    DeleteObject(second);
    DeleteObject(clip);
    DeleteObject(red);
}

TEST_F(GdiShape, AFocusFrameDrawnTwiceLeavesNoTrace) {
    Canvas canvas(30, 30);
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 40));
    const RECT all{0, 0, 30, 30};
    FillRect(canvas.dc(), &all, red);
    const RECT frame{5, 5, 25, 20};
    DrawFocusRect(canvas.dc(), &frame);
    int changed = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            changed += canvas.pixel(x, y) != RGB(200, 30, 40);
    // The frame's border has 66 pixels (2 x 20 plus 2 x 13). The low bound leaves room for a
    // dotted pattern without fixing which dots are set.
    EXPECT_GT(changed, 20);
    EXPECT_EQ(canvas.pixel(10, 10), RGB(200, 30, 40)); // only the frame
    DrawFocusRect(canvas.dc(), &frame);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            ASSERT_EQ(canvas.pixel(x, y), RGB(200, 30, 40));
    DeleteObject(red);
}

TEST_F(GdiShape, IconsDrawAtTheirSizeThroughTheirMask) {
    Canvas canvas(20, 20);
    // Left half opaque red, right half transparent.
    std::vector<std::uint32_t> pixels(16 * 16);
    // Pixels are 0xAARRGGBB. The transparent half is blue with alpha 0, so it would show if the
    // alpha were ignored.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] = x < 8 ? 0xFFFF0000u : 0x000000FFu;
    HICON icon = win32::gdi::createIcon(16, 16, pixels.data());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(win32::gdi::iconSize(icon).cx, 16);
    ASSERT_TRUE(DrawIcon(canvas.dc(), 2, 2, icon));
    // Drawn at 2,2 the icon covers 2..17. Its opaque half ends at column 9, and 10,2 keeps the
    // canvas's white.
    expectPixels(canvas, {{2, 2, Red}, {9, 17, Red}, {10, 2, White}, {17, 17, White}, {18, 18, White}});
    EXPECT_TRUE(win32::gdi::destroyIcon(icon));
    EXPECT_FALSE(DrawIcon(canvas.dc(), 2, 2, icon));
}

TEST_F(GdiShape, AMonochromeBitmapTakesBlackOrWhite) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A memory DC starts with a one-bit bitmap selected, so a bitmap compatible with it is
    // monochrome too.
    HBITMAP mono = CreateCompatibleBitmap(dc, 10, 10);
    HGDIOBJ old = SelectObject(dc, mono);
    HBRUSH light = CreateSolidBrush(RGB(220, 220, 0));
    HBRUSH dark = CreateSolidBrush(RGB(0, 0, 200));
    const RECT left{0, 0, 5, 10};
    const RECT right{5, 0, 10, 10};
    FillRect(dc, &left, light);
    FillRect(dc, &right, dark);
    // One bit can hold neither brush colour: the bright one comes out white and the dark one
    // black.
    EXPECT_EQ(GetPixel(dc, 2, 2), White);
    EXPECT_EQ(GetPixel(dc, 7, 2), Black);
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
    DeleteObject(mono);
    DeleteDC(dc);
}

} // namespace
