/*
 * Upper-cases a field's text and checks it against the whole mask, throwing the configured reason
 * when it does not fit.
 */
#include "datatier/regex/RegularExpressionValidator.h"

#include <utility>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/regex/Regexp.h"

namespace Validation {

RegularExpressionValidator::RegularExpressionValidator(int editCode, std::string syntax, std::string reason,
                                                       bool noAutofill)
    : Validator(editCode), m_syntax(std::move(syntax)), m_reason(std::move(reason)),
      m_noAutofill(noAutofill) {}

void RegularExpressionValidator::validate(const std::string& text, int /*mode*/) const {
    // An empty field passes even when the mask demands characters.
    if (text.empty())
        return;
    std::string upper = text;
    Utils::MVStringUtils::toUpperCase(upper);
    // The mask is compiled on each call, so a malformed one throws here, with Regexp's message
    // instead of m_reason.
    if (!RegularExpressions::Regexp(m_syntax, false).FullMatch(upper))
        throw Exceptions::MavletException(m_reason, "RegularExpressionValidator", "validate");
}

} // namespace Validation
