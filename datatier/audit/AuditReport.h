#pragma once

#include <vector>

#include "datatier/audit/AuditMessage.h"
#include "datatier/model/TaxReturnType.h"

namespace AuditMgmt {

// The kinds of audit report: the errors and the warnings of a return, and
// the interview's savings messages (tax tips) of the federal return.
enum eAuditReportType { kAuditErrorReport = 0, kAuditWarningReport = 1, kAuditSavingsReport = 2 };

// The messages of one kind that the audit found in one return, in form
// order, then copy, then line.
class AuditReport {
public:
    AuditReport(int auditType, DataMgmt::TaxReturnType returnType, std::vector<AuditMessagePtr> messages);
    virtual ~AuditReport();

    int getAuditType() const { return m_auditType; }
    DataMgmt::TaxReturnType getTaxReturnType() const { return m_returnType; }
    int getNumAuditMsgs() const { return static_cast<int>(m_messages.size()); }
    AuditMessageIter getMessages() const { return AuditMessageIter(m_messages); }
    // Throws "An key with id <index> does not exist." for an index outside the report.
    AuditMessagePtr getMessageAt(int index) const;

private:
    int m_auditType;
    DataMgmt::TaxReturnType m_returnType;
    std::vector<AuditMessagePtr> m_messages;
};

SMARTPOINTERS_DECLARE_PTR(AuditReportPtr, AuditReport);

class AuditReportIter : public DataMgmt::SequenceIter<AuditReportPtr> {
public:
    using SequenceIter::SequenceIter;
    AuditReportPtr getAuditReport() const { return current("AuditReportIter", "getAuditReport"); }
};

} // namespace AuditMgmt
