#include "commands/RetailServices.h"

#include "datatier/base/MavletException.h"

namespace UIRetailCmdMgmt {

namespace {
RetailServices* g_services = nullptr;
}

void RetailServices::setInstance(RetailServices* services) {
    g_services = services;
}

RetailServices& RetailServices::getInstance() {
    if (g_services == nullptr)
        throw Exceptions::MavletException("The retail services have not been installed.", "RetailServices",
                                          "getInstance");
    return *g_services;
}

RetailServices* RetailServices::findInstance() {
    return g_services;
}

} // namespace UIRetailCmdMgmt
