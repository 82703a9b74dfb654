/*
 * Checks text format defaults and copying, polygon translation, and how a drawing surface answers
 * for operations it does not supply. BareSurface overrides a small set of operations and inherits
 * the rest from GraphicsImp. The last test wraps it in a Graphics and calls inherited operations
 * through the wrapper and directly on the surface. These throw std::domain_error with the text
 * "unimplemented", except setting a palette, which returns quietly.
 */
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPalette.h"
#include "toolkit/graphics/FontImp.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Polygon.h"
#include "toolkit/graphics/TextFormat.h"

namespace {

using GraphicsMgmt::Graphics;
using GraphicsMgmt::GraphicsImpPtr;

// A surface with only the operations every surface must have.
class BareSurface : public GraphicsMgmt::GraphicsImp {
public:
    bool isRectVisible(const GraphicsMgmt::Rect&) override { return true; }
    bool isPointVisible(const GraphicsMgmt::Point&) override { return true; }
    GraphicsMgmt::Size getTextExtent(std::string) override { return {}; }
    bool isPrinting() override { return false; }
    void drawText(const GraphicsMgmt::Rect&, const char*, int, const GraphicsMgmt::TextFormat&) override {}
    using GraphicsMgmt::GraphicsImp::drawLine;
    // Declaring one drawLine hides the base class's other overloads, so the using declaration
    // above brings them back into scope. Only this five-argument form is overridden; the
    // four-argument call in the last test still ends in the exception.
    void drawLine(int, int, int, int, int) override {}
    void drawPolygon(const GraphicsMgmt::Polygon&) override {}
    void drawOval(int, int, int, int) override {}
    void drawPie(const GraphicsMgmt::Rect&, const GraphicsMgmt::Point&, const GraphicsMgmt::Point&) override {
    }
    // The result is a reference to the handle itself, so the handle has to be a member and not a
    // local.
    GraphicsMgmt::FontImpPtr& getFont() override { return m_font; }

private:
    GraphicsMgmt::FontImpPtr m_font;
};

TEST(TextFormat, IsMadeLeftAndTopAlignedOnSeveralLinesWithoutWordBreaking) {
    GraphicsMgmt::TextFormat format;
    EXPECT_EQ(format.getHorizontalAlignment(), 1);
    EXPECT_EQ(format.getVerticalAlignment(), 0);
    EXPECT_FALSE(format.isWordBreak());
    EXPECT_FALSE(format.isSingleLine());
    // Each setting is moved away from its initial value, so a copy that merely took the defaults
    // would fail the checks below.
    format.setHorizontalAlignment(2);
    format.setVerticalAlignment(1);
    format.setWordBreak(true);
    format.setSingleLine(true);
    const GraphicsMgmt::TextFormat copy = format;
    EXPECT_EQ(copy.getHorizontalAlignment(), 2);
    EXPECT_EQ(copy.getVerticalAlignment(), 1);
    EXPECT_TRUE(copy.isWordBreak());
    EXPECT_TRUE(copy.isSingleLine());
}

TEST(Polygon, TranslatesEveryPointAndCopiesAreIndependent) {
    GraphicsMgmt::Polygon triangle;
    triangle.addPoint(0, 0);
    triangle.addPoint(GraphicsMgmt::Point(10, 0));
    triangle.addPoint(5, 8);
    // Taken before the move, so that point storage shared between copies would show: the
    // original's third point becomes 5 + 2, 8 + 3, while this one must stay at 5, 8.
    const GraphicsMgmt::Polygon before = triangle;
    triangle.translate(GraphicsMgmt::Size(2, 3));
    // An ASSERT ends the test here on a wrong count, before the points are read by index.
    ASSERT_EQ(triangle.getPointCount(), 3);
    EXPECT_EQ(triangle.getPoint(0), GraphicsMgmt::Point(2, 3));
    EXPECT_EQ(triangle.getPoint(1), GraphicsMgmt::Point(12, 3));
    EXPECT_EQ(triangle.getPoint(2), GraphicsMgmt::Point(7, 11));
    EXPECT_EQ(before.getPoint(2), GraphicsMgmt::Point(5, 8));
}

TEST(Graphics, OperationsASurfaceDoesNotOfferAreUnimplemented) {
    Graphics graphics{GraphicsImpPtr(new BareSurface())};
    const GraphicsMgmt::Color black;
    // A call that returns normally is recorded by ADD_FAILURE and the remaining calls still run.
    // An exception of another type is not caught here, so it leaves the lambda and fails the test.
    const auto expectUnimplemented = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), "unimplemented");
        }
    };
    expectUnimplemented([&] { graphics.drawString(0, 0, "x"); });
    expectUnimplemented([&] { graphics.drawLine(0, 0, 1, 1); });
    expectUnimplemented([&] { graphics.drawRect(0, 0, 1, 1); });
    expectUnimplemented([&] { graphics.fillRect(0, 0, 1, 1); });
    // drawRoundRect, setTransparent and getBackgroundColor are called on the surface itself, past
    // the Graphics wrapper.
    expectUnimplemented([&] { graphics.getImpPtr()->drawRoundRect(0, 0, 1, 1, 1, 1); });
    expectUnimplemented([&] { graphics.setTextColor(black); });
    expectUnimplemented([&] { graphics.getPenColor(); });
    expectUnimplemented([&] { graphics.getImpPtr()->setTransparent(false); });
    expectUnimplemented([&] { graphics.getImpPtr()->getBackgroundColor(); });
    // A palette is simply not used.
    graphics.setPalette(GraphicsMgmt::ColorPalette(GraphicsMgmt::ColorPaletteImpPtr()));
}

} // namespace
