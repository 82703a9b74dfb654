// The review wizard's payment page: the card that pays the review fee and
// the card holder's billing address. The card data stays in the wizard's
// values for the request only; nothing of it is stored or logged.

#include "datatier/utils/CurrentDate.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "online/review/MavletReviewPages.h"
#include "online/review/MavletReviewWizard.h"
#include "online/review/ReviewBoxes.h"
#include "online/review/ReviewPageText.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/controls/ToggleListBox.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/mvc/MvcEvents.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace WizardMgmt {

namespace {

struct CardType {
    const char* name;
    const char* code;
    // The lengths of the number as typed, with its blanks.
    int numberLength;
    int otherNumberLength;
    int securityCodeLength;
    const char* numberPattern;
    const char* securityCodePattern;
    const char* hint;
};

constexpr const char ThreeDigits[] = "^[0-9][0-9][0-9]$";
constexpr const char FourDigits[] = "^[0-9][0-9][0-9][0-9]$";
constexpr const char BackHint[] = "(Three-digit number on back of your card.)";

constexpr CardType CardTypes[] = {
    {"MasterCard", "1", 19, 19, 3,
     "^5[1-5][0-9][0-9] [0-9][0-9][0-9][0-9] [0-9][0-9][0-9][0-9] [0-9][0-9][0-9][0-9]$", ThreeDigits,
     BackHint},
    {"Visa", "2", 19, 16, 3,
     "^4[0-9][0-9][0-9] (([0-9][0-9][0-9] [0-9][0-9][0-9] [0-9][0-9][0-9])|([0-9][0-9][0-9][0-9] "
     "[0-9][0-9][0-9][0-9] [0-9][0-9][0-9][0-9]))$",
     ThreeDigits, BackHint},
    {"Discover", "3", 19, 19, 3, "^6011 [0-9][0-9][0-9][0-9] [0-9][0-9][0-9][0-9] [0-9][0-9][0-9][0-9]$",
     ThreeDigits, BackHint},
    {"American Express", "4", 17, 17, 4,
     "^3(4|7)[0-9][0-9] [0-9][0-9][0-9][0-9][0-9][0-9] [0-9][0-9][0-9][0-9][0-9]$", FourDigits,
     "(Four-digit number on front of your card.)"},
};
constexpr int CardTypeCount = 4;

// The decimal number at the start of the text, 0 when there is none.
int leadingNumber(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

MavletReviewPaymentPage::MavletReviewPaymentPage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    const reviewtext::PaymentPlaces places = reviewtext::addPaymentText(compiler);
    m_cardTypesPlace = places.cardType;
    m_places[Number] = places.number;
    m_places[SecurityCode] = places.securityCode;
    m_places[Hint] = places.hint;
    m_places[Expiry] = places.expiry;
    m_places[FirstName] = places.holder.firstName;
    m_places[LastName] = places.holder.lastName;
    m_places[Address] = places.holder.address;
    m_places[City] = places.holder.city;
    m_places[State] = places.holder.state;
    m_places[Zip] = places.holder.zip;
}

void MavletReviewPaymentPage::buildContent() {
    MavletReviewPage::buildContent();
    const short listId = controlId(15);
    m_cardTypes = new ControlMgmt::ToggleListBox(static_cast<unsigned short>(listId), this);
    m_cardTypes->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    m_cardTypes->setItemListener(this);
    addControl(m_cardTypes, listId);
    setWizardValue(MavletReviewWizard::kCardType, "1");
    for (int index = 0; index < CardTypeCount; ++index)
        m_cardTypes->addToggleItem(CardTypes[index].name, 0, index == 0);

    const CardType& first = CardTypes[0];
    m_boxes[Number] = reviewboxes::maskedBox(*this, controlId(6), first.numberPattern, 19);
    m_boxes[SecurityCode] = reviewboxes::maskedBox(*this, controlId(20), first.securityCodePattern, 4);
    auto* hint = new ControlMgmt::NoBorderEditBox(static_cast<unsigned short>(controlId(21)), this);
    hint->setText(first.hint);
    hint->setReadOnly(true);
    hint->setEnabled(false);
    hint->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    addControl(hint, controlId(21));
    m_boxes[Hint] = hint;
    m_boxes[Expiry] = reviewboxes::maskedBox(*this, controlId(7),
                                             reviewboxes::expiryPattern(Utils::getCurrentDate().year), 7);
    m_boxes[FirstName] = reviewboxes::plainBox(*this, controlId(8), 12);
    m_boxes[LastName] = reviewboxes::plainBox(*this, controlId(9), 20);
    m_boxes[Address] = reviewboxes::plainBox(*this, controlId(10), 35);
    m_boxes[City] = reviewboxes::plainBox(*this, controlId(11), 30);
    m_boxes[State] = reviewboxes::maskedBox(*this, controlId(12), reviewboxes::StatePattern, 2);
    m_boxes[Zip] = reviewboxes::maskedBox(*this, controlId(13), reviewboxes::ZipPattern, 5);
}

void MavletReviewPaymentPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ControlMgmt::WizardPage::onBoundsChanged(bounds);
    layoutForm(bounds.getWidth());
    placeControl(m_cardTypes, m_cardTypesPlace);
    for (int box = 0; box < BoxCount; ++box)
        placeControl(m_boxes[box], m_places[box]);
}

