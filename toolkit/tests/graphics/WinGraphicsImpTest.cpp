/*
 * Checks what the Windows drawing surface asks of GDI, on a memory context and on a print job.
 * Tests draw through a Graphics and then read the journal of its context, which holds each call's
 * coordinates, colours and modes. Many expected numbers on the printer are the drawn ones plus
 * (50, 40), the corner of the printable area in the fixture's print info. Calls that are not tied
 * to a known context, such as creating pens, are read from a global journal instead, which the
 * base fixture removes again.
 */
#include <gtest/gtest.h>

#include "platform/mfc/CPrintInfo.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/spool/Spool.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Polygon.h"
#include "toolkit/graphics/TextFormat.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmt::Color;
using GraphicsMgmt::Graphics;
using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;
using GraphicsMgmt::TextFormat;
using GraphicsMgmtImp::toColorRef;
using GraphicsMgmtImp::WinGraphicsImp;

// A graphics context on a screen-like memory context and one on a printer
// page whose printable area starts at (50, 40), each with a journal.
class WinGraphicsImpTest : public GraphicsTest::WinGraphicsTest {
protected:
    // The screen journal is started on the canvas's context, so m_screen has to stay declared
    // before m_screenJournal.
    WinGraphicsImpTest()
        : m_screen(200, 200), m_screenJournal(win32::gdi::startJournal(m_screen.dc().m_hDC)) {
        m_printInfo.m_rectDraw = CRect(50, 40, 600, 800);
    }

    ~WinGraphicsImpTest() override {
        // Just the tests that called printer() have a job to abort. This runs before the base
        // fixture resets the spooler.
        if (m_printer.m_hDC != nullptr)
            AbortDoc(m_printer.m_hDC);
    }

    Graphics& screen() { return m_screen.graphics(); }
    win32::gdi::Journal& screenJournal() { return *m_screenJournal; }

    // A graphics context on the first page of a print job.
    Graphics printer() {
        // The context, its journal and the print info are members because the returned Graphics
        // keeps using them; it must not outlive the fixture. printerJournal() has nothing to
        // return until this has run.
        m_printer.Attach(CreateDCA("winspool", "Mavlet Printer", nullptr, nullptr));
        m_printer.m_bPrinting = TRUE;
        // The journal starts before the document does, so nothing drawn on the page is missed.
        m_printerJournal = win32::gdi::startJournal(m_printer.m_hDC);
        DOCINFOA document{sizeof(DOCINFOA), "Test", nullptr, nullptr, 0};
        StartDocA(m_printer.m_hDC, &document);
        StartPage(m_printer.m_hDC);
        auto* surface = new WinGraphicsImp();
        surface->setPrintTarget(&m_printer, &m_printInfo);
        return Graphics(GraphicsMgmt::GraphicsImpPtr(surface));
    }
    win32::gdi::Journal& printerJournal() { return *m_printerJournal; }

    GraphicsTest::MemoryCanvas m_screen;
    win32::gdi::JournalPtr m_screenJournal;
    CDC m_printer;
    CPrintInfo m_printInfo;
    win32::gdi::JournalPtr m_printerJournal;
};

TEST_F(WinGraphicsImpTest, RectanglesAreNormalisedAndShiftedByThePrintableArea) {
    // The corners are given in reverse, lower right first, and have to come out as left, top,
    // right, bottom.
    screen().drawRect(10, 20, 5, 8);
    EXPECT_EQ(screenJournal().lines("Rectangle"), std::vector<std::string>{"Rectangle 5,8,10,20"});

    Graphics page = printer();
    page.drawRect(10, 20, 5, 8);
    page.drawOval(10, 20, 5, 8);
    page.getImpPtr()->drawRoundRect(10, 20, 5, 8, 2, 2);
    page.drawLine(0, 0, 10, 0);
    page.drawString(1, 2, "x");
    GraphicsMgmt::Polygon triangle;
    triangle.addPoint(0, 0);
    triangle.addPoint(10, 0);
    triangle.addPoint(5, 8);
    page.drawPolygon(triangle);
    const win32::gdi::Journal& journal = printerJournal();
    // The normalised 5,8,10,20 moves by (50, 40) to 55,48,60,60. The oval and the rounded
    // rectangle take the same path.
    EXPECT_EQ(journal.lines("Rectangle"), std::vector<std::string>{"Rectangle 55,48,60,60"});
    EXPECT_EQ(journal.find("Ellipse").at(0)->coords, (std::vector<LONG>{55, 48, 60, 60}));
    // A RoundRect entry holds more than the rectangle, so just its first four coordinates are
    // compared.
    EXPECT_EQ(std::vector<LONG>(journal.find("RoundRect").at(0)->coords.begin(),
                                journal.find("RoundRect").at(0)->coords.begin() + 4),
              (std::vector<LONG>{55, 48, 60, 60}));
    // Points move the same way: the line's start (0, 0) goes to (50, 40) and the text's (1, 2) to
    // (51, 42).
    EXPECT_EQ(journal.find("MoveToEx").at(0)->coords, (std::vector<LONG>{50, 40}));
    EXPECT_EQ(journal.find("LineTo").at(0)->coords, (std::vector<LONG>{60, 40}));
    EXPECT_EQ(journal.find("TextOutA").at(0)->coords, (std::vector<LONG>{51, 42}));
    // The polygon's points are recorded as one flat list of x and y values.
    EXPECT_EQ(journal.find("Polygon").at(0)->coords, (std::vector<LONG>{50, 40, 60, 40, 55, 48}));
}

