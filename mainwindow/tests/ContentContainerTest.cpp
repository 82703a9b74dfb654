// The content area: its four arrangements (interview over form, interview
// alone, form alone, full-screen topic with a floating pane), the
// rectangle it leaves in the settings, the flags its operations keep in
// step with the children, and the strips it paints around the form.

#include <gtest/gtest.h>

#include "datatier/config/MavletConfiguration.h"
#include "mainwindow/layout/ContentContainer.h"
#include "mainwindow/tests/LayoutTestSupport.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/ColorPool.h"

namespace {

using namespace layouttest;
using namespace UIMgmt;

// Two sizes because the arrangement has its own numbers for a screen of exactly 800 by 600; the
// 800 by 768 case below expects the same form position as the large screen.
const GraphicsMgmt::Size LargeScreen(1024, 768);
const GraphicsMgmt::Size MinimumScreen(800, 600);

// Builds a content area with plain blocks as children, so that a test can switch modes, lay out
// and read back positions, visibility and drawing. The fixture owns the layout manager, while the
// content is handed to the root and kept here as a plain pointer, usable only as long as the root
// holds it.
class ContentTest : public LayoutTest {
protected:
    // The content area at (10, 100), 788 by 600, in the window's viewport,
    // with blocks for its children; the error and report panes start
    // hidden as the main window builds them.
    void build(const GraphicsMgmt::Size& screen = LargeScreen) {
        // This destroys the manager of an earlier build, to which the earlier content was given a
        // plain pointer. A test that builds more than once must take the old content out of the
        // root first.
        layout = std::make_unique<ContentLayoutMgr>(screen);
        content = new ContentContainer(root);
        root->addWithKey(MvcMgmt::MvcComponentPtr(content), 6010);
        content->setLayout(layout.get());
        // The browser's 600 by 272 and the form pane's 500 by 300 are the figures from which the
        // expected preferred size is added up in the size test.
        Block* browser = addBlock(*content, Content_InterviewBrowser, 600, 272);
        browser->setPreferredSize(600, 272);
        browser->setMaximumSize(600, 272);
        addBlock(*content, Content_ReportBrowser, 0, 0);
        addBlock(*content, Content_FormPane, 500, 300)->setPreferredSize(500, 300);
        addBlock(*content, Content_ViewFormButton, 120, 21);
        addBlock(*content, Content_NewCopyButton, 150, 25);
        addBlock(*content, Content_BackToInterviewButton, 130, 25);
        addBlock(*content, Content_CopyCombo, 200, 22);
        addBlock(*content, Content_ErrorPane, 400, 200)->setVisible(false);
        addBlock(*content, Content_ReportPane, 400, 200)->setVisible(false);
        content->setBounds(10, 100, 788, 600);
    }

    void layOut() {
        // Marks the area as out of date before validating, so that a test gets a new layout after
        // changing flags or bounds.
        content->invalidate();
        content->validate();
    }

    std::string bounds(int key) const { return boundsOf(*content->getWithKey(key)); }
    bool visible(int key) const { return content->getWithKey(key)->isVisible(); }

