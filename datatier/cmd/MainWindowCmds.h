#pragma once

#include <string>
#include <utility>

#include "core/mvc/MvcMessage.h"
#include "datatier/callbacks/Importer.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxDataStoreID.h"

namespace CmdMgmt {

// Sent (1183) when financial data is to be imported into the open store by
// the importer it carries.
class ImportDataCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1183;

    ImportDataCmd(const DataMgmt::TaxDataStoreHandle& store, const ImportMgmt::ImporterPtr& importer)
        : MvcMessage(kId), m_store(store), m_importer(importer) {}
    const DataMgmt::TaxDataStoreHandle& getTaxDataStore() const { return m_store; }
    const ImportMgmt::ImporterPtr& getImporter() const { return m_importer; }

private:
    DataMgmt::TaxDataStoreHandle m_store;
    ImportMgmt::ImporterPtr m_importer;
};

// Sent (1186) when last year's return is to be loaded: the file chosen
// (its display name may be empty: then the store identity names it) and
// the importer that loads it.
class LoadLastYearCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1186;

    LoadLastYearCmd(const IOMgmt::FileNamePtr& file, const Primitives::TaxDataStoreIDPtr& id,
                    const ImportMgmt::ImporterPtr& importer)
        : MvcMessage(kId), m_file(file), m_id(id), m_importer(importer) {}
    const IOMgmt::FileNamePtr& getFileName() const { return m_file; }
    const Primitives::TaxDataStoreIDPtr& getTaxDataStoreID() const { return m_id; }
    const ImportMgmt::ImporterPtr& getImporter() const { return m_importer; }

private:
    IOMgmt::FileNamePtr m_file;
    Primitives::TaxDataStoreIDPtr m_id;
    ImportMgmt::ImporterPtr m_importer;
};

// Sent (1228) when the user asked for the error check of the open return.
class OpenErrorCheckCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1228;

    OpenErrorCheckCmd(bool warnBeforeOpening, bool inEfiling)
        : MvcMessage(kId), m_warnBeforeOpening(warnBeforeOpening), m_inEfiling(inEfiling) {}
    bool shouldWarnBeforeOpening() const { return m_warnBeforeOpening; }
    bool isInEfiling() const { return m_inEfiling; }

private:
    bool m_warnBeforeOpening;
    bool m_inEfiling;
};

// A page asks (1242, investments; 1272, the spouse's forms) for a report
// window.
class ReportRequestCmd : public MvcMgmt::MvcMessage {
public:
    const DataMgmt::TaxDataStoreHandle& getTaxDataStore() const { return m_store; }
    int getReportType() const { return m_reportType; }

protected:
    ReportRequestCmd(short id, const DataMgmt::TaxDataStoreHandle& store, int reportType)
        : MvcMessage(id), m_store(store), m_reportType(reportType) {}

private:
    DataMgmt::TaxDataStoreHandle m_store;
    int m_reportType;
};

class RequestInvestmentCmd : public ReportRequestCmd {
public:
    static constexpr short kId = 1242;
    RequestInvestmentCmd(const DataMgmt::TaxDataStoreHandle& store, int reportType)
        : ReportRequestCmd(kId, store, reportType) {}
};

class DisplaySpouseFormsReportCmd : public ReportRequestCmd {
public:
    static constexpr short kId = 1272;
    DisplaySpouseFormsReportCmd(const DataMgmt::TaxDataStoreHandle& store, int reportType)
        : ReportRequestCmd(kId, store, reportType) {}
};

// Sent (1275) to open the topic navigator at a topic.
class LaunchRWTCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1275;

    explicit LaunchRWTCmd(int topicId) : MvcMessage(kId), m_topicId(topicId) {}
    int getTopicID() const { return m_topicId; }

private:
    int m_topicId;
};

// Sent (1290) when the Plan tab asks for a free financial plan: the
// return's figures as XML elements, and the program's identity with the
// maker's services, which the plan service is never given as it is.
class RequestFinancialPlanCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1290;

    RequestFinancialPlanCmd(std::string figures, std::string installationId)
        : MvcMessage(kId), m_figures(std::move(figures)), m_installationId(std::move(installationId)) {}
    const std::string& getFigures() const { return m_figures; }
    const std::string& getInstallationId() const { return m_installationId; }

private:
    std::string m_figures;
    std::string m_installationId;
};

} // namespace CmdMgmt