TEST_F(WinGraphicsImpTest, APieIsNotShiftedWhilePrinting) {
    Graphics page = printer();
    page.drawPie(Rect(10, 10, 30, 30), Point(30, 20), Point(20, 30));
    // The list is the bounding box followed by the two radial points, as drawn. Shifted, it would
    // begin with 60, 50.
    EXPECT_EQ(printerJournal().find("Pie").at(0)->coords, (std::vector<LONG>{10, 10, 30, 30, 30, 20, 20, 30}))
        << printerJournal().dump();
}

TEST_F(WinGraphicsImpTest, AFillBecomesTheBackgroundOfOpaqueText) {
    const Color yellow(249, 233, 40);
    // No background colour is set in this test; the one the text gets comes from the fill colour.
    screen().setFillColor(yellow);
    screen().fillRect(0, 0, 50, 20);
    screen().getImpPtr()->setTransparent(false);
    screen().drawString(2, 2, "Tax");
    const auto texts = screenJournal().find("TextOutA");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->bkMode, OPAQUE);
    // The recorded colour may carry the palette-relative flag in its top byte, which RGB() lacks,
    // so plain() strips it before comparing. The next check has the flag on both sides or on
    // neither.
    EXPECT_EQ(GraphicsTest::plain(texts[0]->bkColor), RGB(249, 233, 40));
    EXPECT_EQ(toColorRef(screen().getImpPtr()->getBackgroundColor()), toColorRef(yellow));
    // The background mode is put back after the text.
    EXPECT_EQ(GetBkMode(m_screen.dc().m_hDC), OPAQUE);
    EXPECT_TRUE(screen().getImpPtr()->isTransparent() == false);
}

TEST_F(WinGraphicsImpTest, TextIsTransparentUnlessAskedAndTheModeIsRestored) {
    // Text is drawn transparent here, so starting from OPAQUE makes a mode that was not put back
    // show up in the last check.
    SetBkMode(m_screen.dc().m_hDC, OPAQUE);
    screen().drawText(Rect(0, 0, 100, 20), "Refund", TextFormat());
    screen().drawString(0, 30, "Owed");
    for (const auto* entry : screenJournal().find("DrawTextA"))
        EXPECT_EQ(entry->bkMode, TRANSPARENT);
    for (const auto* entry : screenJournal().find("TextOutA"))
        EXPECT_EQ(entry->bkMode, TRANSPARENT);
    EXPECT_EQ(GetBkMode(m_screen.dc().m_hDC), OPAQUE);
}

TEST_F(WinGraphicsImpTest, TextFormatsBecomeDrawTextFlags) {
    // Horizontal 0 is centre, 1 left and 2 right; vertical 0 is top, 1 centre and 2 bottom.
    // DT_LEFT and DT_TOP are zero, so left and top leave no bit in the expected flags, and unknown
    // values such as 3 and 5 give the same result.
    const struct {
        int horizontal;
        int vertical;
        bool wordBreak;
        bool singleLine;
        UINT flags;
    } cases[] = {
        {1, 0, false, false, DT_NOPREFIX}, // as made
        {3, 5, false, false, DT_NOPREFIX}, // unknown values: left, top
        {0, 1, false, true, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX},
        {2, 2, true, false, DT_RIGHT | DT_BOTTOM | DT_WORDBREAK | DT_NOPREFIX},
    };
    for (const auto& c : cases) {
        TextFormat format;
        format.setHorizontalAlignment(c.horizontal);
        format.setVerticalAlignment(c.vertical);
        format.setWordBreak(c.wordBreak);
        format.setSingleLine(c.singleLine);
        // Each round looks past its own mark, so exactly one entry is found however many cases ran
        // before.
        const size_t mark = screenJournal().mark();
        screen().drawText(Rect(0, 0, 100, 40), "Filing", format);
        const auto drawn = screenJournal().find("DrawTextA", mark);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0]->flags, c.flags) << c.horizontal << "/" << c.vertical;
        EXPECT_EQ(drawn[0]->coords, (std::vector<LONG>{0, 0, 100, 40}));
    }
}

