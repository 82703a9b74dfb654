#pragma once

#include "datatier/callbacks/FileConverter.h"

namespace ImportMgmt {

// The default converter: converts nothing and succeeds.
class BaseFileConverter : public FileConverter {
public:
    BaseFileConverter() { m_returnCode = 0; }

    // Lets go of the source and answers true.
    bool convert(Primitives::TaxDataStoreIDPtr source, const char* password,
                 Primitives::TaxDataStoreIDPtr& result) override;
    int getStatus() override { return 0; }
    // The data tier's user interface, asked for once and then kept.
    UIBridgeMgmt::UserInterface* getUserInterface() override;
    bool prepare() override { return true; }
    virtual IOMgmt::FileNamePtr getDefaultDirectory() { return IOMgmt::FileNamePtr(); }

protected:
    UIBridgeMgmt::UserInterface* m_userInterface = nullptr;
};

} // namespace ImportMgmt
