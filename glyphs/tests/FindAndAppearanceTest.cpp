/*
 * Checks the visitors that search a glyph tree and those that change how its text looks. A finder
 * is built with a glyph to start from, goes through the tree by way of accept(), and then holds
 * the match or null; giving it the last match as the next start leads on to the following one. The
 * appearance visitors alter text glyphs in place, so each step of their test works on the state
 * the step before it left. Found glyphs are compared by the keys given to them, not by pointer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/AppearanceGlyphVisitors.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "glyphs/tree/TopLevelGlyph.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

// Hands the same glyph back with its own type, so it can be made, numbered and appended in one
// expression.
template <class G> G* keyed(G* glyph, int key) {
    glyph->setKey(key);
    return glyph;
}

// Builds a new finder for each search from the arguments after the root, so no result or position
// carries over. The answer is the match's key as text, or "null" where nothing was found.
template <class Finder, class... Args> std::string find(Glyph& root, Args... args) {
    Finder finder(args...);
    root.accept(finder);
    return glyphtest::nameOf(finder.getFoundGlyph());
}

// Finds pictures: a finder decides only what matches.
class FindImageGlyphVisitor : public FindGlyphVisitor {
public:
    using FindGlyphVisitor::FindGlyphVisitor;
    // Every picture counts as a match. Whether it lies behind the start and is the one to keep is
    // left to update().
    void visitImage(ImageGlyph* glyph) override { update(glyph); }
};

class FindTest : public glyphtest::GlyphTest {
protected:
    // Each call looks the field up again, so the tests search with a handle other than the one a
    // glyph was built with. A match therefore depends on the field the handles name.
    DataMgmt::FormFieldHandle field(int id) {
        return sample.federal.getTaxForm(MVImmutableFormIdentifier(92, false), 1)
            .getFormField(MVImmutableIdentifier(id));
    }

    glyphtest::SampleReturn sample;
};

TEST_F(FindTest, FormFieldsAreFoundOneAfterAnotherFromTheLastMatch) {
    // P1 holds f1 and f2, P2 holds f3 and a glyph of another field; f1 to f3
    // are the three kinds of field glyph of one field.
    TopLevelGlyph page;
    auto* p1 = keyed(new ParagraphGlyph(0), 10);
    auto* p2 = keyed(new ParagraphGlyph(0), 20);
    page.appendChild(p1);
    page.appendChild(p2);
    const RadioButtonGroupInfoPtr group(new RadioButtonGroupInfo(1));
    auto* f1 = keyed(new FormFieldTextGlyph(field(2), Point(), 10), 1);
    auto* f2 = keyed(new FormFieldCheckBoxGlyph(field(2), Point(), 1), 2);
    // Appended ahead of f3, so the search that starts from f2 has to pass over a glyph of field 1.
    auto* other = keyed(new FormFieldTextGlyph(field(1), Point(), 10), 4);
    auto* f3 = keyed(new FormRadioButtonGlyph(field(2), group), 3);
    p1->appendChild(f1);
    p1->appendChild(f2);
    p2->appendChild(other);
    p2->appendChild(f3);
    Glyph stranger;

    using Finder = FindFormFieldGlyphVisitor;
    const DataMgmt::FormFieldHandle wanted = field(2);
    EXPECT_EQ(find<Finder>(page, wanted, static_cast<Glyph*>(nullptr)), "1");
    // The start is not reported again although it matches: from f1 the answer is f2, and from f3,
    // the last match, it is null.
    EXPECT_EQ(find<Finder>(page, wanted, static_cast<Glyph*>(f1)), "2");
    EXPECT_EQ(find<Finder>(page, wanted, static_cast<Glyph*>(f2)), "3");
    EXPECT_EQ(find<Finder>(page, wanted, static_cast<Glyph*>(f3)), "null");
    // A search from a paragraph finds what the paragraph holds.
    EXPECT_EQ(find<Finder>(page, wanted, static_cast<Glyph*>(p2)), "3");
    // The first paragraph holds no glyph of field 1, and the search runs on into the second: a
    // start glyph sets where the search begins, not where it ends.
    EXPECT_EQ(find<Finder>(page, field(1), static_cast<Glyph*>(p1)), "4");
    // The root is never entered, nor is a glyph of another tree.
    EXPECT_EQ(find<Finder>(page, wanted, static_cast<Glyph*>(&page)), "null");
    EXPECT_EQ(find<Finder>(page, wanted, &stranger), "null");
}

TEST_F(FindTest, AnchorsAndPicturesAreFoundByIdAndByKind) {
    installBitmap("hlpBullet", 8, 8);
    TopLevelGlyph page;
    auto* paragraph = keyed(new ParagraphGlyph(0), 10);
    page.appendChild(paragraph);
    paragraph->appendChild(keyed(new AnchorGlyph(4), 1));
    paragraph->appendChild(keyed(new AnchorGlyph(5), 2));
    auto* image = keyed(new ImageGlyph("hlpBullet"), 3);
    paragraph->appendChild(image);
    // Has the same id as the first anchor. Ids may repeat on a page, and this one is reached only
    // by searching on from the first.
    auto* again = keyed(new AnchorGlyph(4), 4);
    paragraph->appendChild(again);
    // Found below under 0xFFFF, which read as a signed 16-bit number is -1, this anchor's id.
    paragraph->appendChild(keyed(new AnchorGlyph(-1), 5));

    EXPECT_EQ(find<FindAnchorGlyphVisitor>(page, 4, static_cast<Glyph*>(nullptr)), "1");
    EXPECT_EQ(find<FindAnchorGlyphVisitor>(page, 4, paragraph->getChildGlyph(0)), "4");
    EXPECT_EQ(find<FindAnchorGlyphVisitor>(page, 4, static_cast<Glyph*>(again)), "null");
    EXPECT_EQ(find<FindAnchorGlyphVisitor>(page, 6, static_cast<Glyph*>(nullptr)), "null");
    // Ids compare as signed 16-bit numbers.
    EXPECT_EQ(find<FindAnchorGlyphVisitor>(page, 0xFFFF, static_cast<Glyph*>(nullptr)), "5");
    EXPECT_EQ(find<FindImageGlyphVisitor>(page, static_cast<Glyph*>(nullptr)), "3");
    EXPECT_EQ(find<FindImageGlyphVisitor>(page, static_cast<Glyph*>(image)), "null");
}

TEST_F(FindTest, OnlyPageBreaksOfTheFormsKindEndAPage) {
    // Before any form only breaks of a form without worksheets count; a form
    // not yet measured shows none, so inside it they count too.
    TopLevelGlyph page;
    // The argument decides whether a break counts here: 1 and 11, made with true, are passed over,
    // while 2, 12 and 3, made with false, are found, both on the page and inside the form.
    page.appendChild(keyed(new PageBreakGlyph(true), 1));
    page.appendChild(keyed(new PageBreakGlyph(false), 2));
    auto* form = keyed(new FormGlyph(sample.federal.getTaxForm(MVImmutableFormIdentifier(92, false), 1)), 10);
    page.appendChild(form);
    form->appendChild(keyed(new PageBreakGlyph(true), 11));
    auto* inside = keyed(new PageBreakGlyph(false), 12);
    form->appendChild(inside);
    page.appendChild(keyed(new PageBreakGlyph(false), 3));

    std::vector<std::string> breaks;
    Glyph* start = nullptr;
    // Each round starts a new finder from the last match and stops when one finds nothing. If a
    // finder answered with its own start, this loop would not end.
    for (;;) {
        FindPageBreakGlyphVisitor finder(start);
        page.accept(finder);
        if (finder.getFoundGlyph() == nullptr)
            break;
        start = finder.getFoundGlyph();
        breaks.push_back(glyphtest::nameOf(start));
    }
    EXPECT_EQ(breaks, (std::vector<std::string>{"2", "12", "3"}));
    // The expected list rests on this state: with worksheets not shown, break 12 counts inside the
    // form and break 11 does not.
    EXPECT_FALSE(form->areMiniWorksheetsShown());
}

// A paragraph "Before [link: "the " "link"] after" and a second link.
class AppearanceTest : public glyphtest::GlyphTest {
protected:
    AppearanceTest() {
        auto* paragraph = new ParagraphGlyph(0);
        page.appendChild(paragraph);
        before = new TextGlyph(1, "Before ", 0);
        paragraph->appendChild(before);
        link = new HypertextGlyph(HyperLinkInfoPtr(new HyperLinkInfo(1, "mv:one")));
        paragraph->appendChild(link);
        word1 = new TextGlyph(1, "the ", 0);
        word2 = new TextGlyph(1, "link", 0);
        link->appendChild(word1);
        link->appendChild(word2);
        after = new TextGlyph(1, " after", 0);
        paragraph->appendChild(after);
        auto* second = new HypertextGlyph(HyperLinkInfoPtr(new HyperLinkInfo(2, "mv:two")));
        paragraph->appendChild(second);
        // A word of the second link, which shows whether a change meant for the first link spills
        // over.
        other = new TextGlyph(1, "other", 0);
        second->appendChild(other);
    }

    // Gives two characters and a blank for each text in page order: U or a dash for the underline,
    // H or a dash for the highlight. "-- UH UH -- UH " means that the words of both links have
    // both and the two texts outside are plain. The blank at the end belongs to the expected
    // values too.
    std::string looks() const {
        std::string result;
        for (TextGlyph* text : {before, word1, word2, after, other})
            result += std::string(text->isUnderline() ? "U" : "-") + (text->isHighlight() ? "H " : "- ");
        return result;
    }

    TopLevelGlyph page;
    TextGlyph* before;
    HypertextGlyph* link;
    TextGlyph* word1;
    TextGlyph* word2;
    TextGlyph* after;
    TextGlyph* other;
};

TEST_F(AppearanceTest, LinkWordsAloneTakeTheLinkLook) {
    SetHyperlinkAppearanceGlyphVisitor linkLook;
    page.accept(linkLook);
    EXPECT_EQ(looks(), "-- UH UH -- UH ");

    // The link under the mouse alone shows highlighted.
    SetHoverModeGlyphVisitor noHover(false);
    // Clears the highlight on the whole page first, since the link look sets it on every link
    // word. The underline stays.
    page.accept(noHover);
    EXPECT_EQ(looks(), "-- U- U- -- U- ");
    GlyphHotSpots spots;
    // Only the second word is registered, yet both words of its link light up: getHypertextGlyph
    // leads from the word to the link, and the visitor is then sent through that link instead of
    // the page.
    spots.addHotSpot(word2, 3);
    SetHoverModeGlyphVisitor hover(true);
    spots.getHypertextGlyph(word2)->accept(hover);
    EXPECT_EQ(looks(), "-- UH UH -- U- ");

    // This visitor leaves the highlight alone and does not care about links: when it is switched
    // on in the last step, the texts outside the links are underlined as well.
    TextUnderlineGlyphVisitor noUnderline(false);
    page.accept(noUnderline);
    EXPECT_EQ(looks(), "-- -H -H -- -- ");
    // With the underline already gone, this leaves all five texts plain, so the last step shows
    // the effect of the underline alone.
    SetHoverModeGlyphVisitor clear(false);
    page.accept(clear);
    EXPECT_EQ(looks(), "-- -- -- -- -- ");
    TextUnderlineGlyphVisitor underline(true);
    page.accept(underline);
    EXPECT_EQ(looks(), "U- U- U- U- U- ");
}

} // namespace
