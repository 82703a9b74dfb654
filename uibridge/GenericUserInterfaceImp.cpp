/*
 * Answers digest requests through the web helpers and AutoSave requests through the application
 * object, which may not be set yet.
 */
#include "uibridge/GenericUserInterfaceImp.h"

#include "online/internet/WebHelpers.h"
#include "uibridge/ApplicationServices.h"

namespace UIBridgeMgmt {

void GenericUserInterfaceImp::computeTextDigest(const std::string& text, char output[32]) {
    InternetMgmt::md5Base64OfString(text, output);
}

void GenericUserInterfaceImp::computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) {
    InternetMgmt::md5Base64OfFile(file, output);
}

int GenericUserInterfaceImp::getAutoSaveInterval() {
    return m_application == nullptr ? -1 : m_application->getAutoSaveInterval();
}

void GenericUserInterfaceImp::setAutoSaveInterval(int minutes) {
    // Without an application the new interval is dropped, not kept for later.
    if (m_application != nullptr)
        m_application->setAutoSaveInterval(minutes);
}

bool GenericUserInterfaceImp::isAutoSaveOff() {
    return m_application == nullptr || m_application->isAutoSaveOff();
}

bool GenericUserInterfaceImp::isDontShowAgain(int messageId) const {
    // A negative id turns into a huge index in the cast, so test throws for -1 just as it does for
    // 3.
    return m_dontShowAgain.test(static_cast<std::size_t>(messageId));
}

void GenericUserInterfaceImp::setDontShowAgain(int messageId) {
    m_dontShowAgain.set(static_cast<std::size_t>(messageId));
}

} // namespace UIBridgeMgmt
