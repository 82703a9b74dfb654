/*
 * Checks that test sessions control drawing and printing. One test sets a screen and fixed font
 * measures inside a session, reads them back through ordinary GDI calls, and finds the defaults
 * again once the session has ended. The other prints a one-page document and follows it into the
 * session's list of jobs, its PDF file and the journal of its page.
 */
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiSettings.h"
#include "platform/win32/gdi/SurfaceDC.h"
#include "platform/win32/spool/Spool.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GdiDriver : public testdriver::SessionTest {};

TEST(GdiDriverSession, SetsTheScreenAndFontModeForOneSession) {
    {
        testdriver::Session session;
        testdriver::setScreen(640, 480, 120, 8);
        testdriver::useFixedFontMetrics(5, 7, 2);
        HDC screen = win32::gdi::createScreenDC();
        EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 640);
        EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 120);
        SIZE size{};
        // Fixed measures make the size plain arithmetic: four characters of 5 are 20 wide, and 7 +
        // 2 gives the height of 9.
        GetTextExtentPoint32A(screen, "abcd", 4, &size);
        EXPECT_EQ(size.cx, 20);
        EXPECT_EQ(size.cy, 9);
        DeleteDC(screen);
    }
    HDC screen = win32::gdi::createScreenDC();
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(win32::gdi::fixedFontMetrics(), nullptr);
    DeleteDC(screen);
}

TEST_F(GdiDriver, PrintsIntoTheSessionWithAJournalPerPage) {
    // Listening starts before the printer DC exists, so StartDoc is caught as well.
    auto all = testdriver::journalAllDrawing();
    HDC dc = CreateDCA(nullptr, win32::spool::printers().front().name.c_str(), nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{20, "Mavlet", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    Rectangle(dc, 10, 10, 20, 20);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    const auto& jobs = testdriver::printedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    // A result of 0 from rfind means that the path begins with the session's root.
    EXPECT_EQ(jobs[0].pdfPath.rfind(session.root(), 0), 0u) << jobs[0].pdfPath;
    EXPECT_TRUE(std::filesystem::exists(jobs[0].pdfPath));
    ASSERT_EQ(jobs[0].pageJournals.size(), 1u);
    EXPECT_EQ(jobs[0].pageJournals[0]->lines("Rectangle"), std::vector<std::string>{"Rectangle 10,10,20,20"});
    EXPECT_EQ(all->lines("StartDoc"), std::vector<std::string>{"StartDoc \"Mavlet\""});
    const std::string png = session.root() + "/page.png";
    EXPECT_TRUE(testdriver::savePrintedPagePng(jobs[0], 0, png));
    EXPECT_TRUE(testdriver::drawingMisuse().empty());
}

} // namespace
