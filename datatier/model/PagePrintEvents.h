#pragma once

namespace DataMgmt {

class TaxDataStoreHandle;

// Page events of the installed interview that print or open a report.
enum PagePrintEvent {
    kPageEvent_PrintForm1040 = 128,    // Form 1040 alone, for filing
    kPageEvent_PrintRecordsCopy = 129, // the copy for one's records, as the Print dialog ticks it
    kPageEvent_PrintThisForm = 130,    // the page's form, the copy the page shows
    kPageEvent_YourEntries = 131,      // the report of the user's entries
};

// Carries out such an event for the store's federal return; relatedForm
// and instance are the page's form and the copy it shows. False when the
// event is none of these.
bool runPagePrintEvent(const TaxDataStoreHandle& store, int event, int relatedForm, int instance);

} // namespace DataMgmt
