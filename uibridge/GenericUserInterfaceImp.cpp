#include "uibridge/GenericUserInterfaceImp.h"

#include "online/internet/WebHelpers.h"
#include "shell/autosave/AutoSave.h"

namespace UIBridgeMgmt {

void GenericUserInterfaceImp::computeTextDigest(const std::string& text, char output[32]) {
    InternetMgmt::md5Base64OfString(text, output);
}

void GenericUserInterfaceImp::computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) {
    InternetMgmt::md5Base64OfFile(file, output);
}

int GenericUserInterfaceImp::getAutoSaveInterval() {
    return AutoSave::getInterval();
}

void GenericUserInterfaceImp::setAutoSaveInterval(int minutes) {
    AutoSave::setInterval(minutes);
}

bool GenericUserInterfaceImp::isAutoSaveOff() {
    return AutoSave::isOff();
}

bool GenericUserInterfaceImp::isDontShowAgain(int messageId) const {
    return m_dontShowAgain.test(static_cast<std::size_t>(messageId));
}

void GenericUserInterfaceImp::setDontShowAgain(int messageId) {
    m_dontShowAgain.set(static_cast<std::size_t>(messageId));
}

} // namespace UIBridgeMgmt
