#include "uibridge/GenericOperations.h"

namespace UIBridgeMgmt {

void ForwardedGenericOperations::displayMessageParts(const char* part1, const char* part2, const char* part3,
                                                     const char* part4, const char* part5, const char* part6,
                                                     unsigned char messageType, unsigned char defaultButton,
                                                     unsigned char& answer, int value,
                                                     const std::string& helpKey) {
    m_next->displayMessageParts(part1, part2, part3, part4, part5, part6, messageType, defaultButton, answer,
                                value, helpKey);
}

void ForwardedGenericOperations::displayMessage(const std::string& text, unsigned char messageType,
                                                unsigned char defaultButton, unsigned char& answer, int value,
                                                const std::string& helpKey) {
    m_next->displayMessage(text, messageType, defaultButton, answer, value, helpKey);
}

bool ForwardedGenericOperations::showMessageBox(const std::string& text, const std::string& caption,
                                                unsigned char buttonKind, int value) {
    return m_next->showMessageBox(text, caption, buttonKind, value);
}

int ForwardedGenericOperations::getDefaultLimit() {
    return m_next->getDefaultLimit();
}

bool ForwardedGenericOperations::checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) {
    return m_next->checkFileDrive(value, file, other);
}

void ForwardedGenericOperations::computeTextDigest(const std::string& text, char output[32]) {
    m_next->computeTextDigest(text, output);
}

void ForwardedGenericOperations::computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) {
    m_next->computeFileDigest(file, output);
}

int ForwardedGenericOperations::getAutoSaveInterval() {
    return m_next->getAutoSaveInterval();
}

void ForwardedGenericOperations::setAutoSaveInterval(int minutes) {
    m_next->setAutoSaveInterval(minutes);
}

bool ForwardedGenericOperations::isAutoSaveOff() {
    return m_next->isAutoSaveOff();
}

} // namespace UIBridgeMgmt
