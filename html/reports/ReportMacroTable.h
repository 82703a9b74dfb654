#pragma once

// The report placeholders of pages: the parameters a placeholder carries
// (PageMacroMap) and the table of report macros that turn a placeholder's
// name and parameters into the HTML put in its place.

#include "core/smartpointers/CountedPtr.h"

#include <map>
#include <string>

namespace DataMgmt {
class TaxDataStoreHandle;
class TaxReturnHandle;
} // namespace DataMgmt

namespace HTMLMgmt {

// Names are kept in lower case; the first value given for a name stays.
class PageMacroMap {
public:
    void set(const std::string& name, const std::string& value);
    std::string get(const std::string& name, const std::string& defaultValue) const;
    std::string get(const std::string& name) const { return get(name, ""); }

private:
    std::map<std::string, std::string> m_values;
};

class ReportMacroFunctor {
public:
    virtual ~ReportMacroFunctor() {}
    virtual std::string call(const PageMacroMap& params) = 0;
};

SMARTPOINTERS_DECLARE_PTR(ReportMacroFunctorPtr, ReportMacroFunctor);

// A macro that needs nothing but its parameters.
class ReportMacroFunction : public ReportMacroFunctor {
public:
    using Function = std::string (*)(const PageMacroMap& params);
    explicit ReportMacroFunction(Function function) : m_function(function) {}
    std::string call(const PageMacroMap& params) override { return m_function(params); }

private:
    Function m_function;
};

// A macro that reports on the open data store.
class StoreReportMacroFunction : public ReportMacroFunctor {
public:
    using Function = std::string (*)(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap& params);
    StoreReportMacroFunction(Function function, DataMgmt::TaxDataStoreHandle& store)
        : m_function(function), m_store(store) {}
    std::string call(const PageMacroMap& params) override { return m_function(m_store, params); }

private:
    Function m_function;
    DataMgmt::TaxDataStoreHandle& m_store;
};

class ReportMacroTable {
public:
    ReportMacroTable(DataMgmt::TaxDataStoreHandle& dataStore, DataMgmt::TaxReturnHandle& taxReturn);
    virtual ~ReportMacroTable();

    bool hasMacro(const std::string& name) const;
    // The macro's HTML; "" for a name the table does not hold.
    std::string expand(const std::string& name, const PageMacroMap& params) const;

protected:
    void addMacro(const std::string& name, const ReportMacroFunctorPtr& functor);

private:
    DataMgmt::TaxDataStoreHandle& m_dataStore;
    DataMgmt::TaxReturnHandle& m_taxReturn;
    std::map<std::string, ReportMacroFunctorPtr> m_macros;
};

} // namespace HTMLMgmt