TEST_F(WinGraphicsImpTest, AnAmpersandIsPlainOnTheScreenAndAMnemonicOnAPrinterUnlessTheTextIsLiteral) {
    // On the screen the default format draws the ampersand as it is and underlines nothing.
    screen().drawText(Rect(0, 0, 100, 20), "A&B", TextFormat());
    const auto* onScreen = screenJournal().find("DrawTextA").at(0);
    EXPECT_EQ(onScreen->shownText, "A&B");
    EXPECT_TRUE(onScreen->underlined.empty());

    Graphics page = printer();
    page.drawText(Rect(0, 0, 100, 20), "A&B", TextFormat());
    page.drawText(Rect(0, 20, 100, 40), "Q&&A", TextFormat());
    TextFormat literal;
    literal.setLiteral(true);
    page.drawText(Rect(0, 40, 100, 60), "A&B", literal);
    page.drawText(Rect(0, 60, 100, 80), "Q&&A", literal);
    const auto printed = printerJournal().find("DrawTextA");
    ASSERT_EQ(printed.size(), 4u);
    // Without DT_NOPREFIX, GDI takes "&" as the mark of a mnemonic: "A&B" shows as "AB" with the
    // character at index 1 underlined, and "&&" shows as one ampersand.
    EXPECT_EQ(printed[0]->flags & DT_NOPREFIX, 0u);
    EXPECT_EQ(printed[0]->shownText, "AB");
    EXPECT_EQ(printed[0]->underlined, std::vector<int>{1});
    // Text rectangles move with the printable area too: 0,0,100,20 becomes 50,40,150,60.
    EXPECT_EQ(printed[0]->coords, (std::vector<LONG>{50, 40, 150, 60}));
    EXPECT_EQ(printed[1]->shownText, "Q&A");
    // A literal format turns the prefix handling off on the printer, so both texts keep each
    // ampersand they were given.
    EXPECT_EQ(printed[2]->shownText, "A&B");
    EXPECT_TRUE(printed[2]->underlined.empty());
    EXPECT_EQ(printed[3]->shownText, "Q&&A");
}

TEST_F(WinGraphicsImpTest, PenAndFillColoursStartBlackAndFollowTheirSetters) {
    GraphicsMgmt::ColorPool pool("palette");
    EXPECT_EQ(toColorRef(screen().getPenColor()), toColorRef(Color(0, 0, 0)));
    EXPECT_EQ(toColorRef(screen().getFillColor()), toColorRef(Color(0, 0, 0)));
    screen().setPenColor(Color(GraphicsMgmt::ColorId_3D_Shadow));
    screen().setFillColor(Color(GraphicsMgmt::ColorId_Orange));
    EXPECT_EQ(toColorRef(screen().getPenColor()), toColorRef(Color(74, 74, 74)));
    // A COLORREF is read from the low end: red FF, green 99, blue 00. The 02 on top is the
    // palette-relative flag.
    EXPECT_EQ(toColorRef(screen().getFillColor()), 0x020099FFu);
    screen().setTextColor(Color(0, 0, 187));
    EXPECT_EQ(toColorRef(screen().getTextColor()), toColorRef(Color(0, 0, 187)));
}

TEST_F(WinGraphicsImpTest, AWideLineBetweenTwoDefaultLinesKeepsThemThin) {
    screen().drawLine(0, 0, 10, 0);
    // The width of 3 applies to this call alone. A pen kept from it must not be reused for the
    // next line, which is back to width 1.
    screen().drawLine(0, 5, 10, 5, 3);
    screen().drawLine(0, 10, 10, 10);
    const auto lines = screenJournal().find("LineTo");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->penWidth, 1);
    EXPECT_EQ(lines[1]->penWidth, 3);
    EXPECT_EQ(lines[2]->penWidth, 1);
}

TEST_F(WinGraphicsImpTest, PensAndBrushesAreBuiltOnlyAfterAChange) {
    auto journal = std::make_shared<win32::gdi::Journal>();
    // Creating a pen or brush names no device context, so the canvas's own journal cannot be used
    // to count it.
    win32::gdi::setGlobalJournal(journal);
    screen().setPenColor(Color(255, 0, 0));
    screen().setFillColor(Color(0, 0, 255));
    for (int i = 0; i < 5; ++i) {
        screen().drawLine(0, i, 10, i);
        screen().drawRect(0, 0, 10, 10);
    }
    // Ten drawings share one pen and one brush, because the colours did not change between them.
    EXPECT_EQ(journal->count("CreatePenIndirect"), 1);
    EXPECT_EQ(journal->count("CreateBrushIndirect"), 1);
    // A new pen colour costs one more pen at the next line, and the second line reuses it.
    screen().setPenColor(Color(0, 255, 0));
    screen().drawLine(0, 0, 5, 5);
    screen().drawLine(0, 0, 5, 5);
    EXPECT_EQ(journal->count("CreatePenIndirect"), 2);
    // The last rectangle was drawn before the pen turned green, so it has to show the red pen and
    // the blue brush.
    const auto rectangles = journal->find("Rectangle");
    ASSERT_FALSE(rectangles.empty());
    EXPECT_EQ(GraphicsTest::plain(rectangles.back()->penColor), RGB(255, 0, 0));
    EXPECT_EQ(GraphicsTest::plain(rectangles.back()->brushColor), RGB(0, 0, 255));
}

