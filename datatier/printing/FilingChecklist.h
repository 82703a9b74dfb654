#pragma once

// The filing checklist printed as the cover page of a return: what to sign,
// what to attach and where the return goes, by the filing method chosen.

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
// the federal wording.
ReportMgmt::FilingChecklistReportPtr
generateFilingChecklistCoverPage(const DataMgmt::TaxDataStoreHandle& store,
                                 DataMgmt::TaxReturnType returnType, int filingMethod);

} // namespace DataPrintMgmt
