#include "online/review/MavletReviewWizard.h"

#include "datatier/model/TaxDataStoreHandle.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "online/review/MavletReviewPages.h"
#include "online/review/ReviewUserInterface.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Size.h"

#include <utility>

namespace WizardMgmt {

namespace {

// The taxpayer information form, whose copy 1 holds the personal data.
const Primitives::MVImmutableFormIdentifier TaxpayerForm = FormIds::Form92;

constexpr int BackOffset = 2;
constexpr int NextOffset = 3;

constexpr const char* Welcome = "Welcome";
constexpr const char* QuestionOne = "Question One";
constexpr const char* QuestionTwo = "Question Two";
constexpr const char* QuestionThree = "Question Three";
constexpr const char* ContactInformation = "Contact Information";
constexpr const char* InformationMissing = "Information Missing";
constexpr const char* PaymentData = "Payment Data";
constexpr const char* SendReturn = "Send Return";
constexpr const char* Complete = "Complete";
constexpr const char* TooEarly = "Available January 15";
constexpr const char* TooLate = "Review No Longer Available";

// The wizard values and their first texts; 9 and 35 are not among them.
const std::pair<int, const char*> InitialValues[] = {
    {1, "<Address1>"},
    {2, "Address"},
    {3, "and"},
    {4, "between"},
    {5, ""},
    {6, "Security Code"},
    {7, ""},
    {8, "Card Number"},
    {10, "<City>"},
    {11, "City"},
    {12, "\nPlease correct your credit card information or enter another credit card."},
    {13, "Credit Card"},
    {14, "<CreditCardType>"},
    {15, "<DayCallEnd>"},
    {16, "<DayCallStart>"},
    {17, ""},
    {18, "Daytime Phone"},
    {19, ""},
    {20, "E-mail"},
    {21, ""},
    {22, "Evening Phone"},
    {23, "<EveCallEnd>"},
    {24, "<EveCallStart>"},
    {25, "<ExpireDate>"},
    {26, "(MM/YYYY)"},
    {27, "Expiration Date"},
    {28, "<FileName>"},
    {29, "<FirstName>"},
    {30, "First"},
    {31, "<LastName>"},
    {32, "Last"},
    {33, "<MiddleInitial>"},
    {34, "MI"},
    {36, "Name"},
    {37, "<Password>"},
    {38, ""},
    {39, ""},
    {40, ""},
    {41, ""},
    {42, ""},
    {43, ""},
    {44, ""},
    {45, ""},
    {46, ""},
    {47, "$29.95"},
    {48, "Review Fee"},
    {49, ""},
    {50, "SSN"},
    {51, "<State>"},
    {52, "State"},
    {53, "<Taxpayer>"},
    {54, "Taxpayer"},
    {55, "<TaxYear>"},
    {56, "<ZipCode>"},
    {57, "Zip Code"},
};

// The personal values of the missing-information page, by completeness
// index, with the fields they come from and go back to.
struct PersonalValue {
    int value;
    const Primitives::MVImmutableIdentifier* field;
};
const PersonalValue PersonalValues[7] = {
    {41, &TaxpayerInfoFieldIds.Field1},  {42, &TaxpayerInfoFieldIds.Field3},
    {43, &TaxpayerInfoFieldIds.Field20}, {44, &TaxpayerInfoFieldIds.Field22},
    {45, &TaxpayerInfoFieldIds.Field23}, {46, &TaxpayerInfoFieldIds.Field24},
    {49, &TaxpayerInfoFieldIds.Field7}};

// The stored answers: property, wizard value.
const std::pair<const char*, int> StoredAnswers[] = {
    {"ui_review_question_one", 38}, {"ui_review_question_two", 40},  {"ui_review_question_three", 39},
    {"ui_review_email_addr", 19},   {"ui_review_daytime_phone", 17}, {"ui_review_evening_phone", 21},
};

} // namespace

MavletReviewWizard::MavletReviewWizard(short id, ControlMgmt::Viewport* owner,
                                       ReviewMgmt::BaseReviewInitiator* initiator)
    : ControlMgmt::Wizard(id, owner), m_initiator(initiator) {
    for (const auto& [key, text] : InitialValues)
        m_values[key] = text;
    m_values[kTaxYear] = std::to_string(getTaxYear());
}

MavletReviewWizard::~MavletReviewWizard() = default;

void MavletReviewWizard::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Color background(50);
    // The title stands white on a blue band: on the pages' own background
    // white would not be read.
    const GraphicsMgmt::Color band(GraphicsMgmt::ColorId_Banner_Blue);
    graphics.setFillColor(band);
    graphics.setPenColor(band);
    graphics.drawRect(m_titleRect);
    graphics.setFont(GraphicsMgmt::Font(13));
    graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
    graphics.drawString(m_titleRect.left + 5, m_titleRect.top, getCurrentPageTitle());
    const int divider = getDividerPosition();
    graphics.setFillColor(background);
    graphics.setPenColor(background);
    graphics.drawRect(GraphicsMgmt::Rect(m_bodyRect.left, m_bodyRect.top, divider, m_bodyRect.bottom));
    graphics.drawRect(GraphicsMgmt::Rect(divider, m_bodyRect.top, m_bodyRect.right, m_bodyRect.bottom));
}

