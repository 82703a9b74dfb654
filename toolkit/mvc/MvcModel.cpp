/*
 * Implements the subject operations by handing each to the dictionaries member, which does the
 * registering, notifying and queuing. The model adds its own address where a subject is needed and
 * cleans up the queue when it dies.
 */
#include "toolkit/mvc/MvcModel.h"

#include "toolkit/mvc/MvcDispatcher.h"

namespace MvcMgmt {

MvcModel::~MvcModel() {
    // Queue entries hold a plain pointer to the model, and a later delivery would call notify on a
    // destroyed object.
    MvcDispatcher::discardPostedMessages(this);
}

MvcNotifyDictionaryPtr MvcModel::removeDictionary(MvcNotifyDictionaryPtr dictionary) {
    return m_dictionaries.removeDictionary(dictionary);
}

void MvcModel::addDictionary(MvcNotifyDictionaryPtr dictionary) {
    m_dictionaries.addDictionary(dictionary);
}

void MvcModel::setNotifyDictionary(MvcNotifyDictionaryPtr dictionary) {
    m_dictionaries.setNotifyDictionary(dictionary);
}

void MvcModel::notify(const MvcMessagePtr& message) {
    m_dictionaries.notify(this, message);
}

void MvcModel::postNotify(const MvcMessagePtr& message) {
    m_dictionaries.postNotify(this, message);
}

void MvcModel::removeObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    m_dictionaries.removeObserver(observer, message);
}

void MvcModel::addObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    m_dictionaries.addObserver(observer, message);
}

bool MvcModel::hasObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    return m_dictionaries.hasObserver(observer, message);
}

} // namespace MvcMgmt
