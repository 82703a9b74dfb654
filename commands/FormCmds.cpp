/*
 * Puts a Yes/No question to the user through the interface bridge and keeps the result for
 * isConfirmed; without a bridge it throws before asking.
 */
#include "commands/FormCmds.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace UIRetailCmdMgmt {

void NewFormCopyCmd::act() {
    UIBridgeMgmt::UserInterface* bridge = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    if (bridge == nullptr)
        throw Exceptions::MavletException("UserInterface bridge has not been initialized", "NewFormCopyCmd",
                                          "execute");
    int answer = 0;
    bridge->showThreeButtonDialog(0, 1, "Create New Copy",
                                  "Are you sure you want to create another copy of this form?",
                                  "Don't show this message again", 0, "Yes", "No", "", answer, "");
    // answer starts at 0, the value for Yes, so a dialog call that leaves it untouched confirms
    // the copy.
    m_confirmed = answer == 0;
}

} // namespace UIRetailCmdMgmt