bool MavletReviewWizard::isOn(const char* title) const {
    return getCurrentPageTitle() == title;
}

void MavletReviewWizard::showTitled(const char* title, short buttonId) {
    showPage(findPage(title), buttonId);
}

void MavletReviewWizard::validateCurrent(short buttonId) {
    if (ControlMgmt::WizardPage* page = getCurrentPage())
        page->validatePage(buttonId);
}

bool MavletReviewWizard::onCommand(unsigned id, int code, void* extra) {
    const int base = getUserButtonIdBase();
    int command = static_cast<int>(id);
    if (command == base + kFinishOffset) {
        setRequested(isOn(Complete) ? 1 : 2);
        command = getOkButtonId();
    } else if (command == base + kSendOffset) {
        command = base + NextOffset;
    }
    const short button = static_cast<short>(command);
    bool handled = false;
    bool result = false;

    if (command == base + NextOffset) {
        if (isOn(QuestionOne) || isOn(QuestionThree)) {
            validateCurrent(button);
            handled = !hasQuestion();
        } else if (isOn(QuestionTwo)) {
            validateCurrent(button);
            if (!hasQuestion()) {
                handled = true;
            } else if (m_values[kQuestionTwo].empty() && m_values[kQuestionThree].empty()) {
                showTitled(ContactInformation, button);
                handled = true;
            }
        } else if (isOn(ContactInformation)) {
            if (!m_showMissingPage) {
                if (getCurrentPage()->validatePage(button))
                    showTitled(PaymentData, button);
                handled = true;
            }
        } else if (isOn(SendReturn)) {
            if (isTooEarly() || isTooLate()) {
                showTitled(isTooEarly() ? TooEarly : TooLate, button);
                handled = true;
            }
        }
    } else if (command == base + BackOffset) {
        validateCurrent(button);
        if (isOn(ContactInformation) && m_values[kQuestionTwo].empty() && m_values[kQuestionThree].empty()) {
            showTitled(QuestionTwo, button);
            handled = true;
        } else if (isOn(TooEarly) || isOn(TooLate)) {
            showTitled(SendReturn, button);
            handled = true;
        } else if (isOn(PaymentData)) {
            if (!m_showMissingPage) {
                showTitled(ContactInformation, button);
                handled = true;
            } else {
                m_showMissingPage = false;
            }
        }
    }
    if (!handled)
        result = ControlMgmt::Wizard::onCommand(static_cast<unsigned>(command), code, extra);

    if (isOn(Complete) && (m_tooLateReply || m_tooEarlyReply)) {
        validateCurrent(button);
        showTitled(m_tooEarlyReply ? TooEarly : TooLate, button);
    }
    return handled ? false : result;
}

bool MavletReviewWizard::onCancel() {
    validateCurrent(static_cast<short>(getCancelButtonId()));
    unsigned char answer = 0;
    getRetailUserInterface()->displayMessageParts(
        "Exit from the Wizard?\n",
        "The Review Initiator Wizard has collected your tax information, but we have not completed all the "
        "steps.\n",
        "\n", "Please click No to continue the review.\n",
        "Click Yes to exit the Wizard without finishing all the steps.", "", 1, 2, answer, 0,
        "MavletReviewWizard#CancelBeforeDone");
    if (answer != 1)
        return false;
    setRequested(2);
    saveAnswers();
    m_cancelled = true;
    return true;
}

