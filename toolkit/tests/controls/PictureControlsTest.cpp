// The controls without a window: pictures, icons and the placeholder.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/IconResource.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/NullControl.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using ControlMgmt::IconResource;
using ControlMgmt::Image;
using ControlMgmt::NullControl;

// A container that keeps its bounds and tells whether it was asked to lay
// out again.
class Box : public MvcMgmt::MvcContainer {
public:
    using MvcMgmt::MvcContainer::setBounds;
    // Names the MvcComponent version, so nothing that MvcContainer might do on a change of bounds
    // takes part in these tests. The using declaration keeps the other setBounds overloads
    // visible, which this override would otherwise hide.
    void setBounds(int x, int y, int width, int height) override {
        MvcComponent::setBounds(x, y, width, height);
    }
};

// A 200 x 150 memory canvas with a journal of what is drawn on it.
class PictureControlsTest : public ControlsTest {
protected:
    PictureControlsTest() : graphics(GraphicsMgmt::GraphicsImpPtr(imp)) {
        dc.Attach(CreateCompatibleDC(nullptr));
        CDC screen;
        // The bitmap is made compatible with the screen because a new memory DC holds a monochrome
        // bitmap, and one made to match it would have no colours. Detach comes before ReleaseDC so
        // that the CDC destructor does not delete a DC that was only borrowed.
        screen.Attach(GetDC(nullptr));
        bitmap.CreateCompatibleBitmap(&screen, 200, 150);
        ReleaseDC(nullptr, screen.Detach());
        previous = SelectObject(dc.m_hDC, bitmap.GetSafeHandle());
        imp->setDC(&dc);
        // Started last, so that the journal begins empty for the test.
        journal = testdriver::journalDrawingOf(dc.m_hDC);
    }
    // The order matters. The drawing object is let go while the DC still exists, and then the old
    // bitmap is selected back. Members are destroyed in reverse order, bitmap before dc, and GDI
    // does not delete a bitmap that is still selected into a DC.
    ~PictureControlsTest() override {
        graphics = GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr());
        SelectObject(dc.m_hDC, previous);
    }

    // A 32 x 32 icon among the program's resources.
    void registerIcon(const char* name) {
        // Opaque green, 0x00A000, which a test reads back as RGB(0, 160, 0). The pixels and the
        // image are members because the resource refers to them by pointer and they must outlive
        // this call.
        pixels.assign(32 * 32, 0xFF00A000);
        image = win32::user::IconImage{32, 32, pixels.data()};
        const win32::user::IconResource resource{&image, 1};
        win32::registerResource(nullptr, RT_GROUP_ICON, name, &resource, sizeof resource);
    }

    CDC dc;
    CBitmap bitmap;
    HGDIOBJ previous = nullptr;
    // Declared before graphics, whose initializer in the constructor uses it. The raw pointer is
    // kept to call setDC and must not be used once the destructor has replaced graphics.
    GraphicsMgmtImp::WinGraphicsImp* imp = new GraphicsMgmtImp::WinGraphicsImp();
    GraphicsMgmt::Graphics graphics;
    win32::gdi::JournalPtr journal;
    std::vector<std::uint32_t> pixels;
    win32::user::IconImage image{};
    Box box;
};

TEST_F(PictureControlsTest, AnImageIsAsLargeAsItsBitmapAndShowsItsTopLeftInTheBounds) {
    auto* picture = new Image("wnextbtn");
    box.addComponent(MvcMgmt::MvcComponentPtr(picture));
    const GraphicsMgmt::DIBitmap bitmapOfFile("wnextbtn", false);
    // The bounds set next are 40 wide; a narrower bitmap would not show that drawing is cut to the
    // bounds.
    ASSERT_GT(bitmapOfFile.getWidth(), 40);
    picture->setBounds(15, 25, 40, 10);
    EXPECT_EQ(picture->getWidth(), bitmapOfFile.getWidth());
    EXPECT_EQ(picture->getHeight(), bitmapOfFile.getHeight());
    // The bounds keep what was set, 15 + 40 = 55, while getWidth and getHeight go on reporting the
    // bitmap's size.
    EXPECT_EQ(picture->getBounds().right, 55);

    box.paint(graphics);
    const auto drawn = journal->find();
    ASSERT_FALSE(drawn.empty());
    const std::vector<LONG>& coords = drawn.back()->coords;
    ASSERT_GE(coords.size(), 4u);
    // Drawn unscaled at the bounds' corner, only as large as the bounds.
    EXPECT_EQ(coords[0], 15);
    EXPECT_EQ(coords[1], 25);
    EXPECT_EQ(coords[2], 40);
    EXPECT_EQ(coords[3], 10);
}

TEST_F(PictureControlsTest, BoundsWiderThanThePictureLeaveTheRestAsTheContainerDrewIt) {
    // A row-wide place, as the main window gives the state's name beside its
    // step buttons: the picture shows once, at its own size.
    auto* picture = new Image("pncaabbr");
    box.addComponent(MvcMgmt::MvcComponentPtr(picture));
    const int width = picture->getWidth();
    const int height = picture->getHeight();
    // Keeps the sample points below meaningful: with a width under 180 the point at 5 + width + 10
    // stays inside the bounds, which end at 195, and on the canvas. The height works the same way,
    // with bounds that end at 145.
    ASSERT_LT(width + 20, 200);
    ASSERT_LT(height + 20, 150);
    CBrush paper(RGB(0, 0, 255));
    const RECT all{0, 0, 200, 150};
    dc.FillRect(&all, &paper);
    picture->setBounds(5, 5, 190, 140);

    box.paint(graphics);
    // The last entry is taken because the blue fill above went to the same canvas.
    const std::vector<LONG>& coords = journal->find().back()->coords;
    ASSERT_GE(coords.size(), 4u);
    EXPECT_EQ(coords[2], width);
    EXPECT_EQ(coords[3], height);
    // One point right of the picture, one below it and one near the far corner. They lie within
    // the bounds but outside the picture, so the blue must still be there.
    for (const POINT beyond : {POINT{5 + width + 10, 10}, POINT{10, 5 + height + 10}, POINT{190, 140}})
        EXPECT_EQ(dc.GetPixel(beyond.x, beyond.y) & 0xFFFFFF, RGB(0, 0, 255)) << beyond.x << "," << beyond.y;
}

