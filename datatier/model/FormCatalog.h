#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "datatier/model/Descriptors.h"

namespace IOMgmt {
class FileName;
}

namespace DataMgmt {

// The return types of the installation and the forms each return may hold.
class FormCatalog {
public:
    // Reads the catalog's text (the format is described where it is read);
    // throws MavletException naming the source and line of the first error.
    static SmartPointers::CountedPtr<FormCatalog> read(std::istream& in, const std::string& sourceName);
    static SmartPointers::CountedPtr<FormCatalog> load(const IOMgmt::FileName& file);

    // Throw "An key with id <id> does not exist." for an unknown id.
    const TaxReturnDescPtr& getReturnDesc(TaxReturnType type) const;
    const TaxFormDescPtr& getFormDesc(int formId) const;
    const TaxFormDescPtr* findFormDesc(int formId) const;

    // Return types in type order, so the federal return comes first.
    std::vector<TaxReturnDescPtr> getReturnDescs() const;
    // The forms of a return type in catalog order.
    std::vector<TaxFormDescPtr> getFormDescs(TaxReturnType type) const;

    void addReturnDesc(const TaxReturnDescPtr& desc);
    void addFormDesc(const TaxFormDescPtr& desc);

private:
    std::map<TaxReturnType, TaxReturnDescPtr> m_returns;
    std::map<int, TaxFormDescPtr> m_forms;
    std::vector<int> m_formOrder;
};

SMARTPOINTERS_DECLARE_PTR(FormCatalogPtr, FormCatalog);

} // namespace DataMgmt
