#pragma once

#include <cstdint>
#include <string>

#include "uibridge/GenericOperations.h"

namespace UIBridgeMgmt {

class RetailUserInterfaceImp;

// The handle through which the shell reaches its user-interface services:
// every call goes on unchanged to the implementation (not owned).
class RetailUserInterface : public ForwardedGenericOperations {
public:
    RetailUserInterface() : ForwardedGenericOperations(nullptr) {}
    RetailUserInterface(const RetailUserInterface&) = delete;
    RetailUserInterface& operator=(const RetailUserInterface&) = delete;
    ~RetailUserInterface() override = default;

    void setImplementation(RetailUserInterfaceImp* implementation);

    virtual void setAutoSaveSuspended(bool suspended);
    virtual bool isAutoSaveInitialized();
    // The handle's own: every option is on in this edition.
    virtual bool queryRetailOption(int) { return true; }
    virtual std::string getMD5HexDigest(const std::string& text);
    virtual void openTextFileInWordPad(const IOMgmt::FileNamePtr& file);
    virtual bool uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                                 const IOMgmt::FileNamePtr& reply);
    virtual bool requestFreeFinancialPlan(int unused, const std::string& data);

private:
    RetailUserInterfaceImp* m_implementation = nullptr;
};

} // namespace UIBridgeMgmt
