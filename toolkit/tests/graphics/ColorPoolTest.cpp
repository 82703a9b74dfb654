/*
 * Compares the pool's colours with a fixed table and checks what still works when the pool or the
 * colour factory is absent. A Color made from an id shares the body held by the registered
 * ColorPool, while one made from red, green and blue gets a new body; toColorRef turns either into
 * the value GDI takes. A pool must therefore be alive when an id is used, but not afterwards. The
 * palette tests put the bitmap in place before they make the pool that reads it.
 */
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "platform/win32/gdi/GdiObjects.h"
#include "platform/win32/gdi/Journal.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmt::Color;
using GraphicsMgmt::ColorPool;
using GraphicsMgmtImp::toColorRef;
using GraphicsMgmtImp::WinColorPaletteImp;

class ColorPoolTest : public GraphicsTest::WinGraphicsTest {};

struct PoolEntry {
    int id;
    int red;
    int green;
    int blue;
};

// The house colours as the screens know them.
const PoolEntry houseColors[] = {
    {0, 255, 0, 0},      {1, 175, 201, 114},  {2, 0, 47, 157},     {3, 127, 127, 127},  {4, 255, 255, 255},
    {5, 0, 0, 0},        {6, 255, 153, 0},    {7, 74, 104, 9},     {8, 146, 127, 108},  {9, 255, 255, 255},
    {10, 0, 0, 0},       {11, 255, 255, 255}, {12, 192, 192, 192}, {13, 0, 0, 0},       {14, 255, 0, 0},
    {15, 0, 128, 0},     {16, 0, 0, 255},     {17, 0, 0, 0},       {18, 102, 102, 102}, {19, 99, 131, 182},
    {20, 245, 245, 245}, {21, 178, 178, 178}, {22, 123, 122, 120}, {23, 0, 51, 102},    {24, 179, 5, 4},
    {25, 236, 232, 207}, {26, 236, 232, 207}, {27, 247, 244, 227}, {28, 0, 0, 0},       {29, 143, 183, 61},
    {30, 227, 237, 217}, {31, 255, 255, 204}, {32, 140, 148, 148}, {33, 122, 122, 120}, {34, 0, 0, 255},
    {35, 163, 187, 137}, {36, 204, 204, 204}, {37, 255, 255, 255}, {38, 0, 128, 0},     {39, 0, 0, 0},
    {40, 0, 0, 0},       {41, 200, 200, 200}, {42, 196, 196, 196}, {43, 74, 74, 74},    {44, 51, 51, 51},
    {45, 255, 255, 255}, {46, 51, 102, 153},  {47, 143, 183, 61},  {48, 153, 153, 153}, {49, 238, 238, 238},
    {50, 247, 244, 227}, {51, 247, 244, 227}, {52, 249, 233, 40},  {53, 153, 255, 255}, {54, 102, 153, 204},
    {55, 0, 0, 187},     {56, 0, 0, 0},       {57, 204, 204, 204}, {58, 102, 102, 102}, {59, 255, 255, 204},
    {60, 74, 100, 30},
};

TEST_F(ColorPoolTest, HoldsTheSixtyOneHouseColoursEachWithABodyOfItsOwn) {
    ColorPool pool("palette");
    std::set<const void*> bodies;
    for (const PoolEntry& entry : houseColors) {
        SCOPED_TRACE(entry.id);
        const Color color(entry.id);
        // The top byte 0x02 marks a palette-relative colour, as PALETTERGB does, and RGB puts red
        // into the lowest byte.
        const COLORREF expected = 0x02000000u | RGB(entry.red, entry.green, entry.blue);
        EXPECT_EQ(toColorRef(color), expected);
        // The pointers are equal, so the colour shares the pool's body instead of copying it.
        EXPECT_EQ(color.getImpPtr().get(), pool.getColor(entry.id).get());
        bodies.insert(color.getImpPtr().get());
    }
    // The set counts addresses, not values. Ids 0 and 14 are both 255,0,0 and must still have
    // separate bodies.
    EXPECT_EQ(bodies.size(), 61u);
}

