#pragma once

#include <utility>
#include <vector>

#include "core/mvc/MvcSubject.h"

namespace DataMgmt {

// The subject the data tier's observers are told about. It delivers every
// message at once, through its dictionary and then the dictionaries added
// to it; it never queues one, so postNotify delivers at once too.
class DataTierSubject : public MvcMgmt::MvcSubject {
public:
    explicit DataTierSubject(MvcMgmt::MvcNotifyDictionaryPtr dictionary)
        : m_dictionary(std::move(dictionary)) {}

    MvcMgmt::MvcNotifyDictionaryPtr removeDictionary(MvcMgmt::MvcNotifyDictionaryPtr dictionary) override;
    void addDictionary(MvcMgmt::MvcNotifyDictionaryPtr dictionary) override;
    void setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr dictionary) override;
    void notify(const MvcMgmt::MvcMessagePtr& message) override;
    void postNotify(const MvcMgmt::MvcMessagePtr& message) override;
    void removeObserver(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) override;
    void addObserver(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) override;

private:
    MvcMgmt::MvcNotifyDictionaryPtr m_dictionary;
    std::vector<MvcMgmt::MvcNotifyDictionaryPtr> m_added;
};

} // namespace DataMgmt
