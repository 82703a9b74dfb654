// The pages of the review wizard that take what the service needs to reach
// the user and to identify the return: contact data and missing personal
// data.

#include "datatier/base/MavletException.h"
#include "datatier/model/FormFieldValidatorFactory.h"
#include "datatier/regex/Validator.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "online/review/MavletReviewPages.h"
#include "online/review/MavletReviewWizard.h"
#include "online/review/ReviewBoxes.h"
#include "online/review/ReviewPageText.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/graphics/Rect.h"

#include <cctype>
#include <memory>
#include <utility>

namespace WizardMgmt {

namespace {

// A phone number is either empty or complete: "NNN-NNN-NNNN".
constexpr std::size_t PhoneLength = 12;
// Starts with a line break because it is appended to a message that names the wrong phone field.
constexpr const char* PhoneAdvice = "\nPlease correct the number. If you do not want to provide\nyour phone "
                                    "number, please delete the number.";

// Wants at least one character before the first "@" and, after it, a domain whose part behind the
// last dot is exactly three letters: the domain "x.abc" passes, "x.ab" and "x" do not. The other
// characters of the name and the domain are not looked at.
bool isValidEmail(const std::string& email) {
    const std::size_t at = email.find('@');
    if (email.empty() || at == std::string::npos || at == 0)
        return false;
    const std::string domain = email.substr(at + 1);
    if (domain.empty())
        return false;
    // The last dot counts, so "a.b.abc" gives the suffix "abc". If the last dot is the domain's
    // first character, there is no name before it and the address is refused.
    const std::size_t dot = domain.rfind('.');
    if (dot == 0)
        return false;
    // Without a dot the suffix stays empty and fails the length test below.
    const std::string suffix = dot == std::string::npos ? std::string() : domain.substr(dot + 1);
    if (suffix.size() != 3)
        return false;
    // isalpha is defined for unsigned char values and EOF; a plain char above 127 may be negative,
    // hence the cast.
    for (char c : suffix)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

// Contact information.

MavletReviewContactInfoPage::MavletReviewContactInfoPage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    // The text goes in through the same compiler after the page has taken the tree. The places it
    // returns are kept for onBoundsChanged, which lays the boxes over them.
    const reviewtext::ContactPlaces places = reviewtext::addContactText(compiler);
    m_emailPlace = places.email;
    m_daytimePlace = places.daytimePhone;
    m_eveningPlace = places.eveningPhone;
}

void MavletReviewContactInfoPage::buildContent() {
    MavletReviewPage::buildContent();
    m_email = reviewboxes::plainBox(*this, controlId(6), 30);
    // 12 is PhoneLength, the one length besides zero that validatePage accepts; change them
    // together.
    m_daytimePhone = reviewboxes::maskedBox(*this, controlId(7), reviewboxes::PhonePattern, 12);
    m_eveningPhone = reviewboxes::maskedBox(*this, controlId(10), reviewboxes::PhonePattern, 12);
}

void MavletReviewContactInfoPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    // The base lays the text out first, which gives the place holders the bounds that placeControl
    // then copies to the boxes.
    MavletReviewPage::onBoundsChanged(bounds);
    placeControl(m_email, m_emailPlace);
    placeControl(m_daytimePhone, m_daytimePlace);
    placeControl(m_eveningPhone, m_eveningPlace);
}

void MavletReviewContactInfoPage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    // buildContent makes all three boxes together, so testing one of them covers the others.
    // Before that there is nothing to fill.
    if (m_email == nullptr)
        return;
    m_email->setText(getWizardValue(MavletReviewWizard::kEmail));
    m_daytimePhone->setText(getWizardValue(MavletReviewWizard::kDaytimePhone));
    m_eveningPhone->setText(getWizardValue(MavletReviewWizard::kEveningPhone));
}

bool MavletReviewContactInfoPage::validatePage(short buttonId) {
    if (m_email == nullptr)
        return true;
    const std::string email = m_email->getText();
    const std::string daytime = m_daytimePhone->getText();
    const std::string evening = m_eveningPhone->getText();
    // FieldChecks keeps the last failure, so the checks run from the least to the most important.
    // With a bad evening phone and a bad e-mail address, the user reads about the e-mail address.
    FieldChecks checks;
    // Tests the length alone: an empty number passes, one of 11 characters does not.
    checks.check(evening.empty() || evening.size() == PhoneLength,
                 std::string("Invalid Evening Phone format.") + PhoneAdvice);
    checks.check(daytime.empty() || daytime.size() == PhoneLength,
                 std::string("Invalid Daytime Phone format.") + PhoneAdvice);
    checks.check(isValidEmail(email), "Invalid or Blank E-mail Address format."
                                      "\nYou must enter a valid e-mail address so we can notify\nyou about the "
                                      "status of your review.\nPlease correct the e-mail address.");

    // Stored before the outcome is known, and for any button, so onPageActivate shows the user's
    // own text again even when a check failed.
    setWizardValue(MavletReviewWizard::kEmail, email);
    setWizardValue(MavletReviewWizard::kDaytimePhone, daytime);
    setWizardValue(MavletReviewWizard::kEveningPhone, evening);
    return finishChecks(checks, buttonId, "MavletReviewWizard#ContactInfoPage#InvalidInfo");
}

// Missing personal information.

