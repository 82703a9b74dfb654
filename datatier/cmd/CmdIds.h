#pragma once

namespace CmdMgmt {

// Ids of the messages the data tier sends; they share the number space of
// the menu commands.
enum DataTierMessageId : short {
    kMsg_EditField = 1169,
    kMsg_EditFieldProperties = 1175,
    kMsg_NewDataStore = 1190,
    kMsg_OpenTaxDataStore = 1191,
    kMsg_Recalculate = 1201,
    kMsg_SaveAs = 1213,
    kMsg_OpenRecentTaxDataStore = 1234,
};

} // namespace CmdMgmt
