#pragma once

// The state of a command's user-interface item (a menu entry) that update
// handlers set: enabled or grey, checked or not. Before a pop-up menu opens,
// each of its entries is asked for through OnCmdMsg(id, CN_UPDATE_COMMAND_UI,
// &cmdUI, NULL); an entry that no handler updates and no handler executes is
// greyed.

#include "platform/win32/base/WinTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

// Given to OnCmdMsg to ask whether a handler exists without running it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // The menu and, for an entry that opens a pop-up, that pop-up.
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    // Another item (a control) instead of a menu entry.
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // Asks the target for the item's state; with bDisableIfNoHndler, an item
    // that no update handler set and no command handler runs is disabled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    BOOL m_bEnableChanged = FALSE;
};
