#pragma once

// The texts of the review wizard's pages, written into a page's glyph tree
// by its wizard compiler. The form pages get back the place holders their
// controls are laid over.

namespace GlyphMgmt {
class EditBoxGlyph;
class ListBoxGlyph;
} // namespace GlyphMgmt

namespace WizardMgmt {

class WizardGlyphCompiler;

namespace reviewtext {

void addWelcomeText(WizardGlyphCompiler& compiler);
void addQuestionOneText(WizardGlyphCompiler& compiler);
void addQuestionTwoText(WizardGlyphCompiler& compiler);
void addQuestionThreeText(WizardGlyphCompiler& compiler);
void addSendReturnText(WizardGlyphCompiler& compiler);
void addCompleteText(WizardGlyphCompiler& compiler);
void addTooEarlyText(WizardGlyphCompiler& compiler);
void addTooLateText(WizardGlyphCompiler& compiler);

struct ContactPlaces {
    GlyphMgmt::EditBoxGlyph* email = nullptr;
    GlyphMgmt::EditBoxGlyph* daytimePhone = nullptr;
    GlyphMgmt::EditBoxGlyph* eveningPhone = nullptr;
};
ContactPlaces addContactText(WizardGlyphCompiler& compiler);

struct PersonPlaces {
    GlyphMgmt::EditBoxGlyph* ssn = nullptr;
    GlyphMgmt::EditBoxGlyph* firstName = nullptr;
    GlyphMgmt::EditBoxGlyph* lastName = nullptr;
    GlyphMgmt::EditBoxGlyph* address = nullptr;
    GlyphMgmt::EditBoxGlyph* city = nullptr;
    GlyphMgmt::EditBoxGlyph* state = nullptr;
    GlyphMgmt::EditBoxGlyph* zip = nullptr;
};
PersonPlaces addMissingInfoText(WizardGlyphCompiler& compiler);

struct PaymentPlaces {
    GlyphMgmt::ListBoxGlyph* cardType = nullptr;
    GlyphMgmt::EditBoxGlyph* number = nullptr;
    GlyphMgmt::EditBoxGlyph* securityCode = nullptr;
    GlyphMgmt::EditBoxGlyph* hint = nullptr;
    GlyphMgmt::EditBoxGlyph* expiry = nullptr;
    // The card holder's name and billing address, as on the personal page
    // (no SSN).
    PersonPlaces holder;
};
PaymentPlaces addPaymentText(WizardGlyphCompiler& compiler);

} // namespace reviewtext
} // namespace WizardMgmt
