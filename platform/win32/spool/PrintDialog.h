#pragma once

// The common print dialog: the user picks one of the store's printers (or,
// with PD_PRINTSETUP, sets it up). The choice comes back as new DEVMODEA and
// DEVNAMES blocks, replacing (and freeing) those passed in, and as a printer
// DC with PD_RETURNDC. PD_RETURNDEFAULT answers the default printer without
// a dialog. FALSE when cancelled or when the store holds no printer.
//
// The dialog is made from the template "#1538" (print) or "#1539" (set-up);
// with PD_PRINTSETUP | PD_ENABLESETUPTEMPLATE the caller's set-up template
// name is taken instead, so that tests see which set-up was asked for. Each
// printer is a radio button captioned with its name; OK and Cancel end it.

#include "platform/win32/spool/PrinterTypes.h"

constexpr WORD PRINTDLGORD = 1538;
constexpr WORD PRNSETUPDLGORD = 1539;

BOOL PrintDlgA(LPPRINTDLGA pd);
