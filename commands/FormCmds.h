#pragma once

#include "commands/RetailCmd.h"

namespace UIRetailCmdMgmt {

// Asks whether another copy of the form shown should be made; the window's
// model makes it when the command comes back confirmed. Once the user ticked
// "Don't show this message again", the copy is confirmed without asking.
class NewFormCopyCmd : public RetailCmd {
public:
    NewFormCopyCmd() : RetailCmd(1232, "NewFormCopyCmd", 0) {}
    bool isConfirmed() const { return m_confirmed; }

protected:
    void act() override;

private:
    bool m_confirmed = false;
};

} // namespace UIRetailCmdMgmt
