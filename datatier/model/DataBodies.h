#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datatier/model/Descriptors.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/ItemizedItem.h"
#include "datatier/model/PropertyBag.h"
#include "datatier/model/SessionProperties.h"
#include "datatier/model/StoreState.h"
#include "datatier/persistence/StoreFile.h"
#include "datatier/reports/EntryList.h"
#include "datatier/reports/StringPool.h"

namespace TopicMgmt {
class Interview;
}

namespace DataMgmt {

// The bodies behind the handles. A body knows nothing above it: a handle
// carries the bodies of its store, return and form with it, so a handle
// keeps everything it names alive and no body points back up.

// The data of one field of one form copy.
class FormField {
public:
    explicit FormField(FormFieldDescPtr desc) : m_desc(std::move(desc)) {}

    const FormFieldDescPtr& getDesc() const { return m_desc; }

    const std::string& getValue() const { return m_value; }
    void setValue(const std::string& value) { m_value = value; }

    bool overridden = false;
    bool imported = false;
    bool llyLoaded = false;
    bool tentative = false;
    // The field has an itemized list; with listCarried its total is the value.
    bool itemized = false;
    bool listCarried = false;
    std::vector<ItemizedItem> items;
    std::string listTitle;

private:
    FormFieldDescPtr m_desc;
    std::string m_value;
};

SMARTPOINTERS_DECLARE_PTR(FormFieldPtr, FormField);

// One copy of a form, with a field body for every field of its definition.
class TaxForm {
public:
    TaxForm(TaxFormDescPtr desc, int copy, const StoreStatePtr& state);

    const TaxFormDescPtr& getDesc() const { return m_desc; }
    int getCopy() const { return m_copy; }
    void setCopy(int copy) { m_copy = copy; }

    // Null for a field the form does not have.
    FormFieldPtr findField(int fieldId) const;
    const std::vector<FormFieldPtr>& getFields() const { return m_fields; }
    const SessionPropertiesPtr& getClientProperties() const { return m_clientProperties; }

    // A deleted copy stays alive for the handles that still hold it but names nothing.
    bool isDeleted() const { return m_deleted; }
    void markDeleted() { m_deleted = true; }

private:
    TaxFormDescPtr m_desc;
    int m_copy;
    std::vector<FormFieldPtr> m_fields;
    std::map<int, std::size_t> m_index;
    SessionPropertiesPtr m_clientProperties;
    bool m_deleted = false;
};

SMARTPOINTERS_DECLARE_PTR(TaxFormPtr, TaxForm);

// One return: copies of its forms, numbered 1 to the count of each form,
// and the per-return properties.
class TaxReturn {
public:
    TaxReturn(TaxReturnDescPtr desc, FormCatalogPtr catalog, StoreStatePtr state);

    // Releases the libraries of the return types at the program's end; the
    // return types of this installation are built in and load none.
    static void unloadDlls() {}

    const TaxReturnDescPtr& getDesc() const { return m_desc; }
    const FormCatalogPtr& getCatalog() const { return m_catalog; }

    // The definition of a form of this return's type; throws for another form.
    const TaxFormDescPtr& getFormDesc(int formId) const;
    // The copies of a form, copy 1 first.
    const std::vector<TaxFormPtr>& getCopies(int formId) const;
    // Null when that copy does not exist.
    TaxFormPtr findCopy(int formId, int copy) const;
    // Appends copy count + 1; throws MavletException at the form's maximum.
    TaxFormPtr addCopy(int formId);
    // Removes a copy; the later copies move down by one, except where a form
    // kept for each spouse keeps its copies' places (model/FormCopyDeletion.cpp).
    // False when the copies kept their places.
    bool removeCopy(int formId, int copy);
    // Every form of the return's type in catalog order.
    std::vector<TaxFormDescPtr> getFormDescs() const;

    PropertyBag& getProperties() { return m_properties; }
    const StoreStatePtr& getState() const { return m_state; }

private:
    TaxReturnDescPtr m_desc;
    FormCatalogPtr m_catalog;
    StoreStatePtr m_state;
    std::map<int, std::vector<TaxFormPtr>> m_copies;
    PropertyBag m_properties;
};

SMARTPOINTERS_DECLARE_PTR(TaxReturnPtr, TaxReturn);

// The open set of returns.
class TaxDataStore {
public:
    explicit TaxDataStore(FormCatalogPtr catalog);

    const FormCatalogPtr& getCatalog() const { return m_catalog; }
    const StoreStatePtr& getState() const { return m_state; }

    // Null when the store holds no return of the type.
    TaxReturnPtr findReturn(TaxReturnType type) const;
    // Adds a return holding one copy of every form a new return holds;
    // throws for a type the catalog lacks or one the store already holds.
    TaxReturnPtr createReturn(TaxReturnType type);
    // Adds a return without any form (one read from a file); throws as createReturn.
    TaxReturnPtr addReturn(TaxReturnType type);
    // The returns in type order, the federal return first.
    std::vector<TaxReturnPtr> getReturns() const;

    // The file the store is kept in and its protection.
    StoreFile& getFile() { return m_file; }
    const StoreFile& getFile() const { return m_file; }

    // The texts the store's entry lists name by number (what an import read,
    // what the reports about it show).
    Utils::StringPool& getStringPool() { return m_stringPool; }
    const Utils::StringPool& getStringPool() const { return m_stringPool; }
    // The list of what the imports brought in (type 3): one line per value,
    // error or note, in the order they were written.
    EntryList& getEntryList(eEntryListType type);
    // The same list when anything was ever written to it; null otherwise.
    const EntryList* findImportEntries() const { return m_importEntries.get(); }

    // The store's interview, made when it is first asked for (topics/Interview.h).
    const std::shared_ptr<TopicMgmt::Interview>& getInterview() const { return m_interview; }
    void setInterview(std::shared_ptr<TopicMgmt::Interview> interview) { m_interview = std::move(interview); }

private:
    FormCatalogPtr m_catalog;
    StoreStatePtr m_state;
    std::map<TaxReturnType, TaxReturnPtr> m_returns;
    StoreFile m_file;
    Utils::StringPool m_stringPool;
    std::shared_ptr<TopicMgmt::Interview> m_interview;
    std::unique_ptr<EntryList> m_importEntries;
};

SMARTPOINTERS_DECLARE_PTR(TaxDataStorePtr, TaxDataStore);

} // namespace DataMgmt
