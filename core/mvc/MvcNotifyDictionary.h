#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/mvc/MvcMessage.h"

namespace MvcMgmt {

class MvcObserver;
class MvcSubject;

// Maps a message id to the observers registered for it, in registration
// order. The dictionary owns the lists, not the observers.
class MvcNotifyDictionary {
public:
    MvcNotifyDictionary() = default;
    MvcNotifyDictionary(const MvcNotifyDictionary&) = delete;
    MvcNotifyDictionary& operator=(const MvcNotifyDictionary&) = delete;
    virtual ~MvcNotifyDictionary() = default;

    // Registers the observer for the message's id; a second registration of
    // the same pair changes nothing.
    virtual void addObserver(MvcObserver* observer, const MvcMessagePtr& message);

    // Calls update on every observer registered for the message's id. The walk
    // goes over the list as it stood when the call began: an observer removed
    // meanwhile and not yet called is skipped, one added meanwhile is not
    // called this time.
    virtual void notify(MvcSubject* subject, const MvcMessagePtr& message);

    // Returns the observer, or null when it was not registered for the id. An
    // id whose list becomes empty is erased.
    MvcObserver* removeObserver(MvcObserver* observer, const MvcMessagePtr& message);
    bool hasObserver(MvcObserver* observer, const MvcMessagePtr& message) const;

    bool hasObserversFor(short id) const { return m_observers.count(id) != 0; }

private:
    using ObserverList = std::vector<MvcObserver*>;

    bool isRegistered(short id, MvcObserver* observer) const;

    std::map<short, std::unique_ptr<ObserverList>> m_observers;
    std::uint64_t m_removals = 0; // lets a running notify see that its snapshot went stale
};

SMARTPOINTERS_DECLARE_PTR(MvcNotifyDictionaryPtr, MvcNotifyDictionary);

} // namespace MvcMgmt
