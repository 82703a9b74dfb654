#include "datatier/model/TaxFormHandle.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/FormLayout.h"
#include "datatier/model/HandleErrors.h"

namespace DataMgmt {

TaxFormHandle::TaxFormHandle(const TaxReturnHandle& taxReturn, const TaxFormPtr& body)
    : m_return(taxReturn), m_body(body) {}

TaxForm& TaxFormHandle::body(const char* method) const {
    if (isEmpty())
        throwEmptyHandle("TaxFormHandle", method);
    return *m_body;
}

Primitives::MVImmutableFormIdentifier TaxFormHandle::getID() const {
    return Primitives::MVImmutableFormIdentifier(body("getID").getDesc()->getID(), false);
}

std::int16_t TaxFormHandle::getCopy() const {
    return static_cast<std::int16_t>(body("getCopy").getCopy());
}

TaxReturnHandle TaxFormHandle::getTaxReturnHandle() const {
    body("getTaxReturnHandle");
    return m_return;
}

TaxFormDescHandle TaxFormHandle::getDescriptorHandle() const {
    return TaxFormDescHandle(body("getDescriptorHandle").getDesc());
}

std::string TaxFormHandle::getCopyTitle() const {
    const TaxForm& form = body("getCopyTitle");
    std::string title = form.getDesc()->get().menuName;
    if (!title.empty() && title[0] == '-')
        title.erase(0, 1);
    if (form.getDesc()->getMaxCopies() > 1)
        title += " - Copy " + std::to_string(form.getCopy());
    return title;
}

FormFieldHandle TaxFormHandle::getFormField(const Primitives::MVImmutableIdentifier& fieldId) const {
    const FormFieldPtr field = body("getFormField").findField(fieldId.getImmutableID());
    if (field.isNull())
        throw Exceptions::MavletException("An key with id " + std::to_string(fieldId.getImmutableID()) +
                                              " does not exist.",
                                          "TaxFormHandle", "getFormField");
    return FormFieldHandle(*this, field);
}

FormFieldHandleIter TaxFormHandle::getFields() const {
    std::vector<FormFieldHandle> fields;
    for (const FormFieldPtr& field : body("getFields").getFields())
        fields.emplace_back(*this, field);
    return FormFieldHandleIter(std::move(fields));
}

DisplayListPtr TaxFormHandle::getDisplayList() const {
    const FormLayout* layout = FormLayout::forForm(*body("getDisplayList").getDesc());
    return layout == nullptr ? DisplayListPtr() : layout->getDisplayList();
}

DisplayListPtr TaxFormHandle::getDisplayListToRead() const {
    const FormLayout* layout = FormLayout::forForm(*body("getDisplayListToRead").getDesc());
    return layout == nullptr ? DisplayListPtr() : layout->getSharedDisplayList();
}

DisplayListPtr TaxFormHandle::getFilingDisplayListToRead() const {
    const FormLayout* layout = FormLayout::forForm(*body("getFilingDisplayListToRead").getDesc());
    return layout == nullptr ? DisplayListPtr() : layout->getSharedFilingDisplayList();
}

SessionPropertiesPtr TaxFormHandle::getClientProperties() const {
    return body("getClientProperties").getClientProperties();
}

bool TaxFormHandle::isDataEntered() const {
    for (const FormFieldPtr& field : body("isDataEntered").getFields())
        if (!field->getValue().empty())
            return true;
    return false;
}

} // namespace DataMgmt
