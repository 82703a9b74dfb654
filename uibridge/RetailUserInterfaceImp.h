#pragma once

#include <cstdint>
#include <string>

#include "uibridge/GenericOperations.h"

namespace UIBridgeMgmt {

class ApplicationServices;
class GenericUserInterfaceImp;

// The shell's own user-interface services, as the program implements them;
// the generic questions go on to the shared generic implementation.
class RetailUserInterfaceImp : public ForwardedGenericOperations {
public:
    explicit RetailUserInterfaceImp(GenericUserInterfaceImp* generic);
    RetailUserInterfaceImp(const RetailUserInterfaceImp&) = delete;
    RetailUserInterfaceImp& operator=(const RetailUserInterfaceImp&) = delete;
    ~RetailUserInterfaceImp() override = default;

    virtual void setApplication(ApplicationServices* application) { m_application = application; }

    // AutoSave's suspension and whether AutoSave exists yet.
    virtual void setAutoSaveSuspended(bool suspended);
    virtual bool isAutoSaveInitialized();
    // The lower-case hexadecimal MD5 digest of the text.
    virtual std::string getMD5HexDigest(const std::string& text) = 0;
    // Opens a text file in the system's word processor.
    virtual void openTextFileInWordPad(const IOMgmt::FileNamePtr& file) = 0;
    // Posts a request file of the professional review to the service's
    // address for the kind and stores the reply in the reply file; true for
    // HTTP status 200, otherwise the user is told why.
    virtual bool uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                                 const IOMgmt::FileNamePtr& reply) = 0;
    // Sends the data to the financial-plan service and opens its reply page
    // in the browser; false, silently, when that could not be done.
    virtual bool requestFreeFinancialPlan(int unused, const std::string& data) = 0;

protected:
    GenericUserInterfaceImp* getGeneric() const { return m_generic; }
    ApplicationServices* getApplication() const { return m_application; }

private:
    GenericUserInterfaceImp* m_generic;
    ApplicationServices* m_application = nullptr;
};

} // namespace UIBridgeMgmt
