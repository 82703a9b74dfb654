#pragma once

#include <string>

#include "core/mvc/MvcMessage.h"
#include "datatier/model/FormFieldHandle.h"

namespace CmdMgmt {

// Sent (1169) for every entry written with editFormField, before the call returns.
class EditCmd : public MvcMgmt::MvcMessage {
public:
    // Statuses: accepted; refused, the editor stays on the field; not
    // accepted, but the edit may end (a calculated, carried or no-entry field).
    enum Status { kAccepted = 0, kRefused = 1, kNotAccepted = 2 };

    EditCmd(int status, const DataMgmt::FormFieldHandle& field, std::string oldValue);

    int getEditStatus() const { return m_status; }
    const DataMgmt::FormFieldHandle& getFormFieldHandle() const { return m_field; }
    // The edit text before the edit.
    const std::string& getOldValue() const { return m_oldValue; }

private:
    int m_status;
    DataMgmt::FormFieldHandle m_field;
    std::string m_oldValue;
};

// Sent (1175) after a field's properties were edited (override, tentative
// mark, itemized list).
class EditFieldPropertiesCmd : public MvcMgmt::MvcMessage {
public:
    // 0 applied, 1 cancelled.
    EditFieldPropertiesCmd(int completionStatus, const DataMgmt::FormFieldHandle& field);

    int getCompletionStatus() const { return m_status; }
    const DataMgmt::FormFieldHandle& getFormFieldHandle() const { return m_field; }

private:
    int m_status;
    DataMgmt::FormFieldHandle m_field;
};

} // namespace CmdMgmt
