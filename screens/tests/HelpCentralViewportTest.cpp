// Help Central's content: the toolbar of six buttons over the browser, the
// toolbar's commands, the help pages it opens and the tips of its buttons.
// The browser is a recorder of what it was asked.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/model/DisplayListBuilder.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "mainwindow/layout/ToolBarContainer.h"
#include "screens/help/HelpCentralNavViewport.h"
#include "screens/help/HelpCentralPresentModel.h"
#include "screens/help/HelpLinksViewport.h"
#include "screens/tests/HelpTestSupport.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/WebBrowser.h"
#include "toolkit/controls/WebBrowserImp.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace {

using UIMgmt::HelpCentralNavViewport;
using UIMgmt::HelpCentralPresentModel;

// Drives the help viewport with commands, contexts and mouse events and compares what the browser
// was asked with an expected list of calls. A test factory makes a recording browser that writes
// to the call list owned by the factory, so requests that start in the viewport, the toolbar or
// the links pane end up in one ordered list. The fixture writes the help files first, then makes
// the model and the viewport and hosts them. The links pane fixture builds on that one, adds a
// pane with two links and clears the list, so its tests see just their own requests.
const char* const kBase = "file:///C:/Program%20Files/Mavlet/help/us/index.htm#edition=mavlet";
// The help pages a link names are opened from the start page's folder.
const char* const kFolder = "file:///C:/Program%20Files/Mavlet/help/us/";

// What the browser was asked, one line a call.
class RecordingBrowser : public ControlMgmt::WebBrowserImp {
public:
    // The list is held by reference and belongs to the factory, so the factory must outlive the
    // browser.
    explicit RecordingBrowser(std::vector<std::string>& calls) : m_calls(calls) {}
    void setBounds(int x, int y, int width, int height) override {
        bounds = GraphicsMgmt::Rect(x, y, x + width, y + height);
    }
    void setVisible(bool) override {}
    void setEnabled(bool) override {}
    void requestFocus() override {}
    void setReadOnly(bool) override {}
    void setBackgroundColor(GraphicsMgmt::Color) override {}
    void setForegroundColor(GraphicsMgmt::Color) override {}
    void setFont(GraphicsMgmt::Font) override {}
    void clearModified() override {}
    void setModified() override {}
    bool isModified() override { return false; }
    bool hasFocus() override { return false; }
    void navigate(std::string url) override { m_calls.push_back("navigate " + url); }
    void goBack() override { m_calls.push_back("goBack"); }
    void goForward() override { m_calls.push_back("goForward"); }
    void print() override { m_calls.push_back("print"); }
    bool reservedQuery1() override { return false; }
    bool reservedQuery2() override { return false; }
    bool reservedQuery3() override { return false; }
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    void reservedOperation3() override {}

    GraphicsMgmt::Rect bounds;

private:
    std::vector<std::string>& m_calls;
};

class RecordingBrowserFactory : public ControlMgmtImp::WinControlFactory {
public:
    ControlMgmt::WebBrowserImp* createWebBrowserImp(unsigned short, ControlMgmt::Viewport*,
                                                    MvcMgmt::MvcComponent*) override {
        browser = new RecordingBrowser(calls);
        return browser;
    }
    std::vector<std::string> calls;
    RecordingBrowser* browser = nullptr;
};

class HelpCentralViewportTest : public helptest::HelpDataTest {
protected:
    // The base SetUp must come first, since it creates the folder these files go into. The files
    // come before the model and viewport, because by the end of SetUp the section in mvpaths.js
    // has already been rewritten.
    void SetUp() override {
        HelpDataTest::SetUp();
        writeHelpFile("helplinks.txt", "FED=start.htm\nMavlet=welcome.htm\n");
        writeHelpFile("start.htm", "<html></html>");
        writeHelpFile("mvpaths.js", "var a;\n// MV_JS(Start)\nold\n// MV_JS(End)\n");
        model = std::make_unique<HelpCentralPresentModel>(store);
        viewport = new HelpCentralNavViewport;
        model->setNavViewport(viewport);
        hostViewport(viewport, *model, 700, 500);
    }

    // The model was built on the store, so it goes before the base class empties the store and
    // frees the singletons.
    void TearDown() override {
        model.reset();
        HelpDataTest::TearDown();
    }

    // The query has no result of its own: the address of info travels in the event's extra word,
    // the viewport fills in the text, and a null text means no tip at that point.
    const char* tipAt(int x, int y) {
        BubbleHelpInfo info;
        MvcMgmt::MvcMouseEvent event(viewport, nullptr, 507, 0, 0, x, y);
        event.setExtra(reinterpret_cast<std::uintptr_t>(&info));
        viewport->bubbleHelpQuery(event);
        return info.text;
    }

    RecordingBrowserFactory browsers;
    std::unique_ptr<HelpCentralPresentModel> model;
    HelpCentralNavViewport* viewport = nullptr;
};

