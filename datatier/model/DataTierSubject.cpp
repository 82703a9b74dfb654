#include "datatier/model/DataTierSubject.h"

#include <algorithm>

namespace DataMgmt {

MvcMgmt::MvcNotifyDictionaryPtr
DataTierSubject::removeDictionary(MvcMgmt::MvcNotifyDictionaryPtr dictionary) {
    const auto found = std::find_if(m_added.begin(), m_added.end(),
                                    [&](const auto& added) { return added.get() == dictionary.get(); });
    if (found == m_added.end())
        return MvcMgmt::MvcNotifyDictionaryPtr();
    m_added.erase(found);
    return dictionary;
}

void DataTierSubject::addDictionary(MvcMgmt::MvcNotifyDictionaryPtr dictionary) {
    m_added.push_back(dictionary);
}

void DataTierSubject::setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr dictionary) {
    m_dictionary = dictionary;
}

void DataTierSubject::notify(const MvcMgmt::MvcMessagePtr& message) {
    // Copies: an observer may change the subject while it is told.
    const MvcMgmt::MvcNotifyDictionaryPtr own = m_dictionary;
    const std::vector<MvcMgmt::MvcNotifyDictionaryPtr> added = m_added;
    if (!own.isNull())
        own->notify(this, message);
    for (const auto& dictionary : added)
        dictionary->notify(this, message);
}

void DataTierSubject::postNotify(const MvcMgmt::MvcMessagePtr& message) {
    notify(message);
}

void DataTierSubject::removeObserver(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) {
    if (!m_dictionary.isNull())
        m_dictionary->removeObserver(observer, message);
}

void DataTierSubject::addObserver(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) {
    if (!m_dictionary.isNull())
        m_dictionary->addObserver(observer, message);
}

} // namespace DataMgmt
