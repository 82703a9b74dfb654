// The report operations of the data manager: the report window's reports
// (sent as an OpenReportCmd), the tax summaries, the paragraph reports of
// the interview's pages and the e-file rejection messages.

#include "datatier/cmd/OpenReportCmd.h"
#include "datatier/import/ImportRecord.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/reports/ReportBuilder.h"

namespace DataMgmt {

namespace {

using ReportMgmt::EntrySelection;

TaxReturnHandle federalOf(const TaxDataStoreHandle& store) {
    for (TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next())
        if (returns.getTaxReturnHandle().getType() == kFederalReturn)
            return returns.getTaxReturnHandle();
    return TaxReturnHandle();
}

// The donations the donation program's import wrote (forms 152 and 208)
// and the user left as they were.
EntryList donationImports(const TaxReturnHandle& federal) {
    EntryList donations(kEntryListLocal, "donations");
    const EntryList imported = ReportMgmt::collectEntries(federal, EntrySelection::ImportedData);
    for (EntryListIter it = imported.getIterator(); !it.atEOL(); it.next()) {
        const int form = it.getEntryItem()->getFormId().getImmutableID();
        if (form == 152 || form == 208)
            donations.addItem(it.getEntryItem());
    }
    return donations;
}

// What the financial imports brought in and what they had to leave out:
// the store's import entry list, each line as the return holds its entry
// now (a line of a deleted copy marked so).
EntryList financialImports(const TaxDataStoreHandle& store) {
    if (store.isEmpty())
        return EntryList(kEntryListLocal, "imports");
    return ImportMgmt::ImportRecord::current(*store.getBody());
}

// The report of kind 5: one report a return, each listing the user's entries.
std::vector<ReportMgmt::YourEntriesReportPtr> entriesReports(const TaxDataStoreHandle& store) {
    std::vector<ReportMgmt::YourEntriesReportPtr> reports;
    for (TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next()) {
        const TaxReturnHandle& taxReturn = returns.getTaxReturnHandle();
        reports.push_back(ReportMgmt::YourEntriesReportPtr(new ReportMgmt::YourEntriesReport(
            taxReturn, ReportMgmt::collectEntries(taxReturn, EntrySelection::UserEntries))));
    }
    return reports;
}

// The retirement-account (9) and refund-investment (10) reports list the
// option's lines of the federal return; the other taxpayer's forms (11) the
// spouse's forms that do not belong in it.
std::vector<ReportMgmt::YourEntriesReportPtr> optionReports(const TaxDataStoreHandle& store, int reportType) {
    const TaxReturnHandle federal = federalOf(store);
    return {ReportMgmt::YourEntriesReportPtr(new ReportMgmt::YourEntriesReport(
        federal, reportType == 11 ? ReportMgmt::collectOtherTaxpayerForms(federal)
                                  : ReportMgmt::collectOptionEntries(federal, reportType)))};
}

// The rejection messages as the report pane's markup: each message a line,
// the federal return's first, then the state return's filed along.
std::string rejectionMarkup(const DataMgmt::TaxDataStoreHandle& store) {
    const std::string federal = ReportMgmt::rejectionMessages(store);
    const std::string state = ReportMgmt::stateRejectionMessages(store);
    if (federal.empty() && state.empty())
        return "There are no e-file rejection messages for your return.\n";
    std::string markup;
    if (!federal.empty())
        markup += "Your federal return was rejected for these reasons:\n\n" + federal;
    if (!state.empty())
        markup += std::string(federal.empty() ? "" : "\n") +
                  "Your state return was rejected for these reasons:\n\n" + state;
    return markup + "\nCorrect what each message names, then choose Re-file.\n";
}

CmdMgmt::OpenReportCmd* buildReport(const TaxDataStoreHandle& store, int reportType) {
    auto* command = new CmdMgmt::OpenReportCmd(reportType);
    const TaxReturnHandle federal = federalOf(store);
    switch (reportType) {
    case 1:
        command->setParagraphs([&] {
            std::vector<ReportMgmt::ParagraphDescPtr> paragraphs;
            for (ReportMgmt::ParagraphDescIter it = ReportMgmt::buildPersonalTaxPlan(store)->getParagraphs();
                 !it.atEOL(); it.next())
                paragraphs.push_back(it.getParagraphDescriptor());
            return paragraphs;
        }());
        break;
    case 2:
    case 12:
        command->setEntries(ReportMgmt::collectEntries(federal, EntrySelection::LastYearData));
        break;
    case 3:
        command->setEntries(donationImports(federal));
        break;
    case 4:
        command->setEntries(financialImports(store));
        break;
    case 5:
        command->setEntriesReports(entriesReports(store));
        break;
    case 9:
    case 10:
    case 11:
        command->setEntriesReports(optionReports(store, reportType));
        break;
    case 13:
        command->setText("E-file Rejection Report", rejectionMarkup(store));
        break;
    default:
        break;
    }
    return command;
}

bool hasEntries(const ReportMgmt::YourEntriesReportIter& reports) {
    for (ReportMgmt::YourEntriesReportIter it = reports; !it.atEOL(); it.next())
        if (!it.getYourEntriesReport()->getReportEntries().atEOL())
            return true;
    return false;
}

} // namespace

void TaxDataMgrHandle::generateReport(const TaxDataStoreHandle& store, int reportType) {
    manager().send(MvcMgmt::MvcMessagePtr(buildReport(store, reportType)));
}

bool TaxDataMgrHandle::reportHasEntries(const TaxDataStoreHandle& store, int reportType) const {
    const std::unique_ptr<CmdMgmt::OpenReportCmd> report(buildReport(store, reportType));
    switch (reportType) {
    case 1:
        return !report->getReportParagraphs().atEOL();
    case 2:
    case 3:
    case 4:
    case 12:
        return !report->getReportEntries().atEOL();
    case 5:
        return hasEntries(report->getYourEntriesReports());
    case 9:
        return hasEntries(report->getRNIRAEntriesReports());
    case 10:
        return hasEntries(report->getPindrelReports());
    case 11:
        return hasEntries(report->getSpouseFormsReports());
    case 13:
        return !ReportMgmt::rejectionMessages(store).empty() ||
               !ReportMgmt::stateRejectionMessages(store).empty();
    default:
        return false;
    }
}

ReportMgmt::TaxSummaryReportIter
TaxDataMgrHandle::getTaxSummaryReports(const TaxDataStoreHandle& store) const {
    return ReportMgmt::TaxSummaryReportIter(ReportMgmt::buildTaxSummaries(store));
}

ReportMgmt::FilingChecklistReportPtr
TaxDataMgrHandle::createFilingChecklistReport(const TaxDataStoreHandle& store, TaxReturnType type,
                                              int filingMethod) const {
    return ReportMgmt::buildFilingChecklist(store, type, filingMethod);
}

ReportMgmt::FilingChecklistReportPtr
TaxDataMgrHandle::generateFilingChecklistCoverPage(const TaxDataStoreHandle& store, TaxReturnType type,
                                                   int filingMethod) const {
    return createFilingChecklistReport(store, type, filingMethod);
}

ReportMgmt::ParagraphBasedReportPtr
TaxDataMgrHandle::createPersonalTaxPlanReport(const TaxDataStoreHandle& store) const {
    return ReportMgmt::buildPersonalTaxPlan(store);
}

ReportMgmt::ParagraphBasedReportPtr
TaxDataMgrHandle::createTaxReviewReport(const TaxReturnHandle& taxReturn) const {
    return ReportMgmt::buildTaxReview(taxReturn);
}

} // namespace DataMgmt
