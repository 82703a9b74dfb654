#include "datatier/model/DataBodies.h"

#include "datatier/base/MavletException.h"

namespace DataMgmt {

TaxForm::TaxForm(TaxFormDescPtr desc, int copy, const StoreStatePtr& state)
    : m_desc(std::move(desc)), m_copy(copy), m_clientProperties(new SessionProperties(state)) {
    for (const FormFieldDescPtr& field : m_desc->getFieldDescs()) {
        m_index[field->getID()] = m_fields.size();
        m_fields.push_back(FormFieldPtr(new FormField(field)));
    }
}

FormFieldPtr TaxForm::findField(int fieldId) const {
    const auto found = m_index.find(fieldId);
    return found == m_index.end() ? FormFieldPtr() : m_fields[found->second];
}

TaxReturn::TaxReturn(TaxReturnDescPtr desc, FormCatalogPtr catalog, StoreStatePtr state)
    : m_desc(std::move(desc)), m_catalog(std::move(catalog)), m_state(state),
      m_properties("TaxReturnHandle", std::move(state)) {}

const TaxFormDescPtr& TaxReturn::getFormDesc(int formId) const {
    const TaxFormDescPtr* form = m_catalog->findFormDesc(formId);
    if (form == nullptr || (*form)->get().returnType != m_desc->id)
        throw Exceptions::MavletException("An key with id " + std::to_string(formId) + " does not exist.",
                                          "TaxReturn", "getFormDesc");
    return *form;
}

const std::vector<TaxFormPtr>& TaxReturn::getCopies(int formId) const {
    static const std::vector<TaxFormPtr> none;
    const auto found = m_copies.find(formId);
    return found == m_copies.end() ? none : found->second;
}

TaxFormPtr TaxReturn::findCopy(int formId, int copy) const {
    const std::vector<TaxFormPtr>& copies = getCopies(formId);
    if (copy < 1 || static_cast<std::size_t>(copy) > copies.size())
        return TaxFormPtr();
    return copies[static_cast<std::size_t>(copy - 1)];
}

TaxFormPtr TaxReturn::addCopy(int formId) {
    const TaxFormDescPtr& desc = getFormDesc(formId);
    std::vector<TaxFormPtr>& copies = m_copies[formId];
    if (static_cast<int>(copies.size()) >= desc->getMaxCopies())
        throw Exceptions::MavletException("You already have the maximum number of copies of this form.",
                                          "TaxReturn", "addCopy");
    // A blank copy made to show or figure a form holds nothing of the
    // person's yet: what is written into it later marks the store, as does
    // a copy the person asks for (Add, New Copy).
    copies.push_back(TaxFormPtr(new TaxForm(desc, static_cast<int>(copies.size()) + 1, m_state)));
    return copies.back();
}

std::vector<TaxFormDescPtr> TaxReturn::getFormDescs() const {
    return m_catalog->getFormDescs(m_desc->id);
}

TaxDataStore::TaxDataStore(FormCatalogPtr catalog)
    : m_catalog(std::move(catalog)), m_state(new StoreState()) {}

EntryList& TaxDataStore::getEntryList(eEntryListType type) {
    if (type != kEntryListImport)
        throw Exceptions::MavletException("The store keeps only its import entry list.", "TaxDataStore",
                                          "getEntryList");
    if (!m_importEntries)
        m_importEntries = std::make_unique<EntryList>(kEntryListImport, "Imports");
    return *m_importEntries;
}

TaxReturnPtr TaxDataStore::findReturn(TaxReturnType type) const {
    const auto found = m_returns.find(type);
    return found == m_returns.end() ? TaxReturnPtr() : found->second;
}

TaxReturnPtr TaxDataStore::createReturn(TaxReturnType type) {
    TaxReturnPtr taxReturn = addReturn(type);
    for (const TaxFormDescPtr& form : taxReturn->getFormDescs())
        if (form->get().inNewReturn)
            taxReturn->addCopy(form->getID());
    return taxReturn;
}

TaxReturnPtr TaxDataStore::addReturn(TaxReturnType type) {
    if (m_returns.count(type) != 0)
        throw Exceptions::MavletException("An key with id " + std::to_string(type) + " already exists.",
                                          "TaxDataStore", "createReturn");
    TaxReturnPtr taxReturn(new TaxReturn(m_catalog->getReturnDesc(type), m_catalog, m_state));
    m_returns[type] = taxReturn;
    m_state->dataChanged = true;
    return taxReturn;
}

std::vector<TaxReturnPtr> TaxDataStore::getReturns() const {
    std::vector<TaxReturnPtr> returns;
    for (const auto& entry : m_returns)
        returns.push_back(entry.second);
    return returns;
}

} // namespace DataMgmt
