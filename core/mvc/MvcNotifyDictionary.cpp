#include "core/mvc/MvcNotifyDictionary.h"

#include <algorithm>

#include "core/mvc/MvcObserver.h"

namespace MvcMgmt {

void MvcNotifyDictionary::addObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    std::unique_ptr<ObserverList>& list = m_observers[message->getId()];
    if (!list)
        list = std::make_unique<ObserverList>();
    if (std::find(list->begin(), list->end(), observer) == list->end())
        list->push_back(observer);
}

void MvcNotifyDictionary::notify(MvcSubject* subject, const MvcMessagePtr& message) {
    const short id = message->getId();
    auto found = m_observers.find(id);
    if (found == m_observers.end())
        return;
    const ObserverList snapshot = *found->second;
    // An observer may detach others (or itself) from inside update. Until some
    // removal happens every observer of the snapshot is still registered, so
    // the live list is only searched once one has.
    const std::uint64_t removalsBefore = m_removals;
    for (MvcObserver* observer : snapshot) {
        if (m_removals != removalsBefore && !isRegistered(id, observer))
            continue;
        observer->update(subject, message);
    }
}

bool MvcNotifyDictionary::isRegistered(short id, MvcObserver* observer) const {
    auto found = m_observers.find(id);
    if (found == m_observers.end())
        return false;
    const ObserverList& list = *found->second;
    return std::find(list.begin(), list.end(), observer) != list.end();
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
    ++m_removals;
    if (list.empty())
        m_observers.erase(found);
    return observer;
}

bool MvcNotifyDictionary::hasObserver(MvcObserver* observer, const MvcMessagePtr& message) const {
    return isRegistered(message->getId(), observer);
}

} // namespace MvcMgmt
