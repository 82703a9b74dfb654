/*
 * Holds the return and the entry list a report is made from, for the inline getters to hand out.
 */
#include "datatier/reports/YourEntriesReport.h"

namespace ReportMgmt {

YourEntriesReport::YourEntriesReport(const DataMgmt::TaxReturnHandle& taxReturn,
                                     const DataMgmt::EntryList& entries)
    : m_taxReturn(taxReturn), m_entries(entries) {}

YourEntriesReport::~YourEntriesReport() = default;

} // namespace ReportMgmt
