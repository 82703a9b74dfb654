#include "formpane/FormPaneServices.h"

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace UIMgmt {

namespace {

FormPaneServices* installed = nullptr;

} // namespace

void FormPaneServices::setInstance(FormPaneServices* services) {
    installed = services;
}

FormPaneServices& FormPaneServices::getInstance() {
    static FormPaneServices defaults;
    return installed != nullptr ? *installed : defaults;
}

void FormPaneServices::displayMessage(const std::string& text, unsigned char messageType,
                                      unsigned char defaultButton, int iconFlags,
                                      const std::string& helpKey) {
    UIBridgeMgmt::UserInterface* ui = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    if (ui == nullptr)
        return;
    unsigned char answer = 0;
    ui->displayMessage(text, messageType, defaultButton, answer, iconFlags, helpKey);
}

} // namespace UIMgmt
