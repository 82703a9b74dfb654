#include <gtest/gtest.h>

#include "platform/testdriver/Session.h"
#include "shell/MavletRetailWin.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Icon.h"

namespace {

TEST(MavletRetailWin, ItsFactoriesServeTheWholeToolkitWhileItLives) {
    testdriver::Session session;
    {
        MavletRetailWin application;
        EXPECT_NE(dynamic_cast<GraphicsMgmtImp::WinFontFactory*>(GraphicsMgmt::getFontFactory()), nullptr);
        EXPECT_NE(dynamic_cast<GraphicsMgmtImp::WinColorFactory*>(GraphicsMgmt::getColorFactory()), nullptr);
        EXPECT_NE(dynamic_cast<GraphicsMgmtImp::WinDIBitmapFactory*>(GraphicsMgmt::getDIBitmapFactory()),
                  nullptr);
        EXPECT_NE(
            dynamic_cast<ControlMgmtImp::WinControlFactory*>(ControlMgmt::ControlFactory::getInstance()),
            nullptr);
        EXPECT_NE(dynamic_cast<GraphicsMgmtImp::WinIconFactory*>(GraphicsMgmt::getIconFactory()), nullptr);
        // Values made through them.
        EXPECT_EQ(GraphicsMgmt::Font("Helvetica", GraphicsMgmt::Font::BOLD, 9).getImpPtr()->getFaceName(),
                  "Arial");
        EXPECT_TRUE(
            GraphicsMgmt::Color(1, 2, 3).getImpPtr()->equals(*GraphicsMgmt::Color(1, 2, 3).getImpPtr()));
        EXPECT_EQ(GraphicsMgmt::DIBitmap("nosuch", false).getWidth(), 0);
        EXPECT_FALSE(GraphicsMgmt::Icon("nosuch").getImpPtr().isNull());
        EXPECT_EQ(AfxGetApp(), &application);
    }
    EXPECT_EQ(GraphicsMgmt::getFontFactory(), nullptr);
    EXPECT_EQ(GraphicsMgmt::getColorFactory(), nullptr);
    EXPECT_EQ(GraphicsMgmt::getDIBitmapFactory(), nullptr);
    EXPECT_EQ(ControlMgmt::ControlFactory::getInstance(), nullptr);
    EXPECT_EQ(GraphicsMgmt::getIconFactory(), nullptr);
}

} // namespace
