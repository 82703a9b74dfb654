/*
 * Registers default printing strings in the program's resource table, taking the presence of one
 * of them as the sign that the program brings its own.
 */
#include "platform/mfc/AfxRes.h"

#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Resources.h"

void AfxRegisterLibraryResources() {
    HINSTANCE program = win32::programInstance();
    char probe[4];
    // Four bytes are enough, since just the string's existence matters, not its text.
    if (::LoadStringA(program, AFX_IDP_FAILED_TO_START_PRINT, probe, sizeof probe) > 0)
        return;
    win32::registerString(program, AFX_IDP_FAILED_TO_START_PRINT, "The print job could not be started.");
    win32::registerString(program, AFX_IDS_PRINTONPORT, "on %1");
    win32::registerString(program, AFX_IDS_PRINTPAGENUM, "Page %u");
}