TEST_F(WinGraphicsImpTest, VisibilityOnAPrinterIsThePrintableAreaAtTheWindowOrigin) {
    Graphics page = printer();
    // With the origin at y = 1000, the printable area covers x from 50 to 600 and y from 1040 to
    // 1800. Its left and top edges count as inside and its right edge as outside, which is why
    // (50, 1040) is visible and (600, 1040) is not.
    SetWindowOrgEx(m_printer.m_hDC, 0, 1000, nullptr);
    EXPECT_TRUE(page.isRectVisible(Rect(100, 1100, 110, 1110)));
    EXPECT_FALSE(page.isRectVisible(Rect(100, 0, 110, 10)));
    EXPECT_TRUE(page.getImpPtr()->isPointVisible(Point(50, 1040)));
    EXPECT_FALSE(page.getImpPtr()->isPointVisible(Point(600, 1040)));
    EXPECT_TRUE(page.getImpPtr()->isPrinting());
}

TEST_F(WinGraphicsImpTest, VisibilityOnTheScreenFollowsTheClip) {
    IntersectClipRect(m_screen.dc().m_hDC, 0, 0, 50, 50);
    // A rectangle that overlaps the clip in part counts as visible. For points the clip ends
    // before 50, so 49 is the last visible coordinate.
    EXPECT_TRUE(screen().isRectVisible(Rect(40, 40, 60, 60)));
    EXPECT_FALSE(screen().isRectVisible(Rect(60, 60, 70, 70)));
    EXPECT_TRUE(screen().getImpPtr()->isPointVisible(Point(49, 49)));
    EXPECT_FALSE(screen().getImpPtr()->isPointVisible(Point(50, 49)));
    EXPECT_FALSE(screen().getImpPtr()->isPrinting());
}

TEST_F(WinGraphicsImpTest, TheContextGivesBackWhatItSelected) {
    const HDC hdc = m_screen.dc().m_hDC;
    {
        // A second Graphics on the canvas's context, so that it can go at the end of the block
        // while the context stays alive.
        Graphics graphics = GraphicsTest::graphicsOn(m_screen.dc());
        graphics.setPenColor(Color(255, 0, 0));
        graphics.setFillColor(Color(0, 255, 0));
        graphics.drawRect(0, 0, 5, 5);
    }
    // SelectObject returns what was selected until then. Getting the stock objects back means the
    // red pen and green brush were deselected when the Graphics went.
    EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(hdc, GetStockObject(WHITE_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(win32::gdi::misuseReports().empty());
}

TEST_F(WinGraphicsImpTest, AnAttachedWindowLendsItsDeviceContextUntilTheGraphicsGoes) {
    const HWND popup = CreateWindowExA(0, "STATIC", "Tip", WS_POPUP | WS_VISIBLE, 10, 10, 120, 40, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    CWnd window;
    window.Attach(popup);
    // The surface borrows its context from the window, so the test has no handle to start a
    // journal on beforehand; a global one records the drawing.
    auto journal = std::make_shared<win32::gdi::Journal>();
    win32::gdi::setGlobalJournal(journal);
    HDC borrowed = nullptr;
    {
        auto* surface = new WinGraphicsImp();
        surface->attachWindow(&window);
        Graphics graphics{GraphicsMgmt::GraphicsImpPtr(surface)};
        borrowed = surface->getDC()->m_hDC;
        EXPECT_GT(GetDeviceCaps(borrowed, LOGPIXELSY), 0);
        graphics.drawRect(1, 2, 30, 20);
    }
    EXPECT_EQ(journal->lines("Rectangle"), std::vector<std::string>{"Rectangle 1,2,30,20"});
    // A valid context reports a resolution above zero, as checked above; zero now means that the
    // borrowed handle was released with the Graphics.
    EXPECT_EQ(GetDeviceCaps(borrowed, LOGPIXELSY), 0);
    // Detaching first leaves the window to this test; otherwise the CWnd would still hold the
    // handle after it is destroyed.
    window.Detach();
    DestroyWindow(popup);
}

} // namespace
