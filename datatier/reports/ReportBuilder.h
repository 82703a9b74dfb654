#pragma once

// The reports the data tier makes from a store's returns as last
// calculated: the tax summary of each return, the lists of entries the
// report window shows, and the paragraph reports of the interview's pages.

#include <string>
#include <vector>

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FilingChecklist.h"
#include "datatier/reports/EntryList.h"
#include "datatier/reports/ParagraphReports.h"
#include "datatier/reports/YourEntriesReport.h"

namespace ReportMgmt {

// How a return is to be filed, as the filing checklist is asked for it.
enum eFilingMethod { kFilingMethodNone = 0, kFilingMethodElectronic = 1, kFilingMethodPaper = 2 };

SMARTPOINTERS_DECLARE_PTR(ParagraphBasedReportPtr, ParagraphBasedReport);

// One summary a return, the federal first: a title, and a table of the
// return's main lines (label, amount).
std::vector<TaxSummaryReportPtr> buildTaxSummaries(const DataMgmt::TaxDataStoreHandle& store);

// Which fields an entry list names.
enum class EntrySelection {
    UserEntries,  // every value the user typed or imported (not a calculated one)
    LastYearData, // values brought in from last year's return
    ImportedData, // values an import wrote
};

// The fields of the return that the selection takes, form copy by form copy
// in the order the forms are listed; each entry's text is the field's value
// and its description the line and name of the field, both kept in the
// store's string pool.
DataMgmt::EntryList collectEntries(const DataMgmt::TaxReturnHandle& taxReturn, EntrySelection selection);

// The entries the two filing options work with, as live lines of Form
// 1040: the retirement-account option (report 9) the IRA lines, the
// refund-investment option (report 10) the refund and the account it goes
// to. Every line is listed, filled or not, so the person enters it there.
DataMgmt::EntryList collectOptionEntries(const DataMgmt::TaxReturnHandle& taxReturn, int reportType);

// The forms of the other taxpayer that leave the return's figures (report
// 11): with a filing status other than married filing jointly, the spouse's
// W-2s, businesses and Schedule SE, one entry a copy, described by the
// employer's or the business's name.
DataMgmt::EntryList collectOtherTaxpayerForms(const DataMgmt::TaxReturnHandle& taxReturn);

// The steps that file the return of that type, as its printed cover page
// gives them (printing/FilingChecklist.h).
FilingChecklistReportPtr buildFilingChecklist(const DataMgmt::TaxDataStoreHandle& store,
                                              DataMgmt::TaxReturnType type, int filingMethod);
// What the program tells the filer of each of the filer's states whose
// return it does not prepare (model/StateFiling.h): a heading for each
// ("Illinois return") when asked, what there is to file in bold, then how.
// afterStatus leaves out the state that a status page's own state part
// already tells (the first, when no state return the program prepares
// concerns the filer).
ParagraphBasedReportPtr buildStateFilingNotes(const DataMgmt::TaxDataStoreHandle& store, bool headings,
                                              bool afterStatus);
ParagraphBasedReportPtr buildPersonalTaxPlan(const DataMgmt::TaxDataStoreHandle& store);
ParagraphBasedReportPtr buildTaxReview(const DataMgmt::TaxReturnHandle& taxReturn);

// The reasons the e-file service gave when it last rejected the federal
// return, one a line; "" when it has not rejected it.
std::string rejectionMessages(const DataMgmt::TaxDataStoreHandle& store);
// The same for the state return filed along with it.
std::string stateRejectionMessages(const DataMgmt::TaxDataStoreHandle& store);

} // namespace ReportMgmt
