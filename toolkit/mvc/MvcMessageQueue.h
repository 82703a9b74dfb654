#pragma once

#include <deque>

#include "core/mvc/MvcMessage.h"

namespace MvcMgmt {

class MvcSubject;

// The messages subjects posted for delivery at idle time, first in, first
// out. The dispatcher owns the one queue; destroying it drops what is still
// queued undelivered.
class MvcMessageQueue {
public:
    // A subject and the message it posted (shared, not copied).
    struct SubjectMessage {
        MvcSubject* subject;
        MvcMessagePtr message;
    };
    SMARTPOINTERS_DECLARE_PTR(SubjectMessagePtr, SubjectMessage);

    MvcMessageQueue() = default;
    MvcMessageQueue(const MvcMessageQueue&) = delete;
    MvcMessageQueue& operator=(const MvcMessageQueue&) = delete;
    virtual ~MvcMessageQueue() = default;

    void post(const MvcMessagePtr& message, MvcSubject* subject);
    // The front entry; on an empty queue an entry with a null subject and a
    // null message.
    SubjectMessagePtr pop();
    bool isEmpty() const { return m_entries.empty(); }
    // Has the front entry's subject notify its observers with the entry's
    // message. False when there was nothing to deliver.
    bool deliverOne();
    // Drops every entry of the subject; a subject calls it as it dies, so
    // that nothing is delivered to it afterwards.
    void discard(const MvcSubject* subject);

private:
    std::deque<SubjectMessage> m_entries;
};

} // namespace MvcMgmt
