#pragma once

// The filing checklist: what to do to file a return, as the interview's
// page shows it and as its cover page prints it. Both are made here from
// where the return stands, so that they say the same things: how the person
// chose to file it (Taxpayer Information line 14), what the electronic
// filing service answered, whether an extension is asked for, what is owed
// and where a paper return is mailed.

#include "datatier/model/TaxReturnType.h"
#include "datatier/reports/ParagraphReports.h"

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace ReportMgmt {

class FilingChecklistReport : public ParagraphBasedReport {
public:
    using ParagraphBasedReport::ParagraphBasedReport;
    ~FilingChecklistReport() override;
};

SMARTPOINTERS_DECLARE_PTR(FilingChecklistReportPtr, FilingChecklistReport);

} // namespace ReportMgmt

namespace DataPrintMgmt {

// Filing methods of the checklist.
enum eFilingMethod { kFileElectronically = 1, kFileByMail = 2 };

// The checklist of the store's return of that type; an unknown type gives
// the federal wording. The filing method the caller names counts only while
// the person has not answered whether to file electronically: once the
// return holds that answer, the checklist follows it, wherever it is asked
// for.
ReportMgmt::FilingChecklistReportPtr
generateFilingChecklistCoverPage(const DataMgmt::TaxDataStoreHandle& store,
                                 DataMgmt::TaxReturnType returnType, int filingMethod);

} // namespace DataPrintMgmt
