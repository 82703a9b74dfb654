// The whole main window: its children placed in one column at most 788
// pixels wide, centred in wider windows, with the tab and step rows or the
// form tool bar, the content area and the button panel beside it; its
// sizes; and the saved rectangles recorded before each paint.

#include <gtest/gtest.h>

#include "mainwindow/layout/ContentContainer.h"
#include "mainwindow/layout/MavletLayoutMgr.h"
#include "mainwindow/layout/PanelContainers.h"
#include "mainwindow/layout/ToolBarContainer.h"
#include "mainwindow/tests/LayoutTestSupport.h"

namespace {

using namespace layouttest;
using namespace UIMgmt;

class MainLayoutTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        contentLayout = std::make_unique<ContentLayoutMgr>(GraphicsMgmt::Size(1024, 768));
        MvcMgmt::MvcContainer& w = *root;

        auto* title = new TitleContainer;
        w.addWithKey(MvcMgmt::MvcComponentPtr(title), Main_Title);
        addBlock(*title, TitleContainer::LogoKey, 240, 60);

        toolBar = new ToolBarContainer;
        w.addWithKey(MvcMgmt::MvcComponentPtr(toolBar), Main_ToolBar);
        toolBar->setLayout(&toolBarLayout);
        addBlock(*toolBar, 6030, 30, 24);
        toolBar->addButton(new ToolBarBtnDescriptor(6030, 1, 2, 1, true));
        toolBar->setVisible(false);

        struct Piece {
            int key, width, height;
        };
        for (const Piece& p : {Piece{Main_TopLeftCap, 10, 10},     Piece{Main_TopRightCap, 10, 10},
                               Piece{Main_FederalRefund, 80, 20},  Piece{Main_FederalOwe, 80, 20},
                               Piece{Main_StateRefund, 70, 20},    Piece{Main_StateOwe, 70, 20},
                               Piece{Main_MeterEndCap, 6, 22},     Piece{Main_SaveIndicator, 16, 16},
                               Piece{Main_TabRack, 500, 28},       Piece{Main_TabRowCap, 5, 28},
                               Piece{Main_StepEndCap, 4, 30},      Piece{Main_StepWelcomeCap, 8, 30},
                               Piece{Main_WelcomeSteps, 400, 30},  Piece{Main_FederalSteps, 400, 30},
                               Piece{Main_FileSteps, 400, 30},     Piece{Main_PlanSteps, 400, 30},
                               Piece{Main_BottomLeftCap, 10, 10},  Piece{Main_BottomLeftFormCap, 10, 10},
                               Piece{Main_BottomRightCap, 12, 10}, Piece{Main_HideFormButton, 90, 20},
                               Piece{Main_ShowFormButton, 90, 20}, Piece{Main_TopicButton, 120, 18}})
            addBlock(w, p.key, p.width, p.height)->setPreferredSize(p.width, p.height);

        content = new ContentContainer(root);
        w.addWithKey(MvcMgmt::MvcComponentPtr(content), Main_Content);
        content->setLayout(contentLayout.get());
        Block* browser = addBlock(*content, Content_InterviewBrowser, 600, 272);
        browser->setPreferredSize(600, 272);
        browser->setMaximumSize(600, 272);
        addBlock(*content, Content_ReportBrowser, 0, 0);
        addBlock(*content, Content_FormPane, 500, 300)->setPreferredSize(500, 300);
        for (int key : {Content_ViewFormButton, Content_NewCopyButton, Content_BackToInterviewButton,
                        Content_CopyCombo})
            addBlock(*content, key, 100, 20);
        addBlock(*content, Content_ErrorPane, 400, 200)->setVisible(false);
        addBlock(*content, Content_ReportPane, 400, 200)->setVisible(false);
        content->setFormPaneVisible(false);

        panel = new MainBtnPanelContainer;
        w.addWithKey(MvcMgmt::MvcComponentPtr(panel), Main_BtnPanel);
        panel->setLayout(&panelLayout);
        addBlock(*panel, BtnPanel_FirstButton, 60, 20)->setPreferredSize(60, 20);
        addBlock(*panel, BtnPanel_SecondButton, 60, 20);
        addBlock(*panel, BtnPanel_LinksView, 100, 100);

        root->setLayout(&layout);
    }

    void layOut(int width, int height) {
        root->setBounds(0, 0, width, height);
        root->invalidate();
        root->validate();
    }

    std::string bounds(int key) const { return boundsOf(*root->getWithKey(key)); }

    MavletLayoutMgr layout;
    ToolBarLayoutMgr toolBarLayout;
    MainBtnPanelLayoutMgr panelLayout;
    std::unique_ptr<ContentLayoutMgr> contentLayout;
    ToolBarContainer* toolBar = nullptr;
    ContentContainer* content = nullptr;
    MainBtnPanelContainer* panel = nullptr;
};

