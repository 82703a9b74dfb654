#pragma once

#include "online/review/ReviewUserInterface.h"

namespace UIBridgeMgmt {

class RetailUserInterface;

// The review wizard's user interface in the running program: its message
// boxes (with their help keys) and its uploads go through the retail user
// interface, as every other part of the program's do. Installed for the
// wizard while it lives.
class ReviewUserInterfaceOverBridge : public ReviewMgmt::ReviewUserInterface {
public:
    // The retail user interface is not owned and must outlive this.
    explicit ReviewUserInterfaceOverBridge(RetailUserInterface* retail);
    ~ReviewUserInterfaceOverBridge() override;
    ReviewUserInterfaceOverBridge(const ReviewUserInterfaceOverBridge&) = delete;
    ReviewUserInterfaceOverBridge& operator=(const ReviewUserInterfaceOverBridge&) = delete;

    void displayMessage(const std::string& text, unsigned char messageType, unsigned char buttons,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    void displayMessageParts(const char* part1, const char* part2, const char* part3, const char* part4,
                             const char* part5, const char* part6, unsigned char messageType, unsigned char buttons,
                             unsigned char& answer, int value, const std::string& helpKey) override;
    bool uploadForReview(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                         const IOMgmt::FileNamePtr& response) override;

private:
    RetailUserInterface* m_retail;
};

} // namespace UIBridgeMgmt
