#pragma once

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

protected:
    GenericUserInterfaceImp* getGeneric() const { return m_generic; }
    ApplicationServices* getApplication() const { return m_application; }

private:
    GenericUserInterfaceImp* m_generic;
    ApplicationServices* m_application = nullptr;
};

} // namespace UIBridgeMgmt
