#include "datatier/regex/Validator.h"

namespace Validation {

void Validator::validate(const std::string& /*text*/, int /*mode*/) const {}

} // namespace Validation
