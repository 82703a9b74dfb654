/*
 * Checks the state a new component starts with, how its bounds change, and how it depends on its
 * container. Moving or sizing a leaf also invalidates it, which needs a parent, so a leaf has to
 * be added to a Box first. Adding sets the parent pointer, removal leaves it in place, and
 * destroying the container resets it to null.
 */
#include <gtest/gtest.h>

#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/tests/TestSupport.h"

namespace {

using GraphicsMgmt::Rect;
using MvcMgmt::MvcComponentPtr;
using TestSupport::Box;
using TestSupport::colorImpOf;
using TestSupport::expectMavletException;
using TestSupport::Leaf;

void expectBounds(const MvcMgmt::MvcComponent& component, int left, int top, int right, int bottom) {
    const Rect bounds = component.getBounds();
    EXPECT_EQ(bounds.left, left);
    EXPECT_EQ(bounds.top, top);
    EXPECT_EQ(bounds.right, right);
    EXPECT_EQ(bounds.bottom, bottom);
}

const char* const NoContainer = "MvcComponent has no container, NULL, use addComponent";

TEST(MvcComponent, NewComponentDefaults) {
    Leaf leaf;
    expectBounds(leaf, 0, 0, 0, 0);
    EXPECT_EQ(leaf.getKey(), -1);
    EXPECT_TRUE(leaf.isVisible());
    EXPECT_TRUE(leaf.isEnabled());
    EXPECT_EQ(leaf.getLayoutWord1(), 2);
    EXPECT_EQ(leaf.getLayoutWord2(), 4);
    EXPECT_EQ(leaf.getClientData(), 0u);
    EXPECT_EQ(leaf.getAuxWord(), nullptr);
    EXPECT_EQ(leaf.getParent(), nullptr);
    EXPECT_EQ(leaf.getMouseListener(), nullptr);
    EXPECT_EQ(leaf.getTimerListener(), nullptr);
    EXPECT_EQ(leaf.getMultiMediaListener(), nullptr);
    EXPECT_EQ(colorImpOf(leaf.getBackground()).red, 0);
    EXPECT_EQ(leaf.getPreferredSize().width, 0);
}

TEST(MvcComponent, MovingAndSizingKeepTheOtherHalfOfTheBounds) {
    Box parent;
    MvcComponentPtr child(new Leaf());
    parent.addComponent(child);
    child->setBounds(Rect(1, 2, 31, 22));
    // Bounds are stored as edges, so a move has to carry the far edges along: the child is 30 by
    // 20, and 5 + 30 and 7 + 20 give 35 and 27. setSize then keeps the corner and works out the
    // far edges again, 5 + 40 and 7 + 10.
    child->setLocation(5, 7);
    expectBounds(*child, 5, 7, 35, 27);
    child->setSize(40, 10);
    expectBounds(*child, 5, 7, 45, 17);
    child->setLocation(GraphicsMgmt::Point(0, 1));
    child->setSize(GraphicsMgmt::Size(2, 3));
    expectBounds(*child, 0, 1, 2, 4);
    EXPECT_EQ(child->getLocation(), GraphicsMgmt::Point(0, 1));
}

TEST(MvcComponent, SavedBoundsAreStoredApartFromTheBounds) {
    Leaf leaf;
    // The four numbers are a corner and a size, so right is 10 + 30 = 40 and bottom is 20 + 40 =
    // 60. The Rect overload used below takes its edges as they stand. The leaf has no container,
    // so this also shows that saving bounds does not invalidate.
    leaf.setSavedBounds(10, 20, 30, 40);
    const Rect saved = leaf.getSavedBounds();
    EXPECT_EQ(saved.left, 10);
    EXPECT_EQ(saved.top, 20);
    EXPECT_EQ(saved.right, 40);
    EXPECT_EQ(saved.bottom, 60);
    leaf.setSavedBounds(Rect(1, 2, 3, 4));
    EXPECT_EQ(leaf.getSavedBounds().right, 3);
    expectBounds(leaf, 0, 0, 0, 0);
}

TEST(MvcComponent, ComponentWithoutContainerCannotBeInvalidatedOrMoved) {
    Leaf leaf;
    expectMavletException([&] { leaf.invalidate(); }, NoContainer, "MvcComponent", "invalidate()");
    // The exception names invalidate() although a setter was called, because the setter reaches
    // for the parent through it.
    expectMavletException([&] { leaf.setLocation(1, 1); }, NoContainer, "MvcComponent", "invalidate()");
    expectMavletException([&] { leaf.setSize(1, 1); }, NoContainer, "MvcComponent", "invalidate()");
    Box box; // a container's invalidate never looks at its parent
    box.invalidate();
    box.setBounds(0, 0, 5, 5);
}

TEST(MvcComponent, ChildThatOutlivesItsContainerNoLongerReachesIt) {
    MvcComponentPtr child(new Leaf());
    {
        Box container;
        container.addComponent(child);
        container.remove(child); // keeps its parent pointer while the container lives
        EXPECT_EQ(child->getParent(), &container);
        child->invalidate();
    }
    // The child had already left the container's list when the container was destroyed, yet its
    // parent pointer must be reset as well. A stale one would send the next invalidate into a
    // destroyed object instead of raising the exception.
    EXPECT_EQ(child->getParent(), nullptr);
    expectMavletException([&] { child->setLocation(3, 4); }, NoContainer, "MvcComponent", "invalidate()");
    Box next;
    next.addComponent(child);
    EXPECT_EQ(child->getParent(), &next);
    // Nothing is compared here: the step passes by not throwing, as the new container now takes
    // the invalidation.
    child->setLocation(3, 4);
}

TEST(MvcComponent, ListenerSettersReplaceTheEarlierListener) {
    Leaf leaf;
    MvcMgmt::MvcMouseListener first, second;
    MvcMgmt::MvcBrowserListener browser;
    // There is one slot for each kind of listener, so the second mouse listener displaces the
    // first, and the browser and key slots are not affected by it.
    leaf.setMouseListener(&first);
    leaf.setMouseListener(&second);
    leaf.setBrowserListener(&browser);
    EXPECT_EQ(leaf.getMouseListener(), &second);
    EXPECT_EQ(leaf.getBrowserListener(), &browser);
    EXPECT_EQ(leaf.getKeyListener(), nullptr);
}

} // namespace
