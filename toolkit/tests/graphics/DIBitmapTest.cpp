/*
 * Checks how bitmaps are read and drawn, from raw file bytes through to the pixels on a canvas.
 * Test images are built in memory, installed under a folder and name, and then opened by that
 * name; other tests hand the bytes straight to the Windows implementation to read its error text
 * or to build a region. Drawing is judged in two ways: by reading pixels back, and by counting or
 * listing GDI calls in a journal, which has to be started before the draws it records. Small
 * hand-made colour tables let a pixel's colour tell which table index was read.
 */
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "datatier/io/FileName.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/kernel/Resources.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinDIBitmapImp.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmt::DIBitmap;
using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;
using GraphicsMgmtImp::WinDIBitmapImp;
using GraphicsTest::makeBmp;

class DIBitmapTest : public GraphicsTest::WinGraphicsTest {};

// The cast is to a reference, so an implementation of another type throws std::bad_cast instead of
// giving null. The result is borrowed and is good only while the bitmap keeps its implementation.
WinDIBitmapImp& imp(const DIBitmap& bitmap) {
    return dynamic_cast<WinDIBitmapImp&>(*bitmap.getImpPtr());
}

// These are written 0xRRGGBB, the order makeBmp takes. A COLORREF holds red in its lowest byte, so
// expected pixels are written with RGB() and not with these constants.
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Magenta = 0xFF00FF;

// A 16-colour table whose first entries are red, green and blue.
std::vector<std::uint32_t> sixteenColors() {
    // The grey filler makes a wrong index visible: anything but 0, 1 or 2 draws grey.
    std::vector<std::uint32_t> colors(16, 0x808080);
    colors[0] = Red;
    colors[1] = Green;
    colors[2] = Blue;
    return colors;
}

// A 256-colour table whose entry i is grey i, but for the key colour 190.
std::vector<std::uint32_t> grayColors() {
    std::vector<std::uint32_t> colors(256);
    // The product repeats i in all three channels, so entry 7 is 0x070707, entry 0 is black and
    // entry 255 is white.
    for (std::uint32_t i = 0; i < 256; ++i)
        colors[i] = i * 0x010101;
    colors[190] = Magenta;
    return colors;
}

// Draws the bitmap opaque at the origin of a fresh canvas and answers its
// first `count` pixels of row 0.
std::vector<COLORREF> drawnRow(DIBitmap& bitmap, int count) {
    // The canvas is 8 by 8, so count has to stay within 8; the callers read two or three pixels.
    GraphicsTest::MemoryCanvas canvas(8, 8);
    bitmap.draw(canvas.graphics(), Rect(0, 0, bitmap.getWidth(), bitmap.getHeight()), Point(0, 0));
    std::vector<COLORREF> row;
    for (int x = 0; x < count; ++x)
        row.push_back(canvas.pixel(x, 0));
    return row;
}

TEST_F(DIBitmapTest, TheInstalledBitmapsLoadByName) {
    useInstalledBitmaps();
    const struct {
        const char* name;
        int width;
        int height;
    } installed[] = {
        {"wbackbtn", 445, 26}, {"wnextbtn", 445, 26},   {"wacptbtn", 445, 26}, {"wclosbtn", 445, 26},
        {"wcancbtn", 445, 26}, {"lb_reviewMe", 16, 32}, {"palette", 64, 64},
    };
    for (const auto& expected : installed) {
        SCOPED_TRACE(expected.name);
        // With false the name is looked up among the installed bitmaps; true selects the media
        // pictures instead.
        const DIBitmap bitmap(expected.name, false);
        EXPECT_EQ(bitmap.getWidth(), expected.width);
        EXPECT_EQ(bitmap.getHeight(), expected.height);
        EXPECT_EQ(imp(bitmap).getColorCount(), 256);
    }
}

TEST_F(DIBitmapTest, ABitmapThatIsNotInstalledIsEmptyAndDrawsNothing) {
    GraphicsTest::MemoryCanvas canvas(20, 20);
    // The journal starts before the first draw, so a blit made for either bitmap would be counted
    // at the end.
    auto journal = win32::gdi::startJournal(canvas.dc().m_hDC);
    // A name that cannot be found has to give the same empty state as a bitmap made without a
    // name, and without an exception.
    for (DIBitmap bitmap : {DIBitmap("nosuch", false), DIBitmap()}) {
        EXPECT_EQ(bitmap.getWidth(), 0);
        EXPECT_EQ(bitmap.getHeight(), 0);
        EXPECT_EQ(imp(bitmap).getColorCount(), 0);
        bitmap.draw(canvas.graphics(), Rect(0, 0, 10, 10), Point(0, 0));
        // The form without a source point tiles the area. A tile of 0 by 0 can make no progress
        // across it, so the empty case has to end without a blit.
        bitmap.draw(canvas.graphics(), Rect(0, 0, 10, 10));
    }
    EXPECT_EQ(journal->count("BitBlt"), 0) << journal->dump();
}

