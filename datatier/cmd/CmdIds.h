#pragma once

namespace CmdMgmt {

// Ids of the messages the data tier sends; they share the number space of
// the menu commands.
enum DataTierMessageId : short {
    kMsg_EditField = 1169,
    kMsg_EditFieldProperties = 1175,
    kMsg_Recalculate = 1201,
};

} // namespace CmdMgmt
