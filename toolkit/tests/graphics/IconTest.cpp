/*
 * Checks where icons land on a context and that a missing one leaves no trace. A solid blue icon
 * is registered as a resource, drawn by name on a memory canvas, and then judged both by the
 * journal's DrawIcon entries and by the canvas pixels. A second drawing through a print surface
 * shows that the printable area's offset is not applied to icons.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/mfc/CPrintInfo.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserHooks.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsMgmt::Icon;
using GraphicsMgmt::Point;

class IconTest : public GraphicsTest::WinGraphicsTest {
protected:
    // An opaque blue icon of 32 x 32 pixels among the program's resources.
    void registerBlueIcon(const char* name) {
        // The image points into m_pixels and the resource points at m_image, so both are members
        // and stay in place after this call returns.
        m_pixels.assign(32 * 32, 0xFF0000FF);
        m_image = win32::user::IconImage{32, 32, m_pixels.data()};
        const win32::user::IconResource resource{&m_image, 1};
        win32::registerResource(nullptr, RT_GROUP_ICON, name, &resource, sizeof resource);
    }

    std::vector<std::uint32_t> m_pixels;
    win32::user::IconImage m_image{};
};

TEST_F(IconTest, AnIconOfTheResourcesDrawsAtThePointWithoutPrintOffset) {
    registerBlueIcon("toolkit_test_blue");
    GraphicsTest::MemoryCanvas canvas(60, 60);
    auto journal = win32::gdi::startJournal(canvas.dc().m_hDC);
    Icon("toolkit_test_blue").draw(canvas.graphics(), Point(5, 6));
    EXPECT_EQ(journal->find("DrawIcon").at(0)->coords.at(0), 5);
    EXPECT_EQ(journal->find("DrawIcon").at(0)->coords.at(1), 6);
    // The 32 pixels from (5, 6) end at 5 + 31 = 36 and 6 + 31 = 37; (37, 38) is the first pixel
    // past that corner.
    EXPECT_EQ(canvas.pixel(5, 6), RGB(0, 0, 255));
    EXPECT_EQ(canvas.pixel(36, 37), RGB(0, 0, 255));
    EXPECT_NE(canvas.pixel(37, 38), RGB(0, 0, 255));

    // While printing, the icon is not moved by the printable area either.
    CPrintInfo info;
    // With the offset applied, x would be 1 + 50 = 51 instead of 1.
    info.m_rectDraw = CRect(50, 40, 600, 800);
    auto* printing = new GraphicsMgmtImp::WinGraphicsImp();
    printing->setPrintTarget(&canvas.dc(), &info);
    // Entries before the mark belong to the screen drawing and are left out of the search below.
    const size_t mark = journal->mark();
    Icon("toolkit_test_blue")
        .draw(GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr(printing)), Point(1, 2));
    EXPECT_EQ(journal->find("DrawIcon", mark).at(0)->coords.at(0), 1);
}

TEST_F(IconTest, AnIconThatIsNotFoundDrawsNothing) {
    GraphicsTest::MemoryCanvas canvas(40, 40);
    auto journal = win32::gdi::startJournal(canvas.dc().m_hDC);
    Icon("no such icon").draw(canvas.graphics(), Point(0, 0));
    // The factory's empty icon has to behave like an unknown name: the call succeeds and no
    // DrawIcon is recorded.
    m_iconFactory.createEmptyIcon()->draw(canvas.graphics(), Point(0, 0));
    EXPECT_EQ(journal->count("DrawIcon"), 0);
}

} // namespace
