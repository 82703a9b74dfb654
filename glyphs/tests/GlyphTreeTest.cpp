/*
 * Checks how glyphs behave as a tree: which glyph a point hits, how a move or a union of bounds
 * runs through children, how children are found and removed, and where a baseline comes from. The
 * two helpers turn edge coordinates into glyphs and hang them under a parent. Tests keep raw
 * pointers to the descendants and hold the root in a GlyphPtr or as a local, so those pointers are
 * good while the root lives. Bounds share one coordinate system throughout the tree; a child's are
 * not relative to its parent.
 */
#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/base/MavletException.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/tree/TopLevelGlyph.h"

namespace {

using GlyphMgmt::Glyph;
using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;

// Takes edges while setBounds takes a position and a size, so 10,10-30,30 is stored as 10,10 with
// size 20 by 20. With a null parent the caller gets a loose glyph and must put it in a GlyphPtr or
// append it somewhere.
Glyph* glyphAt(Glyph* parent, int key, int left, int top, int right, int bottom) {
    auto* glyph = new Glyph();
    glyph->setKey(key);
    glyph->setBounds(left, top, right - left, bottom - top);
    if (parent != nullptr)
        parent->appendChild(glyph);
    return glyph;
}

// Unlike glyphAt this needs a parent, which is used unchecked. The link info stays null because
// these tests look at places and visibility, not at where a link leads.
Glyph* hypertextAt(Glyph* parent, int key, int left, int top, int right, int bottom) {
    auto* link = new GlyphMgmt::HypertextGlyph(GlyphMgmt::HyperLinkInfoPtr());
    link->setKey(key);
    link->setBounds(left, top, right - left, bottom - top);
    parent->appendChild(link);
    return link;
}

// A page 0,0-200,100 holding:
//   1  0,0-100,50  with child 11 at 10,10-30,30 and child 12 (reaching out
//                   of its parent) at 80,40-150,60
//   2  50,20-120,80 (overlaps 1)
//   3  a link 0,60-100,100 with words 31 at 0,60-40,80 and 32 at 60,60-100,80
//   4  150,0-200,100, hidden, with child 41 at 150,0-200,50
//   5  40,85-60,100 (under the link, between its words)
class HitTest : public glyphtest::GlyphTest {
protected:
    // The order of the appends is part of the test: 1 stands before 2 so that it wins their
    // overlap, and the link stands before 5 so that the search has a sibling to go on to.
    // Inserting a glyph earlier would also shift the position by which the link is fetched.
    HitTest() : page(glyphAt(nullptr, 0, 0, 0, 200, 100)) {
        Glyph* first = glyphAt(page.get(), 1, 0, 0, 100, 50);
        glyphAt(first, 11, 10, 10, 30, 30);
        glyphAt(first, 12, 80, 40, 150, 60);
        glyphAt(page.get(), 2, 50, 20, 120, 80);
        Glyph* link = hypertextAt(page.get(), 3, 0, 60, 100, 100);
        glyphAt(link, 31, 0, 60, 40, 80);
        glyphAt(link, 32, 60, 60, 100, 80);
        Glyph* hidden = glyphAt(page.get(), 4, 150, 0, 200, 100);
        glyphAt(hidden, 41, 150, 0, 200, 50);
        hidden->setVisible(false);
        glyphAt(page.get(), 5, 40, 85, 60, 100);
    }

