#pragma once

#include <cstdint>

#include "datatier/model/DescHandles.h"

namespace UIMgmt {

// The item object of a row of a list of forms: the form and whether it is
// marked for printing.
class FormDataDescriptor {
public:
    FormDataDescriptor(const DataMgmt::TaxFormDescHandle& form, std::uint8_t printFlag)
        : m_form(form), m_printFlag(printFlag) {}
    virtual ~FormDataDescriptor() = default;

    DataMgmt::TaxFormDescHandle getTaxFormDescHandle() const { return m_form; }
    std::uint8_t getPrintFlag() const { return m_printFlag; }

private:
    DataMgmt::TaxFormDescHandle m_form;
    std::uint8_t m_printFlag;
};

} // namespace UIMgmt