TEST_F(HelpCentralViewportTest, TheToolbarSitsOverTheBrowserAndTheHelpScriptsAreWritten) {
    UIMgmt::ToolBarContainer* toolbar = viewport->getToolbar();
    ASSERT_NE(toolbar, nullptr);
    for (int id : {6071, 6072, 6073, 6020, 6074, 6024}) {
        MvcMgmt::MvcComponentPtr button = toolbar->getWithKey(id);
        ASSERT_FALSE(button.isNull()) << id;
        EXPECT_TRUE(button->isEnabled()) << id;
        EXPECT_TRUE(button->isVisible()) << id;
        // A button's size is its bitmap's, and those are not installed.
        EXPECT_EQ(button->getPreferredSize().height, 45) << id;
    }
    EXPECT_EQ(toolbar->getWithKey(6024)->getPreferredSize().width, 124);

    const GraphicsMgmt::Rect bar = toolbar->getBounds();
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.getWidth(), viewport->getWidth());
    ASSERT_NE(browsers.browser, nullptr);
    // The two share the height without a gap: the browser's top is the toolbar's preferred height,
    // and its bottom stays one line above the viewport's.
    EXPECT_EQ(browsers.browser->bounds.top, toolbar->getPreferredSize().height);
    EXPECT_EQ(browsers.browser->bounds.bottom, viewport->getHeight() - 1) << "the bottom inset's line";

    EXPECT_TRUE(std::filesystem::exists(helpFolder() + "/MVENV.JS"));
    std::ifstream script(helpFolder() + "/mvpaths.js");
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(script, line))
        lines.push_back(line);
    // SetUp wrote four lines. The single old line between the markers gave way to two path lines,
    // so 4 - 1 + 2 = 5, and index 2 is the first line after the start marker.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].rfind("sVideoPath = ", 0), 0u);
}

TEST_F(HelpCentralViewportTest, HelpContextsAndToolbarCommandsReachTheBrowser) {
    // The link file has no entry for form 12, so this context falls back to the page of the FED
    // key, start.htm. 6071 then opens welcome.htm, the page of the other key.
    viewport->showHelpContext("formfield:12,34");
    EXPECT_TRUE(viewport->onCommand(6071, 0, nullptr));
    EXPECT_TRUE(viewport->onCommand(6072, 0, nullptr));
    EXPECT_TRUE(viewport->onCommand(6073, 0, nullptr));
    EXPECT_TRUE(viewport->onCommand(6074, 0, nullptr));
    // Close belongs to the window's view; other codes are not commands here.
    EXPECT_FALSE(viewport->onCommand(6024, 0, nullptr));
    // The id alone is not enough: 6071 with a second argument of 1 is turned down, and the list
    // below shows that no sixth call reached the browser.
    EXPECT_FALSE(viewport->onCommand(6071, 1, nullptr));
    EXPECT_EQ(browsers.calls, (std::vector<std::string>{
                                  std::string("navigate ") + kFolder + "start.htm",
                                  std::string("navigate ") + kFolder + "welcome.htm",
                                  "goBack",
                                  "goForward",
                                  "print",
                              }));
}

TEST_F(HelpCentralViewportTest, ToolbarButtonsShowTheirTipsAndTheBrowserNone) {
    // Where the toolbar puts them with their bitmaps.
    viewport->getToolbar()->getWithKey(6072)->setBounds(88, 0, 68, 45);
    viewport->getToolbar()->getWithKey(6024)->setBounds(570, 0, 124, 45);
    const GraphicsMgmt::Rect back = viewport->getToolbar()->getWithKey(6072)->getBounds();
    const char* tip = tipAt(back.left + 2, back.top + 2);
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tip, "Go to previous Help topic");
    const GraphicsMgmt::Rect close = viewport->getToolbar()->getWithKey(6024)->getBounds();
    EXPECT_STREQ(tipAt(close.left + 2, close.top + 2), "Close Help window");
    EXPECT_EQ(tipAt(50, viewport->getHeight() - 50), nullptr);
}

// A help-links pane that counts its repaints.
class CountingHelpLinks : public UIMgmt::HelpLinksViewport {
public:
    void repaint(const GraphicsMgmt::Rect* area) override {
        ++repaints;
        HelpLinksViewport::repaint(area);
    }
    int repaints = 0;
};

// Walks the glyph tree depth first, parent before children, and returns the link with the given
// number, counted from 0. seen is shared by the whole recursion and must start at 0; it grows just
// for hypertext glyphs, because the cast is tested before the increment. For which = 1 the first
// link raises seen from 0 to 1 and the second one matches. Null means there are too few links.
GlyphMgmt::Glyph* findLink(GlyphMgmt::Glyph* glyph, int which, int& seen) {
    if (dynamic_cast<GlyphMgmt::HypertextGlyph*>(glyph) != nullptr && seen++ == which)
        return glyph;
    for (int i = 0; i < glyph->getComponentCount(); ++i)
        if (GlyphMgmt::Glyph* found = findLink(glyph->getChildGlyph(i), which, seen))
            return found;
    return nullptr;
}

