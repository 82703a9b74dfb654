#pragma once

#include "datatier/callbacks/ReviewInitiator.h"

namespace ReviewMgmt {

// What the data tier knows of a review in progress. Nothing outside the
// data tier reads it.
class ReviewMapper {
public:
    virtual ~ReviewMapper() = default;
};

SMARTPOINTERS_DECLARE_PTR(ReviewMapperPtr, ReviewMapper);

// The data tier's review service: it hands out the program's initiators.
class ReviewMgr {
public:
    ReviewMgr() = default;
    virtual ~ReviewMgr() = default;
    ReviewMgr(const ReviewMgr&) = delete;
    ReviewMgr& operator=(const ReviewMgr&) = delete;

    void setReviewInitiatorFactory(ReviewInitiatorFactoryPtr factory) { m_factory = factory; }
    // A new initiator from the installed factory, holding a new mapper; an
    // empty pointer while no factory is installed.
    ReviewInitiatorPtr createReviewInitiator();
    // Before a review the program checks the return and, when it has
    // errors, offers to show them. False when the user chose to see them:
    // the Error Check window is open, and the review waits until the user
    // asks for it again.
    bool checkReturnBeforeReview();

private:
    ReviewInitiatorFactoryPtr m_factory;
};

} // namespace ReviewMgmt
