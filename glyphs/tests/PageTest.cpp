// A page built by hand the way a compiler builds one, laid out by hand the
// way the screen layout would, then painted, hit-tested and tabbed through.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/AppearanceGlyphVisitors.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;

// "Enter your wages from box 1 of each W-2." in the bold font, then a
// paragraph with an edit box, a check box and the link "see help", then a
// picture; each line 20 pixels below the one before.
class PageTest : public glyphtest::GlyphTest {
protected:
    // The order of the steps matters: a text must be split before its words can be placed, and the
    // words must exist before they can be made hot spots. The tab stops are added in reading
    // order, which is the order Tab follows.
    PageTest() : tabStops(new GlyphTabStops()), hotSpots(new GlyphHotSpots()) {
        installBitmap("wageHint", 40, 30);
        auto* title = new ParagraphGlyph(0);
        page.appendChild(title);
        // Splitting puts nine words into the paragraph, each with the blank that follows it. From
        // here on the tests meet only these words, not the whole sentence.
        auto* sentence = new TextGlyph(0, "Enter your wages from box 1 of each W-2.",
                                       GraphicsMgmt::FontId_BoldFont, Point(0, 0), -1);
        sentence->splitIntoContainer(title);
        placeWords(title, 10, 10);
        title->setBounds(10, 10, 380, 16);

        auto* inputs = new ParagraphGlyph(1);
        inputs->setBounds(10, 28, 380, 22);
        page.appendChild(inputs);
        edit = new EditBoxGlyph("52,000", Point(2, 2), 12, 1);
        edit->setBounds(10, 30, 96, 16);
        inputs->appendChild(edit);
        tabStops->addTabStop(edit);
        box = new CheckBoxGlyph(Point(14, 2), 1);
        box->setBounds(120, 33, 10, 10);
        inputs->appendChild(box);
        tabStops->addTabStop(box);
        link = new HypertextGlyph(HyperLinkInfoPtr(new HyperLinkInfo(12, "mv:help=wages")));
        inputs->appendChild(link);
        auto* linkText = new TextGlyph(0, "see help", GraphicsMgmt::FontId_NormalFont, Point(), -1);
        // Colour and underline are set before the split so that the words made from this text
        // carry them; the painting test finds "help" in black.
        linkText->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Black));
        linkText->setUnderline(true);
        linkText->splitIntoContainer(link);
        // "see " takes 4 * 8 = 32 pixels from 150 and "help" another 32 from 182. Together they
        // fill the 64 pixels of the link's bounds set below.
        placeWords(link, 150, 30);
        // The words are registered, not the link, because a hit test returns the innermost glyph,
        // which is a word.
        for (int i = 0; i < link->getComponentCount(); ++i)
            hotSpots->addHotSpot(link->getChildGlyph(i), 3);
        link->setBounds(150, 30, 64, 13);

        picture = new ImageGlyph("wageHint");
        // Only the place is given. The size of 40 by 30 that the painting test expects is that of
        // the bitmap installed above.
        picture->setLocation(10, 60);
        auto* figure = new ParagraphGlyph(0);
        figure->setBounds(10, 60, 380, 30);
        figure->appendChild(picture);
        page.appendChild(figure);
        page.setTabStops(tabStops);
        page.setBounds(0, 0, 400, 90);
    }

    // Gives the container's words their boxes side by side (8 pixels a
    // character, 13 high).
    static void placeWords(Glyph* container, int x, int y) {
        // Every child must be a TextGlyph, as the cast is unchecked. The container's own bounds
        // are left alone, so the caller has to set them.
        for (int i = 0; i < container->getComponentCount(); ++i) {
            auto* word = static_cast<TextGlyph*>(container->getChildGlyph(i));
            const int width = 8 * static_cast<int>(word->getText().size());
            word->setBounds(x, y, width, 13);
            x += width;
        }
    }

    InterviewGlyph page;
    GlyphTabStopsPtr tabStops;
    GlyphHotSpotsPtr hotSpots;
    // Plain pointers to glyphs that sit in the page's tree, kept so that tests can compare them
    // with what hit tests and tab stops return. They are of use only as long as the page is.
    EditBoxGlyph* edit;
    CheckBoxGlyph* box;
    HypertextGlyph* link;
    ImageGlyph* picture;
};

// Containers are logged on entering, with "+", and on leaving, with "-"; leaves appear once. Lines
// starting with "enter" are dropped, and of the others only the first word is compared.
TEST_F(PageTest, TheWalkFollowsTheReadingOrder) {
    const std::vector<std::string> log = glyphtest::visitLog(page);
    std::vector<std::string> visits;
    for (const std::string& line : log)
        if (line.rfind("enter", 0) != 0)
            visits.push_back(line.substr(0, line.find(' ')));
    const std::vector<std::string> title(9, "text");
    std::vector<std::string> expected = {"interview+", "paragraph+"};
    expected.insert(expected.end(), title.begin(), title.end());
    for (const char* visit : {"paragraph-", "paragraph+", "editBox", "checkBox", "hypertext+", "text", "text",
                              "hypertext-", "paragraph-", "paragraph+", "image", "paragraph-", "interview-"})
        expected.push_back(visit);
    EXPECT_EQ(visits, expected);
}

