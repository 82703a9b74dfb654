#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"

namespace IdentifierTests {

// One construction or destruction of an identifier, as the lifetime hook saw it.
struct LifetimeEvent {
    Primitives::IdentifierLifetimeEvent event;
    const void* address;
    int id;

    bool operator==(const LifetimeEvent&) const = default;
};

// Every identifier built from before the identifier constants until the first
// test starts: the constants' whole start-up sequence and any copy that a later
// start-up initialiser took.
const std::vector<LifetimeEvent>& startupTrace();

// A field-identifier record as the tests know it.
struct RecordFacts {
    std::string name;
    const void* address;
    std::size_t size;
    int members;
    int smallest;
    int largest;
    int above10000;
};

// The 24 records in the order they are built.
const std::vector<RecordFacts>& allRecords();

// Whether the address lies inside the record object.
bool holds(const RecordFacts& record, const void* address);

// The position of a member in its record, counted from 0 in declaration order.
std::ptrdiff_t positionOf(const RecordFacts& record, const Primitives::MVImmutableIdentifier& member);

// The ids of the record's members in position order, read from the start-up
// trace (the members of a record cannot be iterated otherwise).
std::vector<int> memberIds(const RecordFacts& record);

const RecordFacts& recordNamed(const std::string& name);

} // namespace IdentifierTests
