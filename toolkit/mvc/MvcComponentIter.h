#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/mvc/MvcComponent.h"

namespace MvcMgmt {

// Walks a container's children in order: while not isDone, take nextField
// and advance. It reads the live list by position, so children added or
// removed meanwhile shift what it sees but never leave it dangling.
class MvcComponentIter {
public:
    explicit MvcComponentIter(const std::vector<MvcComponentPtr>& children) : m_children(&children) {}

    bool isDone() const { return m_position >= m_children->size(); }
    // The child at the position, without moving; throws past the end.
    MvcComponentPtr nextField() const;
    void advance();

private:
    const std::vector<MvcComponentPtr>* m_children;
    std::size_t m_position = 0;
};

} // namespace MvcMgmt
