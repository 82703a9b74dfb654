#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "identifiers/tests/StartupTrace.h"

namespace {

using IdentifierTests::allRecords;
using IdentifierTests::LifetimeEvent;
using IdentifierTests::RecordFacts;
using IdentifierTests::startupTrace;
using Primitives::IdentifierLifetimeEvent;
using Primitives::MVImmutableFormIdentifier;

// Stands in for the review wizard's global copy of the taxpayer-information
// form: an ordinary start-up initialiser in another translation unit, linked
// ahead of the identifier library. It carries no init_priority, so the linker
// runs it after the whole identifier sequence.
const MVImmutableFormIdentifier g_reviewWizardForm = FormIds::Form92;

constexpr int FormConstants = 174;

int recordMembers() {
    int total = 0;
    for (const RecordFacts& record : allRecords()) {
        total += record.members;
    }
    return total;
}

// The construction events of the sequence: the form constants, then every record member.
std::vector<LifetimeEvent> startupSequence() {
    const std::vector<LifetimeEvent>& trace = startupTrace();
    std::size_t length = std::min<std::size_t>(trace.size(), FormConstants + recordMembers());
    return {trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(length)};
}

TEST(StartupOrder, FormConstantsThenRecordsOneToTwentyFourEachInDeclarationOrder) {
    std::vector<LifetimeEvent> sequence = startupSequence();
    ASSERT_EQ(sequence.size(), static_cast<std::size_t>(FormConstants + recordMembers()));
    for (const LifetimeEvent& event : sequence) {
        ASSERT_EQ(event.event, IdentifierLifetimeEvent::Constructed);
    }

    // The form constants come first and lie in no record.
    EXPECT_EQ(sequence.front().address, &FormIds::Form1);
    EXPECT_EQ(sequence[FormConstants - 1].address, &FormIds::Form34814);
    for (int i = 0; i < FormConstants; ++i) {
        for (const RecordFacts& record : allRecords()) {
            ASSERT_FALSE(IdentifierTests::holds(record, sequence[i].address)) << "event " << i;
        }
    }

    // Then each record whole, one after the other, members in rising address
    // (declaration) order, every member built exactly once.
    std::size_t at = FormConstants;
    for (const RecordFacts& record : allRecords()) {
        SCOPED_TRACE(record.name);
        for (int position = 0; position < record.members; ++position, ++at) {
            const char* expected =
                static_cast<const char*>(record.address) +
                static_cast<std::size_t>(position) * sizeof(Primitives::MVImmutableIdentifier);
            ASSERT_EQ(sequence[at].address, expected) << "position " << position;
        }
    }
}

TEST(StartupOrder, LaterStartupInitialiserCopiesABuiltFormConstant) {
    EXPECT_EQ(g_reviewWizardForm.getImmutableID(), 92);
    EXPECT_EQ(g_reviewWizardForm, FormIds::Form92);
    EXPECT_FALSE(g_reviewWizardForm.getFlag());

    // The copy was made after the last member of the last record was built.
    const std::vector<LifetimeEvent>& trace = startupTrace();
    auto copy = std::find_if(trace.begin(), trace.end(),
                             [](const LifetimeEvent& e) { return e.address == &g_reviewWizardForm; });
    ASSERT_NE(copy, trace.end());
    EXPECT_EQ(copy->id, 92);
    EXPECT_GE(copy - trace.begin(), FormConstants + recordMembers());
}

// Runs the normal exit of a copy of this process and answers what the lifetime
// hook saw on the way out.
std::vector<LifetimeEvent> eventsAtExit() {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        static int out = fds[1];
        Primitives::setIdentifierLifetimeHook(
            [](IdentifierLifetimeEvent event, const Primitives::MVImmutableIdentifier& identifier) noexcept {
                LifetimeEvent seen{event, &identifier, identifier.getImmutableID()};
                [[maybe_unused]] ssize_t written = write(out, &seen, sizeof seen);
            });
        std::exit(0);
    }
    close(fds[1]);
    std::vector<LifetimeEvent> events;
    LifetimeEvent event;
    while (read(fds[0], &event, sizeof event) == static_cast<ssize_t>(sizeof event)) {
        events.push_back(event);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return events;
}

TEST(StartupOrder, ExitDestroysTheSequenceInReverseAfterEverythingElse) {
    std::vector<LifetimeEvent> sequence = startupSequence();
    std::vector<LifetimeEvent> atExit = eventsAtExit();
    ASSERT_GE(atExit.size(), sequence.size());

    // The sequence is the last thing destroyed, exactly in reverse: the last
    // member of the last record first, form constant 1 last.
    std::vector<LifetimeEvent> tail(atExit.end() - static_cast<std::ptrdiff_t>(sequence.size()),
                                    atExit.end());
    std::vector<LifetimeEvent> expected(sequence.rbegin(), sequence.rend());
    for (LifetimeEvent& e : expected) {
        e.event = IdentifierLifetimeEvent::Destroyed;
    }
    EXPECT_TRUE(tail == expected);
    const RecordFacts& last = allRecords().back();
    EXPECT_EQ(tail.front().address, static_cast<const char*>(last.address) +
                                        (last.members - 1) * sizeof(Primitives::MVImmutableIdentifier));
    EXPECT_EQ(tail.back().address, &FormIds::Form1);

    // The review wizard's copy went before any of them.
    auto copy = std::find_if(atExit.begin(), atExit.end(),
                             [](const LifetimeEvent& e) { return e.address == &g_reviewWizardForm; });
    ASSERT_NE(copy, atExit.end());
    EXPECT_LT(copy - atExit.begin(),
              atExit.end() - atExit.begin() - static_cast<std::ptrdiff_t>(sequence.size()));
}

} // namespace
