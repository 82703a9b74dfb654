#pragma once

#include <cstdint>
#include <string>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/base/Primitives.h"
#include "datatier/model/TaxReturnHandle.h"

namespace GlyphMgmt {

// Where a click jumps to in a form: the return, the form, its copy and the
// field (id 0 for the form as a whole). Made without a copy, the jump takes
// the copy from the return's current copy properties.
class FormSyncInfo {
public:
    FormSyncInfo(const DataMgmt::TaxReturnHandle& taxReturn,
                 const Primitives::MVImmutableFormIdentifier& formId, int copy,
                 const Primitives::MVImmutableIdentifier& fieldId);
    FormSyncInfo(const DataMgmt::TaxReturnHandle& taxReturn,
                 const Primitives::MVImmutableFormIdentifier& formId,
                 const Primitives::MVImmutableIdentifier& fieldId);
    virtual ~FormSyncInfo();

    virtual DataMgmt::TaxReturnHandle getTaxReturn() const { return m_taxReturn; }
    virtual Primitives::MVImmutableFormIdentifier getFormId() const { return m_formId; }
    virtual int getFormCopy() const { return m_copy; }

    Primitives::MVImmutableIdentifier getFieldId() const { return m_fieldId; }
    bool isCopyFromReturn() const { return m_copyFromReturn; }

private:
    DataMgmt::TaxReturnHandle m_taxReturn;
    Primitives::MVImmutableFormIdentifier m_formId;
    int m_copy;
    Primitives::MVImmutableIdentifier m_fieldId;
    bool m_copyFromReturn;
};

SMARTPOINTERS_DECLARE_PTR(FormSyncInfoPtr, FormSyncInfo);

// The jump target of an error-check message: the message's form, copy and
// line, with what the error check shows of the message.
class FormAuditSyncInfo : public FormSyncInfo {
public:
    FormAuditSyncInfo(const DataMgmt::TaxReturnHandle& taxReturn,
                      const Primitives::MVImmutableFormIdentifier& formId, int copy,
                      const Primitives::MVImmutableIdentifier& fieldId, const std::string& auditHeader,
                      const std::string& auditMessage, int messageIndex, std::uint8_t auditFormat,
                      bool isError, const std::string& auditHelpId);
    ~FormAuditSyncInfo() override;

    std::string getAuditHeader() const { return m_auditHeader; }
    std::string getAuditMessage() const { return m_auditMessage; }
    std::uint8_t getAuditFormat() const { return m_auditFormat; }
    // A message of the errors list (not a warning or a tip).
    bool isErrorMessage() const { return m_isError; }
    // The message's place in its list, from 0.
    int getMessageIndex() const { return m_messageIndex; }
    const std::string& getAuditHelpId() const { return m_auditHelpId; }

private:
    std::string m_auditHeader;
    std::string m_auditMessage;
    bool m_isError;
    std::uint8_t m_auditFormat;
    int m_messageIndex;
    std::string m_auditHelpId;
};

SMARTPOINTERS_DECLARE_PTR(FormAuditSyncInfoPtr, FormAuditSyncInfo);

} // namespace GlyphMgmt
