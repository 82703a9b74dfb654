#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "datatier/model/TaxReturnHandle.h"
#include "toolkit/controls/Wizard.h"

namespace IOMgmt {
class FileNamePtr;
}
namespace ReviewMgmt {
class BaseReviewInitiator;
class ReviewUserInterface;
} // namespace ReviewMgmt

namespace WizardMgmt {

// The professional-review wizard: questions, contact and missing personal
// data, card payment, then the two transfers to the review service. The
// pages share their texts through the wizard values below.
class MavletReviewWizard : public ControlMgmt::Wizard {
public:
    // The wizard values the pages and the requests use.
    enum Value {
        kBillStreet = 1,
        kCardSecurityCode = 5,
        kCardNumber = 7,
        kBillCity = 10,
        kCorrectCardText = 12,
        kCardType = 14,
        kDaytimePhone = 17,
        kEmail = 19,
        kEveningPhone = 21,
        kExpiryDate = 25,
        kBillFirstName = 29,
        kBillLastName = 31,
        kQuestionOne = 38,
        kQuestionThree = 39,
        kQuestionTwo = 40,
        kFirstName = 41,
        kLastName = 42,
        kStreet = 43,
        kCity = 44,
        kState = 45,
        kZip = 46,
        kSSN = 49,
        kBillState = 51,
        kTaxpayer = 53,
        kTaxYear = 55,
        kBillZip = 56
    };

    MavletReviewWizard(short id, ControlMgmt::Viewport* owner, ReviewMgmt::BaseReviewInitiator* initiator);
    ~MavletReviewWizard() override;

    void setReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_return = taxReturn; }

    void paint(GraphicsMgmt::Graphics& graphics) override;
    bool onCommand(unsigned id, int code, void* extra) override;
    bool onCancel() override;
    void prepare(MvcMgmt::MvcDialogEvent& event) override;
    std::string getWizardValue(int id) override;
    void setWizardValue(int id, std::string value) override;
    void setButtonMode(int mode) override;
    void createAcceptButton(short id) override;
    void createNextButton(short id) override;
    void onPageChanged(ControlMgmt::WizardPage* page) override;
    void getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size& gap) override;
    // The button row of the last pages: 0 Send in Next's place; 1 Finish in
    // Next's place, Cancel hidden; 2 as 1 with Back disabled.
    virtual void setLayoutMode(int mode);
    virtual ReviewMgmt::ReviewUserInterface* getRetailUserInterface();
    virtual int getDividerPosition() { return 115; }

    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    void dialogDestroyed(MvcMgmt::MvcDialogEvent& event) override;

    bool hasQuestion();
    bool isTooEarly();
    bool isTooLate();
    std::string getTaxpayerField(const Primitives::MVImmutableIdentifier& field);
    void setTaxpayerField(const Primitives::MVImmutableIdentifier& field, const std::string& text);
    void setFieldComplete(int index, std::uint32_t flag);
    void writeMissingFields();
    void saveAnswers();
    std::string getFilersName();

    // The two transfers to the review service; true when the user may go
    // on from Send Return.
    bool sendReview();
    bool transfer(int kind, std::int32_t& code, std::string& text);
    IOMgmt::FileNamePtr getReviewFileName(int direction, int kind);
    void writeClientInfo(const IOMgmt::FileNamePtr& request);
    bool writeKVDData(const IOMgmt::FileNamePtr& request);
    std::int32_t readResponse(int kind, const IOMgmt::FileNamePtr& response, std::string& text);

    bool isTooLateReply() const { return m_tooLateReply; }
    bool isTooEarlyReply() const { return m_tooEarlyReply; }
    bool isMissingAtStart() const { return m_missingAtStart; }
    bool isShowingMissingPage() const { return m_showMissingPage; }

    static constexpr int kSendOffset = 6;
    static constexpr int kFinishOffset = 7;

private:
    void showTitled(const char* title, short buttonId);
    bool isOn(const char* title) const;
    void validateCurrent(short buttonId);
    void showRefusal(std::int32_t code, const std::string& description);
    void setRequested(std::int8_t value);

    ReviewMgmt::BaseReviewInitiator* m_initiator;
    GraphicsMgmt::Rect m_titleRect;
    GraphicsMgmt::Rect m_bodyRect;
    std::map<int, std::string> m_values;
    DataMgmt::TaxReturnHandle m_return;
    ControlMgmt::DIBButton* m_sendButton = nullptr;
    ControlMgmt::DIBButton* m_finishButton = nullptr;
    bool m_tooLateReply = false;
    bool m_tooEarlyReply = false;
    // What the last reply lacked when it held no answer of the service's,
    // in words; empty after an answer.
    std::string m_replyLacked;
    bool m_missingAtStart = false;
    bool m_showMissingPage = false;
    // The user left with Cancel and said so.
    bool m_cancelled = false;
    std::uint32_t m_complete[7] = {};
};

} // namespace WizardMgmt
