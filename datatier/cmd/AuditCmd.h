#pragma once

#include "datatier/audit/AuditReport.h"
#include "core/mvc/MvcMessage.h"

namespace CmdMgmt {

// Sent (1220) with the reports of an audit of every return of the set.
class AuditCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1220;

    AuditCmd(const AuditMgmt::AuditReportIter& reports, bool fromInterview)
        : MvcMessage(kId), m_reports(reports), m_fromInterview(fromInterview) {}
    // A walk over the reports from the first.
    AuditMgmt::AuditReportIter getAuditReports() const {
        AuditMgmt::AuditReportIter reports = m_reports;
        reports.reset();
        return reports;
    }
    bool wasInvokedFromInterview() const { return m_fromInterview; }

private:
    AuditMgmt::AuditReportIter m_reports;
    bool m_fromInterview;
};

} // namespace CmdMgmt
