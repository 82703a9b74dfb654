#pragma once

#include <string>

namespace Validation {

// Checks the text typed into a field of one kind of value (the edit code).
class Validator {
public:
    explicit Validator(int editCode) : m_editCode(editCode) {}
    virtual ~Validator() = default;

    // Throws MavletException whose text is the reason when text is not a
    // value of the field's kind. The empty text passes unless the kind
    // requires a value (a social security number). The mode is carried for
    // callers that validate in other ways.
    virtual void validate(const std::string& text, int mode) const;

    int getEditCode() const { return m_editCode; }

private:
    int m_editCode;
};

} // namespace Validation
