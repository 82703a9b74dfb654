/*
 * Builds the records that tell a click which return, form, copy and field to jump to. Their fields
 * are filled at construction and have no setters, so a different target needs a new record. The
 * audit record passes its target to the base and adds the message data itself.
 */
#include "glyphs/tree/FormSyncInfo.h"

namespace GlyphMgmt {

FormSyncInfo::FormSyncInfo(const DataMgmt::TaxReturnHandle& taxReturn,
                           const Primitives::MVImmutableFormIdentifier& formId, int copy,
                           const Primitives::MVImmutableIdentifier& fieldId)
    : m_taxReturn(taxReturn), m_formId(formId), m_copy(copy), m_fieldId(fieldId), m_copyFromReturn(false) {}

// The 0 here is only a filler for the copy. Callers must ask isCopyFromReturn() before they use
// getFormCopy().
FormSyncInfo::FormSyncInfo(const DataMgmt::TaxReturnHandle& taxReturn,
                           const Primitives::MVImmutableFormIdentifier& formId,
                           const Primitives::MVImmutableIdentifier& fieldId)
    : m_taxReturn(taxReturn), m_formId(formId), m_copy(0), m_fieldId(fieldId), m_copyFromReturn(true) {}

FormSyncInfo::~FormSyncInfo() = default;

// Goes through the base constructor that takes a copy, so isCopyFromReturn() is false for every
// audit target.
FormAuditSyncInfo::FormAuditSyncInfo(const DataMgmt::TaxReturnHandle& taxReturn,
                                     const Primitives::MVImmutableFormIdentifier& formId, int copy,
                                     const Primitives::MVImmutableIdentifier& fieldId,
                                     const std::string& auditHeader, const std::string& auditMessage,
                                     int messageIndex, std::uint8_t auditFormat, bool isError,
                                     const std::string& auditHelpId)
    : FormSyncInfo(taxReturn, formId, copy, fieldId), m_auditHeader(auditHeader),
      m_auditMessage(auditMessage), m_isError(isError), m_auditFormat(auditFormat),
      m_messageIndex(messageIndex), m_auditHelpId(auditHelpId) {}

FormAuditSyncInfo::~FormAuditSyncInfo() = default;

} // namespace GlyphMgmt
