/*
 * Lets functions return a component pointer by reference through the dispatcher's single slot.
 */
#include "toolkit/mvc/MvcMgmtTempStorage.h"

#include "toolkit/mvc/MvcDispatcher.h"

namespace MvcMgmt {

MvcMgmtTempStorage::~MvcMgmtTempStorage() {
    clear();
}

MvcComponentPtr& MvcMgmtTempStorage::store(const MvcComponentPtr& component) {
    clear();
    // Overwrites the slot in place, so a reference answered by an earlier store now reads this
    // component.
    m_component = component;
    return m_component;
}

const MvcComponentPtr& storeNullComponent() {
    return MvcDispatcher::getInstance()->getTempStorage()->store(MvcComponentPtr());
}

const MvcComponentPtr& storeTempComponent(const MvcComponentPtr& component) {
    return MvcDispatcher::getInstance()->getTempStorage()->store(component);
}

} // namespace MvcMgmt
