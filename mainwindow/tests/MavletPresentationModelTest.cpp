#include <gtest/gtest.h>

#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Session.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"

namespace {

using GraphicsMgmt::ColorPool;
using GraphicsMgmt::FontPool;

// The factories the application object makes, over the installed bitmaps.
class MavletPresentationModelTest : public ::testing::Test {
protected:
    MavletPresentationModelTest() {
        m_session.mapFolder("C:\\Program Files\\Mavlet\\bitmaps", MAVLET_SOURCE_DIR "/install/bitmaps");
    }

    testdriver::Session m_session;
    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
};

TEST_F(MavletPresentationModelTest, OwnsTheOnlyPoolsOfTheProcess) {
    EXPECT_EQ(FontPool::getInstance(), nullptr);
    EXPECT_EQ(ColorPool::getInstance(), nullptr);
    GraphicsMgmt::Color shadow;
    {
        UIMgmt::MavletPresentationModel model;
        ASSERT_NE(FontPool::getInstance(), nullptr);
        ASSERT_NE(ColorPool::getInstance(), nullptr);
        EXPECT_EQ(GraphicsMgmt::Font(GraphicsMgmt::FontId_H1Font).getImpPtr()->getFaceName(), "Arial");
        shadow = GraphicsMgmt::Color(GraphicsMgmt::ColorId_3D_Shadow);
        // The palette was made from the installed palette bitmap.
        auto& palette =
            dynamic_cast<GraphicsMgmtImp::WinColorPaletteImp&>(*ColorPool::getInstance()->getPalette());
        EXPECT_TRUE(palette.hasPalette());
    }
    EXPECT_EQ(FontPool::getInstance(), nullptr);
    EXPECT_EQ(ColorPool::getInstance(), nullptr);
    EXPECT_EQ(GraphicsMgmtImp::toColorRef(shadow), 0x024A4A4Au);
}

} // namespace
