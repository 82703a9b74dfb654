/*
 * Checks the form constants through the start-up trace, which gives the id and address of each
 * object as it was built. One test compares the ids of the first 174 events with the expected
 * sequence; the other looks up the constants that code names by their address in the same events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "identifiers/FormIds.h"
#include "identifiers/tests/StartupTrace.h"

namespace {

using IdentifierTests::LifetimeEvent;
using Primitives::MVImmutableFormIdentifier;

constexpr int FormConstants = 174;

// Takes the front of the trace, as the form constants are built before the records.
std::vector<LifetimeEvent> formConstantsAsBuilt() {
    const std::vector<LifetimeEvent>& trace = IdentifierTests::startupTrace();
    // The bound keeps the slice inside a shorter trace; the size check in the test then reports
    // the shortage.
    return {trace.begin(), trace.begin() + std::min<std::ptrdiff_t>(FormConstants, std::ssize(trace))};
}

TEST(FormIds, ExactlyTheFormsOfTheTableAscendingWithTheGapsLeftOut) {
    // Every id from 1 to 210 but the forms that have no constant, then ten high ids.
    const std::set<int> gaps{6,   11,  29,  30,  32,  33,  34,  45,  48,  53,  58,  60,  61,  62,  63,  64,
                             65,  68,  69,  70,  80,  90,  91,  96,  97,  98,  99,  101, 102, 106, 112, 128,
                             137, 140, 150, 153, 154, 170, 174, 186, 188, 189, 192, 194, 195, 196};
    // Guards the list itself: 210 - 46 = 164 ids, and the ten high ones make 174.
    ASSERT_EQ(gaps.size(), 46u);
    std::vector<int> expected;
    for (int id = 1; id <= 210; ++id) {
        if (!gaps.count(id)) {
            expected.push_back(id);
        }
    }
    for (int id : {10297, 20053, 20745, 22206, 24327, 24328, 34080, 34241, 34242, 34814}) {
        expected.push_back(id);
    }

    std::vector<int> built;
    for (const LifetimeEvent& event : formConstantsAsBuilt()) {
        built.push_back(event.id);
    }
    EXPECT_EQ(built.size(), 174u);
    EXPECT_EQ(built, expected);
    // is_sorted accepts equal neighbours and adjacent_find rules them out, so together they demand
    // strictly ascending ids.
    EXPECT_TRUE(std::is_sorted(built.begin(), built.end()) &&
                std::adjacent_find(built.begin(), built.end()) == built.end());
    EXPECT_EQ(built.back(), 34814);
}

struct NamedForm {
    const MVImmutableFormIdentifier& constant;
    int id;
};

// The constants that other parts of the program name.
const NamedForm namedForms[] = {
    {FormIds::Form1, 1},     {FormIds::Form2, 2},     {FormIds::Form7, 7},     {FormIds::Form8, 8},
    {FormIds::Form15, 15},   {FormIds::Form16, 16},   {FormIds::Form19, 19},   {FormIds::Form22, 22},
    {FormIds::Form25, 25},   {FormIds::Form26, 26},   {FormIds::Form52, 52},   {FormIds::Form55, 55},
    {FormIds::Form57, 57},   {FormIds::Form59, 59},   {FormIds::Form71, 71},   {FormIds::Form87, 87},
    {FormIds::Form92, 92},   {FormIds::Form93, 93},   {FormIds::Form95, 95},   {FormIds::Form104, 104},
    {FormIds::Form113, 113}, {FormIds::Form126, 126}, {FormIds::Form130, 130}, {FormIds::Form152, 152},
    {FormIds::Form164, 164}, {FormIds::Form181, 181}, {FormIds::Form208, 208},
};

TEST(FormIds, NamedConstantsCarryTheirIdAndAClearFlagAndWereBuiltInTheSequence) {
    std::vector<LifetimeEvent> asBuilt = formConstantsAsBuilt();
    for (const NamedForm& form : namedForms) {
        SCOPED_TRACE(form.id);
        EXPECT_EQ(form.constant.getImmutableID(), form.id);
        EXPECT_FALSE(form.constant.getFlag());
        // The right side is built with true while the constant's flag is clear, so equality must
        // go by the id alone.
        EXPECT_EQ(form.constant, MVImmutableFormIdentifier(form.id, true));
        // Searches by address, since a copy elsewhere could carry the same id.
        auto built = std::find_if(asBuilt.begin(), asBuilt.end(),
                                  [&](const LifetimeEvent& e) { return e.address == &form.constant; });
        // Must hold before built is dereferenced below.
        ASSERT_NE(built, asBuilt.end());
        EXPECT_EQ(built->id, form.id);
    }
}

} // namespace
