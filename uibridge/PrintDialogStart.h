#pragma once

namespace UIBridgeMgmt {

// What the Print dialog opens on: the choices of the last print made, or
// the return to send (the choice of a page about mailing the return).
enum class PrintDialogStart { LastChoices, ReturnToSend };

} // namespace UIBridgeMgmt
