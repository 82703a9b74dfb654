/*
 * Runs the drawing calls from end to end, once to a canvas whose pixels are read back and once to
 * a printer whose PDF is turned back into text. Both tests first create the font and colour pools,
 * then choose colours and fonts by id on a Graphics, whose current pen, fill, font and text colour
 * apply to the calls that follow. The print test also drives the document by hand: the document is
 * started, each page is opened, drawn and closed, and the job is examined only after the document
 * has ended.
 */
#include <array>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "platform/mfc/CPrintInfo.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/TextFormat.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmt::Color;
using GraphicsMgmt::Graphics;
using GraphicsMgmt::Rect;

class DrawingTest : public GraphicsTest::WinGraphicsTest {};

TEST_F(DrawingTest, TextLinesAFilledRectangleAndABitmapReachThePixels) {
    useInstalledBitmaps();
    // Font(id) finds its font through the living FontPool and throws without one, so the pool has
    // to exist before the first look-up and stay until the last. That is why it is declared here
    // though it is not named again.
    GraphicsMgmt::FontPool fonts;
    GraphicsMgmt::ColorPool colors("palette");
    GraphicsTest::MemoryCanvas canvas(160, 80);
    Graphics& graphics = canvas.graphics();

    graphics.setFillColor(Color(GraphicsMgmt::ColorId_InterviewBackground));
    // Fills the whole canvas, so that a later background check can tell an untouched pixel from
    // one that a shape ran into.
    graphics.fillRect(0, 0, 160, 80);
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_Blue));
    graphics.drawLine(0, 70, 160, 70);
    // A width of 3 is centred on x = 150 and covers 149 to 151; the line above, without a width,
    // covers row 70 alone.
    graphics.drawLine(150, 0, 150, 80, 3);
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_Black));
    graphics.setFillColor(Color(GraphicsMgmt::ColorId_Orange));
    // The outline takes the pen colour and the inside the fill colour. The right and bottom edges
    // are exclusive, so the last outlined pixel is (139, 29) and (140, 30) stays background.
    graphics.drawRect(100, 10, 140, 30);
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H1Font));
    graphics.setTextColor(Color(GraphicsMgmt::ColorId_Red));
    graphics.drawString(4, 4, "Refund");
    GraphicsMgmt::DIBitmap mark("lb_reviewMe", false);
    // The image is 16 by 32, so this 16 by 16 area shows only its upper half.
    mark.draw(graphics, Rect(120, 40, 136, 56), GraphicsMgmt::Point(0, 0));

    const COLORREF background = RGB(247, 244, 227);
    EXPECT_EQ(canvas.pixel(60, 50), background);
    EXPECT_EQ(canvas.pixel(10, 70), RGB(0, 47, 157));
    EXPECT_EQ(canvas.pixel(10, 71), background);
    for (int x : {149, 150, 151})
        EXPECT_EQ(canvas.pixel(x, 40), RGB(0, 47, 157)) << x;
    EXPECT_EQ(canvas.pixel(100, 20), RGB(0, 0, 0));
    EXPECT_EQ(canvas.pixel(120, 20), RGB(255, 153, 0));
    EXPECT_EQ(canvas.pixel(139, 29), RGB(0, 0, 0));
    EXPECT_EQ(canvas.pixel(140, 30), background);
    // The review mark's disc is orange at its centre and white at its edge.
    EXPECT_EQ(canvas.pixel(120, 40), RGB(255, 255, 255));
    EXPECT_EQ(canvas.pixel(124, 47), RGB(255, 153, 0));
    // The text: red pixels inside its extent, none beyond.
    const GraphicsMgmt::Size extent = graphics.getTextExtent("Refund");
    ASSERT_GT(extent.width, 30);
    // Nothing but the text is drawn in this red, so each exact match belongs to it. Blended edge
    // pixels have other values and are not counted.
    int red = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x)
            if (canvas.pixel(x, y) == RGB(255, 0, 0)) {
                ++red;
                EXPECT_TRUE(x >= 4 && x < 4 + extent.width && y >= 4 && y < 4 + extent.height)
                    << x << "," << y;
            }
    // The loop would pass if no text had been drawn at all, so a minimum number of red pixels is
    // required too.
    EXPECT_GT(red, 40);
}

// The text of a PDF file as pdftotext reads it, page by page ("\f" between).
std::string pdfText(const std::string& path) {
    // The "-" sends the text to standard output, where the pipe reads it, and the quotes keep a
    // path with spaces in one piece. If pdftotext cannot run, the shell still starts and the
    // result is empty, which fails the caller's search for a page break.
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    // pclose is the deleter, so the pipe is closed on return; a null pipe is left alone.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe)
        return text;
    std::array<char, 4096> buffer;
    size_t read = 0;
    // fread returns 0 at the end of the output or on an error, and both end the loop. A short read
    // is appended with its own length.
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        text.append(buffer.data(), read);
    return text;
}

TEST_F(DrawingTest, TwoPagesPrintToPdfWithTheirText) {
    GraphicsMgmt::FontPool fonts;
    GraphicsMgmt::ColorPool colors("palette");
    win32::spool::PrinterSettings printer;
    // CreateDC below has to use this same name to reach the printer.
    printer.name = "Office";
    printer.outputFolder = m_session.root() + "/printed";
    win32::spool::setPrinters({printer});

    CDC dc;
    ASSERT_TRUE(dc.CreateDC("winspool", "Office", nullptr, nullptr));
    // Set by hand because this is a plain CDC, not one that MFC prepared for printing.
    dc.m_bPrinting = TRUE;
    DOCINFOA document{sizeof(DOCINFOA), "Mavlet", nullptr, nullptr, 0};
    ASSERT_GT(dc.StartDoc(&document), 0);
    CPrintInfo info;
    // The draw area is the whole printable page in device pixels, as the DC reports it.
    info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    const char* pages[] = {"Form 1040 page one", "Schedule A page two"};
    for (const char* text : pages) {
        ASSERT_GT(dc.StartPage(), 0);
        {
            // The graphics object owns the surface, and the surrounding braces destroy both before
            // EndPage. The DC and the print info stay with the test and outlive every page's
            // surface.
            auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
            surface->setPrintTarget(&dc, &info);
            Graphics graphics{GraphicsMgmt::GraphicsImpPtr(surface)};
            graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H0Font));
            graphics.setTextColor(Color(GraphicsMgmt::ColorId_Black));
            GraphicsMgmt::TextFormat format;
            format.setSingleLine(true);
            graphics.drawText(Rect(300, 300, 4000, 600), text, format);
            graphics.setPenColor(Color(GraphicsMgmt::ColorId_FormBorders));
            graphics.drawLine(300, 700, 4000, 700, 5);
        }
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);

    // Stops the test when there is no job, as back() on an empty list is undefined.
    ASSERT_EQ(win32::spool::printedJobs().size(), 1u);
    const win32::spool::PrintedJob& job = win32::spool::printedJobs().back();
    EXPECT_EQ(job.document, "Mavlet");
    EXPECT_EQ(job.pageCount(), 2);
    const std::string text = pdfText(job.pdfPath);
    // The first form feed ends page one, so what lies before it is page one and what follows is
    // page two.
    const size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos) << text;
    EXPECT_NE(text.substr(0, pageBreak).find("Form 1040 page one"), std::string::npos) << text;
    EXPECT_NE(text.substr(pageBreak).find("Schedule A page two"), std::string::npos) << text;
    // If the first match in the whole text equals the first one after the break, the second page's
    // text does not appear on page one.
    EXPECT_EQ(text.find("Schedule A"), text.find("Schedule A", pageBreak));
}

} // namespace
