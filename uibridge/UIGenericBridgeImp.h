#pragma once

#include "uibridge/GenericUserInterfaceImp.h"

namespace UIBridgeMgmt {

// The program's generic user-interface services on the window system.
// Message boxes are owned by the window that has the keyboard focus.
class UIGenericBridgeImp : public GenericUserInterfaceImp {
public:
    UIGenericBridgeImp() = default;

    void displayMessageParts(const char* part1, const char* part2, const char* part3, const char* part4,
                             const char* part5, const char* part6, unsigned char messageType,
                             unsigned char defaultButton, unsigned char& answer, int value,
                             const std::string& helpKey) override;
    // Types 4 ("Self or Spouse") and 5 ("Calculated Entry") show nothing and
    // answer 0. Default button 2 or 3 makes that button the default.
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    // Button kind 1 Yes/No, 2 OK/Cancel, 6 Retry/Cancel, 9 Yes/No/Cancel,
    // others OK; kinds 131 and 132 show nothing and answer false.
    bool showMessageBox(const std::string& text, const std::string& caption, unsigned char buttonKind,
                        int value) override;
    int getDefaultLimit() override { return 50; }
    // Every file is accepted.
    bool checkFileDrive(int, IOMgmt::FileNamePtr&, int) override { return true; }
};

} // namespace UIBridgeMgmt
