/*
 * Checks the single slot that holds a temporary component: a store keeps the component alive, and
 * the next store or freeing the dispatcher lets it go. Counted raises a counter in the test when
 * built and lowers it when destroyed, so live shows the moment of release.
 */
#include <gtest/gtest.h>

#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcMgmtTempStorage.h"
#include "toolkit/tests/TestSupport.h"

namespace {

using MvcMgmt::MvcComponentPtr;

// Counts its live instances.
class Counted : public TestSupport::Leaf {
public:
    explicit Counted(int& live) : m_live(live) { ++m_live; }
    ~Counted() override { --m_live; }

private:
    int& m_live;
};

TEST(MvcMgmtTempStorage, StoredPointerKeepsTheComponentAliveUntilTheNextStore) {
    int live = 0;
    const MvcComponentPtr* held = nullptr;
    {
        MvcComponentPtr temp(new Counted(live));
        held = &MvcMgmt::storeTempComponent(temp);
    }
    EXPECT_EQ(live, 1); // only the storage holds it now
    EXPECT_FALSE(held->isNull());

    const MvcComponentPtr& none = MvcMgmt::storeNullComponent();
    EXPECT_EQ(&none, held); // one slot: the earlier reference now sees null
    EXPECT_TRUE(held->isNull());
    EXPECT_EQ(live, 0);
}

TEST(MvcMgmtTempStorage, StoringTheStoredPointerIntoItselfKeepsIt) {
    int live = 0;
    const MvcComponentPtr& first = MvcMgmt::storeTempComponent(MvcComponentPtr(new Counted(live)));
    // first refers to the slot itself, so this assigns the slot to itself. Releasing the old value
    // before taking the new one would destroy the component and drop live to 0.
    const MvcComponentPtr& again = MvcMgmt::storeTempComponent(first);
    EXPECT_FALSE(again.isNull());
    EXPECT_EQ(live, 1);
    MvcMgmt::storeNullComponent();
    EXPECT_EQ(live, 0);
}

TEST(MvcMgmtTempStorage, FreeingTheDispatcherReleasesTheStoredComponent) {
    int live = 0;
    MvcMgmt::storeTempComponent(MvcComponentPtr(new Counted(live)));
    MvcMgmt::MvcDispatcher::freeInstance();
    EXPECT_EQ(live, 0);
}

} // namespace
