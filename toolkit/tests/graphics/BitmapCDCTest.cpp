/*
 * Draws into a bitmap through a BitmapCDC and checks the outcome by target pixels, by the journal
 * of GDI calls and by the reports of misused objects. The context holds its bitmap selected from
 * construction to destruction, so the bitmap may be deleted only after the inner scope has closed.
 * The text calls go through a CDC reference to show that they still reach the bitmap's own
 * context.
 */
#include <gtest/gtest.h>

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "toolkit/graphics/win/BitmapCDC.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmtImp::BitmapCDC;

class BitmapCDCTest : public GraphicsTest::WinGraphicsTest {};

TEST_F(BitmapCDCTest, KeepsItsBitmapForBlittingAndGivesItBack) {
    GraphicsTest::MemoryCanvas target(20, 20);
    CBitmap check;
    check.Attach(GraphicsTest::screenBitmap(11, 11));
    {
        BitmapCDC images(&target.dc(), &check);
        RECT all{0, 0, 11, 11};
        images.FillSolidRect(&all, RGB(0, 128, 0));
        target.dc().BitBlt(2, 2, 11, 11, &images, 0, 0, SRCCOPY);
        // The second copy covers 4 to 14, so pixel 14,14 proves that the source survived the first
        // one.
        target.dc().BitBlt(4, 4, 11, 11, &images, 0, 0, SRCCOPY);
    }
    EXPECT_EQ(target.pixel(2, 2), RGB(0, 128, 0));
    EXPECT_EQ(target.pixel(14, 14), RGB(0, 128, 0));
    // The bitmap is no longer selected anywhere and can go quietly.
    check.DeleteObject();
    EXPECT_TRUE(win32::gdi::misuseReports().empty());
}

TEST_F(BitmapCDCTest, TextAndVisibilityGoToItsOwnContext) {
    GraphicsTest::MemoryCanvas target(40, 40);
    CBitmap image;
    image.Attach(GraphicsTest::screenBitmap(30, 20));
    BitmapCDC images(&target.dc(), &image);
    auto journal = win32::gdi::startJournal(images.m_hDC);
    CDC& dc = images; // through the base class, as list boxes hold it
    RECT box{0, 0, 30, 20};
    dc.TextOut(1, 2, "On", 2);
    dc.ExtTextOut(1, 2, 0, nullptr, "Off", 3, nullptr);
    dc.DrawText("A&B", 3, &box, DT_SINGLELINE);
    dc.TabbedTextOut(0, 10, "x\ty", 3, 0, nullptr, 0);
    EXPECT_EQ(journal->count("TextOutA"), 1);
    EXPECT_EQ(journal->count("ExtTextOutA"), 1);
    EXPECT_EQ(journal->find("DrawTextA").at(0)->shownText, "AB");
    EXPECT_TRUE(dc.PtVisible(29, 19));
    // The bitmap is 30 by 20, so its last pixel is 29,19.
    EXPECT_FALSE(dc.PtVisible(30, 20));
    RECT outside{40, 40, 50, 50};
    EXPECT_FALSE(dc.RectVisible(&outside));
    EXPECT_EQ(dc.Escape(1, 0, nullptr, nullptr), 0);
}

} // namespace