TEST_F(DIBitmapTest, DamagedFilesAreRefusedWithAReasonAndLoadEmpty) {
    // Each case damages a copy of this file. It has 14 + 40 bytes of headers, 256 x 4 = 1024 bytes
    // of colour table and two rows of 4 bytes, so the pixels start at 1078 and the file ends at
    // 1086. The cuts at 10, 30 and 200 bytes therefore fall in the file header, the information
    // header and the table.
    const std::vector<std::uint8_t> good = makeBmp(4, 2, 8, grayColors(), std::vector<std::uint32_t>(8, 7));
    // Copies bytes because the header fields used here (10, 14, 18, 30, 46) do not lie on
    // multiples of four. The file must still hold at + 4 bytes.
    const auto setLong = [](std::vector<std::uint8_t>& file, size_t at, std::uint32_t value) {
        std::memcpy(file.data() + at, &value, 4);
    };
    const struct {
        const char* name;
        // The lambdas have different types and some capture setLong, so std::function is what lets
        // them share one table. The capture is by reference, which holds because setLong lives as
        // long as the table.
        std::function<void(std::vector<std::uint8_t>&)> damage;
        // Only a fragment of the error text; the loop searches for it, so the wording around it
        // may change.
        const char* reason;
    } cases[] = {
        {"signature", [](auto& f) { f[0] = 'X'; }, "not a bitmap file"},
        {"empty file", [](auto& f) { f.clear(); }, "not a bitmap file"},
        {"cut in the file header", [](auto& f) { f.resize(10); }, "truncated file header"},
        {"cut in the information header", [](auto& f) { f.resize(30); }, "truncated bitmap header"},
        {"cut in the colour table", [](auto& f) { f.resize(200); }, "truncated colour table"},
        {"cut in the rows", [](auto& f) { f.erase(f.end() - 3, f.end()); }, "truncated pixel data"},
        {"offset past the end", [&](auto& f) { setLong(f, 10, 100000); }, "pixel data offset"},
        {"offset inside the table", [&](auto& f) { setLong(f, 10, 60); }, "pixel data offset"},
        {"header size", [&](auto& f) { setLong(f, 14, 12); }, "unsupported bitmap header size"},
        {"colour count", [&](auto& f) { setLong(f, 46, 300); }, "too large"},
        {"huge width", [&](auto& f) { setLong(f, 18, 0x7FFFFFFF); }, "out of range"},
        {"negative width", [&](auto& f) { setLong(f, 18, 0xFFFFFFF0); }, "out of range"},
        {"compression", [&](auto& f) { setLong(f, 30, 1); }, "compressed"},
        {"bit count", [&](auto& f) { f[28] = 7; }, "unsupported bit count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one damage from hiding the next.
        std::vector<std::uint8_t> file = good;
        c.damage(file);
        WinDIBitmapImp bitmap;
        std::string error;
        // The image is refused through the return value and the error text, and the object must be
        // left empty, not half filled with the header's sizes.
        EXPECT_FALSE(bitmap.loadImage(file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(bitmap.getWidth(), 0);
        EXPECT_EQ(bitmap.getColorCount(), 0);

        // The same bytes now go through the look-up by name. That path reports no reason: the
        // bitmap is simply empty, and an exception here would fail the test.
        installFile("bitmaps/damaged.bmp", file);
        const DIBitmap installed("damaged", false);
        EXPECT_EQ(installed.getWidth(), 0);
        EXPECT_EQ(installed.getHeight(), 0);
    }
    // The undamaged file has to load, which shows that the refusals above come from the damage and
    // not from the base file.
    WinDIBitmapImp bitmap;
    std::string error;
    EXPECT_TRUE(bitmap.loadImage(good, error)) << error;
    EXPECT_EQ(bitmap.getWidth(), 4);
}

TEST_F(DIBitmapTest, AFourBitFileGetsSixteenColoursAndItsBitsFromTheFileHeader) {
    // The last argument leaves the header's colour count open, so the 16 expected below has to
    // come from the 4 bits per pixel.
    std::vector<std::uint8_t> file = makeBmp(3, 1, 4, sixteenColors(), {2, 0, 1}, false);
    // Eight bytes of padding between the colour table and the rows.
    const size_t bits = 14 + 40 + 16 * 4;
    // The padding goes in at 14 + 40 + 64 = 118, which moves the rows to 126. A reader that
    // assumed the rows follow the table would take 0xEE as two pixels of index 14 and draw grey.
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(bits), 8, 0xEE);
    const std::uint32_t offset = bits + 8;
    // Byte 10 of the file header holds the offset of the rows. It has to be rewritten after the
    // insertion, or it would still point at the padding.
    std::memcpy(file.data() + 10, &offset, 4);
    installFile("bitmaps/four.bmp", file);

    DIBitmap bitmap("four", false);
    EXPECT_EQ(imp(bitmap).getColorCount(), 16);
    // Indices 2, 0, 1 give blue, red, green. The three differ, so swapped half bytes or swapped
    // colour channels show up.
    EXPECT_EQ(drawnRow(bitmap, 3), (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 255, 0)}));

    // getPaletteEntries is given no buffer size, so the caller has to provide room for
    // getColorCount entries. LOGPALETTE already contains one entry, which leaves room for 17 here.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 16 * sizeof(PALETTEENTRY));
    auto& palette = *reinterpret_cast<LOGPALETTE*>(storage.data());
    ASSERT_TRUE(imp(bitmap).getPaletteEntries(palette));
    EXPECT_EQ(palette.palVersion, 0x300);
    EXPECT_EQ(palette.palNumEntries, 16);
    const PALETTEENTRY* entries = palette.palPalEntry;
    // Red and blue are the channels most easily exchanged, as a bitmap's table stores blue first
    // and PALETTEENTRY red first.
    EXPECT_EQ(entries[2].peRed, 0);
    EXPECT_EQ(entries[2].peBlue, 255);
    EXPECT_EQ(entries[0].peRed, 255);
}

