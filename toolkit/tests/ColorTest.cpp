/*
 * Checks how colours hand their components to the registered factory, share bodies between copies
 * and compare by value, and that a factory without palettes answers null.
 */
#include <gtest/gtest.h>

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorFactory.h"
#include "toolkit/graphics/ColorPalette.h"
#include "toolkit/tests/TestSupport.h"

namespace {

using GraphicsMgmt::Color;
using TestSupport::colorImpOf;

TEST(Color, DefaultIsBlackFromTheRegisteredFactory) {
    const Color black;
    EXPECT_EQ(colorImpOf(black).red, 0);
    EXPECT_EQ(colorImpOf(black).green, 0);
    EXPECT_EQ(colorImpOf(black).blue, 0);
}

TEST(Color, ComponentsReachTheFactoryUnchanged) {
    // 256 and -1 lie just outside the 0 to 255 range, so clamping or wrapping on the way to the
    // factory would show.
    const Color odd(256, -1, 153);
    EXPECT_EQ(colorImpOf(odd).red, 256);
    EXPECT_EQ(colorImpOf(odd).green, -1);
    EXPECT_EQ(colorImpOf(odd).blue, 153);
}

TEST(Color, CopiesShareTheBodyAndEqualColoursHaveDistinctBodies) {
    const Color orange(255, 153, 0);
    const Color again(255, 153, 0);
    Color copy(orange);
    // Comparing addresses proves that the copy shares the body, whereas two colours built
    // separately from 255, 153, 0 have different bodies that are still equal.
    EXPECT_EQ(copy.getImpPtr().get(), orange.getImpPtr().get());
    EXPECT_NE(again.getImpPtr().get(), orange.getImpPtr().get());
    EXPECT_TRUE(orange.getImpPtr()->equals(*again.getImpPtr()));
    // Assignment must give the copy another body rather than change the shared one, or orange
    // would change too and the two would compare equal.
    copy = Color(1, 2, 3);
    EXPECT_FALSE(copy.getImpPtr()->equals(*orange.getImpPtr()));
}

TEST(ColorFactory, BaseFactoryMakesNoPalette) {
    GraphicsMgmt::ColorFactory* before = GraphicsMgmt::getColorFactory();
    // ASSERT ends the test here on null, before the pointer is used below.
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->createPalette("palette").isNull());
    // A palette built from a null body must keep it as null.
    const GraphicsMgmt::ColorPalette palette(before->createPalette("palette"));
    EXPECT_TRUE(palette.getImpPtr().isNull());
}

} // namespace
