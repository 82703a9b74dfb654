/*
 * Relays every generic user-interface operation to the same operation on the object behind m_next
 * and hands its result back as it came. A bridge that derives from ForwardedGenericOperations thus
 * offers the whole interface without deciding anything itself; control runs along the chain until
 * it reaches an object that does the work. The m_next pointer is the only state. It comes from the
 * constructor or setNextGenericOperations, is used without a null check and is not deleted here,
 * so it must point to a living object whenever an operation is called.
 */
#include "uibridge/GenericOperations.h"

#include <utility>

namespace UIBridgeMgmt {

// The pieces are not joined here, and this object's own displayMessage is not called. A derived
// class that overrides only displayMessage therefore does not see messages that come in six parts;
// it must override both.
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
    // answer travels by reference, so whoever ends the chain writes straight into the caller's
    // variable and nothing has to be copied back.
    m_next->displayMessage(text, messageType, defaultButton, answer, value, helpKey);
}

bool ForwardedGenericOperations::showMessageBox(const std::string& text, const std::string& caption,
                                                unsigned char buttonKind, int value) {
    return m_next->showMessageBox(text, caption, buttonKind, value);
}

std::int16_t ForwardedGenericOperations::getInput(std::string& text, const char* prompt, const char* caption,
                                                  unsigned char inputKind, std::int16_t minimum,
                                                  std::int16_t maximum) {
    // The same string object goes down the chain, so an edit made at its end is there for the
    // caller on return. The bounds go on unchecked, because their meaning depends on inputKind.
    return m_next->getInput(text, prompt, caption, inputKind, minimum, maximum);
}

void ForwardedGenericOperations::showThreeButtonDialog(int messageId, int icon, const char* caption,
                                                       const char* message, const char* checkBoxText,
                                                       int defaultButton, const char* firstText,
                                                       const char* secondText, const char* cancelText,
                                                       int* result, const std::string& helpKey) {
    // result is passed on as a bare pointer and not written here. As it can stay untouched when
    // the question is suppressed, the caller must give it a starting value.
    m_next->showThreeButtonDialog(messageId, icon, caption, message, checkBoxText, defaultButton, firstText,
                                  secondText, cancelText, result, helpKey);
}

int ForwardedGenericOperations::showOptionDialog(int icon, const char* caption, const char* message,
                                                 const char* optionA, unsigned char optionAEnabled,
                                                 const char* optionB, unsigned char optionBEnabled,
                                                 int optionBSelected, const std::string& helpKey) {
    return m_next->showOptionDialog(icon, caption, message, optionA, optionAEnabled, optionB, optionBEnabled,
                                    optionBSelected, helpKey);
}

int ForwardedGenericOperations::selectFromList(std::vector<std::string>& items, const char* caption,
                                               const char* okText, int sorted, const std::string& helpKey) {
    // items is not const, so the implementation works on the caller's own vector, and the index
    // that comes back refers to that vector.
    return m_next->selectFromList(items, caption, okText, sorted, helpKey);
}

bool ForwardedGenericOperations::selectManyFromList(std::vector<std::string>& items, const char* caption,
                                                    const char* okText, int sorted, std::deque<bool>& chosen,
                                                    const std::string& helpKey) {
    return m_next->selectManyFromList(items, caption, okText, sorted, chosen, helpKey);
}

bool ForwardedGenericOperations::getFileName(const char* title, const char* filterDescription,
                                             const char* pattern, IOMgmt::FileNamePtr& file,
                                             const char* initialName, unsigned char open) {
    return m_next->getFileName(title, filterDescription, pattern, file, initialName, open);
}

bool ForwardedGenericOperations::showModelessDisplay(const char* text, const char* caption,
                                                     std::int16_t style, int milliseconds) {
    return m_next->showModelessDisplay(text, caption, style, milliseconds);
}

bool ForwardedGenericOperations::closeModelessDisplay() {
    return m_next->closeModelessDisplay();
}

int ForwardedGenericOperations::getDefaultLimit() {
    return m_next->getDefaultLimit();
}

std::string ForwardedGenericOperations::createGUIDString(bool withBraces) {
    return m_next->createGUIDString(withBraces);
}

bool ForwardedGenericOperations::requestAutoEntryFile(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                                                      const IOMgmt::FileNamePtr& answer) {
    return m_next->requestAutoEntryFile(kind, request, answer);
}

bool ForwardedGenericOperations::postAutoEntryRequest(const std::string& request,
                                                      const IOMgmt::FileNamePtr& answer) {
    return m_next->postAutoEntryRequest(request, answer);
}

bool ForwardedGenericOperations::checkInternetConnection(std::string url, const IOMgmt::FileNamePtr& answer) {
    // url was taken by value, so this layer owns its copy and can move it into the next call
    // instead of copying the text at each link. It must not be read after this line.
    return m_next->checkInternetConnection(std::move(url), answer);
}

void ForwardedGenericOperations::openInBrowser(std::string url) {
    m_next->openInBrowser(std::move(url));
}

bool ForwardedGenericOperations::checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) {
    return m_next->checkFileDrive(value, file, other);
}

bool ForwardedGenericOperations::launchCompanionProgram(int value, const std::string& arguments,
                                                        unsigned char freeSwitch) {
    return m_next->launchCompanionProgram(value, arguments, freeSwitch);
}

bool ForwardedGenericOperations::isProductSiteReachable() {
    return m_next->isProductSiteReachable();
}

void ForwardedGenericOperations::computeTextDigest(const std::string& text, char output[32]) {
    m_next->computeTextDigest(text, output);
}

void ForwardedGenericOperations::computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) {
    // output is really a plain pointer, so the compiler does not check the 32. A Base64 MD5 digest
    // takes 24 characters and a zero, 25 bytes in all, and fits.
    m_next->computeFileDigest(file, output);
}

int ForwardedGenericOperations::getAutoSaveInterval() {
    return m_next->getAutoSaveInterval();
}

void ForwardedGenericOperations::setAutoSaveInterval(int minutes) {
    m_next->setAutoSaveInterval(minutes);
}

bool ForwardedGenericOperations::isAutoSaveOff() {
    // This is put to the next object as a question of its own, not worked out from
    // getAutoSaveInterval, so a class that overrides one of the two should keep the other in step.
    return m_next->isAutoSaveOff();
}

} // namespace UIBridgeMgmt