MavletReviewMissingInfoPage::MavletReviewMissingInfoPage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    const reviewtext::PersonPlaces places = reviewtext::addMissingInfoText(compiler);
    // Places and boxes share the Box index; that index, not the control id, pairs a box with its
    // place holder in onBoundsChanged.
    m_places[SSN] = places.ssn;
    m_places[FirstName] = places.firstName;
    m_places[LastName] = places.lastName;
    m_places[Address] = places.address;
    m_places[City] = places.city;
    m_places[State] = places.state;
    m_places[Zip] = places.zip;
}

void MavletReviewMissingInfoPage::buildContent() {
    MavletReviewPage::buildContent();
    // The ids follow their own count, 6 and then 8 to 13, and do not match the Box values.
    m_boxes[SSN] = reviewboxes::maskedBox(*this, controlId(6), reviewboxes::SSNPattern, 11);
    m_boxes[FirstName] = reviewboxes::plainBox(*this, controlId(8), 12);
    m_boxes[LastName] = reviewboxes::plainBox(*this, controlId(9), 20);
    m_boxes[Address] = reviewboxes::plainBox(*this, controlId(10), 35);
    m_boxes[City] = reviewboxes::plainBox(*this, controlId(11), 30);
    // The 2 here and the 5 for the zip code are the exact lengths checkPerson demands.
    m_boxes[State] = reviewboxes::maskedBox(*this, controlId(12), reviewboxes::StatePattern, 2);
    m_boxes[Zip] = reviewboxes::maskedBox(*this, controlId(13), reviewboxes::ZipPattern, 5);
}

void MavletReviewMissingInfoPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    // Calls WizardPage directly, passing over MavletReviewPage, whose version would lay the text
    // out with layoutText. This page needs the form layout instead, and the boxes can be placed
    // only after it.
    ControlMgmt::WizardPage::onBoundsChanged(bounds);
    layoutForm(bounds.getWidth());
    for (int box = 0; box < BoxCount; ++box)
        placeControl(m_boxes[box], m_places[box]);
}

void MavletReviewMissingInfoPage::onPageActivate(short buttonId) {
    // Lays the page out again through the virtual onBoundsChanged, so the form layout above is
    // used here too.
    MavletReviewPage::onPageActivate(buttonId);
    if (m_boxes[SSN] == nullptr)
        return;
    m_boxes[SSN]->setText(getWizardValue(MavletReviewWizard::kSSN));
    m_boxes[FirstName]->setText(getWizardValue(MavletReviewWizard::kFirstName));
    m_boxes[LastName]->setText(getWizardValue(MavletReviewWizard::kLastName));
    m_boxes[Address]->setText(getWizardValue(MavletReviewWizard::kStreet));
    m_boxes[City]->setText(getWizardValue(MavletReviewWizard::kCity));
    m_boxes[Zip]->setText(getWizardValue(MavletReviewWizard::kZip));
    // The array holds plain EditBox pointers, but buildContent puts a masked box in the State
    // slot, which is what makes this cast valid. Another kind of box there would break it.
    reviewboxes::showStoredState(*static_cast<ControlMgmt::MaskedEditBox*>(m_boxes[State]),
                                 getWizardValue(MavletReviewWizard::kState));
}

bool MavletReviewMissingInfoPage::validatePage(short buttonId) {
    if (m_boxes[SSN] == nullptr)
        return true;
    std::string text[BoxCount];
    for (int box = 0; box < BoxCount; ++box)
        text[box] = m_boxes[box]->getText();
    MavletReviewWizard* wizard = getReviewWizard();
    // Each check also records whether its field may go back into the return.
    FieldChecks checks;
    // PersonTexts holds references into the text array, which therefore has to outlive the call.
    // The lambda is called for passed checks too, so a mark of 0 from an earlier try is set back
    // to 1 once the field is right.
    checkPerson(checks, {text[FirstName], text[LastName], text[Address], text[City], text[State], text[Zip]},
                "Blank or Invalid ZipCode format",
                [wizard](int field, bool passed) { wizard->setFieldComplete(field, passed ? 1 : 0); });
    bool ssnValid = true;
    // The validator reports a bad number by throwing, which is turned into a bool here so that the
    // remaining steps still run. A MavletException from building the validator counts as a bad
    // number as well. The unique_ptr frees the validator on either path.
    try {
        const std::unique_ptr<Validation::Validator> validator(
            DataMgmt::FormFieldValidatorFactory::buildValidator(0, 11));
        validator->validate(text[SSN], 1);
    } catch (const Exceptions::MavletException&) {
        ssnValid = false;
    }
    // Made last, so its message replaces any from checkPerson: with both the number and the zip
    // code wrong, the user reads about the number.
    checks.check(ssnValid, "Blank or Invalid SSN format");
    // Field 6 continues the numbers 0 to 5 that checkPerson reports.
    wizard->setFieldComplete(6, ssnValid ? 1 : 0);

    // Stored even when a check failed, so the typed text returns on the next activation; the marks
    // set above, not these values, tell which fields passed.
    setWizardValue(MavletReviewWizard::kSSN, text[SSN]);
    setWizardValue(MavletReviewWizard::kFirstName, text[FirstName]);
    setWizardValue(MavletReviewWizard::kLastName, text[LastName]);
    setWizardValue(MavletReviewWizard::kStreet, text[Address]);
    setWizardValue(MavletReviewWizard::kCity, text[City]);
    setWizardValue(MavletReviewWizard::kState, text[State]);
    setWizardValue(MavletReviewWizard::kZip, text[Zip]);
    return finishChecks(checks, buttonId, "MavletReviewWizard#MissingInfoPage#MissingInfo");
}

} // namespace WizardMgmt