TEST_F(ColorPoolTest, ConvertsToPaletteRelativeValuesOfTheLowBytes) {
    ColorPool pool("palette");
    EXPECT_EQ(toColorRef(Color()), 0x02000000u);
    const Color orange(255, 153, 0);
    const Color again(255, 153, 0);
    // Red 255 is the low byte FF, green 153 is 99 and blue is 00, which gives 0x0099FF below the
    // marker byte.
    EXPECT_EQ(toColorRef(orange), 0x020099FFu);
    EXPECT_NE(orange.getImpPtr().get(), again.getImpPtr().get());
    EXPECT_TRUE(orange.getImpPtr()->equals(*again.getImpPtr()));
    // 256 is 0x100 and its low byte is 0, so the value wraps to black and is not clipped to 255.
    EXPECT_EQ(toColorRef(Color(256, 0, 0)), 0x02000000u);
    // The pool's orange and a made one are equal but not shared.
    const Color pooled(GraphicsMgmt::ColorId_Orange);
    EXPECT_EQ(toColorRef(pooled), toColorRef(orange));
    EXPECT_NE(pooled.getImpPtr().get(), orange.getImpPtr().get());
    EXPECT_TRUE(pooled.getImpPtr()->equals(*orange.getImpPtr()));
}

TEST_F(ColorPoolTest, UnknownIdsThrowWithTheIdInTheText) {
    ColorPool pool("palette");
    // The valid ids run from 0 to 60, so these are the nearest ones outside on either side.
    for (int id : {61, -1}) {
        try {
            pool.getColor(id);
            // Without this line the test would pass if nothing were thrown.
            ADD_FAILURE() << "no exception for " << id;
        } catch (const Exceptions::MavletException& error) {
            EXPECT_EQ(error.getErrorText(),
                      "Color not found.  Invalid ColorID (" + std::to_string(id) + ").");
            EXPECT_EQ(error.getClassName(), "ColorPool");
            EXPECT_EQ(error.getMethodName(), "getColor");
        }
    }
    EXPECT_THROW(Color{61}, Exceptions::MavletException);
}

TEST_F(ColorPoolTest, RegistersWhileItLivesAndItsColoursOutliveIt) {
    EXPECT_EQ(ColorPool::getInstance(), nullptr);
    // A colour made from components needs only the factory, which is why this works before there
    // is a pool.
    Color black(0, 0, 0);
    {
        ColorPool pool("palette");
        EXPECT_EQ(ColorPool::getInstance(), &pool);
        black = Color(GraphicsMgmt::ColorId_Black);
    }
    EXPECT_EQ(ColorPool::getInstance(), nullptr);
    // The colour keeps its body alive after the pool has gone, so it can still be converted.
    EXPECT_EQ(toColorRef(black), 0x02000000u);
    // The id 5 is a valid one, but there is no pool left to look it up in.
    EXPECT_THROW(Color{5}, Exceptions::MavletException);
}

// A component may build colours before the application has registered its
// factories: it fails with the program's exception, as a pool colour does
// without a pool, instead of calling through nothing.
TEST(ColorWithoutFactory, ThrowsTheProgramsExceptionLikeAColourWithoutAPool) {
    // The test uses no fixture because the fixture supplies a factory. The assertion ends it at
    // once if one is registered after all.
    ASSERT_EQ(GraphicsMgmt::getColorFactory(), nullptr);
    try {
        Color(1, 2, 3);
        ADD_FAILURE() << "no exception";
    } catch (const Exceptions::MavletException& error) {
        EXPECT_EQ(error.getErrorText(), "ColorFactory has not been initialized.");
        EXPECT_EQ(error.getClassName(), "ColorFactory");
        EXPECT_EQ(error.getMethodName(), "getColorFactory");
    }
    EXPECT_THROW(Color{}, Exceptions::MavletException);
    EXPECT_THROW(Color{5}, Exceptions::MavletException);
}