TEST_F(DIBitmapTest, ATrueColourFileHasNoColourTable) {
    // At 24 bits the pixel values are colours themselves, not indices, so the table is empty.
    installFile("bitmaps/deep.bmp", makeBmp(2, 1, 24, {}, {Red, Blue}));
    DIBitmap bitmap("deep", false);
    EXPECT_EQ(bitmap.getWidth(), 2);
    EXPECT_EQ(imp(bitmap).getColorCount(), 0);
    // A bare LOGPALETTE is enough here because the call has to answer false for an image without a
    // table.
    LOGPALETTE palette{};
    EXPECT_FALSE(imp(bitmap).getPaletteEntries(palette));
    EXPECT_EQ(drawnRow(bitmap, 2), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 255)}));
}

TEST_F(DIBitmapTest, AResourceStandsInForAFileThatCannotBeOpened) {
    // A 4-bit packed bitmap whose colour count is left open: its bits start
    // 40 + 16 x 4 bytes after its header.
    const std::vector<std::uint8_t> tiny =
        GraphicsTest::packedDib(makeBmp(3, 1, 4, sixteenColors(), {1, 2, 0}, false));
    win32::registerResource(nullptr, RT_BITMAP, "tiny", tiny.data(), tiny.size());

    WinDIBitmapImp direct;
    // load answers false for an unknown name, while loadFile below throws.
    EXPECT_FALSE(direct.load("missing"));
    // The resource was registered as "tiny", so this also shows that letter case does not matter.
    ASSERT_TRUE(direct.load("TINY"));
    EXPECT_EQ(direct.getColorCount(), 16);

    // No such file is installed, so opening it fails. The resource is then found by the file's
    // bare name, without folder or extension.
    const IOMgmt::FileNamePtr gone(new IOMgmt::FileName(installedPath("bitmaps/tiny.bmp")));
    // The DIBitmapImpPtr takes ownership. The plain pointer is kept only to call loadFile and must
    // not be deleted or used after bitmap is gone.
    auto* fromFile = new WinDIBitmapImp();
    DIBitmap bitmap{GraphicsMgmt::DIBitmapImpPtr(fromFile)};
    fromFile->loadFile(gone);
    EXPECT_EQ(bitmap.getWidth(), 3);
    EXPECT_EQ(drawnRow(bitmap, 3), (std::vector<COLORREF>{RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)}));

    // Here neither a file nor a resource exists, so loadFile has nothing to fall back on and must
    // throw, with the whole path in its text.
    const std::string path = installedPath("bitmaps/lost.bmp");
    try {
        WinDIBitmapImp().loadFile(IOMgmt::FileNamePtr(new IOMgmt::FileName(path)));
        ADD_FAILURE() << "no exception";
    } catch (const Exceptions::MavletException& error) {
        EXPECT_EQ(error.getErrorText(), "A Bitmap named:" + path + " could lot be loaded.");
        EXPECT_EQ(error.getClassName(), "WinDIBitmapImp");
        EXPECT_EQ(error.getMethodName(), "load");
    }
}

