#pragma once

namespace Validation {
class Validator;
}

namespace DataMgmt {

// Makes the validator of a field from its edit code. Masked kinds get a
// Validation::RegularExpressionValidator whose mask the editors use; free
// text gets a validator that accepts everything.
class FormFieldValidatorFactory {
public:
    // Owned by the caller. The kind is carried for callers that pass one.
    static Validation::Validator* buildValidator(int kind, int editCode);
};

} // namespace DataMgmt
