/*
 * Checks two lists kept about the glyphs of a page: the order in which the focus moves between
 * them, and the spots that react to a click or to the mouse. The first has a current position that
 * its getters move, so what a call returns depends on the calls before it. The second leads from a
 * registered glyph to its number and, through the glyph itself or its place in the tree, to a link
 * or a form position. It also changes the state of buttons, which selects the picture they show.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "glyphs/tree/TopLevelGlyph.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

class FocusOrderTest : public glyphtest::GlyphTest {
protected:
    FocusOrderTest() {
        // Each glyph's key equals its index in the page, so glyph(2) and the name "2" mean the
        // same one.
        for (int key = 0; key < 6; ++key) {
            auto* glyph = new Glyph();
            glyph->setKey(key);
            page.appendChild(glyph);
        }
    }

    Glyph* glyph(int key) { return page.getChildGlyph(key); }
    static std::string name(Glyph* glyph) { return glyphtest::nameOf(glyph); }

    TopLevelGlyph page;
};

TEST_F(FocusOrderTest, TabAndShiftTabSkipHiddenGlyphsAndStopAtTheEnds) {
    GlyphTabStops stops;
    // An empty list answers null at both ends, so a caller has to be ready for that.
    EXPECT_EQ(stops.getFirst(), nullptr);
    EXPECT_EQ(stops.getLast(), nullptr);
    stops.addTabStop(glyph(0));
    stops.addTabStop(glyph(1));
    stops.addTabStop(glyph(2));
    // Hidden after it was added: visibility is looked at when the focus moves, not when the stop
    // is registered.
    glyph(1)->setVisible(false);

    EXPECT_EQ(name(stops.getFirst()), "0");
    EXPECT_EQ(name(stops.getNext()), "2");
    EXPECT_EQ(stops.getNext(), nullptr); // past the end nothing is current ...
    EXPECT_EQ(stops.getCurrent(), nullptr);
    EXPECT_EQ(stops.getPrevious(), nullptr); // ... and there is no wrapping round
    // Sets a position again after the list had run off its end. getPrevious then steps over the
    // hidden glyph 1 and reaches 0.
    EXPECT_EQ(name(stops.getLast()), "2");
    EXPECT_EQ(name(stops.getPrevious()), "0");
    EXPECT_EQ(stops.getPrevious(), nullptr);

    // The ends are answered whether shown or not.
    glyph(0)->setVisible(false);
    EXPECT_EQ(name(stops.getFirst()), "0");
    // Moving on works from a current glyph that is itself hidden. Glyph 1 is still hidden too and
    // is skipped.
    EXPECT_EQ(name(stops.getNext()), "2");
}

TEST_F(FocusOrderTest, NumberedTabStopsStandInOrderOfTheirNumbers) {
    GlyphTabStops stops;
    // Glyph 0 gets the number 5, glyph 1 the number 2, and so on. In order, the numbers 1, 2, 5
    // and 5 give the glyphs 4, 1, 0 and 2: equal numbers keep the order of insertion. Glyphs 3 and
    // 5, with 0 and -3, do not become tab stops.
    const std::int16_t numbers[] = {5, 2, 5, 0, 1, -3};
    for (int i = 0; i < 6; ++i)
        stops.insertTabStop(glyph(i), numbers[i]);
    std::vector<std::string> order;
    for (Glyph* at = stops.getFirst(); at != nullptr; at = stops.getNext())
        order.push_back(name(at));
    EXPECT_EQ(order, (std::vector<std::string>{"4", "1", "0", "2"}));
}

TEST_F(FocusOrderTest, SetCurrentAcceptsOnlyTabStops) {
    GlyphTabStops stops;
    stops.addTabStop(glyph(0));
    stops.addTabStop(glyph(1));
    // Makes glyph 0 current, so the refused setCurrent that follows can be seen to leave the
    // position where it was.
    stops.getFirst();
    EXPECT_EQ(stops.setCurrent(glyph(3)), nullptr);
    EXPECT_EQ(name(stops.getCurrent()), "0");
    EXPECT_EQ(name(stops.setCurrent(glyph(1))), "1");
    // Glyph 1 is the last stop, so null here confirms that setCurrent really moved the position.
    EXPECT_EQ(stops.getNext(), nullptr);

    GlyphTabStops nested;
    nested.addTabStop(glyph(4));
    stops.addTabStops(nested);
    // Adding the list to itself doubles it: two stops and a nested one make three, then six. The
    // adding has to cope with a list that grows while it is being read.
    stops.addTabStops(stops);
    EXPECT_EQ(stops.getCount(), 6);
    stops.clear();
    EXPECT_EQ(stops.getCount(), 0);
    EXPECT_EQ(stops.getCurrent(), nullptr);
}

TEST_F(FocusOrderTest, ThePageKeepsItsFocusOrderAliveAsLongAsTheTree) {
    GlyphTabStopsPtr stops(new GlyphTabStops());
    {
        // The end of this block destroys the root and its tree, which takes the count from 2 back
        // to 1: the page shares the list and lets go of it when it dies.
        GlyphPtr root(new TopLevelGlyph());
        static_cast<TopLevelGlyph*>(root.get())->setTabStops(stops);
        EXPECT_EQ(stops.useCount(), 2);
    }
    EXPECT_EQ(stops.useCount(), 1);
}

// A paragraph with a link of two words and a picture, a word outside the
// link and a go-to-form button:
//   "Read " [link 7 "mv:topic": "the " "guide" picture] " or jump" [button]
class HotSpotsTest : public glyphtest::GlyphTest {
protected:
    HotSpotsTest() {
        // A strip 100 wide and 16 high with five colours, so each of the button's pictures is 20
        // wide and picture n starts at x = 20 * n.
        installBitmap("gotofbtn", 100, 16, {0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF});
        paragraph = new ParagraphGlyph(0);
        page.appendChild(paragraph);
        paragraph->appendChild(new TextGlyph(1, "Read ", 0));
        link = new HypertextGlyph(HyperLinkInfoPtr(new HyperLinkInfo(7, "mv:topic")));
        paragraph->appendChild(link);
        the = new TextGlyph(1, "the ", 0);
        guide = new TextGlyph(1, "guide", 0);
        picture = new ImageGlyph("gotofbtn");
        link->appendChild(the);
        link->appendChild(guide);
        link->appendChild(picture);
        outside = new TextGlyph(1, " or jump", 0);
        paragraph->appendChild(outside);
        syncInfo = FormSyncInfoPtr(new FormSyncInfo(sample.federal, MVImmutableFormIdentifier(92, false), 1,
                                                    MVImmutableIdentifier(4)));
        button = new FormSyncButtonGlyph(GraphicsMgmt::DIBitmap("gotofbtn", false), syncInfo);
        button->setLocation(200, 0);
        paragraph->appendChild(button);

        // The number registered here is what getHotSpotId gives back: 3 for the parts of the link,
        // 4 for the button. The texts outside the link are not registered.
        spots.addHotSpot(the, 3);
        spots.addHotSpot(guide, 3);
        spots.addHotSpot(picture, 3);
        spots.addHotSpot(button, 4);
    }

    glyphtest::SampleReturn sample;
    TopLevelGlyph page;
    ParagraphGlyph* paragraph;
    HypertextGlyph* link;
    TextGlyph* the;
    TextGlyph* guide;
    ImageGlyph* picture;
    TextGlyph* outside;
    FormSyncInfoPtr syncInfo;
    FormSyncButtonGlyph* button;
    // Declared last and so destroyed first, while the glyphs registered in it still exist.
    GlyphHotSpots spots;
};

TEST_F(HotSpotsTest, TheWordsAndPicturesOfALinkLeadToItsTarget) {
    // The element type is spelled out because the pointers differ in type, and a bare braced list
    // could not be deduced from them.
    for (Glyph* part : std::vector<Glyph*>{the, guide, picture}) {
        EXPECT_EQ(spots.getHotSpotId(part), 3);
        const HyperLinkInfoPtr info = spots.getHyperLinkInfo(part);
        ASSERT_FALSE(info.isNull());
        EXPECT_EQ(info->getLink(), "mv:topic");
        EXPECT_EQ(info->getLinkId(), 7);
        EXPECT_EQ(spots.getHypertextGlyph(part), link);
    }
    // Only registered glyphs answer, even inside a link.
    auto* unregistered = new TextGlyph(1, "more", 0);
    link->appendChild(unregistered);
    EXPECT_EQ(spots.getHotSpotId(unregistered), -1);
    EXPECT_TRUE(spots.getHyperLinkInfo(unregistered).isNull());
    EXPECT_EQ(spots.getHypertextGlyph(unregistered), nullptr);
    // This word is registered but belongs to a link, so it has no form position. A null answer
    // alone does not mean that a glyph is unregistered.
    EXPECT_TRUE(spots.getFormSyncInfo(the).isNull());
}

TEST_F(HotSpotsTest, AClickFoundUnderTheMouseLeadsToTheLinkOrTheFormPosition) {
    // The bounds are set by hand because no layout runs here. The parts stand side by side:
    // "guide" covers 72 to 112 and so takes the hit at x = 80, the picture has 20 up to 132, and
    // the button starts at 200, just left of the hit at 205.
    page.setBounds(0, 0, 300, 20);
    paragraph->setBounds(0, 0, 300, 20);
    the->setBounds(40, 0, 32, 13);
    guide->setBounds(72, 0, 40, 13);
    picture->setLocation(112, 0);
    link->setBounds(40, 0, 92, 16);
    outside->setBounds(132, 0, 64, 13);

    Glyph* hit = page.getGlyphAt(Point(80, 5));
    ASSERT_EQ(hit, guide);
    EXPECT_EQ(spots.getHyperLinkInfo(hit)->getLink(), "mv:topic");

    hit = page.getGlyphAt(Point(205, 5));
    ASSERT_EQ(hit, button);
    EXPECT_EQ(spots.getHotSpotId(hit), 4);
    const FormSyncInfoPtr target = spots.getFormSyncInfo(hit);
    // The same shared object that went into the button, not a copy.
    EXPECT_EQ(target.get(), syncInfo.get());
    EXPECT_EQ(target->getFormId(), MVImmutableFormIdentifier(92, false));
    EXPECT_EQ(target->getFormCopy(), 1);
    EXPECT_EQ(target->getFieldId(), MVImmutableIdentifier(4));
    EXPECT_FALSE(target->isCopyFromReturn());
    EXPECT_TRUE(spots.getFormAuditSyncInfo(hit).isNull());
    // A picture climbs to its parent for a link: here the paragraph, whose
    // link it reports.
    EXPECT_EQ(spots.getHypertextGlyph(hit), link);

    // Hit testing finds a glyph whether it is registered or not. The -1 then tells the caller that
    // a click there leads nowhere.
    EXPECT_EQ(page.getGlyphAt(Point(150, 5)), outside);
    EXPECT_EQ(spots.getHotSpotId(outside), -1);
}

TEST_F(HotSpotsTest, ClickedAndHoveredButtonsChangeThePictureTheyShow) {
    // As the checks show, state 0 is the button at rest, 1 is clicked and 2 is under the mouse.
    spots.markClicked(button, 4, true);
    EXPECT_EQ(button->getState(), 1);
    spots.markClicked(button, 4, false);
    EXPECT_EQ(button->getState(), 0);
    // A clicked word climbs to its container: the button beside it there
    // shows selected too, one inside a link does not reach it.
    spots.markClicked(the, 3, true);
    EXPECT_EQ(button->getState(), 0);
    // Registered first, since a mark on a glyph that is not in the list does nothing. This word
    // and the button are both children of the paragraph, so the mark reaches the button, while the
    // container of "the" is the link.
    spots.addHotSpot(outside, 3);
    spots.markClicked(outside, 3, true);
    EXPECT_EQ(button->getState(), 1);
    spots.markClicked(paragraph, 3, false); // not registered: nothing happens
    EXPECT_EQ(button->getState(), 1);

    // Without a graphics context only the state changes ...
    spots.markMouseOver(button, nullptr, true);
    EXPECT_EQ(button->getState(), 2);
    // ... with one, the button repaints at once in its new picture.
    glyphtest::Canvas canvas(300, 40);
    spots.markMouseOver(button, &canvas.graphics(), false);
    EXPECT_EQ(button->getState(), 0);
    spots.markMouseOver(button, &canvas.graphics(), true);
    const auto blits = canvas.calls("BitBlt");
    // Two repaints, since the mark made without a graphics context drew nothing. Asserted because
    // both entries are read next.
    ASSERT_EQ(blits.size(), 2u);
    // The first four numbers place the button, 20 by 16 at x = 200, and the last two say where in
    // the strip its picture starts: state 0 takes x = 0, state 2 takes 2 * 20 = 40.
    EXPECT_EQ(blits[0]->coords, (std::vector<LONG>{200, 0, 20, 16, 0, 0}));
    EXPECT_EQ(blits[1]->coords, (std::vector<LONG>{200, 0, 20, 16, 40, 0}));
}

TEST_F(HotSpotsTest, AGlyphRegisteredTwiceIsMarkedTwice) {
    // Counted through a button whose repaint the journal records.
    spots.addHotSpot(button, 4);
    glyphtest::Canvas canvas(300, 40);
    // One call gives two repaints: the fixture registered the button once and this test once more,
    // and the list does not merge the two.
    spots.markMouseOver(button, &canvas.graphics(), true);
    EXPECT_EQ(canvas.calls("BitBlt").size(), 2u);
}

TEST_F(HotSpotsTest, AnErrorCheckButtonCarriesTheMessagesJumpTarget) {
    // Copy 2, field 10, index 3 and format 6 all differ, so a getter that returned its neighbour's
    // value would fail its check below.
    const FormAuditSyncInfoPtr audit(new FormAuditSyncInfo(
        sample.federal, MVImmutableFormIdentifier(52, false), 2, MVImmutableIdentifier(10), "Wages",
        "Enter your wages.", 3, 6, true, "help_wages"));
    // The same button type carries either kind of jump target. The kind it was built with decides
    // which of the two lookups answers, and the other one gives null.
    auto* auditButton = new FormSyncButtonGlyph(GraphicsMgmt::DIBitmap("gotofbtn", false), audit);
    paragraph->appendChild(auditButton);
    spots.addHotSpot(auditButton, 4);

    const FormAuditSyncInfoPtr found = spots.getFormAuditSyncInfo(auditButton);
    ASSERT_EQ(found.get(), audit.get());
    EXPECT_TRUE(spots.getFormSyncInfo(auditButton).isNull());
    EXPECT_EQ(found->getFormId(), MVImmutableFormIdentifier(52, false));
    EXPECT_EQ(found->getFormCopy(), 2);
    EXPECT_EQ(found->getFieldId(), MVImmutableIdentifier(10));
    EXPECT_FALSE(found->isCopyFromReturn());
    EXPECT_EQ(found->getAuditHeader(), "Wages");
    EXPECT_EQ(found->getAuditMessage(), "Enter your wages.");
    EXPECT_EQ(found->getMessageIndex(), 3);
    EXPECT_EQ(found->getAuditFormat(), 6);
    EXPECT_TRUE(found->isErrorMessage());
    EXPECT_EQ(found->getAuditHelpId(), "help_wages");

    // Without a copy number the target takes its copy from the return. getFormCopy then gives 0,
    // so that number has to be read together with isCopyFromReturn. The default-built field
    // identifier counts as invalid.
    const FormSyncInfo fromReturn(sample.federal, MVImmutableFormIdentifier(92, false),
                                  MVImmutableIdentifier());
    EXPECT_TRUE(fromReturn.isCopyFromReturn());
    EXPECT_EQ(fromReturn.getFormCopy(), 0);
    EXPECT_FALSE(fromReturn.getFieldId().isValid());
}

} // namespace
