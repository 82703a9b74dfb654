#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/ItemizedItem.h"
#include "datatier/model/TaxFormHandle.h"

namespace Validation {
class Validator;
}

namespace DataMgmt {

class Formatter;

// One field of one form copy. A value; two handles are equal when they name
// the same field of the same copy.
class FormFieldHandle {
public:
    FormFieldHandle() = default;
    FormFieldHandle(const TaxFormHandle& form, const FormFieldPtr& body);

    bool isEmpty() const { return m_body.isNull(); }
    bool operator==(const FormFieldHandle& other) const { return m_body.get() == other.m_body.get(); }
    bool operator!=(const FormFieldHandle& other) const { return !(*this == other); }

    // forEdit: the text an editor starts from (digits only for amounts);
    // otherwise the text the form shows ("," between thousands). "X" for a
    // checked box.
    Primitives::StringPtr getData(bool forEdit) const;

    Primitives::MVImmutableIdentifier getID() const;
    Primitives::MVImmutableFormIdentifier getTaxFormId() const;
    TaxFormHandle getTaxFormHandle() const;
    std::uint16_t getDisplayLength() const;
    std::int16_t getTabOrder() const;
    std::string getDisplayName() const;
    // The fields this field's value comes from and those that take it
    // (model/FieldLinks.cpp).
    FormFieldDescHandleIter getCarriedFromFields() const;
    FormFieldDescHandleIter getCarriedToFields() const;
    std::string getLineNumber() const;

    bool isBoolean() const;
    bool isText() const;
    bool isCalculated() const;
    bool isDirectCarry() const;
    bool isNoEntry() const;
    bool isNoElfEntry() const;
    // The program's own entry: shown on screen, never printed for filing.
    bool isScreenOnly() const;
    bool isOverridden() const;
    bool isImported() const;
    bool isLLYLoaded() const;
    bool isTentative() const;
    bool isItemized() const;
    bool isItemizable() const;
    bool isRestrictedList() const;
    bool isUnrestrictedList() const;
    bool getItemizedListCarriedToForm() const;

    Validation::Validator* getValidator() const;
    Formatter* getFormatter() const;
    std::vector<ItemizedItem> getItemizedList() const;
    std::string getItemizedListTitle() const;

    FormField& body(const char* method) const;

private:
    const FormFieldDesc::Definition& definition(const char* method) const;

    TaxFormHandle m_form;
    FormFieldPtr m_body;
};

class FormFieldHandleIter : public SequenceIter<FormFieldHandle> {
public:
    using SequenceIter::SequenceIter;
    const FormFieldHandle& getFormFieldHandle() const {
        return current("FormFieldHandleIter", "getFormFieldHandle");
    }
};

} // namespace DataMgmt