// The highlight is read from text glyphs, so a link is tested through the text below it; the walk
// stops at the first lit one.
bool anyHighlighted(GlyphMgmt::Glyph* glyph) {
    if (auto* text = dynamic_cast<GlyphMgmt::TextGlyph*>(glyph); text != nullptr && text->isHighlight())
        return true;
    for (int i = 0; i < glyph->getComponentCount(); ++i)
        if (anyHighlighted(glyph->getChildGlyph(i)))
            return true;
    return false;
}

// Adds the links pane to the viewport the base fixture has hosted. The pane gets its model and its
// place in the viewport before its peer is created, and its bounds before the list is shown,
// because the tests aim at glyph positions.
class HelpLinksPaneTest : public HelpCentralViewportTest {
protected:
    void SetUp() override {
        HelpCentralViewportTest::SetUp();
        pane = new CountingHelpLinks;
        pane->setPresentationModel(model.get());
        viewport->addWithKey(MvcMgmt::MvcComponentPtr(pane), 6007);
        pane->createPeer(viewport, false);
        pane->buildContent();
        pane->setBounds(0, 100, 300, 200);
        DataMgmt::DisplayListBuilder b;
        b.text(1, "Help topics").link(1, "topic:Mavlet").text(1, "Welcome").mark(']');
        b.link(2, "").text(1, "Nowhere").mark(']');
        pane->showDisplayList(b.build(), store.getTaxReturn(1), true);
        browsers.calls.clear();
        pane->repaints = 0;
    }

    GlyphMgmt::Glyph* link(int which) {
        int seen = 0;
        return findLink(pane->getGlyph().get(), which, seen);
    }
    static GraphicsMgmt::Point middleOf(GlyphMgmt::Glyph* glyph) {
        const GraphicsMgmt::Rect r = glyph->getBounds();
        return GraphicsMgmt::Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    MvcMgmt::MvcMouseEvent mouse(int id, GraphicsMgmt::Point at, int modifiers = 0) {
        return MvcMgmt::MvcMouseEvent(pane, nullptr, id, 0, modifiers, at.x, at.y);
    }
    // Calls the pane's handler directly instead of sending a window message, so neither focus nor
    // the message queue plays a part.
    void click(GraphicsMgmt::Point at) {
        MvcMgmt::MvcMouseEvent event = mouse(501, at, MvcMgmt::LeftButtonModifier);
        pane->mousePressed(event);
    }
    void move(GraphicsMgmt::Point at) {
        MvcMgmt::MvcMouseEvent event = mouse(503, at);
        pane->mouseMoved(event);
    }

    CountingHelpLinks* pane = nullptr;
};

TEST_F(HelpLinksPaneTest, ClickedLinksOpenTheirHelpInHelpCentral) {
    ASSERT_NE(link(1), nullptr);
    click(middleOf(link(0)));
    // A link with no text asks for the page of no context.
    click(middleOf(link(1)));
    // The empty target becomes the context emptyURL, which has no help key, so it is appended to
    // the base address unchanged.
    EXPECT_EQ(browsers.calls, (std::vector<std::string>{
                                  std::string("navigate ") + kFolder + "welcome.htm",
                                  std::string("navigate ") + kBase + ",emptyURL",
                              }));
}

TEST_F(HelpLinksPaneTest, LinksLightUnderThePointerAndRepaintOnlyWhenTheLitLinkChanges) {
    const GraphicsMgmt::Point onLink = middleOf(link(0));
    move(onLink);
    EXPECT_TRUE(anyHighlighted(link(0)));
    const int afterFirst = pane->repaints;
    EXPECT_EQ(afterFirst, 1);
    move(GraphicsMgmt::Point(onLink.x + 1, onLink.y));
    EXPECT_EQ(pane->repaints, afterFirst) << "the same link stays lit";
    // Near the lower right corner of the 300 by 200 pane and away from the link: the light goes
    // out, which is the second change and so the second repaint.
    move(GraphicsMgmt::Point(290, 190));
    EXPECT_EQ(pane->repaints, afterFirst + 1);
    EXPECT_FALSE(anyHighlighted(pane->getGlyph().get()));

    // The link has to be lit again first, or the exit check would pass without the exit doing
    // anything.
    move(onLink);
    MvcMgmt::MvcMouseEvent leave = mouse(505, onLink);
    pane->mouseExited(leave);
    EXPECT_FALSE(anyHighlighted(pane->getGlyph().get())) << "nothing stays lit after the pointer leaves";
}

TEST_F(HelpLinksPaneTest, ANullListEmptiesThePaneAndStillShowsIt) {
    // Hidden beforehand so that the visibility check below can tell that showing the list did it.
    pane->setVisible(false);
    pane->showDisplayList(DataMgmt::DisplayListPtr(), store.getTaxReturn(1), true);
    EXPECT_TRUE(pane->getGlyph().isNull());
    EXPECT_TRUE(pane->isVisible());
    click(GraphicsMgmt::Point(10, 10));
    EXPECT_TRUE(browsers.calls.empty());
}

} // namespace
