#include "datatier/model/TaxReturnHandle.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/HandleErrors.h"
#include "datatier/properties/DisplayValuePairs.h"

namespace DataMgmt {

using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

namespace {

constexpr int kTaxpayerInformation = 92, kChoseFormsCentral = 587;

} // namespace

TaxReturnHandle::TaxReturnHandle(const TaxDataStoreHandle& store, const TaxReturnPtr& body)
    : m_store(store), m_body(body) {}

TaxReturn& TaxReturnHandle::body(const char* method) const {
    if (m_body.isNull())
        throwEmptyHandle("TaxReturnHandle", method);
    return *m_body;
}

TaxReturnType TaxReturnHandle::getType() const {
    return body("getType").getDesc()->id;
}

std::string TaxReturnHandle::getDisplayName() const {
    return body("getDisplayName").getDesc()->displayName;
}

TaxReturnDescHandle TaxReturnHandle::getTaxReturnDescriptor() const {
    return TaxReturnDescHandle(body("getTaxReturnDescriptor").getDesc());
}

TaxDataStoreHandle TaxReturnHandle::getTaxDataStoreHandle() const {
    body("getTaxDataStoreHandle");
    return m_store;
}

TaxFormHandle TaxReturnHandle::formOrThrow(const MVImmutableFormIdentifier& form, int copy,
                                           const char* method) const {
    const TaxFormPtr found = body(method).findCopy(form.getImmutableID(), copy);
    if (found.isNull())
        throw Exceptions::MavletException("An key with id " + std::to_string(form.getImmutableID()) + "." +
                                              std::to_string(copy) + " does not exist.",
                                          "TaxReturnHandle", method);
    return TaxFormHandle(*this, found);
}

TaxFormHandle TaxReturnHandle::getTaxForm(const MVImmutableFormIdentifier& formId, int copy) const {
    return formOrThrow(formId, copy, "getTaxForm");
}

TaxFormHandle TaxReturnHandle::getOrCreateForm(const MVImmutableFormIdentifier& formId, int copy) {
    TaxReturn& taxReturn = body("getOrCreateForm");
    const int id = formId.getImmutableID();
    if (copy < 1 || copy > taxReturn.getFormDesc(id)->getMaxCopies())
        throw Exceptions::MavletException("An key with id " + std::to_string(id) + "." +
                                              std::to_string(copy) + " does not exist.",
                                          "TaxReturnHandle", "getOrCreateForm");
    while (static_cast<int>(taxReturn.getCopies(id).size()) < copy)
        taxReturn.addCopy(id);
    return TaxFormHandle(*this, taxReturn.findCopy(id, copy));
}

bool TaxReturnHandle::formExists(const MVImmutableFormIdentifier& formId, int copy) const {
    return !body("formExists").findCopy(formId.getImmutableID(), copy).isNull();
}

std::uint16_t TaxReturnHandle::getFormCount(const MVImmutableFormIdentifier& formId) const {
    return static_cast<std::uint16_t>(body("getFormCount").getCopies(formId.getImmutableID()).size());
}

int TaxReturnHandle::getMaxCopies(const MVImmutableFormIdentifier& formId) const {
    return body("getMaxCopies").getFormDesc(formId.getImmutableID())->getMaxCopies();
}

bool TaxReturnHandle::isSelfSpouseForm(const MVImmutableFormIdentifier& formId) const {
    return body("isSelfSpouseForm").getFormDesc(formId.getImmutableID())->get().selfSpouse;
}

TaxFormHandleIter TaxReturnHandle::getFormCopies(const MVImmutableFormIdentifier& formId) const {
    std::vector<TaxFormHandle> copies;
    for (const TaxFormPtr& copy : body("getFormCopies").getCopies(formId.getImmutableID()))
        copies.emplace_back(*this, copy);
    return TaxFormHandleIter(std::move(copies));
}

TaxFormHandleIter TaxReturnHandle::getTaxForms() const {
    std::vector<TaxFormHandle> forms;
    const TaxReturn& taxReturn = body("getTaxForms");
    for (const TaxFormDescPtr& desc : taxReturn.getFormDescs())
        for (const TaxFormPtr& copy : taxReturn.getCopies(desc->getID()))
            forms.emplace_back(*this, copy);
    return TaxFormHandleIter(std::move(forms));
}

TaxFormDescHandle TaxReturnHandle::getTaxFormDescriptor(const MVImmutableFormIdentifier& formId) const {
    return TaxFormDescHandle(body("getTaxFormDescriptor").getFormDesc(formId.getImmutableID()));
}

TaxFormDescHandleIter TaxReturnHandle::getTaxFormDescriptorsInDisplayOrder() const {
    std::vector<TaxFormDescHandle> forms;
    for (const TaxFormDescPtr& form : body("getTaxFormDescriptorsInDisplayOrder").getFormDescs())
        forms.emplace_back(form);
    return TaxFormDescHandleIter(std::move(forms));
}

std::string TaxReturnHandle::getFieldAsString(const MVImmutableFormIdentifier& form, int copy,
                                              const MVImmutableIdentifier& field) const {
    return *formOrThrow(form, copy, "getFieldAsString").getFormField(field).getData(false);
}

bool TaxReturnHandle::getFieldBool(const MVImmutableFormIdentifier& form, int copy,
                                   const MVImmutableIdentifier& field) const {
    const std::string value = *formOrThrow(form, copy, "getFieldBool").getFormField(field).getData(true);
    return value == "X" || value == "Y" || value == "1";
}

long TaxReturnHandle::getFieldValue(const MVImmutableFormIdentifier& form, int copy,
                                    const MVImmutableIdentifier& field) const {
    return Formatter::toAmount(*formOrThrow(form, copy, "getFieldValue").getFormField(field).getData(true));
}

void TaxReturnHandle::setFieldValue(const MVImmutableFormIdentifier& form, const MVImmutableIdentifier& field,
                                    int copy, const std::string& text, bool /*flag*/) {
    const FormFieldHandle handle = getOrCreateForm(form, copy).getFormField(field);
    FormField& target = handle.body("setFieldValue");
    const std::string stored = target.getDesc()->getFormatter()->toStoredText(text);
    if (stored == target.getValue())
        return;
    target.setValue(stored);
    // The mark that Forms Central was chosen from the menu says what the
    // person looked at, not what the return holds.
    const bool lookedAt =
        form.getImmutableID() == kTaxpayerInformation && field.getImmutableID() == kChoseFormsCentral;
    if (!lookedAt)
        m_body->getState()->dataChanged = true;
    m_body->getState()->calcNeeded = true;
}

void TaxReturnHandle::setFieldValue(const MVImmutableFormIdentifier& form, const MVImmutableIdentifier& field,
                                    int copy, long amount, bool flag) {
    setFieldValue(form, field, copy, std::to_string(amount), flag);
}

void TaxReturnHandle::setFieldValueBool(const MVImmutableFormIdentifier& form, int copy,
                                        const MVImmutableIdentifier& field, bool value) {
    setFieldValue(form, field, copy, value ? "X" : "", false);
}

void TaxReturnHandle::getFieldDisplayValuePairs(const FormFieldHandle& field,
                                                Properties::DisplayValuePairs& pairs) const {
    body("getFieldDisplayValuePairs");
    for (const auto& [display, value] : field.body("getFieldDisplayValuePairs").getDesc()->get().choices)
        pairs.add(display, value);
}

void TaxReturnHandle::mapFormField(const MVImmutableFormIdentifier& formId, int copyIn,
                                   const MVImmutableIdentifier& fieldId, int& copyOut,
                                   MVImmutableIdentifier& fieldOut) const {
    const TaxReturn& taxReturn = body("mapFormField");
    fieldOut = fieldId;
    const TaxFormDescPtr* form = taxReturn.getCatalog()->findFormDesc(formId.getImmutableID());
    const int field = fieldId.getImmutableID();
    if (form != nullptr && (*form)->get().rowStride > 0) {
        // A field of the first row stands for the instance's row.
        const TaxFormDesc::Definition& rows = (*form)->get();
        if (copyIn >= 1 && field >= rows.firstRowField && field < rows.firstRowField + rows.rowStride) {
            copyOut = (copyIn - 1) / rows.rowCount + 1;
            fieldOut = field + (copyIn - 1) % rows.rowCount * rows.rowStride;
        }
        return;
    }
    if (copyIn >= 1)
        copyOut = copyIn;
}

bool TaxReturnHandle::propertyExists(const std::string& key) const {
    return body("propertyExists").getProperties().propertyExists(key);
}

std::int8_t TaxReturnHandle::getMVInt8Property(const std::string& key) const {
    return body("getMVInt8Property").getProperties().getMVInt8Property(key);
}

void TaxReturnHandle::setMVInt8Property(const std::string& key, std::int8_t value) {
    body("setMVInt8Property").getProperties().setMVInt8Property(key, value);
}

std::int16_t TaxReturnHandle::getMVInt16Property(const std::string& key) const {
    return body("getMVInt16Property").getProperties().getMVInt16Property(key);
}

void TaxReturnHandle::setMVInt16Property(const std::string& key, std::int16_t value) {
    body("setMVInt16Property").getProperties().setMVInt16Property(key, value);
}

std::string TaxReturnHandle::getStringProperty(const std::string& key) const {
    return body("getStringProperty").getProperties().getStringProperty(key);
}

void TaxReturnHandle::setStringProperty(const std::string& key, const std::string& value) {
    body("setStringProperty").getProperties().setStringProperty(key, value);
}

void TaxReturnHandle::setPropertyIsChanged(bool changed) {
    body("setPropertyIsChanged").getState()->propertyChanged = changed;
}

std::int32_t TaxReturnHandle::taxBalance() const {
    return Calculation::taxBalance(body("taxBalance"));
}

} // namespace DataMgmt
