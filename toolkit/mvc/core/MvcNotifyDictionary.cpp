/*
 * Files observers under message ids and updates those registered for a message's id in the order
 * they were added. Only the id matters for lookup, so any message with the same id will do to
 * register or remove an observer.
 */
#include "toolkit/mvc/core/MvcNotifyDictionary.h"

#include <algorithm>

#include "toolkit/mvc/core/MvcObserver.h"

namespace MvcMgmt {

void MvcNotifyDictionary::addObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    // A new id gets an empty slot here, which the next check fills with a list.
    std::unique_ptr<ObserverList>& list = m_observers[message->getId()];
    if (!list)
        list = std::make_unique<ObserverList>();
    // An observer added twice for one id is updated once, and a single removal detaches it.
    if (std::find(list->begin(), list->end(), observer) == list->end())
        list->push_back(observer);
}

void MvcNotifyDictionary::notify(MvcSubject* subject, const MvcMessagePtr& message) {
    const short id = message->getId();
    auto found = m_observers.find(id);
    if (found == m_observers.end())
        return;
    // Looping over a copy keeps the iteration valid while observers add or remove entries; one
    // added during the loop waits for the next message.
    const ObserverList snapshot = *found->second;
    for (MvcObserver* observer : snapshot) {
        // An observer may detach others (or itself) from inside update.
        if (!hasObserversFor(id))
            return;
        // Looked up afresh each round, since removing the last observer destroys the list. With A,
        // B and C registered, if A detaches B, B is skipped and C is still updated.
        const ObserverList& live = *m_observers.find(id)->second;
        if (std::find(live.begin(), live.end(), observer) == live.end())
            continue;
        observer->update(subject, message);
    }
}

MvcObserver* MvcNotifyDictionary::removeObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    auto found = m_observers.find(message->getId());
    if (found == m_observers.end())
        return nullptr;
    ObserverList& list = *found->second;
    auto at = std::find(list.begin(), list.end(), observer);
    if (at == list.end())
        return nullptr;
    list.erase(at);
    if (list.empty())
        m_observers.erase(found);
    return observer;
}

bool MvcNotifyDictionary::hasObserver(MvcObserver* observer, const MvcMessagePtr& message) const {
    auto found = m_observers.find(message->getId());
    if (found == m_observers.end())
        return false;
    const ObserverList& list = *found->second;
    return std::find(list.begin(), list.end(), observer) != list.end();
}

} // namespace MvcMgmt
