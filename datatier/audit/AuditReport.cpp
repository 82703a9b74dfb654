#include "datatier/audit/AuditReport.h"

#include <string>
#include <utility>

#include "datatier/base/MavletException.h"

namespace AuditMgmt {

AuditReport::AuditReport(int auditType, DataMgmt::TaxReturnType returnType,
                         std::vector<AuditMessagePtr> messages)
    : m_auditType(auditType), m_returnType(returnType), m_messages(std::move(messages)) {}

AuditReport::~AuditReport() = default;

AuditMessagePtr AuditReport::getMessageAt(int index) const {
    if (index < 0 || index >= getNumAuditMsgs())
        throw Exceptions::MavletException("An key with id " + std::to_string(index) + " does not exist.",
                                          "AuditReport", "getMessageAt");
    return m_messages[static_cast<std::size_t>(index)];
}

} // namespace AuditMgmt
