#pragma once

#include <string>

#include "datatier/regex/Validator.h"

namespace Validation {

// A field whose value follows an input mask (a pattern of RegularExpressions::Regexp).
class RegularExpressionValidator : public Validator {
public:
    // reason: the text of the refusal. noAutofill: the editor should not type
    // the forced continuation of the mask for the user.
    RegularExpressionValidator(int editCode, std::string syntax, std::string reason, bool noAutofill = false);

    // The text, upper-cased as the editors check it, must match the whole mask.
    void validate(const std::string& text, int mode) const override;

    const std::string& getRegularExpressionSyntax() const { return m_syntax; }
    bool isNoAutofill() const { return m_noAutofill; }

private:
    std::string m_syntax;
    std::string m_reason;
    bool m_noAutofill;
};

} // namespace Validation
