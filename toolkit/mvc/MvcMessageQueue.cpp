/*
 * Holds posted messages until deliverOne takes the front entry and has its subject notify. Entries
 * point to their subjects without owning them, so a subject must be discarded before it dies.
 */
#include "toolkit/mvc/MvcMessageQueue.h"

#include <algorithm>

#include "core/mvc/MvcSubject.h"

namespace MvcMgmt {

void MvcMessageQueue::post(const MvcMessagePtr& message, MvcSubject* subject) {
    m_entries.push_back(SubjectMessage{subject, message});
}

MvcMessageQueue::SubjectMessagePtr MvcMessageQueue::pop() {
    if (m_entries.empty())
        return SubjectMessagePtr(new SubjectMessage{nullptr, MvcMessagePtr()});
    SubjectMessagePtr front(new SubjectMessage(m_entries.front()));
    m_entries.pop_front();
    return front;
}

bool MvcMessageQueue::deliverOne() {
    if (m_entries.empty())
        return false;
    // The entry leaves the queue before notify runs, so observers may post or discard meanwhile
    // without disturbing it.
    const SubjectMessagePtr entry = pop();
    entry->subject->notify(entry->message);
    return true;
}

void MvcMessageQueue::discard(const MvcSubject* subject) {
    std::erase_if(m_entries, [subject](const SubjectMessage& entry) { return entry.subject == subject; });
}

} // namespace MvcMgmt
