#include "datatier/business/BusinessMgr.h"

namespace BusinessMgmt {

namespace {

BusinessMgr* installed = nullptr;

} // namespace

void BusinessMgr::setInstance(BusinessMgr& manager) {
    if (installed == &manager)
        return;
    delete installed;
    installed = &manager;
}

BusinessMgr* BusinessMgr::getInstance() {
    return installed;
}

void BusinessMgr::freeInstance() {
    delete installed;
    installed = nullptr;
}

} // namespace BusinessMgmt
