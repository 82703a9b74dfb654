#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace TopicMgmt {

// How far the user got with a topic; the numbers are fixed.
enum TopicStatus {
    kTopicStatus_Complete = 0,
    kTopicStatus_NotStarted = 1,
    kTopicStatus_NotApplicable = 2,
    kTopicStatus_InProgress = 3,
    kTopicStatus_Reviewed = 4
};

// One topic of the interview outline.
class Topic {
public:
    struct Definition {
        int id = 0;
        std::string name;
        std::string title;
        int nestingLevel = 1; // 1 for a root topic
        // For a topic whose instances are rows of one form copy, the rows a
        // copy holds; 0 when each instance is a copy of its own.
        int rowsPerFormCopy = 0;
    };

    explicit Topic(Definition definition);

    const Definition& get() const { return m_definition; }
    TopicStatus getStatus() const { return m_status; }
    void setStatus(TopicStatus status) { m_status = status; }

private:
    Definition m_definition;
    TopicStatus m_status = kTopicStatus_NotStarted;
};

SMARTPOINTERS_DECLARE_PTR(TopicPtr, Topic);

} // namespace TopicMgmt
