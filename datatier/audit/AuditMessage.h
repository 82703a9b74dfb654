#pragma once

#include <cstdint>
#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/SequenceIter.h"
#include "core/smartpointers/CountedPtr.h"

namespace AuditMgmt {

// The kinds of error-check message.
enum eAuditMessageType { kAuditError = 0, kAuditWarning = 1, kAuditSavings = 2, kAuditTip = 5 };

// One message of the error check: where it points (form, copy, line; id 0
// for none), what it says, and the help topic about it ("Empty" for none,
// else "<target>:<link text>").
class AuditMessage {
public:
    struct Fields {
        int msgType = kAuditError;
        Primitives::MVImmutableFormIdentifier formId;
        std::uint16_t copyNumber = 0;
        Primitives::MVImmutableIdentifier lineId;
        std::string auditHeader;
        std::string msg;
        bool showMessage = true;
        // Non-zero for a message whose page stays empty.
        std::uint8_t auditFormat = 0;
        std::string auditHelpID = "Empty";
    };

    explicit AuditMessage(Fields fields);
    virtual ~AuditMessage();

    int getMsgType() const { return m_fields.msgType; }
    const Primitives::MVImmutableFormIdentifier& getFormId() const { return m_fields.formId; }
    std::uint16_t getCopyNumber() const { return m_fields.copyNumber; }
    const Primitives::MVImmutableIdentifier& getLineId() const { return m_fields.lineId; }
    const std::string& getAuditHeader() const { return m_fields.auditHeader; }
    const std::string& getMsg() const { return m_fields.msg; }
    bool getShowMessage() const { return m_fields.showMessage; }
    std::uint8_t getAuditFormat() const { return m_fields.auditFormat; }
    const std::string& getAuditHelpID() const { return m_fields.auditHelpID; }

private:
    Fields m_fields;
};

SMARTPOINTERS_DECLARE_PTR(AuditMessagePtr, AuditMessage);

// A default iterator is empty.
class AuditMessageIter : public DataMgmt::SequenceIter<AuditMessagePtr> {
public:
    using SequenceIter::SequenceIter;
    AuditMessagePtr getAuditMessage() const { return current("AuditMessageIter", "getAuditMessage"); }
};

} // namespace AuditMgmt
