#include "datatier/review/ReviewMgr.h"

namespace ReviewMgmt {

ReviewInitiatorPtr ReviewMgr::createReviewInitiator() {
    if (m_factory.isNull())
        return ReviewInitiatorPtr();
    ReviewInitiatorPtr initiator = m_factory->createReviewInitiator();
    if (!initiator.isNull())
        initiator->setReviewMapper(ReviewMapperPtr(new ReviewMapper()));
    return initiator;
}

} // namespace ReviewMgmt
