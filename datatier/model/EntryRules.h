#pragma once

#include <string>
#include <vector>

namespace DataMgmt {

class FormField;
class TaxForm;

// The rules an entry must keep beyond its field's kind: the edits the IRS
// applies to these lines. An amount the person types into a line that
// cannot be negative is refused, and so is one that breaks the line's
// relation to another line of the same form copy (W-2 box 2 not above box
// 1, box 4 not above 6.2% of box 3 ...), whichever of the two lines is
// typed last. A routing or account number of a direct deposit (lines 74b
// and 74d) must be one a bank knows (model/DirectDeposit.h). Overrides of calculated lines are not checked
// here.
namespace EntryRules {

// Why storing this text in the field of this form copy breaks a rule, or ""
// when it does not. stored is the text the field would hold.
std::string refusalOf(const TaxForm& copy, const FormField& field, const std::string& stored);

// The entries that go with storing this text in the field: other fields of
// the same copy and the values they take. A date of birth ticks the
// taxpayer information's box of being 65 or older at the end of 2006, or
// clears it; of two boxes that answer one question (whether an extension is
// filed, Schedule B's lines 7a and 8, whether a dependent is a qualifying
// child for the child tax credit), checking one clears the other.
struct FollowingEntry {
    int fieldId;
    std::string value;
};
std::vector<FollowingEntry> followingEntries(const TaxForm& copy, const FormField& field,
                                             const std::string& stored);

// Why an amount line refuses this stored amount for being negative, or ""
// when the line may hold it (a loss, or a line the program calculates).
std::string negativeRefusal(const TaxForm& copy, const FormField& field, const std::string& stored);

// Why the field refuses the text as a value of its kind, before any line's
// rules: not a value of the field's kind (its validator), not one of a
// restricted list's choices; "" when it takes it, with stored set to the
// text the field keeps for it. A blank text is always taken.
std::string refusalOfKind(const FormField& field, const std::string& text, std::string& stored);

// Why the field refuses the text as an entry, as the person typing it is
// told: not a value of the field's kind, not one of a restricted list's
// choices, or against the line's rules above; "" when it takes it, with
// stored set to the text the field keeps for it. A blank text clears the
// field and is always taken.
std::string refusalOfEntry(const TaxForm& copy, const FormField& field, const std::string& text,
                           std::string& stored);

} // namespace EntryRules

} // namespace DataMgmt
