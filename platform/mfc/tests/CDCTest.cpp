/*
 * Runs CDC against real device contexts and checks results through pixels, returned objects and
 * handle state. The drawing and mapping tests go through a helper that pairs a memory DC with a
 * bitmap and undoes the selection afterwards. The ownership test works on a bare handle, and the
 * printing test follows a job from StartDoc to the file the spooler leaves. Wrappers made on the
 * fly live in a shared temporary map, so code that needs something for longer keeps the raw
 * handle.
 */
#include "platform/mfc/CDC.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/gdi/SurfaceDC.h"
#include "platform/win32/spool/Printers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// A memory CDC with a colour bitmap.
class MemoryDC {
public:
    // The bitmap is made compatible with the screen DC because a fresh memory DC holds a
    // monochrome bitmap, and one compatible with that would have no colours.
    MemoryDC(int width, int height) {
        CDC* screen = CDC::FromHandle(win32::gdi::createScreenDC());
        m_screenHandle = screen->m_hDC;
        dc.CreateCompatibleDC(screen);
        bitmap.CreateCompatibleBitmap(screen, width, height);
        m_old = dc.SelectObject(&bitmap)->m_hObject;
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, bitmap before dc, so the old bitmap must be selected
    // back first: GDI does not delete a bitmap that is still selected.
    ~MemoryDC() {
        ::SelectObject(dc.m_hDC, m_old);
        CDC::DeleteTempMap();
        ::DeleteDC(m_screenHandle);
    }
    CDC dc;
    CBitmap bitmap;

private:
    HGDIOBJ m_old = nullptr; // a handle: temporary wrappers do not outlive the temporary map
    HDC m_screenHandle = nullptr;
};

TEST(CDC, SelectObjectAnswersThePreviousWrapper) {
    MemoryDC memory(10, 10);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* stock = memory.dc.SelectObject(&pen);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->m_hObject, ::GetStockObject(BLACK_PEN)); // a temporary wrapper of the stock pen
    // Selecting the stock pen back returns the address of pen itself, since a permanent object
    // wins over a temporary wrapper. It also frees pen from the DC before its destructor runs.
    EXPECT_EQ(memory.dc.SelectObject(stock), &pen);
    CGdiObject* previous = memory.dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(previous->m_hObject, ::GetStockObject(WHITE_BRUSH));
    memory.dc.SelectObject(previous);
    CGdiObject::DeleteTempMap();
}

TEST(CDC, FillSolidRectLeavesTheBackgroundColourSet) {
    MemoryDC memory(20, 20);
    CDC& dc = memory.dc;
    dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(0, 128, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
    // The right and bottom edges are exclusive, so (10, 10) keeps the white from the constructor.
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkColor(), RGB(0, 128, 0));
    // Opaque text is then drawn on that colour.
    dc.SetBkMode(OPAQUE);
    dc.TextOut(12, 0, "x", 1);
    // x = 12 lies outside the filled square, so green here can only come from the text's
    // background.
    EXPECT_EQ(dc.GetPixel(12, 0), RGB(0, 128, 0));
}

TEST(CDC, CoordinatesAndExtentsPassThrough) {
    MemoryDC memory(100, 100);
    CDC& dc = memory.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(96, 96);
    EXPECT_EQ(dc.SetViewportExt(192, 192), CSize(1, 1));
    EXPECT_EQ(dc.SetWindowOrg(0, 1000), CPoint(0, 0));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 1000));
    CRect r(10, 1010, 20, 1020);
    dc.LPtoDP(&r);
    // The scale is 192 / 96 = 2 and the origin is (0, 1000): x 10 gives 20, and y 1010 gives (1010
    // - 1000) * 2 = 20.
    EXPECT_EQ(r, CRect(20, 20, 40, 40));
    dc.DPtoLP(&r);
    EXPECT_EQ(r, CRect(10, 1010, 20, 1020));
    CRect clip;
    EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
    // The 100 pixel bitmap covers 100 / 2 = 50 logical units, starting at the window origin.
    EXPECT_EQ(clip, CRect(0, 1000, 50, 1050));
    EXPECT_TRUE(dc.RectVisible(CRect(10, 1010, 20, 1020)));
    EXPECT_FALSE(dc.PtVisible(60, 1000));
}

TEST(CDC, AttachDetachAndDeleteOwnTheHandle) {
    HDC raw = ::CreateCompatibleDC(nullptr);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(raw));
        EXPECT_EQ(dc.m_hAttribDC, raw);
        EXPECT_EQ(CDC::FromHandle(raw), &dc);
        EXPECT_EQ(dc.Detach(), raw);
    }
    EXPECT_EQ(::GetMapMode(raw), MM_TEXT); // still alive
    {
        CDC dc;
        dc.Attach(raw);
    }
    // GetMapMode answers 0 for a handle that is no longer valid.
    EXPECT_EQ(::GetMapMode(raw), 0); // deleted with its wrapper
    CDC empty;
    EXPECT_FALSE(empty.DeleteDC());
}

TEST(CDC, PrintsThroughTheSpooler) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / ("cdc-print-" + std::to_string(::getpid()));
    win32::spool::PrinterSettings printer;
    printer.name = "Office";
    printer.outputFolder = folder.string();
    win32::spool::setPrinters({printer});

    CDC dc;
    ASSERT_TRUE(dc.CreateDC("winspool", "Office", nullptr, nullptr));
    dc.m_bPrinting = TRUE;
    EXPECT_TRUE(dc.IsPrinting());
    // The journal starts before StartDoc so that the call is recorded.
    auto journal = win32::gdi::startJournal(dc.m_hDC);
    ASSERT_GT(dc.StartDoc("Mavlet"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    CRect area(0, 0, 200, 50);
    // Without DT_NOPREFIX the ampersand marks the next letter and is not shown, hence "AB" below.
    dc.DrawText("A&B", -1, &area, 0);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(journal->lines("StartDoc"), std::vector<std::string>{"StartDoc \"Mavlet\""});
    EXPECT_EQ(journal->find("DrawTextA").at(0)->shownText, "AB");
    ASSERT_EQ(win32::spool::printedJobs().size(), 1u);
    EXPECT_TRUE(fs::exists(win32::spool::printedJobs()[0].pdfPath));
    win32::spool::resetSpool();
    fs::remove_all(folder);
}

} // namespace
