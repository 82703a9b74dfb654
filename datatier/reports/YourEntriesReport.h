#pragma once

#include "core/smartpointers/CountedPtr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/EntryList.h"

namespace ReportMgmt {

// The entries of one return that a report lists: all the user's entries,
// those of a filing option, or the other taxpayer's forms to be deleted.
class YourEntriesReport {
public:
    YourEntriesReport(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::EntryList& entries);
    virtual ~YourEntriesReport();

    const DataMgmt::TaxReturnHandle& getTaxReturnHandle() const { return m_taxReturn; }
    DataMgmt::EntryListIter getReportEntries() const { return m_entries.getIterator(); }

private:
    DataMgmt::TaxReturnHandle m_taxReturn;
    DataMgmt::EntryList m_entries;
};

SMARTPOINTERS_DECLARE_PTR(YourEntriesReportPtr, YourEntriesReport);

} // namespace ReportMgmt
