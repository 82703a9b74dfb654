/*
 * Makes review initiators through an installed factory and runs the error check that comes before
 * a review. The check's answer arrives indirectly: an observer attached to the TaxDataMgr
 * singleton during the call notes whether the message to open the Error Check window was sent.
 */
#include "datatier/review/ReviewMgr.h"

#include "core/mvc/MvcMessage.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/model/TaxDataMgr.h"

namespace ReviewMgmt {

ReviewInitiatorPtr ReviewMgr::createReviewInitiator() {
    if (m_factory.isNull())
        return ReviewInitiatorPtr();
    ReviewInitiatorPtr initiator = m_factory->createReviewInitiator();
    if (!initiator.isNull())
        initiator->setReviewMapper(ReviewMapperPtr(new ReviewMapper()));
    return initiator;
}

namespace {

// Notes whether the data tier was asked to open the Error Check window.
class ErrorCheckWatch : public MvcMgmt::MvcObserver {
public:
    // The message is kept as a member so that detach names the same object as attach.
    ErrorCheckWatch() : m_message(new MvcMgmt::MvcMessage(CmdMgmt::OpenErrorCheckCmd::kId)) {
        DataMgmt::TaxDataMgr::getInstance().attach(this, m_message);
    }
    ~ErrorCheckWatch() override { DataMgmt::TaxDataMgr::getInstance().detach(this, m_message); }
    // A copy would detach in its destructor without having attached itself.
    ErrorCheckWatch(const ErrorCheckWatch&) = delete;
    ErrorCheckWatch& operator=(const ErrorCheckWatch&) = delete;

    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override { m_opened = true; }
    bool opened() const { return m_opened; }

private:
    MvcMgmt::MvcMessagePtr m_message;
    bool m_opened = false;
};

} // namespace

bool ReviewMgr::checkReturnBeforeReview() {
    UIBridgeMgmt::UserInterface* userInterface = DataMgmt::TaxDataMgr::getInstance().getUserInterfaceHandle();
    if (userInterface == nullptr)
        return true;
    // Must be attached before the check runs, or the message would be missed; the destructor
    // detaches on return and on an exception alike.
    ErrorCheckWatch watch;
    userInterface->runErrorCheck();
    return !watch.opened();
}

} // namespace ReviewMgmt
