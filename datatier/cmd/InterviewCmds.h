#pragma once

#include "core/mvc/MvcMessage.h"
#include "datatier/callbacks/ReviewInitiator.h"

namespace CmdMgmt {

// Ids of the plain messages the interview's page events send.
enum InterviewMessageId : short {
    kMsg_FilingRejectedAgain = 1252, // the report window is to close
    kMsg_PrintPage = 1269,           // print the interview page
    kMsg_PrintReport = 1270,         // print the page's report
    kMsg_PrintReturn = 1282,         // print the return
};

// Sent (1254) to start a professional review with the initiator it carries.
class ProfessionalReviewCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1254;

    explicit ProfessionalReviewCmd(const ReviewMgmt::ReviewInitiatorPtr& initiator)
        : MvcMessage(kId), m_initiator(initiator) {}
    const ReviewMgmt::ReviewInitiatorPtr& getReviewInitiator() const { return m_initiator; }

private:
    ReviewMgmt::ReviewInitiatorPtr m_initiator;
};

} // namespace CmdMgmt
