/*
 * Publishes the latest holder built through a function-local static and keeps one element pointer
 * of each kind alive between stores.
 */
#include "html/HTMLMgmtTempStorage.h"

namespace HTMLMgmt {

namespace {

HTMLMgmtTempStorage*& current() {
    static HTMLMgmtTempStorage* storage = nullptr;
    return storage;
}

} // namespace

HTMLMgmtTempStorage::HTMLMgmtTempStorage() {
    current() = this;
}

HTMLMgmtTempStorage::~HTMLMgmtTempStorage() {
    // A holder that a later one has replaced must not unpublish its successor.
    if (current() == this)
        current() = nullptr;
}

HTMLMgmtTempStorage* HTMLMgmtTempStorage::getInstance() {
    return current();
}

const HtmlElementPtr& HTMLMgmtTempStorage::storeElement(const HtmlElementPtr& element) {
    clear();
    m_element = element;
    return m_element;
}

// Has its own slot, so storeElement leaves this reference unchanged.
const MVFormFieldElementPtr&
HTMLMgmtTempStorage::storeFormFieldElement(const MVFormFieldElementPtr& element) {
    clear();
    m_formFieldElement = element;
    return m_formFieldElement;
}

} // namespace HTMLMgmt
