#pragma once

// The base of the class library's objects that take commands: windows and
// the application. Commands are routed through OnCmdMsg, which subclasses
// override in place of command maps.

#include "platform/mfc/CObject.h"
#include "platform/win32/base/WinTypes.h"

struct AFX_CMDHANDLERINFO;

// The codes OnCmdMsg is asked with: run the command, or report its state
// (pExtra is then the command-state object).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs (or, with pHandlerInfo, only looks for) the handler of command nID
    // with notification nCode; TRUE when there is one. The base has none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor shows while begun more often than ended.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();
};
