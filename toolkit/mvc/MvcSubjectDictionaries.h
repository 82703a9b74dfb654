#pragma once

#include <vector>

#include "core/mvc/MvcNotifyDictionary.h"

namespace MvcMgmt {

class MvcObserver;
class MvcSubject;

// The subject half shared by models and viewports: an own notification
// dictionary (null until set) and further attached dictionaries, notified
// after it in the order they were attached. The subject passes itself to
// the operations that notify or post.
class MvcSubjectDictionaries {
public:
    MvcNotifyDictionaryPtr removeDictionary(const MvcNotifyDictionaryPtr& dictionary);
    // Attaches it unless it is attached already.
    void addDictionary(const MvcNotifyDictionaryPtr& dictionary);
    void setNotifyDictionary(const MvcNotifyDictionaryPtr& dictionary) { m_own = dictionary; }
    void notify(MvcSubject* subject, const MvcMessagePtr& message);
    void postNotify(MvcSubject* subject, const MvcMessagePtr& message);
    // These three need the own dictionary to be set.
    void removeObserver(MvcObserver* observer, const MvcMessagePtr& message);
    void addObserver(MvcObserver* observer, const MvcMessagePtr& message);
    bool hasObserver(MvcObserver* observer, const MvcMessagePtr& message) const;

private:
    MvcNotifyDictionaryPtr m_own;
    std::vector<MvcNotifyDictionaryPtr> m_attached;
};

} // namespace MvcMgmt
