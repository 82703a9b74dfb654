#pragma once

#include "uibridge/UserInterfaceImp.h"

namespace UIBridgeMgmt {

// The data tier's call-backs in this program: the questions it asks about
// the open return file.
class DataUIRetailBridgeImp : public UserInterfaceImp {
public:
    explicit DataUIRetailBridgeImp(GenericUserInterfaceImp* generic) : UserInterfaceImp(generic) {}

    // The flag of askSaveExistingReturn for a caller that goes on whatever
    // the answer (a restart): the question then offers Yes and No only, so
    // no Cancel button pretends to stop it.
    static constexpr int YesNoOnly = 1;

    bool setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) override;
    bool verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) override;
    bool verifyCurrentFilePassword(std::string& password) override;

    // Asks only when the store holds unsaved changes. Yes saves it and
    // answers true (for a return never saved, whether Save As got a file),
    // No answers true, Cancel false. The data tier passes 0.
    bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) override;
    void updateMainWindowTitle() override;
};

} // namespace UIBridgeMgmt
