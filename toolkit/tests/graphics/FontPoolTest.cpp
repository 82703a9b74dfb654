/*
 * Checks the fonts a pool hands out by id, the fonts made from a face, style and size, and the
 * metrics read through a graphics context. A pool registers itself while it lives, and Font(id)
 * goes through that registration, so the tests build a pool first and let it go out of scope to
 * see what remains. Most checks read the LOGFONT behind a font, whose height follows from the
 * point size and the screen resolution. The screen settings therefore have to be in place before
 * the pool is built.
 */
#include <set>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiSettings.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinFontImp.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmt::Font;
using GraphicsMgmt::FontPool;
using GraphicsMgmtImp::WinFontImp;

class FontPoolTest : public GraphicsTest::WinGraphicsTest {
protected:
    // Starts from default settings and changes only the resolution, so it replaces whatever screen
    // settings were in force. Call it before making a pool.
    void setScreenDpi(int dpi) {
        win32::gdi::ScreenSettings screen;
        screen.dpi = dpi;
        win32::gdi::setScreenSettings(screen);
    }
};

// Returns a reference into the font itself, so the font has to outlive its use. With a temporary
// pointer that means reading the field within the same expression, as the tests do.
const LOGFONTA& description(const GraphicsMgmt::FontImpPtr& font) {
    return dynamic_cast<const WinFontImp&>(*font).getLogFont();
}

struct HouseFont {
    int id;
    const char* face;
    // In points, not pixels; the test converts it with the screen resolution before comparing.
    int points;
    bool bold;
    bool italic;
};

// The ids run from 1 to 28 without a gap. A font added to the pool needs a row here, a new handle
// count in the first test, and another unknown id in place of 29.
const HouseFont houseFonts[] = {
    {1, "Arial", 9, false, false},          {2, "Arial", 9, false, true},
    {3, "Arial", 9, true, false},           {4, "Arial", 15, false, false},
    {5, "Arial", 9, true, false},           {6, "Courier New", 9, false, false},
    {7, "Arial", 9, false, false},          {8, "WingDings", 16, false, false},
    {9, "WingDings", 9, false, false},      {10, "Courier New", 9, false, false},
    {11, "Arial", 16, true, false},         {12, "Arial", 14, true, false},
    {13, "Arial", 11, true, false},         {14, "Arial", 10, true, false},
    {15, "Arial", 10, true, false},         {16, "Arial", 9, true, false},
    {17, "Arial", 10, false, false},        {18, "Arial", 10, true, false},
    {19, "Arial", 9, false, false},         {20, "Arial", 9, true, false},
    {21, "Arial", 10, true, false},         {22, "Arial", 9, true, false},
    {23, "Arial Narrow", 15, false, false}, {24, "Verdana", 7, false, false},
    {25, "Verdana", 7, true, false},        {26, "Arial", 12, true, false},
    {27, "Arial", 14, false, false},        {28, "Arial", 8, false, false},
};

TEST_F(FontPoolTest, HoldsTheHouseFontsByIdEachAGdiFontOfItsOwn) {
    FontPool pool;
    std::set<HGDIOBJ> handles;
    for (const HouseFont& expected : houseFonts) {
        SCOPED_TRACE(expected.id);
        const GraphicsMgmt::FontImpPtr font = pool.getFont(expected.id);
        const LOGFONTA& made = description(font);
        EXPECT_EQ(font->getFaceName(), expected.face);
        // A negative lfHeight asks for a character height instead of a cell height. MulDiv rounds
        // to the nearest pixel: 9 points give 9 x 96 / 72 = 12, while 14 points give 18.67 and so
        // 19.
        EXPECT_EQ(made.lfHeight, -MulDiv(expected.points, 96, 72));
        EXPECT_EQ(made.lfWeight, expected.bold ? 700 : 400);
        EXPECT_EQ(made.lfItalic, expected.italic ? 1 : 0);
        EXPECT_EQ(made.lfWidth, 0);
        EXPECT_EQ(made.lfCharSet, 0);
        EXPECT_EQ(made.lfPitchAndFamily, 0);
        // A font from the pool does not carry its pool id; it reports -1.
        EXPECT_EQ(font->getFontId(), -1);
        // Font(id) has to share the pool's object and not build an equal one, hence the comparison
        // of pointers.
        EXPECT_EQ(Font(expected.id).getImpPtr().get(), font.get());
        handles.insert(dynamic_cast<WinFontImp&>(*font).getCFont().GetSafeHandle());
    }
    // The set drops duplicates, so 28 handles mean that even rows with equal descriptions, such as
    // 1 and 7, have separate GDI fonts.
    EXPECT_EQ(handles.size(), 28u);
    EXPECT_EQ(handles.count(nullptr), 0u);
}

TEST_F(FontPoolTest, SizesFollowTheScreenResolution) {
    FontPool at96;
    // At 96 dots per inch 9 points give 12 pixels, 15 give 20, 7 give 9.33 and so 9, and 16 give
    // 21.33 and so 21.
    EXPECT_EQ(description(at96.getFont(GraphicsMgmt::FontId_NormalFont)).lfHeight, -12);
    EXPECT_EQ(description(at96.getFont(GraphicsMgmt::FontId_LargeFont)).lfHeight, -20);
    EXPECT_EQ(description(at96.getFont(GraphicsMgmt::FontId_TinyFont)).lfHeight, -9);
    EXPECT_EQ(description(at96.getFont(GraphicsMgmt::FontId_H0Font)).lfHeight, -21);
    EXPECT_EQ(description(at96.getFont(GraphicsMgmt::FontId_SpecialFont)).lfHeight, -21);
}

