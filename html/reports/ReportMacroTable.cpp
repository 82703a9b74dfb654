#include "html/reports/ReportMacroTable.h"

#include <cstdlib>

#include "datatier/audit/AuditReport.h"
#include "datatier/base/StringUtils.h"
#include "datatier/efile/EFileMgrHandle.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/ReportBuilder.h"
#include "html/reports/HtmlReportWriter.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"

namespace HTMLMgmt {

namespace {

std::string lowered(std::string text) {
    return Utils::MVStringUtils::toLowerCase(text);
}

// The return type a placeholder's "TaxReturnType" names: the installed
// return type with that abbreviation ("us" the federal one), as the store's
// catalog lists them; 0 for a name no installed type has.
DataMgmt::TaxReturnType installedTypeOf(const DataMgmt::TaxDataStoreHandle& store,
                                        const PageMacroMap& params) {
    const std::string name = lowered(params.get("TaxReturnType", "us"));
    if (store.isEmpty())
        return 0;
    for (const DataMgmt::TaxReturnDescPtr& type : store.getBody()->getCatalog()->getReturnDescs())
        if (lowered(type->abbreviation) == name)
            return type->id;
    return 0;
}

// The same for a report of a return of the store: the federal return for a
// name no return of the store has.
DataMgmt::TaxReturnType returnTypeOf(const DataMgmt::TaxDataStoreHandle& store, const PageMacroMap& params) {
    const DataMgmt::TaxReturnType type = installedTypeOf(store, params);
    for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next())
        if (type != 0 && returns.getTaxReturnHandle().getType() == type)
            return type;
    return DataMgmt::kFederalReturn;
}

int parseFilingMethod(const std::string& name) {
    if (name == "kFilingMethod_Electronic")
        return ReportMgmt::kFilingMethodElectronic;
    if (name == "kFilingMethod_Paper")
        return ReportMgmt::kFilingMethodPaper;
    return ReportMgmt::kFilingMethodNone;
}

std::string htmlOf(ReportMgmt::ParagraphDescIter paragraphs) {
    HtmlReportWriter writer;
    writer.writeReport(paragraphs);
    return writer.getHtml();
}

// The rejection messages of the federal return or of the state return filed
// along; nothing for a return type the installation does not have.
std::string rejectionReport(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap& params) {
    const DataMgmt::TaxReturnType type = installedTypeOf(store, params);
    if (type == 0)
        return "";
    EFileMgmt::EFileMgrHandle efile = DataMgmt::TaxDataMgrHandle::getInstance().getEFileMgrHandle();
    efile.setTaxDataStoreHdl(store);
    // The service's own words: shown as text, never taken as the page's markup.
    return HtmlReportWriter::preserveSpaces(type == DataMgmt::kFederalReturn ? efile.getFedRejectionMsgs()
                                                                             : efile.getStateRejectionMsgs());
}

std::string filingChecklistReport(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap& params) {
    const DataMgmt::TaxReturnType type = returnTypeOf(store, params);
    DataMgmt::TaxReturnHandle& taxReturn = store.getTaxReturn(type);
    const int method = parseFilingMethod(params.get("FilingMethod"));
    const std::string mode = params.get("extMode", "none");
    // The extension boxes of the taxpayer information.
    const Primitives::MVImmutableFormIdentifier& form = FormIds::Form92;
    const Primitives::MVImmutableIdentifier& on = TaxpayerInfoFieldIds.Field1206;
    const Primitives::MVImmutableIdentifier& off = TaxpayerInfoFieldIds.Field1205;
    bool forceOn = mode == "forceon";
    bool forceOff = mode == "forceoff";
    const auto setBoxes = [&](bool extension) {
        taxReturn.setFieldValueBool(form, 1, on, extension);
        taxReturn.setFieldValueBool(form, 1, off, !extension);
    };
    if (forceOn && taxReturn.getFieldBool(form, 1, on))
        forceOn = false;
    if (forceOff && !taxReturn.getFieldBool(form, 1, on))
        forceOff = false;
    if (forceOn || forceOff)
        setBoxes(forceOn);
    ReportMgmt::FilingChecklistReportPtr report;
    try {
        report = DataMgmt::TaxDataMgrHandle::getInstance().createFilingChecklistReport(store, type, method);
    } catch (...) {
        // The boxes go back as they were whatever the report did.
        if (forceOn || forceOff)
            setBoxes(!forceOn);
        throw;
    }
    if (forceOn || forceOff)
        setBoxes(!forceOn);
    return htmlOf(report->getParagraphs());
}

// What the program tells the filer of the states whose returns it does not
// prepare. "Headings" 1 gives each state a heading of its own; "AfterStatus"
// 1 leaves out the state the page's state status already tells.
std::string stateFilingReport(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap& params) {
    const bool headings = std::atoi(params.get("Headings", "0").c_str()) != 0;
    const bool afterStatus = std::atoi(params.get("AfterStatus", "0").c_str()) != 0;
    return htmlOf(ReportMgmt::buildStateFilingNotes(store, headings, afterStatus)->getParagraphs());
}

std::string personalTaxPlanReport(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap&) {
    return htmlOf(
        DataMgmt::TaxDataMgrHandle::getInstance().createPersonalTaxPlanReport(store)->getParagraphs());
}

std::string taxReviewReport(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap& params) {
    const DataMgmt::TaxReturnHandle& taxReturn = store.getTaxReturn(returnTypeOf(store, params));
    return htmlOf(
        DataMgmt::TaxDataMgrHandle::getInstance().createTaxReviewReport(taxReturn)->getParagraphs());
}

std::string taxSummaryReport(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap&) {
    // Every return's summary, the federal first.
    std::string html;
    for (ReportMgmt::TaxSummaryReportIter reports =
             DataMgmt::TaxDataMgrHandle::getInstance().getTaxSummaryReports(store);
         !reports.atEOL(); reports.next())
        html += htmlOf(reports.getTaxSummaryReport()->getParagraphs());
    return html;
}

std::string taxSavingsReport(DataMgmt::TaxDataStoreHandle& store, const PageMacroMap& params) {
    const bool inEFiling = std::atoi(params.get("InEFiling", "0").c_str()) != 0;
    AuditMgmt::AuditMessageIter messages;
    for (AuditMgmt::AuditReportIter reports = store.auditAllReturns(inEFiling); !reports.atEOL();
         reports.next()) {
        const AuditMgmt::AuditReportPtr report = reports.getAuditReport();
        if (report->getAuditType() == 2 && report->getTaxReturnType() == DataMgmt::kFederalReturn)
            messages = report->getMessages();
    }
    HtmlReportWriter writer;
    writer.writeText(0, "Tax Savings", 1);
    if (!messages.atEOL()) {
        const DataMgmt::TaxReturnHandle& taxReturn = store.getTaxReturn(DataMgmt::kFederalReturn);
        writer.beginTable(0, 2, -1);
        writer.beginRow();
        writer.beginCell(35);
        writer.beginCell(100);
        writer.endTable();
        writer.writeAuditMessages(taxReturn, messages);
    }
    return writer.getHtml();
}

} // namespace

