// The common controls: registration of their classes and what they share.
// The tab control and the animation control are in their own files.

#include "platform/win32/user/CommonControls.h"

#include "platform/win32/user/CommonControlsInternal.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"

void InitCommonControls() {
    using namespace win32::user;
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    registerSystemClass(WC_TABCONTROLA, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, controls::tabControlProc, arrow,
                        nullptr);
    registerSystemClass(ANIMATE_CLASSA, CS_HREDRAW | CS_VREDRAW, controls::animationProc, arrow, nullptr);
}
