/*
 * Checks how a container holds, orders, finds, lays out and paints its children. Children sit in
 * an ordered list that hit testing and painting both follow, and those added with a key are also
 * held in a map. Adding or invalidating a child marks the container invalid; validate and paint
 * then call the layout manager, but only validate makes the container valid again. Leaves get
 * short names so that order() can state a whole list as one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/tests/TestSupport.h"

namespace {

using MvcMgmt::MvcComponentPtr;
using MvcMgmt::MvcContainer;
using TestSupport::Box;
using TestSupport::expectMavletException;
using TestSupport::Leaf;

// Only the paint test passes a log; the other tests leave it null.
MvcComponentPtr leaf(const std::string& name, std::vector<std::string>* log = nullptr) {
    return MvcComponentPtr(new Leaf(name, log));
}

std::string order(const MvcContainer& container) {
    std::string names;
    // nextField reads the current child without moving on, so the loop needs its own advance(), or
    // it would read the first child for ever. The cast holds because callers pass only boxes
    // filled with Leaf objects.
    for (MvcMgmt::MvcComponentIter it = container.getComponents(); !it.isDone(); it.advance())
        names += static_cast<Leaf*>(it.nextField().get())->name();
    return names;
}

// Counts its calls; the sizes it computes are stored in the container.
class CountingLayout : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcContainer*) override { ++layouts; }
    void invalidateLayout(MvcContainer*) override { ++invalidations; }
    // The result is a reference, so the size is stored in the container and read back from there.
    // It must be read with getPreferredSizeValue, which returns the stored size; getPreferredSize
    // would ask the layout manager and come straight back here. The minimum and maximum versions
    // work the same way.
    const GraphicsMgmt::Size& preferredLayoutSize(MvcContainer* container) override {
        container->setPreferredSize(70, 80);
        return container->getPreferredSizeValue();
    }
    const GraphicsMgmt::Size& minimumLayoutSize(MvcContainer* container) override {
        container->setMinimumSize(7, 8);
        return container->getMinimumSizeValue();
    }
    const GraphicsMgmt::Size& maximumLayoutSize(MvcContainer* container) override {
        container->setMaximumSize(-1, -1);
        return container->getMaximumSizeValue();
    }
    int layouts = 0;
    int invalidations = 0;
};

// Puts A, B and C at positions 0, 1 and 2. The framework makes a new fixture object for each test,
// so changes to the box do not carry over.
class Abc : public ::testing::Test {
protected:
    Abc() {
        for (const char* name : {"A", "B", "C"})
            box.addComponent(leaf(name));
    }
    Box box;
};

TEST_F(Abc, InsertionPositions) {
    enum Op { Add, After, Before };
    struct Case {
        Op op;
        int pos;
        const char* expected;
    };
    // add takes the position D will have, with 3 (the count) and -1 both meaning the end.
    // insertAfter puts D at pos + 1, so 1 gives ABDC, and it appends for negative positions and
    // for those at or past the last child. insertBefore puts D at pos - 1: 2 gives ADBC, and 0 and
    // 1 both give DABC. It appends for 3 and -1.
    const Case cases[] = {
        {Add, 0, "DABC"},    {Add, 1, "ADBC"},    {Add, 3, "ABCD"},     {Add, -1, "ABCD"},
        {After, 1, "ABDC"},  {After, 0, "ADBC"},  {After, 2, "ABCD"},   {After, 3, "ABCD"},
        {After, -1, "ABCD"}, {After, -5, "ABCD"}, {Before, 0, "DABC"},  {Before, 1, "DABC"},
        {Before, 2, "ADBC"}, {Before, 3, "ABCD"}, {Before, -1, "ABCD"},
    };
    for (const Case& c : cases) {
        // Each case gets its own box, since an insertion would shift the positions for the next
        // case.
        Box fresh;
        for (const char* name : {"A", "B", "C"})
            fresh.addComponent(leaf(name));
        MvcComponentPtr d = leaf("D");
        if (c.op == Add)
            fresh.add(d, c.pos);
        else if (c.op == After)
            fresh.insertAfter(d, c.pos);
        else
            fresh.insertBefore(d, c.pos);
        EXPECT_EQ(order(fresh), c.expected) << "op " << c.op << " pos " << c.pos;
        EXPECT_EQ(d->getParent(), &fresh);
    }
}

TEST_F(Abc, AddRefusesPositionsBeyondTheCount) {
    // The box holds three children, so 3 is still a legal place to add and 4 is the first one
    // refused. -1 means the end, which makes -2 the first refused negative. The unchanged order
    // shows that a refused child is not left in the list.
    for (int pos : {4, -2}) {
        expectMavletException([&] { box.add(leaf("D"), pos); }, "Position greater than number of components",
                              "MvcContainer", "add(MvcComponent *comp, MVInt32 pos)");
        EXPECT_EQ(order(box), "ABC");
    }
}

TEST_F(Abc, GetComponentByPosition) {
    EXPECT_EQ(static_cast<Leaf*>(box.getComponent(2).get())->name(), "C");
    // Reading is stricter than adding: 3 and -1 name the end for add, but no child sits there to
    // be returned.
    for (int pos : {3, -1})
        expectMavletException([&] { box.getComponent(pos); }, "Position greater than number of components.",
                              "MvcContainer", "getComponent(MVInt32 pos)");
}

TEST_F(Abc, RemoveTakesTheFirstEntryOfTheObject) {
    MvcComponentPtr b = box.getComponent(1);
    box.addComponent(b); // held twice
    // The list is A, B, C, B at this point. Removal takes out the entry at position 1 and leaves
    // A, C, B, so the box still holds the object.
    EXPECT_TRUE(box.remove(b) == b);
    EXPECT_EQ(order(box), "ACB");
    EXPECT_EQ(b->getParent(), &box); // removal leaves the parent alone
    // An object that is not in the list gives a null pointer, not an exception.
    EXPECT_TRUE(box.remove(leaf("X")).isNull());
    box.removeAll();
    EXPECT_EQ(box.getComponentCount(), 0);
}

TEST(MvcContainer, KeyedChildren) {
    Box box;
    MvcComponentPtr e = leaf("E");
    box.addWithKey(e, 6012);
    EXPECT_EQ(e->getKey(), 6012);
    EXPECT_EQ(e->getParent(), &box);
    // A key already in use is refused before the child is listed a second time, so the count stays
    // at 1.
    expectMavletException([&] { box.addWithKey(e, 6012); }, "An key with id 6012 already exists.",
                          "MvcContainer", "addWithKey");
    EXPECT_EQ(box.getComponentCount(), 1);
    EXPECT_TRUE(box.getWithKey(6012) == e);
    EXPECT_TRUE(box.getWithKey(1).isNull());
    EXPECT_TRUE(box.removeWithKey(1).isNull());

    // Plain removal leaves the key map holding the child.
    EXPECT_TRUE(box.remove(e) == e);
    EXPECT_TRUE(box.getWithKey(6012) == e);
    // The child is no longer in the list, so there is nothing to return, but the call still drops
    // the key's map entry. That is why the next lookup finds nothing.
    EXPECT_TRUE(box.removeWithKey(6012).isNull());
    EXPECT_TRUE(box.getWithKey(6012).isNull());

    box.addWithKey(e, 7);
    // With the child in both the list and the map, one call takes it out of both and returns it.
    EXPECT_TRUE(box.removeWithKey(7) == e);
    EXPECT_EQ(box.getComponentCount(), 0);
    EXPECT_TRUE(box.getWithKey(7).isNull());
}

TEST(MvcContainer, IteratorReadsWithoutMovingAndStopsAtTheEnd) {
    Box box;
    MvcMgmt::MvcComponentIter empty = box.getComponents();
    EXPECT_TRUE(empty.isDone());
    // An iterator may be read only while isDone() is false; at the end it throws instead of
    // returning a null child.
    expectMavletException([&] { empty.nextField(); }, "Attempt to read past the end of the iterator.",
                          "MvcComponentIter", "nextField");
    box.addComponent(leaf("A"));
    box.addComponent(leaf("B"));
    MvcMgmt::MvcComponentIter it = box.getComponents();
    EXPECT_TRUE(it.nextField() == it.nextField());
    it.advance();
    it.advance();
    it.advance(); // past the end: stays done
    EXPECT_TRUE(it.isDone());
}

TEST(MvcContainer, DestroyingTheContainerReleasesItsChildren) {
    struct Counted : Leaf {
        // The parameter hides the member of the same name, so ++live raises the caller's counter
        // directly. The member refers to that same counter, which lets the destructor count back
        // down.
        explicit Counted(int& live) : live(live) { ++live; }
        ~Counted() override { --live; }
        int& live;
    };
    int live = 0;
    {
        Box box;
        box.addComponent(MvcComponentPtr(new Counted(live)));
        // A keyed child is held by both the list and the map, so the count below falls to 0 only
        // if both let go of it.
        box.addWithKey(MvcComponentPtr(new Counted(live)), 1);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
}

class HitTest : public ::testing::Test {
protected:
    MvcComponentPtr place(MvcContainer& parent, const std::string& name, int l, int t, int r, int b) {
        MvcComponentPtr child = leaf(name);
        parent.addComponent(child);
        child->setBounds(GraphicsMgmt::Rect(l, t, r, b));
        return child;
    }
    static std::string hit(MvcContainer& container, int x, int y) {
        // A miss comes back as a null pointer and is turned into an empty name. The cast relies on
        // containers never being the answer, so that whatever is found is a Leaf.
        const MvcComponentPtr& found = container.getComponentAt(x, y);
        return found.isNull() ? "" : static_cast<Leaf*>(found.get())->name();
    }
};

TEST_F(HitTest, FirstVisibleLeafInListOrderWins) {
    Box root;
    place(root, "low", 0, 0, 50, 50);
    MvcComponentPtr high = place(root, "high", 10, 10, 60, 60);
    // 20, 20 lies inside both leaves, and "low" wins because it was added first. 55, 55 is past
    // the 50 edge of "low" and so belongs to "high" alone.
    EXPECT_EQ(hit(root, 20, 20), "low");
    EXPECT_EQ(hit(root, 55, 55), "high");
    EXPECT_EQ(hit(root, 60, 60), ""); // right and bottom edges are outside
    root.getComponent(0)->setVisible(false);
    EXPECT_EQ(hit(root, 20, 20), "high");
    high->setVisible(false);
    EXPECT_EQ(hit(root, 20, 20), "");
}

TEST_F(HitTest, ChildContainersAreSearchedButNeverAnswer) {
    Box root;
    MvcComponentPtr inner(new Box());
    root.addComponent(inner);
    inner->setBounds(0, 0, 100, 100);
    auto& innerBox = static_cast<Box&>(*inner);
    place(innerBox, "deep", 200, 200, 210, 210); // outside the inner box's own bounds
    // This leaf covers both points tested below. At 205, 205 the answer is "deep" only because the
    // inner box stands earlier in the list and is searched first.
    place(root, "after", 0, 0, 300, 300);
    EXPECT_EQ(hit(root, 50, 50), "after"); // inside the inner box, but on none of its leaves
    EXPECT_EQ(hit(root, 205, 205), "deep");
    inner->setVisible(false); // the child container's own visibility is not asked
    EXPECT_EQ(hit(root, 205, 205), "deep");
    EXPECT_EQ(hit(innerBox, 50, 50), "");
}

TEST(MvcContainer, PaintLaysOutAnInvalidContainerEachTimeAndPaintsVisibleChildren) {
    std::vector<std::string> log;
    CountingLayout layout;
    Box box;
    box.setLayout(&layout);
    box.addComponent(leaf("A", &log));
    box.addComponent(leaf("B", &log));
    box.addComponent(leaf("C", &log));
    box.getComponent(1)->setVisible(false);

    box.paint(TestSupport::noGraphics());
    box.paint(TestSupport::noGraphics());
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "A", "C"}));
    EXPECT_EQ(layout.layouts, 2); // painting leaves the container invalid

    box.validate();
    box.validate();
    box.paint(TestSupport::noGraphics());
    EXPECT_EQ(layout.layouts, 3); // laid out once by validate, then valid

    box.getComponent(0)->invalidate(); // a child's invalidation reaches its container
    box.validate();
    EXPECT_EQ(layout.layouts, 4);
    box.addComponent(leaf("D")); // so does an insertion
    box.validate();
    EXPECT_EQ(layout.layouts, 5);
    // D sits at position 3. The box was validated just before, and the removal leaves it valid, so
    // the remaining children are not laid out again until something else invalidates the box.
    box.remove(box.getComponent(3)); // a removal does not
    box.validate();
    EXPECT_EQ(layout.layouts, 5);
}

TEST(MvcContainer, ValidityIsForgottenOnlyByTheImmediateContainer) {
    CountingLayout outerLayout, innerLayout;
    Box outer;
    MvcComponentPtr inner(new Box());
    outer.addComponent(inner);
    outer.setLayout(&outerLayout);
    static_cast<Box&>(*inner).setLayout(&innerLayout);
    outer.validate();
    inner->validate();
    // The insertion makes only the inner box invalid. The outer box stays valid and its next
    // validate does nothing, hence one layout outside against two inside.
    static_cast<Box&>(*inner).addComponent(leaf("A"));
    outer.validate();
    inner->validate();
    EXPECT_EQ(outerLayout.layouts, 1);
    EXPECT_EQ(innerLayout.layouts, 2);
}

TEST(MvcContainer, SizesComeFromTheLayoutManagerWhenThereIsOne) {
    Box box;
    box.setPreferredSize(1, 2);
    EXPECT_EQ(box.getPreferredSize().width, 1);
    box.validate(); // without a layout manager: nothing happens
    CountingLayout layout;
    box.setLayout(&layout);
    // With a layout manager set, the getters ask it instead of returning the stored value. The 1,
    // 2 set earlier is also overwritten with 70, 80, because CountingLayout keeps its result in
    // the container.
    EXPECT_EQ(box.getPreferredSize().height, 80);
    EXPECT_EQ(box.getMinimumSize().width, 7);
    EXPECT_EQ(box.getMaximumSize().width, -1);
    EXPECT_EQ(box.getPreferredSizeValue().width, 70); // stored by the layout manager
    // doLayout calls invalidateLayout and not layoutContainer, so only the first counter moves.
    box.doLayout();
    EXPECT_EQ(layout.invalidations, 1);
    EXPECT_EQ(layout.layouts, 0);
}

TEST(MvcContainer, InsetsAndBorderColour) {
    Box box;
    EXPECT_TRUE(box.getInsets().isEmpty());
    box.setInsets(GraphicsMgmt::Insets(1, 2, 3, 4));
    // The getter returns a reference to the container's own insets, so assigning through it
    // changes the container and leaves the other sides as they were.
    box.getInsets().top = 9;
    EXPECT_EQ(box.getInsets().top, 9);
    EXPECT_EQ(box.getInsets().bottom, 4);
    box.setBorderColor(GraphicsMgmt::Color(1, 2, 3));
    EXPECT_EQ(TestSupport::colorImpOf(box.getBorderColor()).blue, 3);
}

} // namespace
