#pragma once

#include "datatier/review/ReviewMgr.h"

namespace ReviewMgmt {

// Starts a review by running the review wizard modally on the federal
// return of the open data store.
class BaseReviewInitiator : public ReviewInitiator {
public:
    BaseReviewInitiator() = default;
    ~BaseReviewInitiator() override = default;

    // False when the user cancelled the wizard.
    bool startReview(MvcMgmt::MvcPresentationModel* model) override;
    void setReviewMapper(ReviewMapperPtr mapper) override { m_mapper = mapper; }
    // The data tier's user interface, asked for once.
    UIBridgeMgmt::UserInterface* getUserInterface() override;

    const ReviewMapperPtr& getReviewMapper() const { return m_mapper; }

private:
    ReviewMapperPtr m_mapper;
    UIBridgeMgmt::UserInterface* m_userInterface = nullptr;
};

class WinReviewInitiatorFactory : public ReviewInitiatorFactory {
public:
    ReviewInitiatorPtr createReviewInitiator() override;
};

} // namespace ReviewMgmt