    std::unique_ptr<ContentLayoutMgr> layout;
    ContentContainer* content = nullptr;
};

TEST_F(ContentTest, EachArrangementPlacesTheInterviewTheFormAndThePanes) {
    struct Case {
        const char* name;
        GraphicsMgmt::Size screen;
        bool formVisible;
        bool interviewHidden;
        bool replaced;
        // The key of the pane to show before the layout; the panes not named stay hidden as build
        // left them.
        int floatingPane; // 0 for none
        // Matters for the report pane only: the full-screen error pane is expected at the inset
        // place even with this false. Inset moves the left side by 30 and the top by 100, while
        // right and bottom stay at 630 and 548 (13 + 617 = 43 + 587, 112 + 436 = 212 + 336).
        bool reportInset;
        int key;
        const char* expected;
    };
    // Inside the 3-pixel insets the area runs from (13, 103) to (795, 697).
    const Case cases[] = {
        {"interview over form", LargeScreen, true, false, false, 0, true, Content_InterviewBrowser,
         "13,104,782,350"},
        {"interview over form", LargeScreen, true, false, false, 0, true, Content_FormPane, "33,488,597,209"},
        {"interview over form", LargeScreen, true, false, false, 0, true, Content_ViewFormButton,
         "505,462,120,21"},
        {"interview over form", LargeScreen, true, false, false, Content_ErrorPane, true, Content_ErrorPane,
         "107,413,688,267"},
        {"interview over form, minimum screen", MinimumScreen, true, false, false, 0, true,
         Content_InterviewBrowser, "13,104,782,340"},
        {"interview over form, minimum screen", MinimumScreen, true, false, false, 0, true, Content_FormPane,
         "33,478,597,257"},
        {"800 wide but taller screen", GraphicsMgmt::Size(800, 768), true, false, false, 0, true,
         Content_FormPane, "33,488,597,209"},
        {"interview alone", LargeScreen, false, false, false, 0, true, Content_InterviewBrowser,
         "13,104,782,593"},
        {"interview alone", LargeScreen, false, false, false, 0, true, Content_FormPane, "33,420,762,277"},
        {"form alone", LargeScreen, true, true, false, 0, true, Content_FormPane, "33,176,597,521"},
        {"form alone", LargeScreen, true, true, false, 0, true, Content_BackToInterviewButton,
         "631,113,130,25"},
        {"form alone", LargeScreen, true, true, false, 0, true, Content_NewCopyButton, "29,113,150,25"},
        {"form alone", LargeScreen, true, true, false, 0, true, Content_CopyCombo, "194,124,200,22"},
        {"full screen, error pane", LargeScreen, false, false, true, Content_ErrorPane, false,
         Content_ErrorPane, "43,212,587,336"},
        {"full screen, report pane inset", LargeScreen, false, false, true, Content_ReportPane, true,
         Content_ReportPane, "43,212,587,336"},
        {"full screen, report pane not inset", LargeScreen, false, false, true, Content_ReportPane, false,
         Content_ReportPane, "13,112,617,436"},
        {"full screen", LargeScreen, false, false, true, Content_ReportPane, false, Content_InterviewBrowser,
         "13,104,782,593"},
    };
    // Each case gets a fresh area, so no flag carries over from the one before. The checks are
    // EXPECTs, so a failing case still reaches the removal at the end of the loop and the others
    // run.
    for (const Case& c : cases) {
        build(c.screen);
        content->setFormPaneVisible(c.formVisible);
        content->setInterviewHidden(c.interviewHidden);
        content->setFormPaneReplaced(false, true, c.replaced);
        content->setReportPaneInset(c.reportInset);
        // Shown directly on the child, not through the content's own operations, so that the case
        // depends on the layout and not on what those operations do besides.
        if (c.floatingPane != 0)
            content->getWithKey(c.floatingPane)->setVisible(true);
        layOut();
        EXPECT_EQ(bounds(c.key), c.expected) << c.name << ", key " << c.key;
        // Frees key 6010 for the next build and takes the content away before its layout manager
        // is replaced.
        root->removeWithKey(6010);
    }
}

TEST_F(ContentTest, WithTheNewCopyButtonHiddenTheCopyChoiceMovesToTheLeft) {
    build();
    content->setFormPaneVisible(true);
    content->setInterviewHidden(true);
    content->getWithKey(Content_NewCopyButton)->setVisible(false);
    layOut();
    // With the button shown the choice stands at 194, which is 29 + 150 + 15, after the button.
    // Without it the choice starts 30 pixels inside the area's left side at 13; its top stays at
    // 124.
    EXPECT_EQ(bounds(Content_CopyCombo), "43,124,200,22");
}

TEST_F(ContentTest, EveryLayoutWritesTheOuterRectangleToTheSettings) {
    build();
    layOut();
    const DataMgmt::MavletConfiguration& settings = DataMgmt::MavletConfiguration::getInstance();
    // The outer rectangle includes the insets, hence 788 and not 782. The fallback 0 differs from
    // all four expected values, so a property that was never written fails the check.
    EXPECT_EQ(settings.getIntegerProperty("ui_prop_main_cnt_width", 0), 788);
    EXPECT_EQ(settings.getIntegerProperty("ui_prop_main_cnt_height", 0), 600);
    EXPECT_EQ(settings.getIntegerProperty("ui_prop_main_cnt_x", 0), 10);
    EXPECT_EQ(settings.getIntegerProperty("ui_prop_main_cnt_y", 0), 100);

    // A second layout with other bounds shows that the values are written again each time and not
    // just at the first layout.
    content->setBounds(20, 90, 700, 500);
    layOut();
    EXPECT_EQ(settings.getIntegerProperty("ui_prop_main_cnt_width", 0), 700);
    EXPECT_EQ(settings.getIntegerProperty("ui_prop_main_cnt_y", 0), 90);
}

TEST_F(ContentTest, TheModeOperationsKeepTheChildrenInStepWithTheFlags) {
    build();
    // No layout runs in this test: the children's visibility has to change within the calls
    // themselves.
    content->setFormPaneVisible(true);
    EXPECT_TRUE(content->isFormPaneVisible());
    EXPECT_TRUE(visible(Content_FormPane));
    EXPECT_TRUE(visible(Content_ViewFormButton));

    // The view-form button belongs to the interview-over-form arrangement, so it goes and comes
    // back with the interview while the form pane flag stays on.
    content->setInterviewHidden(true);
    EXPECT_TRUE(content->isInterviewHidden());
    EXPECT_FALSE(visible(Content_InterviewBrowser));
    EXPECT_FALSE(visible(Content_ViewFormButton));
    content->setInterviewHidden(false);
    EXPECT_TRUE(visible(Content_InterviewBrowser));
    EXPECT_TRUE(visible(Content_ViewFormButton));

    // A full-screen topic takes the form away unless the return keeps it
    // hidden anyway or the page has no form.
    content->setFormPaneReplaced(false, true, true);
    EXPECT_TRUE(content->isFormPaneReplaced());
    EXPECT_FALSE(visible(Content_FormPane));
    EXPECT_FALSE(visible(Content_ViewFormButton));
    content->setFormPaneReplaced(false, true, false);
    EXPECT_TRUE(visible(Content_FormPane));
    // Here the first argument is true, and the form pane stays visible although the third argument
    // again asks for the replacement.
    content->setFormPaneReplaced(true, true, true);
    EXPECT_TRUE(visible(Content_FormPane));

    content->setErrorPaneVisible(true);
    EXPECT_TRUE(visible(Content_ErrorPane));
    // The pane starts hidden, so it is shown first; hiding alone would pass even if the call did
    // nothing.
    content->setReportPaneVisible(true);
    content->setReportPaneVisible(false);
    EXPECT_FALSE(visible(Content_ReportPane));

    content->setPaneTitle("Wages");
    EXPECT_EQ(content->getPaneTitle(), "Wages");
    content->setHideButtonSuppressed(true);
    EXPECT_TRUE(content->isHideButtonSuppressed());
}

TEST_F(ContentTest, APaneAlreadyInTheAskedStateDoesNotRepaintTheWindow) {
    build();
    // Building leaves paint requests behind. They are worked off first, and the assertion makes
    // sure that the window has nothing left to update, since otherwise the later checks would say
    // nothing about the pane calls.
    testdriver::runUntilIdle();
    ASSERT_FALSE(GetUpdateRect(view(), nullptr, FALSE));
    content->setErrorPaneVisible(false);
    content->setReportPaneVisible(false);
    EXPECT_FALSE(GetUpdateRect(view(), nullptr, FALSE));
    // The counter-check: a real change does leave an update region, so the quiet result above is
    // not due to a test that cannot see repaints.
    content->setErrorPaneVisible(true);
    EXPECT_TRUE(GetUpdateRect(view(), nullptr, FALSE));
}

TEST_F(ContentTest, TheSizesComeFromTheInterviewAndTheFormPane) {
    build();
    // The width follows the 600-pixel interview, not the 500-pixel form pane, plus 3 pixels of
    // inset on each side. The heights of both are stacked, which gives 654 in all.
    EXPECT_EQ(content->getPreferredSize().width, 600 + 6);
    EXPECT_EQ(content->getPreferredSize().height, 272 + 300 + 31 + 45 + 6);
    EXPECT_EQ(content->getMaximumSize().width, 580);
    EXPECT_EQ(content->getMinimumSize().width, 580);
    EXPECT_EQ(content->getMinimumSize().height, -1);
}

TEST_F(ContentTest, PaintsTheMarginsAndTheFormTitleStripWithTheFormsName) {
    using namespace GraphicsMgmt;
    build();
    content->setBackground(Color(ColorId_InterviewBackground));
    content->setFormPaneVisible(true);
    content->setPaneSubtitle("Form 1040");
    layOut();
    // Only what is drawn after this mark is compared, so drawing from the set-up does not count.
    const size_t mark = journal->mark();
    content->paint(canvas);
    const std::string white = " " + hexColor(ColorId_White);
    const std::string help = " " + hexColor(ColorId_HelpBackground);
    // The form pane runs from (33, 488) to (630, 697).
    EXPECT_EQ(filledRects(mark), (std::vector<std::string>{
                                     "10,100,798,104" + white,
                                     "10,100,13,700" + white,
                                     "795,100,798,700" + white,
                                     "10,697,798,700" + white,
                                     "13,454,627,457" + white,
                                     "627,454,630,488" + white,
                                     "13,488,33,697" + white,
                                     "630,454,795,697" + help,
                                 }));
    // The checks in the loop run only for a matching entry, so without this flag a caption that
    // was never drawn would pass. It is expected 10 pixels right of and below the strip's corner
    // at (13, 454).
    bool captionDrawn = false;
    for (const win32::gdi::JournalEntry* e : journal->find("", mark))
        if (e->text == "Form 1040") {
            captionDrawn = true;
            EXPECT_EQ(e->coords.at(0), 23);
            EXPECT_EQ(e->coords.at(1), 464);
            EXPECT_EQ(e->textColor, poolColor(ColorId_FormTitleText));
        }
    EXPECT_TRUE(captionDrawn) << journal->dump(mark);
}

TEST_F(ContentTest, AFloatingPaneOfAFullScreenTopicGetsAFrameLine) {
    using namespace GraphicsMgmt;
    build();
    // Without insets there are no margins to fill, which leaves the frame lines as the only
    // expected drawing. The area now runs from (10, 100) to (798, 700), so the pane lies 3 pixels
    // further left and up than in the table, and its right and bottom sides 3 further out.
    content->setInsets(Insets(0, 0, 0, 0));
    content->setFormPaneReplaced(false, true, true);
    content->setReportPaneVisible(true);
    layOut();
    // An ASSERT, because the line positions below are derived from this rectangle and would mean
    // nothing for another.
    ASSERT_EQ(bounds(Content_ReportPane), "40,209,593,342");
    const size_t mark = journal->mark();
    content->paint(canvas);
    const std::string nav = " " + hexColor(ColorId_PersistentNavBackground);
    EXPECT_TRUE(filledRects(mark).empty());
    // The pane spans 40 to 633 and 209 to 551. The lines lie just outside it, at y 208, x 39 and y
    // 552; the right side gets none.
    EXPECT_EQ(drawnLines(mark), (std::vector<std::string>{"40,208-633,208" + nav, "39,209-39,551" + nav,
                                                          "40,552-633,552" + nav}));
}

} // namespace