TEST_F(MainLayoutTest, TheColumnIsCentredInWideWindowsAndFillsNarrowOnes) {
    struct Case {
        int width;
        const char* title;
        const char* tabs;
        const char* steps;
        const char* stateRefund;
        const char* saveIndicator;
        const char* content;
        const char* panel;
        const char* topicButton;
        const char* hideForm;
    };
    // A 700-row window; the title is 60 high and the tab rack 28.
    const Case cases[] = {
        {700, "0,0,700,60", "0,60,700,28", "3,88,700,30", "622,1,70,20", "522,0,16,16", "0,123,700,538",
         "535,124,165,537", "553,106,120,18", "575,676,90,20"},
        {788, "0,0,788,60", "0,60,788,28", "3,88,788,30", "710,1,70,20", "610,0,16,16", "0,123,788,538",
         "623,124,165,537", "641,106,120,18", "663,676,90,20"},
        {1000, "106,0,788,60", "106,60,682,28", "109,88,682,30", "816,1,70,20", "716,0,16,16",
         "106,123,788,538", "729,124,165,537", "747,106,120,18", "769,676,90,20"},
        {1201, "206,0,789,60", "206,60,583,28", "209,88,583,30", "917,1,70,20", "817,0,16,16",
         "206,123,789,538", "830,124,165,537", "848,106,120,18", "870,676,90,20"},
    };
    for (const Case& c : cases) {
        layOut(c.width, 700);
        const std::string at = "width " + std::to_string(c.width);
        EXPECT_EQ(bounds(Main_Title), c.title) << at;
        EXPECT_EQ(bounds(Main_TabRack), c.tabs) << at;
        EXPECT_EQ(bounds(Main_FederalSteps), c.steps) << at;
        EXPECT_EQ(bounds(Main_StateRefund), c.stateRefund) << at;
        EXPECT_EQ(bounds(Main_SaveIndicator), c.saveIndicator) << at;
        EXPECT_EQ(bounds(Main_Content), c.content) << at;
        EXPECT_EQ(bounds(Main_BtnPanel), c.panel) << at;
        EXPECT_EQ(bounds(Main_TopicButton), c.topicButton) << at;
        EXPECT_EQ(bounds(Main_HideFormButton), c.hideForm) << at;
    }
}

TEST_F(MainLayoutTest, WithTheFormToolBarShownTheContentStartsBelowItAndTheTabsStayPut) {
    layOut(1000, 700);
    const std::string tabs = bounds(Main_TabRack);
    toolBar->setVisible(true);
    layOut(1100, 700);
    EXPECT_EQ(bounds(Main_ToolBar), "156,3,788,24");
    EXPECT_EQ(bounds(Main_TabRack), tabs);
    EXPECT_EQ(bounds(Main_Content), "156,24,788,637");
    // The bar's own layout ran: its button sits after the bar's left edge.
    EXPECT_EQ(boundsOf(*toolBar->getWithKey(6030)), "156,3,30,24");
}

TEST_F(MainLayoutTest, TheButtonPanelStepsAroundTheContentAreasStrips) {
    layOut(1000, 700);
    content->setFormPaneVisible(true);
    layOut(1000, 700);
    const int formHeight = content->getWithKey(Content_FormPane)->getHeight();
    EXPECT_EQ(bounds(Main_BtnPanel), "729,124,165," + std::to_string(661 - (formHeight + 34) - 124));

    content->setInterviewHidden(true);
    layOut(1000, 700);
    EXPECT_EQ(bounds(Main_BtnPanel), "729,160,165,467");

    content->setInterviewHidden(false);
    content->setFormPaneReplaced(false, true, true);
    layOut(1000, 700);
    EXPECT_EQ(bounds(Main_BtnPanel), "729,124,165,537");
    content->setInterviewHidden(true);
    layOut(1000, 700);
    EXPECT_EQ(bounds(Main_BtnPanel), "729,167,165,494");
}

TEST_F(MainLayoutTest, AMeterComboSitsUnderTheStateMeterWhenStateReturnsExist) {
    addBlock(*root, Main_MeterCombo, 90, 18);
    addBlock(*root, Main_StateSteps, 400, 30);
    layOut(1000, 700);
    EXPECT_EQ(bounds(Main_MeterCombo), "816,19,90,18");
    EXPECT_EQ(bounds(Main_StateSteps), "138,88,682,30");
}

TEST_F(MainLayoutTest, TheSizesAreTheColumnsAndTheRowsOfTheWindow) {
    EXPECT_EQ(root->getPreferredSize().width, 500 + 80 + 2 * 80 + 40);
    EXPECT_EQ(root->getPreferredSize().height, 28 + 60 + (272 + 300 + 31 + 45 + 6));
    EXPECT_EQ(root->getMaximumSize().width, 788);
    EXPECT_EQ(root->getMaximumSize().height, -1);
    EXPECT_EQ(root->getMinimumSize().width, 788);
    EXPECT_EQ(root->getMinimumSize().height, -1);
}

TEST_F(MainLayoutTest, BeforeEachPaintTheSavedRectanglesAreRecordedWithoutMovingAnything) {
    layOut(1000, 700);
    const std::string contentBounds = bounds(Main_Content);
    root->doLayout();
    EXPECT_EQ(bounds(Main_Content), contentBounds);
    EXPECT_EQ(boundsOf(toolBar->getSavedBounds()), "0,0,1000,24");
    EXPECT_EQ(boundsOf(root->getWithKey(Main_StateRefund)->getSavedBounds()), "822,0,70,20");
    // 788 is not wider than the panel's and the content's maximum widths
    // together, so the content leaves the panel's preferred width.
    EXPECT_EQ(boundsOf(content->getSavedBounds()), "106,93,633,607");
    EXPECT_EQ(boundsOf(panel->getSavedBounds()), "739,93,155,607");
}

} // namespace
