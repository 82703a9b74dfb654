#pragma once

#include "uibridge/RetailUserInterfaceImp.h"

namespace UIBridgeMgmt {

// The shell's user-interface services in this program.
class UIRetailBridgeImp : public RetailUserInterfaceImp {
public:
    explicit UIRetailBridgeImp(GenericUserInterfaceImp* generic) : RetailUserInterfaceImp(generic) {}

    std::string getMD5HexDigest(const std::string& text) override;
    // The word processor registered under the system's App Paths for
    // WORDPAD.EXE, started by its path with the file as its one argument.
    // Nothing happens when none is registered.
    void openTextFileInWordPad(const IOMgmt::FileNamePtr& file) override;
};

} // namespace UIBridgeMgmt
