/*
 * Records each identifier event from just before the identifier constants are built until the
 * tests begin, and holds the expected facts of the 24 records to check the trace against. The
 * recorder's constructor installs recordEvent as the lifetime hook, which appends to the
 * recorder's own vector through g_trace. A test environment takes the hook out again. The lookups
 * at the end match the addresses in the trace against the range each record occupies.
 */
#include "identifiers/tests/StartupTrace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "identifiers/FieldIdTables.h"
#include "identifiers/IdentifierInitPriority.h"

namespace IdentifierTests {

namespace {

using Primitives::IdentifierLifetimeEvent;
using Primitives::MVImmutableIdentifier;

std::vector<LifetimeEvent>* g_trace = nullptr;

void recordEvent(IdentifierLifetimeEvent event, const MVImmutableIdentifier& identifier) noexcept {
    g_trace->push_back({event, &identifier, identifier.getImmutableID()});
}

// Starts recording just before the identifier constants are built: its
// priority is one step ahead of theirs.
struct StartupRecorder {
    StartupRecorder() {
        // g_trace is set before the hook is installed, because recordEvent dereferences it without
        // a check.
        g_trace = &m_trace;
        Primitives::setIdentifierLifetimeHook(recordEvent);
    }
    ~StartupRecorder() { stop(); }
    void stop() {
        // Clears the hook only while it is still recordEvent, so a hook that a test has installed,
        // as the exit test does in its child process, survives the recorder's destructor.
        if (Primitives::g_identifierLifetimeHook == recordEvent) {
            Primitives::setIdentifierLifetimeHook(nullptr);
        }
    }

    std::vector<LifetimeEvent> m_trace;
};

[[gnu::init_priority(MAVLET_IDENTIFIERS_INIT_PRIORITY - 1)]] StartupRecorder g_recorder;

// Ends the recording when the tests begin, so that identifiers made by tests
// do not mix with those of start-up.
class StopRecordingBeforeTests : public ::testing::Environment {
public:
    void SetUp() override { g_recorder.stop(); }
};

[[maybe_unused]] ::testing::Environment* const g_stopRecording =
    ::testing::AddGlobalTestEnvironment(new StopRecordingBeforeTests);

// The facts of a record, its name, address and size taken from the object itself.
#define RECORD(name, ...) RecordFacts(#name, &name, sizeof(name), __VA_ARGS__)

} // namespace

const std::vector<LifetimeEvent>& startupTrace() {
    return g_recorder.m_trace;
}

const std::vector<RecordFacts>& allRecords() {
    // The four numbers fill members, smallest, largest and above10000: TaxTipFieldIds has 884
    // members with ids from 1 to 32400, 75 of them above 10000. The entries must stay in build
    // order, since the start-up test walks them beside the trace.
    static const std::vector<RecordFacts> records{
        RECORD(TaxpayerInfoFieldIds, 1096, 1, 38501, 237),
        RECORD(TaxTipFieldIds, 884, 1, 32400, 75),
        RECORD(ReturnSeries3FieldIds, 127, 5, 34832, 9),
        RECORD(ReturnSeries2FieldIds, 323, 1, 38000, 50),
        RECORD(ReturnSeries1FieldIds, 539, 1, 38397, 73),
        RECORD(FieldIdTable6, 158, 1, 38084, 11),
        RECORD(FieldIdTable7, 409, 1, 34133, 10),
        RECORD(FieldIdTable8, 76, 1, 38008, 21),
        RECORD(FieldIdTable9, 321, 6, 37564, 36),
        RECORD(FieldIdTable10, 255, 1, 38399, 43),
        RECORD(FieldIdTable11, 367, 2, 38006, 29),
        RECORD(FieldIdTable12, 108, 1, 37947, 10),
        RECORD(FieldIdTable13, 214, 1, 32200, 6),
        RECORD(FieldIdTable14, 197, 1, 38400, 34),
        RECORD(FieldIdTable15, 437, 5, 27778, 29),
        RECORD(ImportTargetFieldIds, 321, 1, 27293, 55),
        RECORD(FieldIdTable17, 92, 31, 21567, 12),
        RECORD(FieldIdTable18, 494, 1, 37187, 52),
        RECORD(FieldIdTable19, 715, 1, 38019, 471),
        RECORD(FieldIdTable20, 58, 1, 35584, 13),
        RECORD(FieldIdTable21, 64, 1, 70, 0),
        RECORD(FieldIdTable22, 170, 1, 27799, 4),
        RECORD(FieldIdTable23, 170, 3, 183, 0),
        RECORD(FieldIdTable24, 288, 3, 34636, 20),
    };
    return records;
}

bool holds(const RecordFacts& record, const void* address) {
    auto begin = reinterpret_cast<std::uintptr_t>(record.address);
    auto at = reinterpret_cast<std::uintptr_t>(address);
    // The end is excluded, so the first member of a record placed directly behind this one is not
    // counted as held.
    return at >= begin && at < begin + record.size;
}

std::ptrdiff_t positionOf(const RecordFacts& record, const MVImmutableIdentifier& member) {
    // The member must lie inside the record: the subtraction is unsigned and would wrap for a
    // lower address. An offset of three identifier sizes gives position 3.
    auto offset =
        reinterpret_cast<std::uintptr_t>(&member) - reinterpret_cast<std::uintptr_t>(record.address);
    return static_cast<std::ptrdiff_t>(offset / sizeof(MVImmutableIdentifier));
}

std::vector<int> memberIds(const RecordFacts& record) {
    std::vector<int> ids;
    for (const LifetimeEvent& event : startupTrace()) {
        // Testing the address drops the form constants and later copies. What remains is in
        // construction order, which the start-up test shows to be declaration order.
        if (event.event == IdentifierLifetimeEvent::Constructed && holds(record, event.address)) {
            ids.push_back(event.id);
        }
    }
    return ids;
}

const RecordFacts& recordNamed(const std::string& name) {
    for (const RecordFacts& record : allRecords()) {
        if (record.name == name) {
            return record;
        }
    }
    throw std::invalid_argument("no record " + name);
}

} // namespace IdentifierTests
