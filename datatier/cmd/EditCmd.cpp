/*
 * Builds the two field-edit messages, pairing a fixed id with status and field.
 */
#include "datatier/cmd/EditCmd.h"

#include <utility>

#include "datatier/cmd/CmdIds.h"

namespace CmdMgmt {

// The old text is taken by value and moved in, which spares a second copy.
EditCmd::EditCmd(int status, const DataMgmt::FormFieldHandle& field, std::string oldValue)
    : MvcMessage(kMsg_EditField), m_status(status), m_field(field), m_oldValue(std::move(oldValue)) {}

EditFieldPropertiesCmd::EditFieldPropertiesCmd(int completionStatus, const DataMgmt::FormFieldHandle& field)
    : MvcMessage(kMsg_EditFieldProperties), m_status(completionStatus), m_field(field) {}

} // namespace CmdMgmt