TEST_F(FontPoolTest, NinePointFontsAtOneHundredTwentyDotsPerInch) {
    // Comes before the pool is built, since the fonts take their size from the resolution: 9 x 120
    // / 72 = 15.
    setScreenDpi(120);
    FontPool pool;
    EXPECT_EQ(description(pool.getFont(GraphicsMgmt::FontId_NormalFont)).lfHeight, -15);
    EXPECT_EQ(description(pool.getFont(GraphicsMgmt::FontId_ValueFont)).lfHeight, -15);
}

TEST_F(FontPoolTest, UnknownIdsThrowWithTheIdInTheText) {
    FontPool pool;
    // 0 and 29 lie just outside the valid range of 1 to 28, and -3 covers negative ids.
    for (int id : {0, 29, -3}) {
        try {
            pool.getFont(id);
            ADD_FAILURE() << "no exception for " << id;
        } catch (const Exceptions::MavletException& error) {
            EXPECT_EQ(error.getErrorText(), "Font not found.  Invalid fontID (" + std::to_string(id) + ")");
            EXPECT_EQ(error.getClassName(), "FontPool");
            EXPECT_EQ(error.getMethodName(), "getFont");
        }
    }
}

TEST_F(FontPoolTest, RegistersWhileItLivesAndItsFontsOutliveIt) {
    EXPECT_EQ(FontPool::getInstance(), nullptr);
    GraphicsMgmt::FontImpPtr kept;
    {
        FontPool pool;
        EXPECT_EQ(FontPool::getInstance(), &pool);
        // Keeps a share of the font beyond the pool's scope. After the pool is gone, the face name
        // and the GDI handle must still be usable.
        kept = Font(GraphicsMgmt::FontId_BoldFont).getImpPtr();
    }
    EXPECT_EQ(FontPool::getInstance(), nullptr);
    EXPECT_EQ(kept->getFaceName(), "Arial");
    EXPECT_NE(dynamic_cast<WinFontImp&>(*kept).getCFont().GetSafeHandle(), nullptr);
    // With no pool registered even a valid id cannot be looked up, so the constructor throws.
    EXPECT_THROW(Font{1}, Exceptions::MavletException);
}

TEST_F(FontPoolTest, MapsThePortableFaceNames) {
    // The portable names match in any letter case. Other names pass through unchanged: "arial"
    // keeps its small letter, and "Courier New" is not taken for "courier" and mapped again.
    const struct {
        const char* asked;
        const char* made;
    } cases[] = {
        {"Helvetica", "Arial"},
        {"HELVETICA", "Arial"},
        {"hElVeTiCa", "Arial"},
        {"Times Roman", "Times New Roman"},
        {"times roman", "Times New Roman"},
        {"courier", "Courier New"},
        {"Courier New", "Courier New"},
        {"Verdana", "Verdana"},
        {"arial", "arial"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_fontFactory.mapFaceName(c.asked), c.made) << c.asked;
    EXPECT_FALSE(m_fontFactory.queryFace("Arial"));
}

TEST_F(FontPoolTest, MadeFontsTakeFaceStyleAndSize) {
    // Style 3 combines bold and italic, so both the weight and the italic flag have to be set.
    const Font boldItalic("Helvetica", 3, 10);
    EXPECT_EQ(description(boldItalic.getImpPtr()).lfWeight, 700);
    EXPECT_EQ(description(boldItalic.getImpPtr()).lfItalic, 1);
    EXPECT_EQ(boldItalic.getImpPtr()->getFaceName(), "Arial");

    const Font system;
    EXPECT_EQ(system.getImpPtr()->getFaceName(), "System");
    EXPECT_EQ(description(system.getImpPtr()).lfHeight, -11);
    EXPECT_EQ(description(system.getImpPtr()).lfWeight, 400);
    EXPECT_EQ(description(system.getImpPtr()).lfItalic, 0);

    // A LOGFONT face name holds 32 characters including the closing zero, so 40 letters are cut to
    // 31.
    const Font longName(std::string(40, 'x'), Font::PLAIN, 9);
    EXPECT_EQ(longName.getImpPtr()->getFaceName(), std::string(31, 'x'));
}

TEST_F(FontPoolTest, MetricsAreReadOnTheGraphicsContextWithoutChangingItsFont) {
    const win32::gdi::FixedFontMetrics fixed{8, 10, 3};
    // Fixed numbers make the result independent of the fonts on the machine: ascent 10 and descent
    // 3 give the height of 13 expected below.
    win32::gdi::setFixedFontMetrics(&fixed);
    GraphicsTest::MemoryCanvas canvas(10, 10);
    const HDC hdc = canvas.dc().m_hDC;
    // SelectObject returns the object it replaces, so selecting a stock font is a way to learn
    // which font the DC holds. The next line puts that font back.
    const HGDIOBJ original = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SelectObject(hdc, original);
    GraphicsMgmt::FontMetrics metrics;
    Font("Arial", Font::PLAIN, 9).getMetrics(canvas.graphics(), metrics);
    EXPECT_EQ(metrics.ascent, 10);
    EXPECT_EQ(metrics.descent, 3);
    EXPECT_EQ(metrics.height, 13);
    // Selecting the original again returns whatever is current, so getting the original back
    // proves that getMetrics restored it.
    EXPECT_EQ(SelectObject(hdc, original), original);
}

} // namespace
