/*
 * Gives a viewport the same subject behaviour as a model by delegating to a dictionaries member,
 * and routes commands to the root controller. Its destructor withdraws the messages it posted that
 * are still queued.
 */
#include "toolkit/mvc/MvcViewport.h"

#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcDispatcher.h"

namespace MvcMgmt {

MvcViewport::~MvcViewport() {
    // The queue finds entries by subject address. With several base classes the MvcSubject part
    // may lie at another address than the viewport itself, so the cast selects the pointer that
    // postNotify queued.
    MvcDispatcher::discardPostedMessages(static_cast<MvcSubject*>(this));
}

bool MvcViewport::onCommand(unsigned id, int code, void* extra) {
    return m_controller != nullptr && m_controller->onCmdMsg(id, code, extra);
}

MvcNotifyDictionaryPtr MvcViewport::removeDictionary(MvcNotifyDictionaryPtr dictionary) {
    return m_dictionaries.removeDictionary(dictionary);
}

void MvcViewport::addDictionary(MvcNotifyDictionaryPtr dictionary) {
    m_dictionaries.addDictionary(dictionary);
}

void MvcViewport::setNotifyDictionary(MvcNotifyDictionaryPtr dictionary) {
    m_dictionaries.setNotifyDictionary(dictionary);
}

void MvcViewport::notify(const MvcMessagePtr& message) {
    m_dictionaries.notify(this, message);
}

void MvcViewport::postNotify(const MvcMessagePtr& message) {
    m_dictionaries.postNotify(this, message);
}

void MvcViewport::removeObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    m_dictionaries.removeObserver(observer, message);
}

void MvcViewport::addObserver(MvcObserver* observer, const MvcMessagePtr& message) {
    m_dictionaries.addObserver(observer, message);
}

} // namespace MvcMgmt
