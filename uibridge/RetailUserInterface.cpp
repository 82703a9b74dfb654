#include "uibridge/RetailUserInterface.h"

#include "uibridge/RetailUserInterfaceImp.h"

namespace UIBridgeMgmt {

void RetailUserInterface::setImplementation(RetailUserInterfaceImp* implementation) {
    m_implementation = implementation;
    setNextGenericOperations(implementation);
}

void RetailUserInterface::setAutoSaveSuspended(bool suspended) {
    m_implementation->setAutoSaveSuspended(suspended);
}

bool RetailUserInterface::isAutoSaveInitialized() {
    return m_implementation->isAutoSaveInitialized();
}

std::string RetailUserInterface::getMD5HexDigest(const std::string& text) {
    return m_implementation->getMD5HexDigest(text);
}

void RetailUserInterface::openTextFileInWordPad(const IOMgmt::FileNamePtr& file) {
    m_implementation->openTextFileInWordPad(file);
}

bool RetailUserInterface::uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                                          const IOMgmt::FileNamePtr& reply) {
    return m_implementation->uploadForReview(kind, request, reply);
}

bool RetailUserInterface::requestFreeFinancialPlan(int unused, const std::string& data) {
    return m_implementation->requestFreeFinancialPlan(unused, data);
}

} // namespace UIBridgeMgmt
