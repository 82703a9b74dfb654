#include <gtest/gtest.h>

#include "toolkit/graphics/win/PaintBuffer.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmtImp::PaintBuffer;

class PaintBufferTest : public GraphicsTest::WinGraphicsTest {};

BITMAP sizeOf(CBitmap& bitmap) {
    BITMAP info{};
    GetObjectA(bitmap.GetSafeHandle(), sizeof info, &info);
    return info;
}

// One paint after another draws into the same bitmap, made larger only when
// an area outgrows it; a paint made while another is under way, or on a
// printer, draws into a bitmap of its own, so that neither draws over what
// the other has not copied out yet.
TEST_F(PaintBufferTest, PaintsShareOneBitmapUnlessOneIsUnderWayOrOnAPrinter) {
    GraphicsTest::MemoryCanvas screen(10, 10);
    HGDIOBJ first = nullptr;
    {
        PaintBuffer paint(screen.dc(), CSize(300, 200));
        first = paint.bitmap().GetSafeHandle();
        ASSERT_NE(first, nullptr);
        EXPECT_GE(sizeOf(paint.bitmap()).bmWidth, 300);
        EXPECT_GE(sizeOf(paint.bitmap()).bmHeight, 200);

        PaintBuffer nested(screen.dc(), CSize(40, 30));
        ASSERT_NE(nested.bitmap().GetSafeHandle(), nullptr);
        EXPECT_NE(nested.bitmap().GetSafeHandle(), first);
        EXPECT_EQ(sizeOf(nested.bitmap()).bmWidth, 40);
    }
    {
        PaintBuffer smaller(screen.dc(), CSize(100, 100));
        EXPECT_EQ(smaller.bitmap().GetSafeHandle(), first);
    }
    {
        PaintBuffer wider(screen.dc(), CSize(500, 20));
        EXPECT_GE(sizeOf(wider.bitmap()).bmWidth, 500);
        EXPECT_GE(sizeOf(wider.bitmap()).bmHeight, 200);
    }
    CDC printer;
    printer.CreateCompatibleDC(&screen.dc());
    printer.m_bPrinting = TRUE;
    PaintBuffer onPaper(printer, CSize(60, 60));
    PaintBuffer onScreen(screen.dc(), CSize(60, 60));
    EXPECT_NE(onPaper.bitmap().GetSafeHandle(), onScreen.bitmap().GetSafeHandle());
    EXPECT_EQ(sizeOf(onPaper.bitmap()).bmWidth, 60);
}

} // namespace
