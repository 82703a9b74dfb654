#include "core/smartpointers/CountedPtr.h"

#include <gtest/gtest.h>

namespace {

// Counts its live instances so tests can see exactly when a pointee dies.
struct Tracked {
    explicit Tracked(int& live) : live(live) { ++live; }
    virtual ~Tracked() { --live; }
    int& live;
};

SMARTPOINTERS_DECLARE_PTR(TrackedPtr, Tracked);

TEST(CountedPtr, DefaultPointerIsNullAndOwnsItsOwnCount) {
    TrackedPtr a;
    TrackedPtr b;
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(a.useCount(), 1);
    EXPECT_TRUE(a == b); // equal by address, though their counts differ
    TrackedPtr c(a);
    EXPECT_EQ(a.useCount(), 2);
    EXPECT_EQ(b.useCount(), 1);
}

TEST(CountedPtr, CopiesShareTheObjectAndTheLastOneDeletesIt) {
    int live = 0;
    {
        TrackedPtr a(new Tracked(live));
        {
            TrackedPtr b(a);
            TrackedPtr c;
            c = b;
            EXPECT_EQ(a.useCount(), 3);
            EXPECT_TRUE(a == c);
        }
        EXPECT_EQ(a.useCount(), 1);
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST(CountedPtr, SelfAssignmentAndAssigningTheSameObjectKeepIt) {
    int live = 0;
    TrackedPtr a(new Tracked(live));
    TrackedPtr b(a);
    Tracked* held = a.get();
    a = a;
    EXPECT_EQ(a.get(), held);
    EXPECT_EQ(a.useCount(), 2);
    a = b; // another pointer to the same object: down one, up one
    EXPECT_EQ(a.useCount(), 2);
    EXPECT_EQ(live, 1);
}

TEST(CountedPtr, AssigningOverTheLastReferenceDeletesTheOldObjectFirst) {
    int liveOld = 0;
    int liveNew = 0;
    TrackedPtr a(new Tracked(liveOld));
    TrackedPtr b(new Tracked(liveNew));
    a = b;
    EXPECT_EQ(liveOld, 0);
    EXPECT_EQ(liveNew, 1);
    EXPECT_EQ(b.useCount(), 2);
}

TEST(CountedPtr, NullAndNonNullCompareUnequalAndReleaseIsIdempotent) {
    int live = 0;
    TrackedPtr a(new Tracked(live));
    TrackedPtr none;
    EXPECT_FALSE(a == none);
    a.release();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.useCount(), 0);
    a.release(); // and again from the destructor: no-ops
}

TEST(CountedPtr, ReleasingOneOfSeveralSharesCountsItOnceOnly) {
    int live = 0;
    TrackedPtr keeper(new Tracked(live));
    {
        TrackedPtr share(keeper);
        share.release();
        EXPECT_TRUE(share.isNull());
        EXPECT_EQ(keeper.useCount(), 1);
    } // the released share's destructor must not count down again
    EXPECT_EQ(keeper.useCount(), 1);
    EXPECT_EQ(live, 1);
}

TEST(CountedPtr, NamedPointerAndItsBaseAreInterchangeable) {
    int live = 0;
    TrackedPtr a(new Tracked(live));
    SmartPointers::CountedPtr<Tracked> base = a;
    TrackedPtr back = base;
    EXPECT_TRUE(back == a);
    EXPECT_EQ(a.useCount(), 3);
}

// A second base, so that the base pointer and the object's address differ.
struct Labelled {
    virtual ~Labelled() = default;
    int label = 7;
};
struct TrackedAndLabelled : Labelled, Tracked {
    explicit TrackedAndLabelled(int& live) : Tracked(live) {}
};

TEST(CountedPtr, BaseAndDerivedPointersShareOneCountAndDeleteOnce) {
    int live = 0;
    SmartPointers::CountedPtr<Tracked> base;
    {
        SmartPointers::CountedPtr<TrackedAndLabelled> derived(new TrackedAndLabelled(live));
        base = SmartPointers::CountedPtr<Tracked>(derived);
        EXPECT_EQ(derived.useCount(), 2);
        EXPECT_TRUE(base == derived);

        auto again = SmartPointers::CountedPtr<TrackedAndLabelled>::dynamicCast(base);
        EXPECT_EQ(again.get(), derived.get());
        EXPECT_EQ(again->label, 7);
        EXPECT_EQ(derived.useCount(), 3);
    }
    EXPECT_EQ(live, 1) << "the base pointer still holds it";
    base.release();
    EXPECT_EQ(live, 0);
}

TEST(CountedPtr, DynamicCastToAnotherClassOrFromNullGivesAnEmptyPointer) {
    int live = 0;
    TrackedPtr plain(new Tracked(live));
    auto notOne = SmartPointers::CountedPtr<TrackedAndLabelled>::dynamicCast(plain);
    EXPECT_TRUE(notOne.isNull());
    EXPECT_EQ(plain.useCount(), 1);
    EXPECT_TRUE(SmartPointers::CountedPtr<TrackedAndLabelled>::dynamicCast(TrackedPtr()).isNull());
}

} // namespace