    GlyphMgmt::GlyphPtr page;
};

// A miss is expected under the name "null", which keeps it apart from "0", the page itself. At
// 60,30 glyph 1 holds the point, but 11 ends at 30 and 12 starts at 80, so 1 answers and 2 loses.
// At 130,55 the point lies in 12, yet 1 ends at 100 and the page answers.
TEST_F(HitTest, FindsTheDeepestVisibleGlyphTheFirstInChildOrderWinning) {
    struct Case {
        Point point;
        const char* hit;
    } cases[] = {
        {{15, 15}, "11"},    // deepest
        {{50, 5}, "1"},      // inside 1 but none of its children
        {{60, 30}, "1"},     // 1 and 2 overlap: the earlier child wins
        {{110, 30}, "2"},    // only 2
        {{130, 55}, "0"},    // inside 12 but outside its parent 1: not searched
        {{10, 70}, "31"},    // a word of the link
        {{45, 70}, "0"},     // between the link's words: the link itself is never reported
        {{50, 90}, "5"},     // ... and the search goes on with the link's next sibling
        {{175, 25}, "0"},    // the hidden glyph and its child are skipped
        {{199, 99}, "0"},    // right and bottom excluded ...
        {{200, 50}, "null"}, // ... so this lies outside the page
        {{-1, 0}, "null"},
    };
    // The point is printed on failure because several rows expect the same name.
    for (const Case& c : cases)
        EXPECT_EQ(glyphtest::nameOf(page->getGlyphAt(c.point)), c.hit) << c.point.x << "," << c.point.y;
}

TEST_F(HitTest, ALinkAnswersOnlyForItsVisibleWordsEvenWhenItIsHidden) {
    // Position 2, counted from 0, is the glyph with key 3.
    Glyph* link = page->getChildGlyph(2);
    link->setVisible(false);
    // Asked directly, the link does not look at its own visibility; the word's decides. Skipping a
    // hidden link is left to the parent's search.
    EXPECT_EQ(glyphtest::nameOf(link->getGlyphAt(Point(70, 70))), "32");
    // 50 lies in the gap between word 31, ending at 40, and word 32, starting at 60.
    EXPECT_EQ(link->getGlyphAt(Point(50, 70)), nullptr);
    link->getChildGlyph(1)->setVisible(false);
    EXPECT_EQ(link->getGlyphAt(Point(70, 70)), nullptr);
    // Hidden, the link and its words are skipped by the page.
    EXPECT_EQ(glyphtest::nameOf(page->getGlyphAt(Point(10, 70))), "0");
}

TEST_F(HitTest, AHiddenOrMissedLeafAnswersNull) {
    Glyph leaf;
    // Starting at 10 with width 5, the leaf covers x from 10 to 14, so 15 is already outside.
    leaf.setBounds(10, 10, 5, 5);
    EXPECT_EQ(leaf.getGlyphAt(Point(12, 12)), &leaf);
    EXPECT_EQ(leaf.getGlyphAt(Point(15, 12)), nullptr);
    leaf.setVisible(false);
    EXPECT_EQ(leaf.getGlyphAt(Point(12, 12)), nullptr);
}

// Every component, glyphs included, takes its colours from the colour
// factory.
class GlyphTree : public glyphtest::GlyphTest {};

TEST_F(GlyphTree, MoveByMovesTheWholeSubtreeHiddenGlyphsIncluded) {
    GlyphMgmt::GlyphPtr root(glyphAt(nullptr, 0, 10, 10, 50, 50));
    Glyph* child = glyphAt(root.get(), 1, 20, 20, 30, 30);
    Glyph* grandchild = glyphAt(child, 2, 22, 22, 24, 24);
    // Hidden before the move, so that a move passing over hidden glyphs would leave the child and
    // grandchild behind.
    child->setVisible(false);

    root->moveBy(0, 0);
    EXPECT_EQ(grandchild->getBounds().left, 22);
    // The same offset is added at each level: root 10,10 becomes 15,7, the child's left 20 becomes
    // 25 and the grandchild's top 22 becomes 19. Sizes stay.
    root->moveBy(5, -3);
    EXPECT_EQ(root->getX(), 15);
    EXPECT_EQ(root->getY(), 7);
    EXPECT_EQ(child->getX(), 25);
    EXPECT_EQ(grandchild->getY(), 19);
    EXPECT_EQ(grandchild->getWidth(), 2);
}

TEST_F(GlyphTree, ChildrenBoundsUniteTheVisibleChildrenOrFallBackToTheGlyph) {
    GlyphMgmt::GlyphPtr root(glyphAt(nullptr, 0, 0, 0, 10, 10));
    Glyph* a = glyphAt(root.get(), 1, 20, 5, 30, 40);
    Glyph* b = glyphAt(root.get(), 2, -5, 10, 25, 15);
    Glyph* c = glyphAt(root.get(), 3, 100, 100, 200, 200);
    c->setVisible(false);

    // The union of 20,5-30,40 and -5,10-25,15. Top is 5, not 0, so the root's own bounds take no
    // part, and the hidden child would have pushed right to 200.
    Rect united = root->getChildrenBounds();
    EXPECT_EQ(united.left, -5);
    EXPECT_EQ(united.top, 5);
    EXPECT_EQ(united.right, 30);
    EXPECT_EQ(united.bottom, 40);

    a->setVisible(false);
    b->setVisible(false);
    united = root->getChildrenBounds();
    EXPECT_EQ(united.right, 10);
    EXPECT_EQ(united.bottom, 10);
}

TEST_F(GlyphTree, ChildrenAreFoundByPositionPointerAndKey) {
    GlyphMgmt::GlyphPtr root(new Glyph());
    Glyph* first = new Glyph();
    Glyph* second = new Glyph();
    root->appendChild(first);
    root->appendChildWithKey(second, 7);
    EXPECT_EQ(first->getParentGlyph(), root.get());
    EXPECT_EQ(root->getParentGlyph(), nullptr);
    EXPECT_EQ(root->getChildGlyph(1), second);
    EXPECT_EQ(root->indexOfChild(second), 1);
    EXPECT_EQ(root->indexOfChild(root.get()), -1);

    // Positions end below the count.
    glyphtest::expectMavletException([&] { root->getChildGlyph(2); },
                                     "Position greater than number of components.", "MvcContainer",
                                     "getComponent(MVInt32 pos)");
    // Keys are unique among the children of one parent, and 7 is already taken by the second
    // child.
    glyphtest::expectMavletException([&] { root->appendChildWithKey(new Glyph(), 7); },
                                     "An key with id 7 already exists.", "MvcContainer", "addWithKey");
}

TEST_F(GlyphTree, FindChildWithKeyPrefersAChildAndLooksNoDeeperThanGrandchildren) {
    GlyphMgmt::GlyphPtr root(new Glyph());
    Glyph* a = new Glyph();
    Glyph* b = new Glyph();
    root->appendChild(a);
    root->appendChild(b);
    Glyph* underA = new Glyph();
    Glyph* underB = new Glyph();
    // The same key under two different parents is allowed; the search from the root then takes the
    // one under the earlier child.
    a->appendChildWithKey(underA, 5);
    b->appendChildWithKey(underB, 5);
    Glyph* deep = new Glyph();
    underA->appendChildWithKey(deep, 9);

    EXPECT_EQ(root->findChildWithKey(5), underA);
    Glyph* direct = new Glyph();
    // Appended last and still found first, so the root's own children are compared before any
    // grandchild.
    root->appendChildWithKey(direct, 5);
    EXPECT_EQ(root->findChildWithKey(5), direct);
    // Key 9 sits three levels below the root but two below a, which is why the next search
    // succeeds.
    EXPECT_EQ(root->findChildWithKey(9), nullptr);
    EXPECT_EQ(a->findChildWithKey(9), deep);
}

TEST_F(GlyphTree, RemoveChildTakesOutOnlyTheFirstOccurrence) {
    GlyphMgmt::GlyphPtr root(new Glyph());
    Glyph* twice = new Glyph();
    Glyph* other = new Glyph();
    root->appendChild(twice);
    root->appendChild(other);
    // Enters the same glyph a second time, giving the order twice, other, twice.
    root->addComponent(MvcMgmt::MvcComponentPtr(root->getComponent(0)));
    ASSERT_EQ(root->getComponentCount(), 3);

    Glyph stranger;
    // Removing a glyph that is not a child changes nothing and does not throw.
    root->removeChild(&stranger);
    EXPECT_EQ(root->getComponentCount(), 3);
    root->removeChild(twice);
    EXPECT_EQ(root->getComponentCount(), 2);
    // What remains is other, twice: the entry at position 0 went and the later one moved down from
    // 2 to 1.
    EXPECT_EQ(root->getChildGlyph(0), other);
    EXPECT_EQ(root->getChildGlyph(1), twice);
}

TEST_F(GlyphTree, TheBaselineIsTheEnclosingRowsAndZeroAtTheRoot) {
    GlyphMgmt::GlyphPtr root(new Glyph());
    auto* row = new GlyphMgmt::RowGlyph();
    row->setBounds(0, 40, 100, 20);
    row->setBaselineOffset(12);
    root->appendChild(row);
    Glyph* word = new Glyph();
    row->appendChild(word);
    Glyph* inner = new Glyph();
    word->appendChild(inner);

    EXPECT_EQ(root->getBaseline(), 0);
    // The row's top 40 plus its offset 12 gives 52, found from two levels below the row.
    EXPECT_EQ(inner->getBaseline(), 52);
    word->setBaselineOffset(99); // only rows keep an offset
    EXPECT_EQ(word->getBaseline(), 52);
}

TEST_F(GlyphTree, TheBaseRootMeasuresToNothing) {
    GlyphMgmt::TopLevelGlyph page;
    page.setBounds(5, 5, 50, 50);
    page.appendChild(glyphAt(nullptr, 1, 0, 0, 300, 300));
    GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr()};
    // Neither the offered width of 640 nor the 300 by 300 child counts, and measuring also clears
    // the bounds set before.
    const GraphicsMgmt::Size size = page.measure(graphics, 640);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    EXPECT_TRUE(page.getBounds().isNull());
}

TEST_F(GlyphTree, MovingAGlyphWithoutParentTouchesNothingElse) {
    // Unlike a control's, a glyph's bounds can be set before it is in a
    // tree: nothing is invalidated.
    Glyph loose;
    // Left 3 plus width 10 gives right 13, and top 4 plus height 20 gives bottom 24.
    loose.setLocation(3, 4);
    loose.setSize(10, 20);
    EXPECT_EQ(loose.getBounds().right, 13);
    EXPECT_EQ(loose.getBounds().bottom, 24);
}

} // namespace
