#include "datatier/model/DescHandles.h"

#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/FormLayout.h"
#include "datatier/model/HandleErrors.h"

namespace DataMgmt {

const TaxReturnDesc& TaxReturnDescHandle::desc(const char* method) const {
    if (m_desc.isNull())
        throwEmptyHandle("TaxReturnDescHandle", method);
    return *m_desc;
}

TaxReturnType TaxReturnDescHandle::getId() const {
    return desc("getId").id;
}
std::string TaxReturnDescHandle::getAbbreviation() const {
    return desc("getAbbreviation").abbreviation;
}
std::string TaxReturnDescHandle::getDisplayName() const {
    return desc("getDisplayName").displayName;
}
bool TaxReturnDescHandle::isQVX() const {
    return desc("isQVX").separateProgram;
}

const TaxFormDesc& TaxFormDescHandle::desc(const char* method) const {
    if (m_desc.isNull())
        throwEmptyHandle("TaxFormDescHandle", method);
    return *m_desc;
}

Primitives::MVImmutableFormIdentifier TaxFormDescHandle::getID() const {
    return Primitives::MVImmutableFormIdentifier(desc("getID").getID(), false);
}
std::string TaxFormDescHandle::getMenuName() const {
    return desc("getMenuName").get().menuName;
}
std::string TaxFormDescHandle::getTitle() const {
    return desc("getTitle").get().title;
}
int TaxFormDescHandle::getMaxCopies() const {
    return desc("getMaxCopies").getMaxCopies();
}

std::uint16_t TaxFormDescHandle::getPageCount() const {
    desc("getPageCount");
    const FormLayout* layout = FormLayout::forForm(*m_desc);
    return layout == nullptr ? 0 : layout->getPageCount();
}

std::uint16_t TaxFormDescHandle::getPageCountMiniWks() const {
    desc("getPageCountMiniWks");
    const FormLayout* layout = FormLayout::forForm(*m_desc);
    return layout == nullptr ? 0 : layout->getPageCountMiniWks();
}

FormFieldDescHandle TaxFormDescHandle::getFieldDesc(const Primitives::MVImmutableIdentifier& fieldId) const {
    return FormFieldDescHandle(desc("getFieldDesc").getFieldDesc(fieldId.getImmutableID()));
}

DisplayListPtr TaxFormDescHandle::getVHLDisplayList() const {
    const TaxFormDesc::Definition& form = desc("getVHLDisplayList").get();
    if (form.helpLinks.empty())
        return DisplayListPtr();
    DisplayListBuilder list;
    // The title line ends before the first link's bullet.
    list.text(1, form.title).mark(']');
    int linkId = 1;
    for (const auto& [target, text] : form.helpLinks)
        list.link(linkId++, target).text(1, text).mark(']');
    return list.build();
}

FormFieldDescHandleIter TaxFormDescHandle::getFieldDescriptors() const {
    std::vector<FormFieldDescHandle> fields;
    for (const FormFieldDescPtr& field : desc("getFieldDescriptors").getFieldDescs())
        fields.emplace_back(field);
    return FormFieldDescHandleIter(std::move(fields));
}

const FormFieldDesc& FormFieldDescHandle::desc(const char* method) const {
    if (m_desc.isNull())
        throwEmptyHandle("FormFieldDescHandle", method);
    return *m_desc;
}

Primitives::MVImmutableIdentifier FormFieldDescHandle::getID() const {
    return desc("getID").getID();
}
Primitives::MVImmutableFormIdentifier FormFieldDescHandle::getFormID() const {
    return Primitives::MVImmutableFormIdentifier(desc("getFormID").get().formId, false);
}
TaxReturnType FormFieldDescHandle::getTaxReturnType() const {
    return desc("getTaxReturnType").get().returnType;
}
std::string FormFieldDescHandle::getLineNumber() const {
    return desc("getLineNumber").get().lineNumber;
}

} // namespace DataMgmt