// The entries of a GDI palette.
std::vector<std::tuple<int, int, int>> paletteEntries(ColorPool& pool) {
    // A missing palette, one of another type and one without a GDI object all give an empty list,
    // so callers read empty as "no palette".
    auto* imp = dynamic_cast<WinColorPaletteImp*>(pool.getPalette().get());
    std::vector<std::tuple<int, int, int>> entries;
    if (imp == nullptr || !imp->hasPalette())
        return entries;
    auto palette = win32::gdi::findObjectAs<win32::gdi::PaletteObject>(imp->getPalette().GetSafeHandle(),
                                                                       win32::gdi::ObjectKind::Palette);
    for (const PALETTEENTRY& entry : palette->entries)
        entries.emplace_back(entry.peRed, entry.peGreen, entry.peBlue);
    return entries;
}

TEST_F(ColorPoolTest, ThePaletteComesFromTheInstalledPaletteBitmapAndHoldsEveryHouseColour) {
    useInstalledBitmaps();
    ColorPool pool("palette");
    const auto entries = paletteEntries(pool);
    ASSERT_EQ(entries.size(), 256u);
    // Only presence is checked, not position. Several ids share a colour, so the 61 ids need fewer
    // entries than that.
    for (const PoolEntry& entry : houseColors) {
        SCOPED_TRACE(entry.id);
        EXPECT_NE(
            std::find(entries.begin(), entries.end(), std::make_tuple(entry.red, entry.green, entry.blue)),
            entries.end());
    }
    ColorPool unnamed("");
    EXPECT_EQ(paletteEntries(unnamed), entries);
}

TEST_F(ColorPoolTest, NoPaletteWithoutAColourTable) {
    // No palette bitmap at all, then one of 24 bits per pixel.
    {
        ColorPool pool("palette");
        EXPECT_TRUE(paletteEntries(pool).empty());
    }
    // A bitmap of 24 bits per pixel stores its colours directly and has no colour table to build a
    // palette from. The file is installed before the next pool is made.
    installFile("bitmaps/palette.bmp", GraphicsTest::makeBmp(2, 1, 24, {}, {0xFF0000, 0x00FF00}));
    ColorPool pool("palette");
    EXPECT_TRUE(paletteEntries(pool).empty());
    // The cast to a reference throws if there is no such object. This shows that the palette
    // object exists and is merely empty, which the empty list alone would not tell.
    EXPECT_FALSE(dynamic_cast<WinColorPaletteImp&>(*pool.getPalette()).hasPalette());
}

TEST_F(ColorPoolTest, DrawBorderIsASunkenFrameThatLeavesTheLightPen) {
    ColorPool pool("palette");
    GraphicsTest::MemoryCanvas canvas(20, 20);
    auto journal = win32::gdi::startJournal(canvas.dc().m_hDC);
    canvas.graphics().drawBorder(GraphicsMgmt::Rect(0, 0, 10, 10));
    const auto lines = journal->find("LineTo");
    ASSERT_EQ(lines.size(), 4u);
    // These are the greys with ids 43 and 41 in the table above.
    const COLORREF shadow = 0x02000000u | RGB(74, 74, 74);
    const COLORREF light = 0x02000000u | RGB(200, 200, 200);
    EXPECT_EQ(lines[0]->line(), "LineTo 0,10");
    EXPECT_EQ(lines[0]->penColor, shadow);
    EXPECT_EQ(lines[1]->line(), "LineTo 10,0");
    EXPECT_EQ(lines[1]->penColor, shadow);
    EXPECT_EQ(lines[2]->line(), "LineTo 10,10");
    EXPECT_EQ(lines[2]->penColor, light);
    // The last two lines both end in the corner 10,10: the light right and bottom sides meet
    // there.
    EXPECT_EQ(lines[3]->line(), "LineTo 10,10");
    EXPECT_EQ(lines[3]->penColor, light);
    // The earlier pen is not put back, so whoever draws after a border must set a pen first or
    // draw in light grey.
    EXPECT_EQ(toColorRef(canvas.graphics().getPenColor()), light);
}

} // namespace
