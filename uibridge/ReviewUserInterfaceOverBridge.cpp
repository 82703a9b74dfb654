#include "uibridge/ReviewUserInterfaceOverBridge.h"

#include "uibridge/RetailUserInterface.h"

namespace UIBridgeMgmt {

ReviewUserInterfaceOverBridge::ReviewUserInterfaceOverBridge(RetailUserInterface* retail) : m_retail(retail) {
    ReviewMgmt::setReviewUserInterface(this);
}

ReviewUserInterfaceOverBridge::~ReviewUserInterfaceOverBridge() {
    if (&ReviewMgmt::getReviewUserInterface() == this)
        ReviewMgmt::setReviewUserInterface(nullptr);
}

void ReviewUserInterfaceOverBridge::displayMessage(const std::string& text, unsigned char messageType,
                                                   unsigned char buttons, unsigned char& answer, int value,
                                                   const std::string& helpKey) {
    m_retail->displayMessage(text, messageType, buttons, answer, value, helpKey);
}

void ReviewUserInterfaceOverBridge::displayMessageParts(const char* part1, const char* part2, const char* part3,
                                                        const char* part4, const char* part5, const char* part6,
                                                        unsigned char messageType, unsigned char buttons,
                                                        unsigned char& answer, int value,
                                                        const std::string& helpKey) {
    m_retail->displayMessageParts(part1, part2, part3, part4, part5, part6, messageType, buttons, answer, value,
                                  helpKey);
}

bool ReviewUserInterfaceOverBridge::uploadForReview(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                                                    const IOMgmt::FileNamePtr& response) {
    return m_retail->uploadForReview(static_cast<std::uint16_t>(kind), request, response);
}

} // namespace UIBridgeMgmt
