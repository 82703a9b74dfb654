#pragma once

// The edit boxes of the review wizard's form pages and the patterns their
// masked boxes keep to.

namespace ControlMgmt {
class EditBox;
class MaskedEditBox;
class WizardPage;
} // namespace ControlMgmt

#include <string>

namespace WizardMgmt::reviewboxes {

inline constexpr const char PhonePattern[] = "^([2-9][0-9][0-9]-[0-9][0-9][0-9]-[0-9][0-9][0-9][0-9])$";
inline constexpr const char SSNPattern[] = "^[0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9]$";
inline constexpr const char ZipPattern[] = "^[0-9][0-9][0-9][0-9][0-9]$";
inline constexpr const char StatePattern[] =
    "^AL|AK|AS|AZ|AR|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|ME|MD|MA|MI|MN|MS|MO|MT|NE|NV|NH|NJ|NM|NY|"
    "NC|ND|"
    "OH|OK|OR|PA|RI|SC|SD|TN|TX|UT|VT|VA|WA|WV|WI|WY|FM|GU|MH|MP|PW|PR|VI|AA|AE|AP$";
// Any letters: used while a stored state is put back into its box.
inline constexpr const char LettersPattern[] = "^[a-zA-Z]*$";
// How many years after the current one a card's expiry may lie: more than
// the twenty or so card issuers give, so that no card in a person's hand
// is refused by its year.
inline constexpr int ExpiryYearsAhead = 25;
// The expiry date: a month, "/" and a four-digit year from the year before
// the current one to ExpiryYearsAhead years after it ("^(0?[1-9]|1[012]?)/
// (200[6-9]|201[0-9]|202[0-9]|203[0-2])$" in 2007). Last year can be typed so that
// the page can say the date is past rather than only refuse the key.
std::string expiryPattern(int currentYear);

// A box added to the page under its id, holding at most limit characters.
ControlMgmt::EditBox* plainBox(ControlMgmt::WizardPage& page, short id, int limit);
// The same keeping to the pattern: it types the pattern's fixed characters
// for the user and beeps at a key the pattern refuses.
ControlMgmt::MaskedEditBox* maskedBox(ControlMgmt::WizardPage& page, short id, const std::string& pattern,
                                      int limit);
// Shows a stored state even where typing it would be refused (lower case,
// say), then keeps the box to the state pattern again.
void showStoredState(ControlMgmt::MaskedEditBox& box, const std::string& state);

} // namespace WizardMgmt::reviewboxes