void PageMacroMap::set(const std::string& name, const std::string& value) {
    m_values.emplace(lowered(name), value);
}

std::string PageMacroMap::get(const std::string& name, const std::string& defaultValue) const {
    const auto found = m_values.find(lowered(name));
    return found == m_values.end() ? defaultValue : found->second;
}

ReportMacroTable::ReportMacroTable(DataMgmt::TaxDataStoreHandle& dataStore,
                                   DataMgmt::TaxReturnHandle& taxReturn)
    : m_dataStore(dataStore), m_taxReturn(taxReturn) {
    const struct {
        const char* name;
        StoreReportMacroFunction::Function function;
    } macros[] = {
        {"rpt_rejection", rejectionReport},     {"rpt_filingchecklist", filingChecklistReport},
        {"rpt_statefiling", stateFilingReport}, {"rpt_personaltaxplan", personalTaxPlanReport},
        {"rpt_taxreview", taxReviewReport},     {"rpt_taxsummary", taxSummaryReport},
        {"rpt_taxsavings", taxSavingsReport},
    };
    for (const auto& macro : macros)
        addMacro(macro.name,
                 ReportMacroFunctorPtr(new StoreReportMacroFunction(macro.function, m_dataStore)));
}

ReportMacroTable::~ReportMacroTable() {}

void ReportMacroTable::addMacro(const std::string& name, const ReportMacroFunctorPtr& functor) {
    m_macros[lowered(name)] = functor;
}

bool ReportMacroTable::hasMacro(const std::string& name) const {
    return m_macros.count(lowered(name)) != 0;
}

std::string ReportMacroTable::expand(const std::string& name, const PageMacroMap& params) const {
    const auto found = m_macros.find(lowered(name));
    return found == m_macros.end() ? std::string() : found->second->call(params);
}

} // namespace HTMLMgmt
