#pragma once

#include "core/smartpointers/CountedPtr.h"

namespace MvcMgmt {

// A change notification: a 16-bit id from the number space shared by menu
// commands, the data tier's change messages and the models' own messages.
// Commands are messages too; they set their id when they execute.
class MvcMessage {
public:
    MvcMessage() = default;
    explicit MvcMessage(short id) : m_id(id) {}
    virtual ~MvcMessage() = default;

    virtual short getId() const { return m_id; }
    virtual void setId(short id) { m_id = id; }

private:
    short m_id = 0;
};

SMARTPOINTERS_DECLARE_PTR(MvcMessagePtr, MvcMessage);

// A new message with the id.
inline MvcMessagePtr messageOf(short id) {
    return MvcMessagePtr(new MvcMessage(id));
}

} // namespace MvcMgmt
