#pragma once

#include "uibridge/RetailUserInterfaceImp.h"

namespace UIBridgeMgmt {

// The shell's user-interface services in this program.
class UIRetailBridgeImp : public RetailUserInterfaceImp {
public:
    explicit UIRetailBridgeImp(GenericUserInterfaceImp* generic) : RetailUserInterfaceImp(generic) {}

    std::string getMD5HexDigest(const std::string& text) override;
    // The word processor registered under the system's App Paths for
    // WORDPAD.EXE, started by its path with the file as its one argument.
    // Nothing happens when none is registered.
    void openTextFileInWordPad(const IOMgmt::FileNamePtr& file) override;

    // The review service's addresses: kind 1 the client information, kind
    // 2 the return's data file, kind 0 the service's test address (the
    // setting "ui_url_review_test"). The request carries identity and card
    // data, so it goes only to an https address; any other kind sends
    // nothing. (ReviewAndPlanRequests.cpp)
    bool uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                         const IOMgmt::FileNamePtr& reply) override;
    // Nothing is sent when the product site cannot be reached; the reply
    // page is the work file "ffp.htm", removed when the program ends.
    bool requestFreeFinancialPlan(int unused, const std::string& data) override;
};

} // namespace UIBridgeMgmt
