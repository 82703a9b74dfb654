#pragma once

#include "core/mvc/MvcSubject.h"
#include "toolkit/mvc/MvcSubjectDictionaries.h"

namespace MvcMgmt {

// A subject with an own notification dictionary and attached ones.
// notify reaches the observers of the own dictionary first, then those of
// each attached dictionary; postNotify queues the message for the
// dispatcher's idle delivery. A model has no own dictionary until one is
// set, and needs one before observers can register.
class MvcModel : public MvcSubject {
public:
    MvcModel() = default;
    MvcModel(const MvcModel&) = delete;
    MvcModel& operator=(const MvcModel&) = delete;
    // Messages it posted and that are still queued die with it.
    ~MvcModel() override;

    MvcNotifyDictionaryPtr removeDictionary(MvcNotifyDictionaryPtr dictionary) override;
    void addDictionary(MvcNotifyDictionaryPtr dictionary) override;
    void setNotifyDictionary(MvcNotifyDictionaryPtr dictionary) override;
    void notify(const MvcMessagePtr& message) override;
    void postNotify(const MvcMessagePtr& message) override;
    void removeObserver(MvcObserver* observer, const MvcMessagePtr& message) override;
    void addObserver(MvcObserver* observer, const MvcMessagePtr& message) override;
    virtual bool hasObserver(MvcObserver* observer, const MvcMessagePtr& message);

private:
    MvcSubjectDictionaries m_dictionaries;
};

} // namespace MvcMgmt