void MavletReviewWizard::prepare(MvcMgmt::MvcDialogEvent& event) {
    ControlMgmt::Wizard::prepare(event);
    const GraphicsMgmt::Size client = getClientSize();
    const GraphicsMgmt::Rect clientRect(0, 0, client.width, client.height);
    m_titleRect = GraphicsMgmt::Rect(0, 0, client.width, 22);
    m_bodyRect = GraphicsMgmt::Rect(0, 22, client.width, client.height);
    GraphicsMgmt::Rect page = m_bodyRect;
    page.bottom = getPageRect().bottom;
    setPageRect(page);
}

std::string MavletReviewWizard::getWizardValue(int id) {
    const auto found = m_values.find(id);
    return found == m_values.end() ? std::string() : found->second;
}

void MavletReviewWizard::setWizardValue(int id, std::string value) {
    const auto found = m_values.find(id);
    if (found != m_values.end())
        found->second = std::move(value);
}

void MavletReviewWizard::setButtonMode(int mode) {
    if (m_finishButton)
        m_finishButton->setVisible(false);
    if (m_sendButton)
        m_sendButton->setVisible(false);
    ControlMgmt::Wizard::setButtonMode(mode);
}

void MavletReviewWizard::createAcceptButton(short id) {
    auto* button = new ControlMgmt::DIBButton("wimptbtn", static_cast<unsigned short>(id), this);
    addControl(button, id);
    // The base keeps its own Accept button; this wizard never shows one.
    button->setVisible(false);
}

void MavletReviewWizard::createNextButton(short id) {
    ControlMgmt::Wizard::createNextButton(id);
    const int base = getUserButtonIdBase();
    m_sendButton =
        new ControlMgmt::DIBButton("wsendbtn", static_cast<unsigned short>(base + kSendOffset), this);
    addControl(m_sendButton, base + kSendOffset);
    m_finishButton =
        new ControlMgmt::DIBButton("wfinibtn", static_cast<unsigned short>(base + kFinishOffset), this);
    addControl(m_finishButton, base + kFinishOffset);
}

void MavletReviewWizard::onPageChanged(ControlMgmt::WizardPage*) {
    // The band names the page shown: it is drawn again with the new title.
    repaint(&m_titleRect);
}

void MavletReviewWizard::getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size&) {
    button = GraphicsMgmt::Size(89, 26);
}

void MavletReviewWizard::setLayoutMode(int mode) {
    if (mode < 0 || mode > 2)
        return;
    ControlMgmt::Wizard::setButtonMode(0);
    ControlMgmt::DIBButton* next = getNextButton();
    ControlMgmt::DIBButton* shown = mode == 0 ? m_sendButton : m_finishButton;
    const int base = getUserButtonIdBase();
    if (next && shown)
        shown->setBounds(next->getBounds());
    if (m_sendButton)
        m_sendButton->setVisible(false);
    if (m_finishButton)
        m_finishButton->setVisible(false);
    if (next)
        next->setVisible(false);
    if (shown)
        shown->setVisible(true);
    if (mode >= 1) {
        if (ControlMgmt::DIBButton* cancel = getCancelButton())
            cancel->setVisible(false);
    }
    if (mode == 2) {
        if (ControlMgmt::DIBButton* back = getBackButton())
            back->setEnabled(false);
    }
    setDefaultButton(base + (mode == 0 ? kSendOffset : kFinishOffset));
    focusButton(getDefaultButton() & 0xFFFF);
}

ReviewMgmt::ReviewUserInterface* MavletReviewWizard::getRetailUserInterface() {
    return &ReviewMgmt::getReviewUserInterface();
}

void MavletReviewWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ControlMgmt::Wizard::dialogCreated(event);
    setBounds(20, 20, 500, 350);
    setSize(600, 480);
    centerWindow();
    setTitle("Mavlet Professional Review");

    if (!m_return.propertyExists("ui_review_msgbrd_user_id"))
        m_return.setStringProperty("ui_review_msgbrd_user_id",
                                   getRetailUserInterface()->createGUIDString(true));
    for (const auto& [key, value] : StoredAnswers)
        if (m_return.propertyExists(key))
            m_values[value] = m_return.getStringProperty(key);
    if (!m_return.propertyExists("ui_review_daytime_phone"))
        m_values[kDaytimePhone] = getTaxpayerField(TaxpayerInfoFieldIds.Field671);
    if (!m_return.propertyExists("ui_review_evening_phone"))
        m_values[kEveningPhone] = getTaxpayerField(TaxpayerInfoFieldIds.Field672);

    addPage(new MavletReviewWelcomePage(this, Welcome));
    addPage(new MavletReviewQuestOnePage(this, QuestionOne));
    addPage(new MavletReviewQuestTwoPage(this, QuestionTwo));
    addPage(new MavletReviewQuestThreePage(this, QuestionThree));
    addPage(new MavletReviewContactInfoPage(this, ContactInformation));
    addPage(new MavletReviewMissingInfoPage(this, InformationMissing));
    addPage(new MavletReviewPaymentPage(this, PaymentData));
    addPage(new MavletReviewSendReturnPage(this, SendReturn));
    addPage(new MavletReviewCompletePage(this, Complete));
    addPage(new MavletReviewTooEarlyPage(this, TooEarly));
    addPage(new MavletReviewTooLatePage(this, TooLate));

    bool missing = false;
    for (const PersonalValue& personal : PersonalValues) {
        std::string text = getTaxpayerField(*personal.field);
        if (personal.value == kZip)
            text = text.substr(0, 5);
        m_values[personal.value] = text;
        missing = missing || text.empty();
    }
    m_values[kTaxpayer] = getFilersName();
    m_missingAtStart = missing;
    m_showMissingPage = missing;
}

void MavletReviewWizard::dialogDestroyed(MvcMgmt::MvcDialogEvent& event) {
    if (m_missingAtStart)
        writeMissingFields();
    // A cancelled wizard leaves the return's file as it was: what it kept
    // (the answers, the request mark) is saved with the return, when the
    // user saves it.
    if (!m_cancelled)
        m_return.getTaxDataStoreHandle().save(false);
    ControlMgmt::Wizard::dialogDestroyed(event);
}

bool MavletReviewWizard::hasQuestion() {
    if (!m_values[kQuestionOne].empty() || !m_values[kQuestionTwo].empty() ||
        !m_values[kQuestionThree].empty())
        return true;
    unsigned char answer = 0;
    getRetailUserInterface()->displayMessage("Please enter at least one question about your return.", 0, 0,
                                             answer, 0, "MavletReviewWizard#Questions");
    return false;
}

bool MavletReviewWizard::isTooEarly() {
    return m_values[kQuestionThree].rfind("tooEarly", 0) == 0;
}

bool MavletReviewWizard::isTooLate() {
    return m_return.isProfReviewTooLate();
}

std::string MavletReviewWizard::getTaxpayerField(const Primitives::MVImmutableIdentifier& field) {
    return m_return.getFieldAsString(TaxpayerForm, 1, field);
}

void MavletReviewWizard::setTaxpayerField(const Primitives::MVImmutableIdentifier& field,
                                          const std::string& text) {
    m_return.setFieldValue(TaxpayerForm, field, 1, text, false);
}

void MavletReviewWizard::setFieldComplete(int index, std::uint32_t flag) {
    if (index >= 0 && index < 7)
        m_complete[index] = flag & 0xFF;
}

void MavletReviewWizard::writeMissingFields() {
    for (int index = 0; index < 7; ++index)
        if (m_complete[index] != 0)
            setTaxpayerField(*PersonalValues[index].field, m_values[PersonalValues[index].value]);
}

void MavletReviewWizard::saveAnswers() {
    for (const auto& [key, value] : StoredAnswers)
        m_return.setStringProperty(key, m_values[value]);
}

std::string MavletReviewWizard::getFilersName() {
    const std::string first = m_values[kFirstName];
    const std::string last = m_values[kLastName];
    const std::string spouseFirst = getTaxpayerField(TaxpayerInfoFieldIds.Field2);
    const std::string spouseLast = getTaxpayerField(TaxpayerInfoFieldIds.Field4);
    std::string name;
    if (!first.empty())
        name += first + " ";
    if (getTaxpayerField(TaxpayerInfoFieldIds.Field493) == "X") {
        if (last != spouseLast)
            name += last + " ";
        if (!first.empty() || !last.empty())
            name += "& ";
        if (!spouseFirst.empty())
            name += spouseFirst + " ";
        name += spouseLast;
    } else {
        name += last;
    }
    return name;
}

void MavletReviewWizard::setRequested(std::int8_t value) {
    m_return.setMVInt8Property("ui_review_requested", value);
}

} // namespace WizardMgmt
