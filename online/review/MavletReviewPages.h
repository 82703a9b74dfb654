#pragma once

#include <memory>
#include <string>

#include "toolkit/controls/WizardPage.h"

namespace ControlMgmt {
class MultiLineEditBox;
}
namespace GraphicsMgmt {
class DIBitmap;
}

namespace WizardMgmt {

class MavletReviewWizard;

// A page of the review wizard: it knows its wizard as the review wizard.
class MavletReviewPage : public ControlMgmt::WizardPage {
public:
    MavletReviewPage(MavletReviewWizard* wizard, std::string title);
    ~MavletReviewPage() override;
    MavletReviewWizard* getReviewWizard() const { return m_reviewWizard; }

    // The background in the wizard's content colour, divided where the
    // wizard divides it, with the banner centred in the left strip.
    void paint(GraphicsMgmt::Graphics& graphics) override;

protected:
    short nextId() const;

private:
    MavletReviewWizard* m_reviewWizard;
    std::unique_ptr<GraphicsMgmt::DIBitmap> m_banner;
};

#define MAVLET_REVIEW_PAGE(Name)                                                                             \
    class Name : public MavletReviewPage {                                                                   \
    public:                                                                                                  \
        using MavletReviewPage::MavletReviewPage;                                                            \
    }

MAVLET_REVIEW_PAGE(MavletReviewWelcomePage);
MAVLET_REVIEW_PAGE(MavletReviewContactInfoPage);
MAVLET_REVIEW_PAGE(MavletReviewMissingInfoPage);
MAVLET_REVIEW_PAGE(MavletReviewPaymentPage);

#undef MAVLET_REVIEW_PAGE

// A page that takes one question in a multi-line box and keeps it in its
// wizard value whichever way the page is left.
class MavletReviewQuestionPage : public MavletReviewPage {
public:
    MavletReviewQuestionPage(MavletReviewWizard* wizard, std::string title, int valueId);
    void buildContent() override;
    void onPageActivate(short buttonId) override;
    bool validatePage(short buttonId) override;
    ControlMgmt::MultiLineEditBox* getQuestionBox() const { return m_box; }

private:
    int m_valueId;
    ControlMgmt::MultiLineEditBox* m_box = nullptr;
};

class MavletReviewQuestOnePage : public MavletReviewQuestionPage {
public:
    MavletReviewQuestOnePage(MavletReviewWizard* wizard, std::string title);
};

class MavletReviewQuestTwoPage : public MavletReviewQuestionPage {
public:
    MavletReviewQuestTwoPage(MavletReviewWizard* wizard, std::string title);
};

class MavletReviewQuestThreePage : public MavletReviewQuestionPage {
public:
    MavletReviewQuestThreePage(MavletReviewWizard* wizard, std::string title);
};

// Sends the return when Send is pressed; Send stands in Next's place.
class MavletReviewSendReturnPage : public MavletReviewPage {
public:
    using MavletReviewPage::MavletReviewPage;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
};

// The end of a sent review: only Finish, Back disabled.
class MavletReviewCompletePage : public MavletReviewPage {
public:
    using MavletReviewPage::MavletReviewPage;
    void onPageActivate(short buttonId) override;
};

// The service takes no returns yet: Back and Finish.
class MavletReviewTooEarlyPage : public MavletReviewPage {
public:
    using MavletReviewPage::MavletReviewPage;
    void onPageActivate(short buttonId) override;
};

// The service takes no more returns: Back and Cancel.
class MavletReviewTooLatePage : public MavletReviewPage {
public:
    using MavletReviewPage::MavletReviewPage;
    void onPageActivate(short buttonId) override;
};

} // namespace WizardMgmt
