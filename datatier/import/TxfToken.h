#pragma once

#include <cstdint>

namespace ImportMgmt {

// Where the token table sends the value of one TXF refnum: a field of a
// form, whether the amount keeps its sign (a sign flag of 0 makes the
// Money export put "-" before the amount), and whether the line takes a
// negative amount at all.
class TxfToken {
public:
    TxfToken() = default;
    TxfToken(int formId, int fieldId, std::uint8_t signFlag, bool takesNegative = true)
        : m_formId(formId), m_fieldId(fieldId), m_signFlag(signFlag), m_takesNegative(takesNegative) {}

    int getFormId() const { return m_formId; }
    int getFieldId() const { return m_fieldId; }
    std::uint8_t getSignFlag() const { return m_signFlag; }
    bool takesNegative() const { return m_takesNegative; }

private:
    int m_formId = 0;
    int m_fieldId = 0;
    std::uint8_t m_signFlag = 1;
    bool m_takesNegative = true;
};

} // namespace ImportMgmt
