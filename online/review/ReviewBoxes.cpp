#include "online/review/ReviewBoxes.h"

#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/controls/WizardPage.h"

namespace WizardMgmt::reviewboxes {

ControlMgmt::EditBox* plainBox(ControlMgmt::WizardPage& page, short id, int limit) {
    auto* box = new ControlMgmt::EditBox(static_cast<unsigned short>(id), &page);
    box->getImp()->setLimitText(limit);
    page.addControl(box, id);
    return box;
}

ControlMgmt::MaskedEditBox* maskedBox(ControlMgmt::WizardPage& page, short id, const std::string& pattern,
                                      int limit) {
    auto* box = new ControlMgmt::MaskedEditBox(static_cast<unsigned short>(id), &page, false);
    box->setMask(pattern);
    box->setOptionFlag(true);
    box->setBeepOnReject(true);
    box->getImp()->setLimitText(limit);
    page.addControl(box, id);
    return box;
}

void showStoredState(ControlMgmt::MaskedEditBox& box, const std::string& state) {
    box.setMask(LettersPattern);
    box.setText(state);
    box.setMask(StatePattern);
}

} // namespace WizardMgmt::reviewboxes