void MavletReviewPaymentPage::onPageActivate(short buttonId) {
    // The boxes keep what the user typed.
    MavletReviewPage::onPageActivate(buttonId);
}

int MavletReviewPaymentPage::currentCardIndex() {
    const std::string code = getWizardValue(MavletReviewWizard::kCardType);
    return code.empty() ? -1 : code[0] - '0' - 1;
}

void MavletReviewPaymentPage::itemToggled(MvcMgmt::MvcItemEvent& event) {
    const int current = currentCardIndex();
    const int chosen = event.getItem();
    if (chosen < 0 || chosen >= CardTypeCount)
        return;
    if (chosen != current && current >= 0 && current < CardTypeCount) {
        const CardType& type = CardTypes[chosen];
        // A number or code typed for the old card type is no use for the new.
        auto* number = static_cast<ControlMgmt::MaskedEditBox*>(m_boxes[Number]);
        number->setMask("");
        number->setText("");
        number->setMask(type.numberPattern);
        auto* code = static_cast<ControlMgmt::MaskedEditBox*>(m_boxes[SecurityCode]);
        code->setMask("");
        code->setText("");
        code->setMask(type.securityCodePattern);
        m_boxes[Hint]->setText(type.hint);
        setWizardValue(MavletReviewWizard::kCardType, type.code);
        setWizardValue(MavletReviewWizard::kCardSecurityCode, code->getText());
        setWizardValue(MavletReviewWizard::kCardNumber, number->getText());
        for (int box : {Number, SecurityCode, Hint}) {
            m_boxes[box]->invalidate();
            if (m_places[box] != nullptr)
                m_places[box]->invalidate();
        }
    }
    for (int index = 0; index < CardTypeCount; ++index)
        m_cardTypes->setItemToggled(index, false);
    m_cardTypes->setItemToggled(chosen, true);
    m_cardTypes->invalidate();
}

bool MavletReviewPaymentPage::validatePage(short buttonId) {
    if (m_cardTypes == nullptr)
        return true;
    const int index = currentCardIndex();
    std::string text[BoxCount];
    for (int box = 0; box < BoxCount; ++box)
        if (box != Hint)
            text[box] = m_boxes[box]->getText();
    FieldChecks checks;
    if (text[Zip].size() == 5 && text[State].size() == 2)
        checks.check(
            getReviewWizard()->isZipInState(text[State], text[Zip]),
            "The zip code isn't found in the entered state.\nPlease correct the state or the zip code.");
    checkPerson(checks, {text[FirstName], text[LastName], text[Address], text[City], text[State], text[Zip]},
                "Blank or Invalid ZipCode Format");

    const std::string& expiry = text[Expiry];
    const std::size_t lastSlash = expiry.rfind('/');
    const int month =
        lastSlash == std::string::npos ? leadingNumber(expiry) : leadingNumber(expiry.substr(0, lastSlash));
    const int year = lastSlash == std::string::npos ? 0 : leadingNumber(expiry.substr(lastSlash + 1));
    const Utils::CurrentDate today = Utils::getCurrentDate();
    checks.check(
        !(year < today.year || (year == today.year && month < today.month)),
        "The credit card expiration date entered\nis in the past. Make sure your computer's\nsystem date is "
        "accurate. If applicable,\nre-enter the credit card expiration date.");
    const std::size_t firstSlash = expiry.find('/');
    checks.check(firstSlash != std::string::npos && expiry.size() - firstSlash == 5,
                 "Invalid Expiration Date");

    const bool known = index >= 0 && index < CardTypeCount;
    const int numberLength = static_cast<int>(text[Number].size());
    checks.check(known && !text[Number].empty() &&
                     (numberLength == CardTypes[index].numberLength ||
                      numberLength == CardTypes[index].otherNumberLength),
                 "Invalid number of digits in Credit Card Number");
    checks.check(known && !text[SecurityCode].empty() &&
                     static_cast<int>(text[SecurityCode].size()) == CardTypes[index].securityCodeLength,
                 "Invalid number of digits in Credit Card CSC");

    std::string number = text[Number];
    number.erase(std::remove(number.begin(), number.end(), ' '), number.end());

    setWizardValue(MavletReviewWizard::kCardType, known ? CardTypes[index].code : "");
    setWizardValue(MavletReviewWizard::kCardNumber, number);
    setWizardValue(MavletReviewWizard::kCardSecurityCode, text[SecurityCode]);
    setWizardValue(MavletReviewWizard::kExpiryDate, expiry);
    setWizardValue(MavletReviewWizard::kBillFirstName, text[FirstName]);
    setWizardValue(MavletReviewWizard::kBillLastName, text[LastName]);
    setWizardValue(MavletReviewWizard::kBillStreet, text[Address]);
    setWizardValue(MavletReviewWizard::kBillCity, text[City]);
    setWizardValue(MavletReviewWizard::kBillState, text[State]);
    setWizardValue(MavletReviewWizard::kBillZip, text[Zip]);
    return finishChecks(checks, buttonId, "MavletReviewWizard#PaymentPage#InvalidPaymentInfo");
}

} // namespace WizardMgmt