TEST_F(PictureControlsTest, AnIconIsDrawnAtTheTopLeftOfItsBounds) {
    registerIcon("controls_test_icon");
    auto* icon = new IconResource("controls_test_icon");
    box.addComponent(MvcMgmt::MvcComponentPtr(icon));
    icon->setBounds(30, 40, 100, 100);
    box.paint(graphics);
    ASSERT_EQ(journal->lines("DrawIcon").size(), 1u) << journal->dump();
    EXPECT_EQ(journal->find("DrawIcon")[0]->coords[0], 30);
    EXPECT_EQ(journal->find("DrawIcon")[0]->coords[1], 40);
    // 15 pixels in and 15 down from the icon's corner at (30, 40), so inside its 32 by 32 area.
    EXPECT_EQ(dc.GetPixel(45, 55) & 0xFFFFFF, RGB(0, 160, 0));
}

TEST_F(PictureControlsTest, InvisiblePicturesPaintNothingButKeepTheirBounds) {
    registerIcon("controls_test_icon");
    auto* picture = new Image("wnextbtn");
    auto* icon = new IconResource("controls_test_icon");
    box.addComponent(MvcMgmt::MvcComponentPtr(picture));
    box.addComponent(MvcMgmt::MvcComponentPtr(icon));
    picture->setBounds(1, 2, 30, 40);
    icon->setBounds(3, 4, 50, 60);
    picture->setVisible(false);
    icon->setVisible(false);
    // Painted directly and not through the box, so that the pictures themselves must honour being
    // invisible and no container can skip them for them.
    picture->paint(graphics);
    icon->paint(graphics);
    EXPECT_EQ(journal->size(), 0u) << journal->dump();
    // Left plus width, 1 + 30 = 31, and in the next line top plus height, 4 + 60 = 64.
    EXPECT_EQ(picture->getBounds().right, 31);
    EXPECT_EQ(icon->getBounds().bottom, 64);
}

TEST_F(PictureControlsTest, PicturesOutsideAContainerCannotBeMoved) {
    Image picture("wnextbtn");
    // No icon is registered here under this name; the constructor stands outside the try block, so
    // it is expected to succeed anyway.
    IconResource icon("nosuch");
    for (MvcMgmt::MvcComponent* component :
         {static_cast<MvcMgmt::MvcComponent*>(&picture), static_cast<MvcMgmt::MvcComponent*>(&icon)}) {
        try {
            component->setBounds(0, 0, 10, 10);
            // Reached only when setBounds does not throw; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "moved without a container";
        } catch (const Exceptions::MavletException& e) {
            // The error names invalidate() and not setBounds: the move fails at the repaint
            // request, which needs a container.
            EXPECT_EQ(e.getClassName(), "MvcComponent");
            EXPECT_EQ(e.getMethodName(), "invalidate()");
        }
    }
}

TEST_F(PictureControlsTest, TheNullControlTakesItsPlaceAndDoesNothingElse) {
    NullControl placeholder(7, nullptr);
    placeholder.setBounds(5, 6, 70, 80); // no container needed
    EXPECT_EQ(placeholder.getBounds().right, 75);
    EXPECT_EQ(placeholder.getBounds().bottom, 86);

    auto* held = new NullControl(8, nullptr);
    box.addComponent(MvcMgmt::MvcComponentPtr(held));
    // Counts how often the box is laid out. The size methods only hand back the container's stored
    // values, so they add nothing to the count.
    struct Probe : MvcMgmt::MvcLayoutMgr {
        void layoutContainer(MvcMgmt::MvcContainer*) override { ++layouts; }
        const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* c) override {
            return c->getPreferredSizeValue();
        }
        const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* c) override {
            return c->getMinimumSizeValue();
        }
        const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* c) override {
            return c->getMaximumSizeValue();
        }
        int layouts = 0;
    } probe;
    box.setLayout(&probe);
    box.validate();
    // The count after the first validate is the baseline. If moving the placeholder marked the box
    // as not laid out, the second validate would call layoutContainer again and the count would
    // rise.
    const int layouts = probe.layouts;
    held->setBounds(1, 1, 10, 10); // the container stays laid out
    box.validate();
    EXPECT_EQ(probe.layouts, layouts);

    // Every look and focus operation is ignored.
    ControlMgmt::Control& control = placeholder;
    // Called through the Control interface, the way code that does not know it holds a placeholder
    // would call it.
    control.setReadOnly(true);
    control.setBackgroundColor(GraphicsMgmt::Color(1, 2, 3));
    control.setFont(GraphicsMgmt::Font());
    control.setModified();
    control.requestFocus();
    EXPECT_FALSE(control.isModified());
    EXPECT_FALSE(control.hasFocus());
    EXPECT_EQ(control.getComponent(), &placeholder);
    // Compared with a mark and not with zero, so the check covers just what this paint adds to the
    // journal.
    const size_t mark = journal->mark();
    box.paint(graphics);
    EXPECT_EQ(journal->size(), mark) << journal->dump(mark);
}

} // namespace
