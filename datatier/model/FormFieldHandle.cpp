#include "datatier/model/FormFieldHandle.h"

#include "datatier/model/Formatter.h"
#include "datatier/model/HandleErrors.h"

namespace DataMgmt {

FormFieldHandle::FormFieldHandle(const TaxFormHandle& form, const FormFieldPtr& body)
    : m_form(form), m_body(body) {}

FormField& FormFieldHandle::body(const char* method) const {
    if (m_body.isNull())
        throwEmptyHandle("FormFieldHandle", method);
    return *m_body;
}

const FormFieldDesc::Definition& FormFieldHandle::definition(const char* method) const {
    return body(method).getDesc()->get();
}

Primitives::StringPtr FormFieldHandle::getData(bool forEdit) const {
    const FormField& field = body("getData");
    const std::string& stored = field.getValue();
    return Primitives::StringPtr(
        new std::string(forEdit ? stored : field.getDesc()->getFormatter()->toDisplayText(stored)));
}

Primitives::MVImmutableIdentifier FormFieldHandle::getID() const {
    return definition("getID").id;
}

Primitives::MVImmutableFormIdentifier FormFieldHandle::getTaxFormId() const {
    return Primitives::MVImmutableFormIdentifier(definition("getTaxFormId").formId, false);
}

TaxFormHandle FormFieldHandle::getTaxFormHandle() const {
    body("getTaxFormHandle");
    return m_form;
}

std::uint16_t FormFieldHandle::getDisplayLength() const {
    return definition("getDisplayLength").displayLength;
}
std::int16_t FormFieldHandle::getTabOrder() const {
    return definition("getTabOrder").tabOrder;
}
std::string FormFieldHandle::getDisplayName() const {
    return definition("getDisplayName").displayName;
}
std::string FormFieldHandle::getLineNumber() const {
    return definition("getLineNumber").lineNumber;
}

bool FormFieldHandle::isBoolean() const {
    return body("isBoolean").getDesc()->isBoolean();
}
bool FormFieldHandle::isText() const {
    return body("isText").getDesc()->isText();
}
bool FormFieldHandle::isCalculated() const {
    return definition("isCalculated").calculated;
}
bool FormFieldHandle::isDirectCarry() const {
    return definition("isDirectCarry").directCarry;
}
bool FormFieldHandle::isNoEntry() const {
    return definition("isNoEntry").noEntry;
}
bool FormFieldHandle::isNoElfEntry() const {
    return definition("isNoElfEntry").noElfEntry;
}
bool FormFieldHandle::isScreenOnly() const {
    return definition("isScreenOnly").screenOnly;
}
bool FormFieldHandle::isOverridden() const {
    return body("isOverridden").overridden;
}
bool FormFieldHandle::isImported() const {
    return body("isImported").imported;
}
bool FormFieldHandle::isLLYLoaded() const {
    return body("isLLYLoaded").llyLoaded;
}
bool FormFieldHandle::isTentative() const {
    return body("isTentative").tentative;
}
bool FormFieldHandle::isItemized() const {
    return body("isItemized").itemized;
}
bool FormFieldHandle::isItemizable() const {
    return definition("isItemizable").itemizable;
}
bool FormFieldHandle::isRestrictedList() const {
    return definition("isRestrictedList").restrictedList;
}
bool FormFieldHandle::isUnrestrictedList() const {
    return definition("isUnrestrictedList").unrestrictedList;
}
bool FormFieldHandle::getItemizedListCarriedToForm() const {
    return body("getItemizedListCarriedToForm").listCarried;
}

Validation::Validator* FormFieldHandle::getValidator() const {
    return body("getValidator").getDesc()->getValidator();
}

Formatter* FormFieldHandle::getFormatter() const {
    return body("getFormatter").getDesc()->getFormatter();
}

std::vector<ItemizedItem> FormFieldHandle::getItemizedList() const {
    return body("getItemizedList").items;
}

std::string FormFieldHandle::getItemizedListTitle() const {
    return body("getItemizedListTitle").listTitle;
}

} // namespace DataMgmt