TEST_F(DIBitmapTest, MediaPicturesLoseTheirLastBmpBeforeTheLookUp) {
    installFile("media/poster.bmp", makeBmp(5, 2, 24, {}, std::vector<std::uint32_t>(10, Green)));
    // Only one ending is removed: "poster.bmp.bmp" becomes "poster.bmp", which is the installed
    // file's name as it stands.
    EXPECT_EQ(DIBitmap("poster.bmp.bmp", true).getWidth(), 5);
    // The picture lies in the media folder, so the ordinary bitmap look-up does not see it.
    EXPECT_EQ(DIBitmap("poster.bmp", false).getWidth(), 0);
}

// The destination rectangles (left, top, width, height) of the blits since a mark.
std::vector<std::vector<LONG>> blits(const win32::gdi::Journal& journal) {
    // The blits keep the order in which they were made, so a comparison checks the order of tiling
    // as well as the rectangles.
    std::vector<std::vector<LONG>> result;
    for (const win32::gdi::JournalEntry* entry : journal.find("BitBlt"))
        result.push_back({entry->coords[0], entry->coords[1], entry->coords[2], entry->coords[3]});
    return result;
}

TEST_F(DIBitmapTest, TilingFillsTheAreaColumnByColumnCuttingTheLastTiles) {
    installFile("bitmaps/tile.bmp", makeBmp(10, 10, 24, {}, std::vector<std::uint32_t>(100, Blue)));
    DIBitmap tile("tile", false);
    GraphicsTest::MemoryCanvas canvas(40, 40);
    auto journal = win32::gdi::startJournal(canvas.dc().m_hDC);
    tile.draw(canvas.graphics(), Rect(0, 0, 25, 15));
    // Columns start at 0, 10 and 20 and rows at 0 and 10. The last column is cut to 25 - 20 = 5
    // wide and the last row to 15 - 10 = 5 high, giving six blits, each column finished before the
    // next.
    EXPECT_EQ(blits(*journal), (std::vector<std::vector<LONG>>{{0, 0, 10, 10},
                                                               {0, 10, 10, 5},
                                                               {10, 0, 10, 10},
                                                               {10, 10, 10, 5},
                                                               {20, 0, 5, 10},
                                                               {20, 10, 5, 5}}));
    // Right and bottom edges are exclusive, so (24, 14) is the last pixel painted and (25, 15)
    // lies just outside.
    EXPECT_EQ(canvas.pixel(24, 14), RGB(0, 0, 255));
    EXPECT_NE(canvas.pixel(25, 15), RGB(0, 0, 255));
}

TEST_F(DIBitmapTest, BackgroundTilingKeepsItsGridAtTheOrigin) {
    installFile("bitmaps/grid.bmp", makeBmp(16, 16, 24, {}, std::vector<std::uint32_t>(256, Green)));
    DIBitmap grid("grid", false);
    GraphicsTest::MemoryCanvas canvas(64, 64);
    auto journal = win32::gdi::startJournal(canvas.dc().m_hDC);
    // The start is moved back to a multiple of 16: 20 becomes 16 and 5 becomes 0. Columns 16 and
    // 32 and rows 0 and 16 cover the rectangle, and the tiles stay whole, so they reach 48 across
    // although the area ends at 40.
    imp(grid).drawOpaque(canvas.dc(), canvas.dc(), RECT{20, 5, 40, 30});
    EXPECT_EQ(blits(*journal), (std::vector<std::vector<LONG>>{
                                   {16, 0, 16, 16}, {16, 16, 16, 16}, {32, 0, 16, 16}, {32, 16, 16, 16}}));
}

