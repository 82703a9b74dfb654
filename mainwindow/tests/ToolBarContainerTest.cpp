// The tool bar: buttons filed by group and position, placed from the left
// and from the right edge, separators, showing and hiding, and the borders
// it paints.

#include <gtest/gtest.h>

#include "mainwindow/layout/ToolBarContainer.h"
#include "mainwindow/tests/LayoutTestSupport.h"
#include "toolkit/graphics/ColorPool.h"

namespace {

using namespace layouttest;
using UIMgmt::ToolBarBtnDescriptor;
using UIMgmt::ToolBarContainer;
using UIMgmt::ToolBarLayoutMgr;

constexpr int Primary = 2;
constexpr int Secondary = 1;
constexpr int Centred = 1;
constexpr int Top = 0;

class ToolBarTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        bar = new ToolBarContainer;
        root->addWithKey(MvcMgmt::MvcComponentPtr(bar), 6005);
        bar->setLayout(&layout);
        bar->setPrimaryButtonSpacing(20);
        bar->setSecondaryButtonSpacing(15);
        bar->setSeparatorGap(29);
        bar->setBounds(10, 5, 400, 29);
    }

    // A button of this size filed under its own id.
    void button(std::uint16_t id, std::uint16_t position, int kind, int alignment, bool shown, int width,
                int height) {
        addBlock(*bar, id, width, height);
        bar->addButton(new ToolBarBtnDescriptor(id, position, kind, alignment, shown));
    }

    std::string at(int key) const {
        const GraphicsMgmt::Point p = bar->getWithKey(key)->getLocation();
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }

    ToolBarLayoutMgr layout;
    ToolBarContainer* bar = nullptr;
};

TEST_F(ToolBarTest, ButtonsGoInPositionOrderFromBothEdgesAndSharedPlacesTakeOneSlot) {
    // Filed out of order on purpose.
    button(6026, 4, Primary, Centred, true, 25, 10);
    button(6030, 1, Primary, Centred, true, 30, 20);
    button(6031, 6, Primary, Top, true, 10, 10);
    button(6028, 2, Primary, Top, true, 40, 29);
    button(6036, 5, Primary, Top, true, 50, 16);
    bar->addButton(new ToolBarBtnDescriptor(ToolBarBtnDescriptor::SeparatorId, 3, Primary, Top, true));
    button(6035, 5, Primary, Top, false, 60, 16);
    button(6100, 1, Secondary, Top, true, 30, 12);
    button(6101, 2, Secondary, Centred, true, 20, 9);

    std::vector<int> order;
    for (ToolBarBtnDescriptor* d : *bar->getPrimaryButtons())
        order.push_back(d->getId());
    EXPECT_EQ(order, (std::vector<int>{6030, 6028, 6042, 6026, 6036, 6031}));

    bar->validate();
    // Spacing 20 from the left edge at 10; a 2-pixel gap after each button,
    // 4 after a separator; centred buttons sit in the middle of the 29 rows.
    EXPECT_EQ(at(6030), "30,9");
    EXPECT_EQ(at(6028), "62,5");
    EXPECT_EQ(at(6026), "108,14");
    // The hide and show buttons share a place; the next follows the wider
    // one that was placed last.
    EXPECT_EQ(at(6036), "135,5");
    EXPECT_EQ(at(6035), "135,5");
    EXPECT_EQ(at(6031), "197,5");
    // The secondary group runs right to left from 410 - 15.
    EXPECT_EQ(at(6100), "365,5");
    EXPECT_EQ(at(6101), "343,15");
    const ToolBarBtnDescriptor* separator = *std::next(bar->getPrimaryButtons()->begin(), 2);
    EXPECT_EQ(boundsOf(separator->getRect()), "104,5,1,29");
}

TEST_F(ToolBarTest, ANewButtonAtATakenPlaceReplacesTheEarlierAlternate) {
    button(6036, 4, Primary, Top, true, 50, 16);
    button(6035, 4, Primary, Top, false, 60, 16);
    button(6037, 4, Primary, Top, false, 8, 16);
    button(6031, 5, Primary, Top, true, 10, 10);
    ToolBarBtnDescriptor* first = bar->getPrimaryButtons()->front();
    ASSERT_NE(first->getAlternate(), nullptr);
    EXPECT_EQ(first->getAlternate()->getId(), 6037);
    EXPECT_EQ(first->getAlternate()->getAlternate(), nullptr);
    bar->validate();
    EXPECT_EQ(at(6031), std::to_string(30 + 8 + 2) + ",5");
}

