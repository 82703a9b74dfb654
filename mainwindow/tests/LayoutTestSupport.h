#pragma once

// The main window's containers hosted in a viewport window of the test
// driver, with plain blocks of fixed sizes for their children, the
// program's settings for the length of a test, and a memory canvas whose
// drawing calls are journalled.

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/win32/gdi/Journal.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace GraphicsMgmtImp {
class WinGraphicsImp;
}

namespace layouttest {

// A child with a size and nothing to paint.
class Block : public MvcMgmt::MvcComponent {
public:
    using MvcMgmt::MvcComponent::setBounds;
    void paint(GraphicsMgmt::Graphics&) override {}
    void setBounds(int x, int y, int width, int height) override {
        MvcComponent::setBounds(x, y, width, height);
    }
};

// Adds a block of this size under the key and answers it.
Block* addBlock(MvcMgmt::MvcContainer& container, int key, int width, int height);

// "x,y,w,h" of a component's bounds, for readable comparisons.
std::string boundsOf(const MvcMgmt::MvcComponent& component);
std::string boundsOf(const GraphicsMgmt::Rect& rect);

// The colour a pool id stands for on the device.
COLORREF poolColor(int colorId);
// "#rrggbb" of a pool colour, as the journal helpers below write colours.
std::string hexColor(int colorId);

class LayoutTest : public controlstest::StandardControlsTest {
protected:
    LayoutTest();
    ~LayoutTest() override;
    // The tests' layout managers go before the window's containers do, so
    // every container of the window lets go of its manager here.
    void TearDown() override;

    // The "Rectangle" calls drawn since the mark, as "l,t,r,b #rrggbb" with
    // the brush colour.
    std::vector<std::string> filledRects(size_t since = 0) const;
    // The lines drawn since the mark as "x1,y1-x2,y2 #rrggbb" in the pen
    // colour.
    std::vector<std::string> drawnLines(size_t since = 0) const;

    CDC dc;
    CBitmap bitmap;
    HGDIOBJ previous = nullptr;
    GraphicsMgmtImp::WinGraphicsImp* canvasImp;
    GraphicsMgmt::Graphics canvas;
    win32::gdi::JournalPtr journal;
};

} // namespace layouttest
