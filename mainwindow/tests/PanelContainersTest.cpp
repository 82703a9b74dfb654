// The button panels and the title strip: where the two buttons and the
// help links go in each panel kind, their sizes, and what they paint.

#include <gtest/gtest.h>

#include "mainwindow/layout/PanelContainers.h"
#include "mainwindow/tests/LayoutTestSupport.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"

namespace {

using namespace layouttest;
using namespace UIMgmt;

// Places panels inside the fixture's root. The bounds the tests expect for children are in the
// root's coordinates, not relative to the panel: a panel at x 200 has its first button at 221.
class PanelTest : public LayoutTest {
protected:
    // Adds the panel to the window's viewport with two buttons of this size
    // and the help-links view.
    template <class Panel> Panel* panel(int key, int buttonWidth, int buttonHeight) {
        // Handed over to root through the MvcComponentPtr, so the returned pointer is for access
        // only and must not be deleted by a test.
        auto* p = new Panel;
        root->addWithKey(MvcMgmt::MvcComponentPtr(p), key);
        addBlock(*p, BtnPanel_FirstButton, buttonWidth, buttonHeight)
            ->setPreferredSize(buttonWidth, buttonHeight);
        addBlock(*p, BtnPanel_SecondButton, buttonWidth, buttonHeight);
        addBlock(*p, BtnPanel_LinksView, 100, 100);
        return p;
    }
};

// The pair is two buttons and a 4-pixel gap, 124 wide. In the plain 170 panel the inset leaves
// 167, and half of the remaining 43 is 21, giving x 221 and 285. The main panel centres in the
// full 170: 46 / 2 = 23, giving 223. At width 100 the remainder is 97 - 124 = -27, half of it
// truncates to -13, and the pair starts left of the panel at 187. The links view shares the first
// button's x and ends 3 pixels before the panel's right edge.
TEST_F(PanelTest, BothPanelKindsCentreTheButtonPairAndPutTheLinksBelow) {
    struct Case {
        const char* name;
        bool main;
        int width;
        const char* first;
        const char* second;
        const char* view;
    };
    // Panels at (200, 10), 300 high, with 60 x 20 buttons. The plain panel
    // keeps a 3-pixel right and bottom inset.
    const Case cases[] = {
        {"plain 170", false, 170, "221,28,60,20", "285,28,60,20", "221,55,146,244"},
        {"main 170", true, 170, "223,41,60,20", "287,41,60,20", "223,65,144,243"},
        {"plain, buttons wider than the panel", false, 100, "187,28,60,20", "251,28,60,20", "187,55,110,244"},
    };
    BtnPanelLayoutMgr plainLayout;
    MainBtnPanelLayoutMgr mainLayout;
    int key = 7100;
    // The panels of earlier cases stay in root, so each new one gets its own key.
    for (const Case& c : cases) {
        BtnPanelContainer* p =
            c.main ? panel<MainBtnPanelContainer>(key++, 60, 20) : panel<BtnPanelContainer>(key++, 60, 20);
        // The cast gives both branches of the conditional the same base pointer type.
        p->setLayout(c.main ? static_cast<MvcMgmt::MvcLayoutMgr*>(&mainLayout) : &plainLayout);
        p->setBounds(200, 10, c.width, 300);
        p->validate();
        EXPECT_EQ(boundsOf(*p->getWithKey(BtnPanel_FirstButton)), c.first) << c.name;
        EXPECT_EQ(boundsOf(*p->getWithKey(BtnPanel_SecondButton)), c.second) << c.name;
        EXPECT_EQ(boundsOf(*p->getWithKey(BtnPanel_LinksView)), c.view) << c.name;
    }
}

TEST_F(PanelTest, SizesFollowTheButtonWidthAndKeepThePreferredHeight) {
    BtnPanelLayoutMgr plainLayout;
    MainBtnPanelLayoutMgr mainLayout;
    auto* plain = panel<BtnPanelContainer>(7100, 60, 20);
    auto* main = panel<MainBtnPanelContainer>(7101, 60, 20);
    plain->setLayout(&plainLayout);
    main->setLayout(&mainLayout);
    // The widths are twice the button width plus a fixed amount per panel kind: 2 * 60 + 28 = 148
    // for the plain panel and 2 * 60 + 35 = 155 for the main one.
    EXPECT_EQ(boundsOf(GraphicsMgmt::Rect(GraphicsMgmt::Point(0, 0), plain->getPreferredSize())),
              "0,0,148,200");
    EXPECT_EQ(boundsOf(GraphicsMgmt::Rect(GraphicsMgmt::Point(0, 0), main->getPreferredSize())),
              "0,0,155,200");
    EXPECT_EQ(main->getMaximumSize().width, 2 * 60 + 98);
    EXPECT_EQ(main->getMaximumSize().height, 200);
    // The minimum is the maximum.
    EXPECT_EQ(plain->getMinimumSize().width, 2 * 60 + 84);
    EXPECT_EQ(plain->getMinimumSize().height, 200);
}

TEST_F(PanelTest, ThePlainPanelPaintsItsBackgroundAndItsBorderBandsWhenAsked) {
    using namespace GraphicsMgmt;
    auto* p = panel<BtnPanelContainer>(7100, 60, 20);
    p->setBackground(Color(ColorId_HelpBackground));
    p->setForeground(Color(ColorId_Borders));
    p->setBounds(200, 10, 170, 300);
    const std::string help = " " + hexColor(ColorId_HelpBackground);
    const std::string border = " " + hexColor(ColorId_Borders);

    // The journal keeps growing, so the mark limits the check to what this paint call draws.
    size_t mark = journal->mark();
    p->paint(canvas);
    // These strings are left, top, right, bottom, unlike the x, y, width, height of boundsOf: 200
    // + 170 = 370 and 10 + 300 = 310. The background covers the whole panel first, then the
    // 3-pixel bands are painted over its right and bottom edges, so the order matters.
    EXPECT_EQ(filledRects(mark), (std::vector<std::string>{"200,10,370,310" + help, "367,10,370,310" + border,
                                                           "200,307,370,310" + border}));

    p->setBorderVisible(false);
    mark = journal->mark();
    p->paint(canvas);
    EXPECT_EQ(filledRects(mark), (std::vector<std::string>{"200,10,370,310" + help}));
}

TEST_F(PanelTest, TheMainPanelDrawsNothingAsBuiltAndHidesItsContentOnRequest) {
    auto* p = panel<MainBtnPanelContainer>(7100, 60, 20);
    p->setBounds(200, 10, 150, 300);
    const size_t mark = journal->mark();
    p->paint(canvas);
    EXPECT_TRUE(filledRects(mark).empty());

    // Despite its name this also hides the links view. The panel itself stays visible and keeps
    // its bounds, so the space remains reserved.
    p->setButtonsVisible(false);
    for (int key : {BtnPanel_FirstButton, BtnPanel_SecondButton, BtnPanel_LinksView})
        EXPECT_FALSE(p->getWithKey(key)->isVisible()) << key;
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(boundsOf(*p), "200,10,150,300");
    p->setButtonsVisible(true);
    EXPECT_TRUE(p->getWithKey(BtnPanel_LinksView)->isVisible());
}

TEST_F(PanelTest, TheTitlePutsItsLogoTopLeftAndMeasuresItsVisibleChildren) {
    auto* title = new TitleContainer;
    root->addWithKey(MvcMgmt::MvcComponentPtr(title), 6003);
    addBlock(*title, TitleContainer::LogoKey, 240, 40);
    addBlock(*title, 7001, 30, 55)->setVisible(false);
    title->setBounds(100, 0, 788, 60);
    title->validate();
    EXPECT_EQ(boundsOf(*title->getWithKey(TitleContainer::LogoKey)), "100,0,240,40");
    // The logo's own width; the hidden block's 30 is not added to it.
    EXPECT_EQ(title->getPreferredSize().width, 240);
    EXPECT_EQ(title->getPreferredSize().height, 55);
    EXPECT_EQ(title->getMaximumSize().width, 240);

    // With insets the logo moves in and the borders are drawn.
    title->setInsets(GraphicsMgmt::Insets(2, 1, 2, 1));
    title->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Borders));
    // Marks the strip, already laid out once, as needing layout again, so that validate applies
    // the new insets.
    title->invalidate();
    title->validate();
    // The logo moves by the left inset of 2 and the top inset of 1, and keeps its size.
    EXPECT_EQ(boundsOf(*title->getWithKey(TitleContainer::LogoKey)), "102,1,240,40");
    const size_t mark = journal->mark();
    title->paint(canvas);
    EXPECT_EQ(filledRects(mark).size(), 6u) << journal->dump(mark);
    // The top band comes first: as high as the top inset of 1, and running the full width from 100
    // to 100 + 788 = 888.
    EXPECT_EQ(filledRects(mark).front(), "100,0,888,1 " + hexColor(GraphicsMgmt::ColorId_Borders));
}

} // namespace
