#include "datatier/model/Descriptors.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/FormFieldValidatorFactory.h"
#include "datatier/model/FormLayout.h"
#include "datatier/model/Formatter.h"
#include "datatier/regex/Validator.h"

namespace DataMgmt {

FormFieldDesc::FormFieldDesc(Definition definition)
    : m_definition(std::move(definition)),
      m_validator(FormFieldValidatorFactory::buildValidator(0, m_definition.editCode)),
      m_formatter(std::make_unique<Formatter>(m_definition.editCode, m_definition.displayLength)) {}

FormFieldDesc::~FormFieldDesc() = default;

bool FormFieldDesc::isBoolean() const {
    return m_definition.editCode == kEditCode_CheckBox || m_definition.editCode == kEditCode_YesNo;
}

bool FormFieldDesc::isText() const {
    return !isAmount() && m_definition.editCode != kEditCode_CheckBox;
}

bool FormFieldDesc::isAmount() const {
    return isAmountCode(m_definition.editCode);
}

TaxFormDesc::TaxFormDesc(Definition definition) : m_definition(std::move(definition)) {}

TaxFormDesc::~TaxFormDesc() = default;

void TaxFormDesc::setLayout(std::unique_ptr<FormLayout> layout) {
    m_layout = std::move(layout);
}

const FormFieldDescPtr* TaxFormDesc::findFieldDesc(int fieldId) const {
    const auto found = m_index.find(fieldId);
    return found == m_index.end() ? nullptr : &m_fields[found->second];
}

const FormFieldDescPtr& TaxFormDesc::getFieldDesc(int fieldId) const {
    const FormFieldDescPtr* field = findFieldDesc(fieldId);
    if (field == nullptr)
        throw Exceptions::MavletException("An key with id " + std::to_string(fieldId) + " does not exist.",
                                          "TaxFormDesc", "getFieldDesc");
    return *field;
}

void TaxFormDesc::addField(const FormFieldDescPtr& field) {
    if (!m_index.emplace(field->getID(), m_fields.size()).second)
        throw Exceptions::MavletException("An key with id " + std::to_string(field->getID()) +
                                              " already exists.",
                                          "TaxFormDesc", "addField");
    m_fields.push_back(field);
}

} // namespace DataMgmt
