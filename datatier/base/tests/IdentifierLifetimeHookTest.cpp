#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "datatier/base/Primitives.h"

namespace {

using Primitives::IdentifierLifetimeEvent;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;
using Primitives::MVImmutableTopicIdentifier;

using Event = std::pair<IdentifierLifetimeEvent, int>;
std::vector<Event> g_seen;

void record(IdentifierLifetimeEvent event, const MVImmutableIdentifier& identifier) noexcept {
    g_seen.emplace_back(event, identifier.getImmutableID());
}

// Installs the recording hook for one test and puts back whatever was there.
class IdentifierLifetimeHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        m_previous = Primitives::setIdentifierLifetimeHook(record);
    }
    void TearDown() override { Primitives::setIdentifierLifetimeHook(m_previous); }

private:
    Primitives::IdentifierLifetimeHook m_previous = nullptr;
};

constexpr auto Built = IdentifierLifetimeEvent::Constructed;
constexpr auto Gone = IdentifierLifetimeEvent::Destroyed;

TEST_F(IdentifierLifetimeHookTest, SeesEveryKindOfIdentifierBuiltAndDestroyed) {
    {
        MVImmutableIdentifier field(34081);
        MVImmutableFormIdentifier form(92, false);
        MVImmutableTopicIdentifier topic(7);
        MVImmutableIdentifier invalid;
    }
    std::vector<Event> expected{{Built, 34081}, {Built, 92}, {Built, 7}, {Built, 0},
                                {Gone, 0},      {Gone, 7},   {Gone, 92}, {Gone, 34081}};
    EXPECT_EQ(g_seen, expected);
}

TEST_F(IdentifierLifetimeHookTest, SeesCopiesButNotAssignments) {
    MVImmutableFormIdentifier original(92, false);
    MVImmutableFormIdentifier target;
    g_seen.clear();

    MVImmutableFormIdentifier copy(original);
    target = original;

    std::vector<Event> expected{{Built, 92}};
    EXPECT_EQ(g_seen, expected);
    EXPECT_EQ(target.getImmutableID(), 92);
}

TEST_F(IdentifierLifetimeHookTest, RemovedHookSeesNothingAndIsHandedBack) {
    EXPECT_EQ(Primitives::setIdentifierLifetimeHook(nullptr), &record);
    { MVImmutableIdentifier unseen(5); }
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(Primitives::setIdentifierLifetimeHook(record), nullptr);
}

} // namespace