TEST_F(PageTest, PaintingDrawsEachGlyphInReadingOrderInItsOwnFontAndColour) {
    glyphtest::Canvas canvas(400, 100);
    page.paint(canvas.graphics());

    std::vector<std::string> words;
    for (const auto* call : canvas.calls("TextOutA")) {
        words.push_back(call->text);
        // The title's words are recognised by their top edge at 10; the edit box and the link lie
        // lower.
        if (call->coords[1] == 10) {
            EXPECT_TRUE(glyphtest::drewWithFont(*call, GraphicsMgmt::FontId_BoldFont)) << call->text;
            EXPECT_EQ(glyphtest::plain(call->textColor),
                      glyphtest::poolColor(GraphicsMgmt::ColorId_FormText));
        }
    }
    EXPECT_EQ(words, (std::vector<std::string>{"Enter ", "your ", "wages ", "from ", "box ", "1 ", "of ",
                                               "each ", "W-2.", "52,000", "see ", "help"}));
    const auto help = canvas.calls("TextOutA").back();
    // The x of 182 is the link's left edge of 150 plus the 32 pixels of "see ".
    EXPECT_EQ(help->line(), "TextOutA \"help\" 182,30");
    EXPECT_TRUE(glyphtest::drewWithFont(*help, GraphicsMgmt::FontId_NormalFont));
    EXPECT_EQ(glyphtest::plain(help->textColor), glyphtest::poolColor(GraphicsMgmt::ColorId_Black));
    EXPECT_EQ(canvas.calls("BitBlt").size(), 1u);
    EXPECT_EQ(canvas.calls("BitBlt")[0]->coords, (std::vector<LONG>{10, 60, 40, 30, 0, 0}));
}

// The clip runs from 28 to 50. The title's paragraph ends at 26 and the picture starts at 60, so
// neither reaches into it.
TEST_F(PageTest, PaintingAPartOfThePageDrawsOnlyTheGlyphsInIt) {
    // The window shows the middle line only, as after scrolling.
    glyphtest::Canvas canvas(400, 100);
    canvas.clipTo(0, 28, 400, 50);
    page.paint(canvas.graphics());

    std::vector<std::string> words;
    for (const auto* call : canvas.calls("TextOutA"))
        words.push_back(call->text);
    EXPECT_EQ(words, (std::vector<std::string>{"52,000", "see ", "help"}));
    // A blit of the picture is accepted as long as it goes to its place at 60, where the clip
    // hides it.
    EXPECT_TRUE(canvas.calls("BitBlt").empty() || canvas.calls("BitBlt")[0]->coords[1] == 60);
}

TEST_F(PageTest, AClickOnALinkWordGivesTheLinkAndHoverHighlightsIt) {
    // The point lies in "help", which covers 182 to 214 across and 30 to 43 down. The result is
    // the word, and the hot spots lead from it to the link's target and to the link glyph.
    Glyph* hit = page.getGlyphAt(Point(190, 35));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(static_cast<TextGlyph*>(hit)->getText(), "help");
    EXPECT_EQ(hotSpots->getHotSpotId(hit), 3);
    EXPECT_EQ(hotSpots->getHyperLinkInfo(hit)->getLink(), "mv:help=wages");

    // The visitor is sent to the link alone, so only its two words change colour at the next
    // painting; the title and the edit box's text keep theirs.
    SetHoverModeGlyphVisitor hover(true);
    hotSpots->getHypertextGlyph(hit)->accept(hover);
    glyphtest::Canvas canvas(400, 100);
    page.paint(canvas.graphics());
    for (const auto* call : canvas.calls("TextOutA")) {
        const bool inLink = call->text == "see " || call->text == "help";
        EXPECT_EQ(
            glyphtest::plain(call->textColor),
            glyphtest::poolColor(inLink ? GraphicsMgmt::ColorId_Hypertext : GraphicsMgmt::ColorId_FormText))
            << call->text;
    }

    // Points on the page's other glyphs: the check box's wider click box, a
    // title word, nothing between the lines.
    EXPECT_EQ(page.getGlyphAt(Point(136, 38)), box);
    EXPECT_EQ(static_cast<TextGlyph*>(page.getGlyphAt(Point(100, 15)))->getText(), "wages ");
    // Between the inputs, which end at 50, and the picture at 60 the page itself is returned
    // rather than null.
    EXPECT_EQ(page.getGlyphAt(Point(300, 55)), &page);
}

// The calls build on one another, since the tab stops remember the current input. After the click
// has made the edit box current again, the hidden check box is passed over, and with nothing
// behind it the answer is null; there is no return to the first input.
TEST_F(PageTest, TabMovesThroughTheInputsAndSkipsHiddenOnes) {
    EXPECT_EQ(tabStops->getFirst(), edit);
    EXPECT_EQ(tabStops->getNext(), box);
    EXPECT_EQ(tabStops->setCurrent(page.getGlyphAt(Point(20, 35))), edit);
    box->setVisible(false);
    EXPECT_EQ(tabStops->getNext(), nullptr);
}

} // namespace
