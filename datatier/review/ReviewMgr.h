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

private:
    ReviewInitiatorFactoryPtr m_factory;
};

} // namespace ReviewMgmt