TEST_F(ToolBarTest, ASeparatorIsInsetByHalfTheDifferenceBetweenBarAndGap) {
    struct Case {
        int gap;
        const char* rect;
    };
    for (const Case& c : {Case{29, "30,5,1,29"}, Case{21, "30,9,1,21"}}) {
        ToolBarContainer* own = new ToolBarContainer;
        root->addWithKey(MvcMgmt::MvcComponentPtr(own), 7000 + c.gap);
        own->setLayout(&layout);
        own->setPrimaryButtonSpacing(20);
        own->setSeparatorGap(static_cast<std::int16_t>(c.gap));
        own->setBounds(10, 5, 400, 29);
        own->addButton(new ToolBarBtnDescriptor(ToolBarBtnDescriptor::SeparatorId, 1, Primary, Top, true));
        own->validate();
        EXPECT_EQ(boundsOf(own->getPrimaryButtons()->front()->getRect()), c.rect) << "gap " << c.gap;
    }
}

TEST_F(ToolBarTest, AnEmptyPrimaryGroupTakesNoSpacing) {
    button(6100, 1, Secondary, Top, true, 30, 12);
    EXPECT_EQ(bar->getPrimaryButtons(), nullptr);
    bar->validate();
    EXPECT_EQ(at(6100), "365,5");
}

TEST_F(ToolBarTest, HidingHidesEveryButtonAndShowingShowsThoseMarkedShown) {
    button(6030, 1, Primary, Top, true, 30, 20);
    button(6036, 4, Primary, Top, true, 50, 16);
    button(6035, 4, Primary, Top, false, 60, 16);
    button(6100, 1, Secondary, Top, true, 30, 12);
    bar->setVisible(false);
    for (int key : {6030, 6036, 6035, 6100})
        EXPECT_FALSE(bar->getWithKey(key)->isVisible()) << key;
    EXPECT_FALSE(bar->isVisible());

    bar->setVisible(true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->getWithKey(6030)->isVisible());
    EXPECT_TRUE(bar->getWithKey(6036)->isVisible());
    EXPECT_FALSE(bar->getWithKey(6035)->isVisible());
    EXPECT_TRUE(bar->getWithKey(6100)->isVisible());
}

TEST_F(ToolBarTest, TheSizesCountVisibleWidthsAndEveryHeight) {
    button(6030, 1, Primary, Top, true, 30, 20);
    button(6036, 4, Primary, Top, true, 50, 16);
    button(6035, 4, Primary, Top, false, 60, 27);
    bar->getWithKey(6035)->setVisible(false);
    bar->setInsets(GraphicsMgmt::Insets(1, 2, 3, 4));
    const GraphicsMgmt::Size preferred = bar->getPreferredSize();
    EXPECT_EQ(preferred.width, 30 + 50 + 1 + 3);
    EXPECT_EQ(preferred.height, 27 + 2 + 4);
    EXPECT_EQ(bar->getMaximumSize().width, preferred.width);
    EXPECT_EQ(bar->getMinimumSize().width, -1);
    EXPECT_EQ(bar->getMinimumSize().height, -1);
}

TEST_F(ToolBarTest, PaintsItsBordersAndSeparatorsButNotItsBackground) {
    bar->setInsets(GraphicsMgmt::Insets(2, 1, 2, 2));
    bar->setPrimaryButtonSpacing(0);
    bar->setSeparatorGap(21);
    bar->addButton(new ToolBarBtnDescriptor(ToolBarBtnDescriptor::SeparatorId, 1, Primary, Top, true));
    bar->validate();
    const size_t mark = journal->mark();
    bar->paint(canvas);

    using namespace GraphicsMgmt;
    auto c = [](int id) { return " " + std::string(hexColor(id)); };
    EXPECT_EQ(filledRects(mark), (std::vector<std::string>{
                                     "10,5,12,34" + c(ColorId_AppBackground),
                                     "10,5,11,34" + c(ColorId_PersistentNavBackground),
                                     "408,5,410,34" + c(ColorId_AppBackground),
                                     "409,5,410,34" + c(ColorId_PersistentNavBackground),
                                 }));
    // The inner rectangle is 26 rows high: a 21-pixel gap leaves 2 above.
    EXPECT_EQ(drawnLines(mark), (std::vector<std::string>{
                                    "10,5-410,5" + c(ColorId_White),
                                    "12,32-408,32" + c(ColorId_ToolBarBorder),
                                    "12,33-408,33" + c(ColorId_White),
                                    "12,9-12,29" + c(ColorId_PrimaryNavBackground),
                                    "13,9-13,29" + c(ColorId_White),
                                }));
}

} // namespace
