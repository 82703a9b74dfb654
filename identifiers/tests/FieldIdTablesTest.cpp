/*
 * Checks the field-identifier records against expected ids, positions, counts and bounds written
 * out in the tests. A record is picked by number from allRecords or by name with recordNamed, and
 * memberIds turns it into a list of ids in member order that the tests compare, sort or split.
 * Where a member is reached by its C++ name, holds and positionOf tie that object to its place in
 * the record. SCOPED_TRACE names the record or member in each failure made inside a loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "identifiers/FieldIdTables.h"
#include "identifiers/tests/StartupTrace.h"

namespace {

using IdentifierTests::allRecords;
using IdentifierTests::memberIds;
using IdentifierTests::RecordFacts;
using IdentifierTests::recordNamed;
using Primitives::MVImmutableIdentifier;

// Compares what memberIds finds in a record with the count, bounds and split stated in its
// RecordFacts. Both sides are needed: a wrong id inside the bounds passes here and is caught only
// by the tests that name ids or positions.
TEST(FieldIdTables, EachRecordHasItsCountBoundsAndSplitWithNoIdTwice) {
    int laterRecords = 0;
    // Records are numbered from 1 while the vector starts at 0, so record 9 is element 8.
    for (std::size_t number = 1; number <= allRecords().size(); ++number) {
        const RecordFacts& record = allRecords()[number - 1];
        SCOPED_TRACE(record.name);
        std::vector<int> ids = memberIds(record);
        // An ASSERT ends the whole test, so after a wrong count the later records are not
        // examined.
        ASSERT_EQ(ids.size(), static_cast<std::size_t>(record.members));
        // Identifiers are the record's only members.
        EXPECT_EQ(record.size, record.members * sizeof(MVImmutableIdentifier));
        EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), record.smallest);
        EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), record.largest);
        // The cut is strict: an id of exactly 10000 would count as low.
        EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int id) { return id > 10000; }),
                  record.above10000);
        // A set drops repeats, so the sizes agree only when no id occurs twice. Ids 1, 2, 1 would
        // give a set of 2 against a list of 3.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
        // Only records from the ninth on go into the sum. Members moved from one of them to
        // another leave the total as it is, but change the counts checked above.
        if (number >= 9) {
            laterRecords += record.members;
        }
    }
    // The sum is a second hold on the table: a record that grows together with its own stated
    // count still breaks it.
    EXPECT_EQ(laterRecords, 4271);
}

// A member that code elsewhere reads, reached by its name.
struct Pinned {
    // The record's name as text, used for the lookup by recordNamed and in failure messages.
    const char* record;
    // A reference and not a copy, because the test passes this object's address to holds, and a
    // copy would lie outside the record.
    const MVImmutableIdentifier& member;
    // Zero-based place among the record's members, which in general does not follow the order of
    // the ids.
    int position;
    int id;
};
// Builds the member's name from the id, so name and expected id cannot drift apart.
// MEMBER(ImportTargetFieldIds, 80, 12) becomes Pinned("ImportTargetFieldIds",
// ImportTargetFieldIds.Field12, 80, 12), and an id the record lacks does not compile. Pinned has
// no constructor; the parentheses rely on C++20 aggregate initialisation.
#define MEMBER(record, position, id) Pinned(#record, record.Field##id, position, id)

// Filling this table binds references and reads no id; the ids are read when the test runs. Add a
// line here when code starts to read another member by name and its position matters.
const Pinned pinnedMembers[] = {
    // The taxpayer's information: its first and last member and every one that is read or written.
    MEMBER(TaxpayerInfoFieldIds, 0, 34081),
    MEMBER(TaxpayerInfoFieldIds, 12, 35976),
    MEMBER(TaxpayerInfoFieldIds, 24, 34104),
    MEMBER(TaxpayerInfoFieldIds, 53, 33279),
    MEMBER(TaxpayerInfoFieldIds, 54, 33280),
    MEMBER(TaxpayerInfoFieldIds, 158, 585),
    MEMBER(TaxpayerInfoFieldIds, 159, 586),
    MEMBER(TaxpayerInfoFieldIds, 160, 587),
    MEMBER(TaxpayerInfoFieldIds, 161, 588),
    MEMBER(TaxpayerInfoFieldIds, 331, 519),
    MEMBER(TaxpayerInfoFieldIds, 383, 632),
    MEMBER(TaxpayerInfoFieldIds, 384, 633),
    MEMBER(TaxpayerInfoFieldIds, 398, 701),
    MEMBER(TaxpayerInfoFieldIds, 442, 969),
    MEMBER(TaxpayerInfoFieldIds, 723, 1085),
    MEMBER(TaxpayerInfoFieldIds, 724, 1086),
    MEMBER(TaxpayerInfoFieldIds, 732, 1007),
    MEMBER(TaxpayerInfoFieldIds, 805, 1205),
    MEMBER(TaxpayerInfoFieldIds, 806, 1206),
    MEMBER(TaxpayerInfoFieldIds, 834, 14403),
    MEMBER(TaxpayerInfoFieldIds, 982, 1),
    MEMBER(TaxpayerInfoFieldIds, 983, 477),
    MEMBER(TaxpayerInfoFieldIds, 984, 3),
    MEMBER(TaxpayerInfoFieldIds, 985, 5),
    MEMBER(TaxpayerInfoFieldIds, 986, 2),
    MEMBER(TaxpayerInfoFieldIds, 987, 478),
    MEMBER(TaxpayerInfoFieldIds, 988, 4),
    MEMBER(TaxpayerInfoFieldIds, 989, 6),
    MEMBER(TaxpayerInfoFieldIds, 991, 20),
    MEMBER(TaxpayerInfoFieldIds, 992, 21),
    MEMBER(TaxpayerInfoFieldIds, 993, 22),
    MEMBER(TaxpayerInfoFieldIds, 994, 23),
    MEMBER(TaxpayerInfoFieldIds, 995, 24),
    MEMBER(TaxpayerInfoFieldIds, 996, 671),
    MEMBER(TaxpayerInfoFieldIds, 998, 672),
    MEMBER(TaxpayerInfoFieldIds, 1005, 7),
    MEMBER(TaxpayerInfoFieldIds, 1006, 8),
    MEMBER(TaxpayerInfoFieldIds, 1007, 9),
    MEMBER(TaxpayerInfoFieldIds, 1008, 10),
    MEMBER(TaxpayerInfoFieldIds, 1013, 13),
    MEMBER(TaxpayerInfoFieldIds, 1014, 14),
    MEMBER(TaxpayerInfoFieldIds, 1020, 493),
    MEMBER(TaxpayerInfoFieldIds, 1095, 20547),

    // The second return series' values of the tax summary.
    MEMBER(ReturnSeries2FieldIds, 43, 291),
    MEMBER(ReturnSeries2FieldIds, 65, 1),
    MEMBER(ReturnSeries2FieldIds, 66, 178),
    MEMBER(ReturnSeries2FieldIds, 67, 2),
    MEMBER(ReturnSeries2FieldIds, 68, 3),
    MEMBER(ReturnSeries2FieldIds, 69, 11),
    MEMBER(ReturnSeries2FieldIds, 70, 4),
    MEMBER(ReturnSeries2FieldIds, 71, 179),
    MEMBER(ReturnSeries2FieldIds, 72, 5),
    MEMBER(ReturnSeries2FieldIds, 73, 6),
    MEMBER(ReturnSeries2FieldIds, 74, 12),
    MEMBER(ReturnSeries2FieldIds, 169, 76),
    MEMBER(ReturnSeries2FieldIds, 187, 79),
    MEMBER(ReturnSeries2FieldIds, 188, 80),
    MEMBER(ReturnSeries2FieldIds, 202, 89),
    MEMBER(ReturnSeries2FieldIds, 206, 91),
    MEMBER(ReturnSeries2FieldIds, 218, 92),
    MEMBER(ReturnSeries2FieldIds, 255, 96),
    MEMBER(ReturnSeries2FieldIds, 263, 131),
    MEMBER(ReturnSeries2FieldIds, 269, 102),
    MEMBER(ReturnSeries2FieldIds, 270, 134),
    MEMBER(ReturnSeries2FieldIds, 274, 103),
    MEMBER(ReturnSeries2FieldIds, 290, 105),
    MEMBER(ReturnSeries2FieldIds, 298, 106),

    // The first return series' values, and 128, 129 and 541 of the tax tips.
    MEMBER(ReturnSeries1FieldIds, 160, 602),
    MEMBER(ReturnSeries1FieldIds, 161, 603),
    MEMBER(ReturnSeries1FieldIds, 191, 1),
    MEMBER(ReturnSeries1FieldIds, 192, 411),
    MEMBER(ReturnSeries1FieldIds, 193, 2),
    MEMBER(ReturnSeries1FieldIds, 194, 3),
    MEMBER(ReturnSeries1FieldIds, 195, 11),
    MEMBER(ReturnSeries1FieldIds, 196, 4),
    MEMBER(ReturnSeries1FieldIds, 197, 412),
    MEMBER(ReturnSeries1FieldIds, 198, 5),
    MEMBER(ReturnSeries1FieldIds, 199, 6),
    MEMBER(ReturnSeries1FieldIds, 200, 12),
    MEMBER(ReturnSeries1FieldIds, 249, 541),
    MEMBER(ReturnSeries1FieldIds, 336, 100),
    MEMBER(ReturnSeries1FieldIds, 379, 118),
    MEMBER(ReturnSeries1FieldIds, 380, 119),
    MEMBER(ReturnSeries1FieldIds, 395, 128),
    MEMBER(ReturnSeries1FieldIds, 396, 129),
    MEMBER(ReturnSeries1FieldIds, 402, 132),
    MEMBER(ReturnSeries1FieldIds, 418, 352),
    MEMBER(ReturnSeries1FieldIds, 419, 136),
    MEMBER(ReturnSeries1FieldIds, 441, 597),
    MEMBER(ReturnSeries1FieldIds, 468, 155),
    MEMBER(ReturnSeries1FieldIds, 471, 157),
    MEMBER(ReturnSeries1FieldIds, 483, 168),
    MEMBER(ReturnSeries1FieldIds, 484, 169),
    MEMBER(ReturnSeries1FieldIds, 488, 170),
    MEMBER(ReturnSeries1FieldIds, 506, 183),
    MEMBER(ReturnSeries1FieldIds, 514, 186),

    // Read by the import writer, its preview, the Auto Entry wizard and the tax tips.
    MEMBER(FieldIdTable9, 174, 79),
    MEMBER(FieldIdTable9, 211, 154),
    MEMBER(FieldIdTable10, 102, 1),
    MEMBER(FieldIdTable10, 162, 251),
    MEMBER(FieldIdTable10, 174, 257),
    MEMBER(FieldIdTable10, 191, 170),
    MEMBER(FieldIdTable11, 361, 157),
    MEMBER(FieldIdTable11, 366, 164),
    MEMBER(FieldIdTable12, 45, 47),
    MEMBER(FieldIdTable12, 51, 48),
    MEMBER(FieldIdTable13, 121, 353),
    MEMBER(FieldIdTable14, 57, 180),
    MEMBER(FieldIdTable14, 86, 1),
    MEMBER(FieldIdTable14, 87, 2),
    MEMBER(FieldIdTable15, 236, 159),
    MEMBER(FieldIdTable15, 281, 217),
    MEMBER(FieldIdTable15, 288, 467),
    MEMBER(FieldIdTable15, 290, 26),
    MEMBER(FieldIdTable15, 377, 333),
    MEMBER(ImportTargetFieldIds, 80, 12),
    MEMBER(ImportTargetFieldIds, 83, 15),
    MEMBER(ImportTargetFieldIds, 167, 99),
    MEMBER(FieldIdTable17, 86, 78),
    MEMBER(FieldIdTable18, 337, 28),
    MEMBER(FieldIdTable19, 24, 34),
    MEMBER(FieldIdTable20, 21, 40),
    MEMBER(FieldIdTable21, 23, 10),
    MEMBER(FieldIdTable22, 78, 10),
    MEMBER(FieldIdTable23, 84, 35),
    MEMBER(FieldIdTable23, 108, 55),
    MEMBER(FieldIdTable23, 112, 59),
    MEMBER(FieldIdTable24, 83, 39),
    MEMBER(FieldIdTable24, 131, 57),

    // The first and last members of record 8.
    MEMBER(FieldIdTable8, 0, 22),
    MEMBER(FieldIdTable8, 75, 47),
};

// Looks at each pinned member from two sides: from the named object to its position and id, and
// from the position back to the id in the record's list. Two members that swapped places would
// keep their ids but fail on the position.
TEST(FieldIdTables, MembersThatCodeReadsHoldTheirIdsAtTheirPositions) {
    for (const Pinned& pinned : pinnedMembers) {
        SCOPED_TRACE(std::string(pinned.record) + " member " + std::to_string(pinned.position));
        const RecordFacts& record = recordNamed(pinned.record);
        // Comes first because a position has a meaning only for a member that lies inside the
        // record.
        ASSERT_TRUE(IdentifierTests::holds(record, &pinned.member));
        EXPECT_EQ(IdentifierTests::positionOf(record, pinned.member), pinned.position);
        EXPECT_EQ(pinned.member.getImmutableID(), pinned.id);
        // Reads the id by position instead of by name, which shows that memberIds lists the ids in
        // member order. The tests that compare slices of the list depend on that.
        EXPECT_EQ(memberIds(record)[pinned.position], pinned.id);
    }
}

// Like the pinned members but without a position: these must lie in the named record and carry
// their id, and may move within it.
TEST(FieldIdTables, MembersReadOnlyByIdBelongToTheirRecords) {
    struct Case {
        const char* record;
        const MVImmutableIdentifier& member;
        int id;
    };
    const Case cases[] = {
        {"FieldIdTable7", FieldIdTable7.Field393, 393},
        {"FieldIdTable7", FieldIdTable7.Field394, 394},
        {"FieldIdTable7", FieldIdTable7.Field369, 369},
        {"FieldIdTable8", FieldIdTable8.Field20, 20},
        {"FieldIdTable8", FieldIdTable8.Field21, 21},
        {"FieldIdTable8", FieldIdTable8.Field44, 44},
        {"ReturnSeries3FieldIds", ReturnSeries3FieldIds.Field5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The address is compared because ids repeat between records; id 5, for one, is also a
        // field of TaxpayerInfoFieldIds. An equal id alone would not show which record the member
        // came from.
        EXPECT_TRUE(IdentifierTests::holds(recordNamed(c.record), &c.member));
        EXPECT_EQ(c.member.getImmutableID(), c.id);
    }
}

// Part of the record is laid out as 20 rows of 14 members starting at position 142. The first and
// last rows are compared in full, and the rows between them only in their twelfth column.
TEST(FieldIdTables, TaxTipRowsRepeatTheirPatternAndTheTwelfthColumnIsReadByName) {
    std::vector<int> ids = memberIds(recordNamed("TaxTipFieldIds"));
    ASSERT_EQ(ids.size(), 884u);
    const std::vector<int> row0{223, 872, 202, 7, 8, 932, 10, 11, 12, 288, 289, 6, 1013, 1035};
    const std::vector<int> row19{242, 891, 221, 178, 179, 951, 181, 182, 183, 326, 327, 177, 1032, 1054};
    // Row 0 takes positions 142 to 155, and row 19 starts at 142 + 14 * 19 = 408. From row to row
    // a column grows by a fixed step of 1, 2 or 9: over 19 rows the first goes from 223 to 242,
    // the tenth from 288 to 326 and the fourth from 7 to 178.
    EXPECT_EQ(std::vector<int>(ids.begin() + 142, ids.begin() + 156), row0);
    EXPECT_EQ(std::vector<int>(ids.begin() + 408, ids.begin() + 422), row19);

    // The tax tips read these twenty, one per row.
    const MVImmutableIdentifier* twelfth[] = {
        &TaxTipFieldIds.Field6,   &TaxTipFieldIds.Field15,  &TaxTipFieldIds.Field24,
        &TaxTipFieldIds.Field33,  &TaxTipFieldIds.Field42,  &TaxTipFieldIds.Field51,
        &TaxTipFieldIds.Field60,  &TaxTipFieldIds.Field69,  &TaxTipFieldIds.Field78,
        &TaxTipFieldIds.Field87,  &TaxTipFieldIds.Field96,  &TaxTipFieldIds.Field105,
        &TaxTipFieldIds.Field114, &TaxTipFieldIds.Field123, &TaxTipFieldIds.Field132,
        &TaxTipFieldIds.Field141, &TaxTipFieldIds.Field150, &TaxTipFieldIds.Field159,
        &TaxTipFieldIds.Field168, &TaxTipFieldIds.Field177,
    };
    for (int row = 0; row < 20; ++row) {
        SCOPED_TRACE(row);
        // The twelfth column is 11 places into a row, so row 0 has it at 142 + 11 = 153. Row 19
        // has it at 153 + 14 * 19 = 419.
        EXPECT_EQ(IdentifierTests::positionOf(recordNamed("TaxTipFieldIds"), *twelfth[row]), 153 + 14 * row);
        // This column steps by 9: row 0 holds id 6, row 1 holds 15 and row 19 holds 6 + 171 = 177,
        // the same value as in row19 above.
        EXPECT_EQ(twelfth[row]->getImmutableID(), 6 + 9 * row);
    }
}

// Compares the first few ids of a record in member order. The lists are not sorted, so a generator
// that put members in id order would fail here although counts and bounds still matched.
TEST(FieldIdTables, OpeningMembersAreAsListed) {
    struct Case {
        const char* record;
        // The lists may differ in length; only as many members are compared as are listed.
        std::vector<int> opening;
    };
    const Case cases[] = {
        {"ReturnSeries2FieldIds", {162, 176, 238, 255, 156, 157, 202, 203, 227, 159}},
        {"ReturnSeries1FieldIds", {524, 525, 526, 527, 528, 520, 521, 522, 523, 410, 409}},
        {"FieldIdTable9", {218, 219, 220, 221, 222, 223, 224, 225, 217, 55}},
        {"FieldIdTable10", {176, 242, 177, 179, 20757, 27748, 180, 210, 211, 182}},
        {"FieldIdTable11", {437, 286, 551, 434, 271, 272, 548, 552, 554, 553}},
        {"FieldIdTable14", {105, 106, 104, 75, 76, 77, 73, 58, 56, 59}},
        {"FieldIdTable15", {198, 442, 443, 444, 445, 446, 197, 193, 194, 195}},
        {"FieldIdTable18", {465, 210, 217, 218, 219, 220, 221, 222, 223, 226}},
        {"FieldIdTable19", {63, 24, 65, 25, 26, 27, 243, 244, 245, 246}},
        {"FieldIdTable20", {47, 46, 45}},
        {"FieldIdTable24", {175, 176, 334, 335, 336, 3, 218, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::vector<int> ids = memberIds(recordNamed(c.record));
        // Guards the slice below, which would run past the end of a shorter record.
        ASSERT_GE(ids.size(), c.opening.size());
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c.opening.size())),
                  c.opening);
    }
}

// Records whose split at 10000 has bounds of its own on each side.
TEST(FieldIdTables, SplitRecordsKeepEachSideWithinItsBounds) {
    // The count, smallest and largest id on each side of the cut. The two counts add up to the
    // record's size: FieldIdTable9 has 285 + 36 = 321 members.
    struct Case {
        const char* record;
        int lowCount, lowFirst, lowLast, highCount, highFirst, highLast;
    };
    const Case cases[] = {
        {"FieldIdTable9", 285, 6, 359, 36, 15584, 37564},   {"FieldIdTable10", 212, 1, 295, 43, 10490, 38399},
        {"FieldIdTable11", 338, 2, 808, 29, 12320, 38006},  {"FieldIdTable14", 163, 1, 233, 34, 12319, 38400},
        {"FieldIdTable15", 408, 5, 471, 29, 10479, 27778},  {"FieldIdTable18", 442, 1, 469, 52, 12334, 37187},
        {"FieldIdTable19", 244, 1, 309, 471, 10334, 38019}, {"FieldIdTable24", 268, 3, 336, 20, 18058, 34636},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::vector<int> low, high;
        // Uses the same strict cut as the above10000 count, so 10000 itself would go to the low
        // side.
        for (int id : memberIds(recordNamed(c.record))) {
            (id > 10000 ? high : low).push_back(id);
        }
        std::sort(low.begin(), low.end());
        std::sort(high.begin(), high.end());
        // Both sizes are asserted before front and back are used, as these are undefined on an
        // empty vector. The expected counts are all above zero.
        ASSERT_EQ(low.size(), static_cast<std::size_t>(c.lowCount));
        ASSERT_EQ(high.size(), static_cast<std::size_t>(c.highCount));
        EXPECT_EQ(low.front(), c.lowFirst);
        EXPECT_EQ(low.back(), c.lowLast);
        EXPECT_EQ(high.front(), c.highFirst);
        EXPECT_EQ(high.back(), c.highLast);
    }
}

// The ids from first to last, both included, in ascending order and without the excluded ones:
// run(1, 4, {3}) gives 1, 2, 4. It is empty when last is below first.
std::vector<int> run(int first, int last, std::set<int> without = {}) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        if (!without.count(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The first record is compared in member order, the other two as sorted lists. Sorting keeps
// repeats, so an id that occurred twice would still fail against a run that has each id once.
TEST(FieldIdTables, RunsAndSetsOfTheImportRecords) {
    std::vector<int> importTargets = memberIds(recordNamed("ImportTargetFieldIds"));
    ASSERT_EQ(importTargets.size(), 321u);
    // Positions 78 to 167 are 90 members, as many as the ids 10 to 99. Within this stretch the id
    // is the position less 68, so position 80 holds id 12, as pinned above.
    EXPECT_EQ(std::vector<int>(importTargets.begin() + 78, importTargets.begin() + 168), run(10, 99));

    std::vector<int> table21 = memberIds(recordNamed("FieldIdTable21"));
    std::sort(table21.begin(), table21.end());
    // 70 ids less the 6 left out makes 64 members.
    EXPECT_EQ(table21, run(1, 70, {14, 24, 31, 35, 39, 40}));

    std::vector<int> table23 = memberIds(recordNamed("FieldIdTable23"));
    std::sort(table23.begin(), table23.end());
    // 3 to 183 is 181 ids, less the 11 left out makes 170 members.
    EXPECT_EQ(table23, run(3, 183, {12, 13, 16, 17, 18, 37, 106, 112, 113, 114, 117}));
}

// The set names seven of the first eight records; the remaining one must not have id 1.
TEST(FieldIdTables, IdOneIsAFieldOfEveryEarlyRecordButTheThird) {
    const std::set<std::string> withIdOne{"TaxpayerInfoFieldIds",  "TaxTipFieldIds", "ReturnSeries2FieldIds",
                                          "ReturnSeries1FieldIds", "FieldIdTable6",  "FieldIdTable7",
                                          "FieldIdTable8"};
    for (std::size_t number = 1; number <= 8; ++number) {
        const RecordFacts& record = allRecords()[number - 1];
        std::vector<int> ids = memberIds(record);
        bool hasOne = std::find(ids.begin(), ids.end(), 1) != ids.end();
        // Comparing the two booleans checks both directions: a listed record without id 1 fails,
        // and so does an unlisted record that has it.
        EXPECT_EQ(hasOne, withIdOne.count(record.name) == 1) << record.name;
    }
}

} // namespace
