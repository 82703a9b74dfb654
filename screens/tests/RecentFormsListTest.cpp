// The recent forms list: each form copy once, newest first, renumbered
// when a copy is deleted, with display names from the open return set.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "formpane/RecentFormsList.h"
#include "screens/tests/FormPaneTestSupport.h"

namespace {

using formpanetest::FormPaneTest;
using formpanetest::RecordingServices;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;
using UIMgmt::RecentFormsList;
using UIMgmt::RecentFormsListIter;

constexpr int Federal = 1;
constexpr int State = 5;

// One list entry flattened to plain numbers, so that a whole list can be compared with a single
// EXPECT_EQ.
struct Seen {
    int returnType;
    int form;
    int field;
    int copy;
    bool operator==(const Seen&) const = default;
};

// Wraps the plain numbers in the identifier types addForm takes; the copy number is narrowed to 16
// bits.
void add(int returnType, int form, int field, int copy) {
    RecentFormsList::addForm(returnType, MVImmutableFormIdentifier(form, false), MVImmutableIdentifier(field),
                             static_cast<std::uint16_t>(copy));
}

// Newest first.
std::vector<Seen> listed() {
    // Walks a fresh iterator to its end, so the order of the result is the list's own order.
    std::vector<Seen> seen;
    for (RecentFormsListIter it = RecentFormsList::getIterator(); !it.atEOL(); it.next())
        seen.push_back({it.getReturnType(), it.getFormIdentifier().getImmutableID(),
                        it.getIdentifier().getImmutableID(), it.getCopyNumber()});
    return seen;
}

// The list is reached through static functions and outlives a test, so the fixture empties it
// after each one.
class RecentFormsListTest : public ::testing::Test {
protected:
    RecentFormsListTest() { UIMgmt::FormPaneServices::setInstance(&services); }
    // The list is cleared while the services are still installed, because clearing calls them (the
    // first test counts a close). The pointer is reset afterwards, since services ends with the
    // fixture.
    ~RecentFormsListTest() override {
        RecentFormsList::clear();
        UIMgmt::FormPaneServices::setInstance(nullptr);
    }
    RecordingServices services;
};

TEST_F(RecentFormsListTest, EachFormCopyIsListedOnceWithItsLastFieldNewestFirst) {
    EXPECT_TRUE(RecentFormsList::getIterator().atEOL());
    EXPECT_EQ(RecentFormsList::getCount(), 0);

    add(Federal, 52, 10, 1);
    add(Federal, 52, 10, 2); // another copy
    add(State, 52, 10, 1);   // the same form in another return
    add(Federal, 1, 100, 1);
    add(Federal, 52, 11, 1); // back to copy 1, another field
    // The last add matches the first one in return, form and copy, so it replaces that entry: it
    // moves to the front with field 11, and five adds leave four entries.
    EXPECT_EQ(listed(),
              (std::vector<Seen>{
                  {Federal, 52, 11, 1}, {Federal, 1, 100, 1}, {State, 52, 10, 1}, {Federal, 52, 10, 2}}));
    EXPECT_EQ(RecentFormsList::getCount(), 4);
    // Each add refreshes once, including the one that only moved an entry.
    EXPECT_EQ(services.refreshes, 5);

    RecentFormsList::clear();
    EXPECT_EQ(RecentFormsList::getCount(), 0);
    EXPECT_EQ(services.closes, 1);
}

TEST_F(RecentFormsListTest, DeletingACopyRenumbersTheLaterCopiesOfThatFormOnly) {
    add(Federal, 52, 10, 3);
    add(Federal, 52, 10, 1);
    add(State, 52, 10, 3);
    add(Federal, 52, 10, 2);
    RecentFormsList::removeCopy(Federal, MVImmutableFormIdentifier(52, false), 2);
    // Copy 2 is gone and the federal copy 3 is now copy 2. The state entry keeps its 3, because
    // renumbering looks at the return as well as the form.
    EXPECT_EQ(listed(), (std::vector<Seen>{{State, 52, 10, 3}, {Federal, 52, 10, 1}, {Federal, 52, 10, 2}}));

    // A copy without an entry still renumbers the later ones.
    RecentFormsList::removeCopy(Federal, MVImmutableFormIdentifier(52, false), 1);
    // The federal copy 1 goes, and the entry that began as copy 3 steps down a second time, from 2
    // to 1.
    EXPECT_EQ(listed(), (std::vector<Seen>{{State, 52, 10, 3}, {Federal, 52, 10, 1}}));
    // Four adds and two removals, one refresh each.
    EXPECT_EQ(services.refreshes, 6);
}

// The taxpayer's copy of a form kept for each spouse is deleted in place:
// the spouse's entry still names copy 2, where the spouse's figures stay.
TEST_F(RecentFormsListTest, ACopyDeletedInItsPlaceTakesOnlyItsOwnEntry) {
    add(Federal, 4, 10, 2);
    add(Federal, 4, 10, 1);
    // The last argument, false, turns renumbering off; with it on, copy 2 would have become copy
    // 1.
    RecentFormsList::removeCopy(Federal, MVImmutableFormIdentifier(4, false), 1, false);
    EXPECT_EQ(listed(), (std::vector<Seen>{{Federal, 4, 10, 2}}));
    EXPECT_EQ(services.refreshes, 3);
}

// The entries run 7, 2, 1 from the newest, so position 0 is form 7 and position 2 is form 1.
TEST_F(RecentFormsListTest, TheIteratorMovesToAnEntryCountedFromTheNewestAndThrowsAtTheEnd) {
    add(Federal, 1, 1, 1);
    add(Federal, 2, 1, 1);
    add(Federal, 7, 1, 1);
    RecentFormsListIter it = RecentFormsList::getIterator();
    it.next();
    it.next();
    // The position is absolute: it counts from the newest entry, not from where two calls of
    // next() left the iterator.
    it.moveTo(0);
    EXPECT_EQ(it.getFormIdentifier().getImmutableID(), 7);
    it.moveTo(2);
    EXPECT_EQ(it.getFormIdentifier().getImmutableID(), 1);
    it.next();
    ASSERT_TRUE(it.atEOL());
    it.next(); // no effect at the end
    EXPECT_TRUE(it.atEOL());

    // The iterator is at its end here, so each of these getters must throw.
    const std::vector<std::function<void()>> getters = {
        [&] { it.getReturnType(); }, [&] { it.getFormIdentifier(); }, [&] { it.getIdentifier(); },
        [&] { it.getCopyNumber(); }, [&] { it.getFormName(DataMgmt::TaxDataStoreHandle()); }};
    for (const auto& get : getters) {
        try {
            get();
            // Reached only when the getter returned instead of throwing.
            ADD_FAILURE() << "no exception";
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), "Attempt to read past the end of the iterator.");
            EXPECT_EQ(e.getClassName(), "RecentFormsListIter");
            // The reported method name is "nextField" whichever getter was called.
            EXPECT_EQ(e.getMethodName(), "nextField");
        }
    }
}

using RecentFormNamesTest = FormPaneTest;

// The form decides whether the number is shown, not the copy: form 92 is added with copy number 1,
// yet its name has no suffix.
TEST_F(RecentFormNamesTest, TheNameOfAFormThatMayHaveSeveralCopiesCarriesTheCopyNumber) {
    add(Federal, 92, 1, 1);  // a single copy
    add(Federal, 52, 10, 3); // W-2, up to 30 copies
    RecentFormsListIter it = RecentFormsList::getIterator();
    EXPECT_EQ(it.getFormName(store), "W-2, Copy 3");
    it.next();
    EXPECT_EQ(it.getFormName(store), "Taxpayer Information");
}

} // namespace
