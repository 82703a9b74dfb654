#pragma once

#include "core/smartpointers/CountedPtr.h"

namespace MvcMgmt {
class MvcPresentationModel;
}
namespace UIBridgeMgmt {
class UserInterface;
}

namespace ReviewMgmt {

class ReviewMapperPtr;

// The user's side of a professional review, which the program supplies:
// the data tier hands one out for every review request.
class ReviewInitiator {
public:
    virtual ~ReviewInitiator() = default;
    // Runs the review on the open return for the asking model; false when
    // the user cancelled.
    virtual bool startReview(MvcMgmt::MvcPresentationModel* model) = 0;
    virtual void setReviewMapper(ReviewMapperPtr mapper) = 0;
    virtual UIBridgeMgmt::UserInterface* getUserInterface() = 0;
};

SMARTPOINTERS_DECLARE_PTR(ReviewInitiatorPtr, ReviewInitiator);

// Makes the initiators; the application installs one at start-up.
class ReviewInitiatorFactory {
public:
    virtual ~ReviewInitiatorFactory() = default;
    virtual ReviewInitiatorPtr createReviewInitiator() = 0;
};

SMARTPOINTERS_DECLARE_PTR(ReviewInitiatorFactoryPtr, ReviewInitiatorFactory);

} // namespace ReviewMgmt