TEST_F(DIBitmapTest, OpaqueDrawsReuseOneDeviceBitmap) {
    installFile("bitmaps/once.bmp", makeBmp(4, 4, 24, {}, std::vector<std::uint32_t>(16, Red)));
    DIBitmap bitmap("once", false);
    GraphicsTest::MemoryCanvas canvas(10, 10);
    auto journal = std::make_shared<win32::gdi::Journal>();
    // This journal is not tied to the canvas's DC, so it can also count a bitmap created through
    // another one. It is set after the canvas is made, which keeps the canvas's own setup out of
    // the counts.
    win32::gdi::setGlobalJournal(journal);
    for (int i = 0; i < 3; ++i)
        bitmap.draw(canvas.graphics(), Rect(0, 0, 4, 4), Point(0, 0));
    // The first draw creates the device bitmap and the other two reuse it, with one blit for each
    // draw.
    EXPECT_EQ(journal->count("CreateDIBitmap"), 1) << journal->dump();
    EXPECT_EQ(journal->count("BitBlt"), 3);
}

TEST_F(DIBitmapTest, TheKeyColourOfATransparentDrawShowsTheBackground) {
    // Magenta at the top-left makes magenta the key colour.
    installFile("bitmaps/shape.bmp", makeBmp(3, 2, 8, grayColors(), {190, 0, 190, 255, 190, 0}));
    DIBitmap shape("shape", false);
    // Has to be set before the draw; without it the magenta pixels would be painted like the rest.
    shape.getImpPtr()->setTransparent(true);
    GraphicsTest::MemoryCanvas canvas(6, 4);
    canvas.graphics().setFillColor(GraphicsMgmt::Color(255, 0, 0));
    canvas.graphics().fillRect(0, 0, 6, 4);
    // The rectangle is smaller than the 3 by 2 image, yet all six pixels are expected from (1, 1)
    // on, so it gives the position and does not cut the image.
    shape.draw(canvas.graphics(), Rect(1, 1, 2, 2), Point(0, 0));
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(canvas.pixel(1, 1), red);
    EXPECT_EQ(canvas.pixel(2, 1), black);
    EXPECT_EQ(canvas.pixel(3, 1), red);
    EXPECT_EQ(canvas.pixel(1, 2), white);
    EXPECT_EQ(canvas.pixel(2, 2), red);
    EXPECT_EQ(canvas.pixel(3, 2), black);
    EXPECT_EQ(canvas.pixel(0, 0), red);
}

// Whether two regions cover the same pixels.
bool sameRegion(CRgn& a, CRgn& b) {
    CRgn difference;
    // CombineRgn writes into a region that must already exist, so an empty one is created first.
    difference.CreateRectRgn(0, 0, 0, 0);
    // XOR keeps the pixels that belong to just one of the regions, so an empty result means they
    // are equal. A failed call returns ERROR, which also counts as different.
    return difference.CombineRgn(&a, &b, RGN_XOR) == NULLREGION;
}

TEST_F(DIBitmapTest, AButtonRegionLeavesOutTheKeyIndexAtTheEndsOfEachRow) {
    // The key index stands at columns 0 to 2, 5, 8 and 9. The one at 5 lies between image pixels
    // and has to stay in the region.
    const std::vector<std::uint32_t> row{190, 190, 190, 1, 1, 190, 1, 1, 190, 190};
    std::vector<std::uint32_t> pixels = row;
    pixels.insert(pixels.end(), row.begin(), row.end());
    const std::vector<std::uint8_t> file = makeBmp(10, 2, 8, grayColors(), pixels);
    WinDIBitmapImp shaped;
    std::string error;
    ASSERT_TRUE(shaped.loadImage(file, error)) << error;

    CRgn region;
    shaped.buildRegion(region, 10, 0);
    CRgn expected;
    // Right and bottom are exclusive, so this covers columns 3 to 7 of both rows.
    expected.CreateRectRgn(3, 0, 8, 2);
    EXPECT_TRUE(sameRegion(region, expected));

    // Wider than the image: what lies beyond it stays in.
    CRgn wide;
    shaped.buildRegion(wide, 14, 0);
    CRgn expectedWide;
    // At a width of 14 the key pixels at 8 and 9 are no longer at the end of the row, so they stay
    // in and the region runs from 3 to 14.
    expectedWide.CreateRectRgn(3, 0, 14, 2);
    EXPECT_TRUE(sameRegion(wide, expectedWide));

    // A 16-colour image keeps its whole rectangle.
    std::vector<std::uint32_t> small(20, 1);
    // Loading again replaces the image the object holds, so the next region follows the 16-colour
    // one.
    ASSERT_TRUE(shaped.loadImage(makeBmp(10, 2, 4, sixteenColors(), small), error)) << error;
    CRgn full;
    shaped.buildRegion(full, 10, 0);
    CRgn whole;
    whole.CreateRectRgn(0, 0, 10, 2);
    EXPECT_TRUE(sameRegion(full, whole));
}

} // namespace
