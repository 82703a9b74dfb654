#pragma once

#include <bitset>
#include <string>

#include "uibridge/GenericOperations.h"

namespace UIBridgeMgmt {

class ApplicationServices;

// The user-interface services that the data tier's and the shell's bridges
// share: message boxes and the other standard questions, digests and the
// AutoSave interval. Both bridges forward these operations to the one
// implementation the application makes at start-up.
class GenericUserInterfaceImp : public GenericOperations {
public:
    GenericUserInterfaceImp() = default;
    GenericUserInterfaceImp(const GenericUserInterfaceImp&) = delete;
    GenericUserInterfaceImp& operator=(const GenericUserInterfaceImp&) = delete;

    virtual void setApplication(ApplicationServices* application) { m_application = application; }

    // The last five generic operations are the same for every program.
    void computeTextDigest(const std::string& text, char output[32]) override;
    void computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) override;
    int getAutoSaveInterval() override;
    void setAutoSaveInterval(int minutes) override;
    bool isAutoSaveOff() override;

    // "Don't show this message again" for the three-button questions 0 to 2,
    // for the rest of the run. Another id throws std::out_of_range.
    bool isDontShowAgain(int messageId) const;
    void setDontShowAgain(int messageId);

protected:
    ApplicationServices* getApplication() const { return m_application; }

private:
    ApplicationServices* m_application = nullptr;
    std::bitset<3> m_dontShowAgain;
};

} // namespace UIBridgeMgmt
