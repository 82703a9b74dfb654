/*
 * Keeps a subject's own dictionary and its attached ones, and runs notifications through both.
 * Registration touches the own dictionary only, while posting bypasses the dictionaries and goes
 * to the dispatcher's queue.
 */
#include "toolkit/mvc/MvcSubjectDictionaries.h"

#include <algorithm>

#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcMessageQueue.h"

namespace MvcMgmt {

MvcNotifyDictionaryPtr MvcSubjectDictionaries::removeDictionary(const MvcNotifyDictionaryPtr& dictionary) {
    auto found = std::find(m_attached.begin(), m_attached.end(), dictionary);
    if (found == m_attached.end())
        return MvcNotifyDictionaryPtr();
    // Copied first, because erase invalidates the iterator and destroys the stored pointer. A
    // dictionary that was not attached yields a null pointer instead.
    MvcNotifyDictionaryPtr removed = *found;
    m_attached.erase(found);
    return removed;
}

void MvcSubjectDictionaries::addDictionary(const MvcNotifyDictionaryPtr& dictionary) {
    if (std::find(m_attached.begin(), m_attached.end(), dictionary) == m_attached.end())
        m_attached.push_back(dictionary);
}

void MvcSubjectDictionaries::notify(MvcSubject* subject, const MvcMessagePtr& message) {
    // Copies: an observer may replace or detach dictionaries while it runs.
    const MvcNotifyDictionaryPtr own = m_own;
    if (!own.isNull())
        own->notify(subject, message);
    // Copied only after the own dictionary has run, so a dictionary attached by one of its
    // observers still gets this message. One attached during the loop below waits for the next.
    const std::vector<MvcNotifyDictionaryPtr> attached = m_attached;
    for (const MvcNotifyDictionaryPtr& dictionary : attached)
        dictionary->notify(subject, message);
}

void MvcSubjectDictionaries::postNotify(MvcSubject* subject, const MvcMessagePtr& message) {
    // Nothing is looked up yet: delivery calls the subject's notify, so the observers registered
    // at that time get the message.
    MvcDispatcher::getInstance()->getMessageQueue()->post(message, subject);
}

void MvcSubjectDictionaries::removeObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    m_own->removeObserver(observer, message);
}

void MvcSubjectDictionaries::addObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    m_own->addObserver(observer, message);
}

bool MvcSubjectDictionaries::hasObserver(MvcObserver* observer, const MvcMessagePtr& message) const {
    return m_own->hasObserver(observer, message);
}

} // namespace MvcMgmt
