#pragma once

// The application lock: COM objects of the application that are alive. When
// the last one goes while the user has no control of the program (it was
// started by COM, or its main window was closed while objects were alive),
// the main window is closed and the program ends.

#include "platform/win32/base/WinTypes.h"

void AfxOleLockApp();
void AfxOleUnlockApp();
// TRUE when no object holds the application.
BOOL AfxOleCanExitApp();

// Whether the user controls the program (TRUE unless it was started by COM).
void AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AfxOleGetUserCtrl();
