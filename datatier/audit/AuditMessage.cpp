#include "datatier/audit/AuditMessage.h"

#include <utility>

namespace AuditMgmt {

AuditMessage::AuditMessage(Fields fields) : m_fields(std::move(fields)) {}

AuditMessage::~AuditMessage() = default;

} // namespace AuditMgmt
