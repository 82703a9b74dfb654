#pragma once

#include "platform/mfc/CFrameWnd.h"
#include "shell/BubbleHelp.h"

class MavletRetail;
class NavigationView;
namespace UIMgmt {
class MavletPresentationModel;
}
namespace UIBridgeMgmt {
class UIRetailSessionMgrBridgeImp;
}

// The program's main window: the frame of resource 100 (menu, accelerators,
// icon and the title "Mavlet 2006") in the window class the window registry
// registered for it, so that a second copy of the program finds it. Its one
// view hosts the main viewport; it owns the tool-tip, keeps the menu's
// changing entries current, hides and shows the secondary windows with
// itself, and when it closes it closes them, remembers its placement and
// ends the program.
class NavigationFrame : public CFrameWnd {
public:
    // The smallest client area while the user drags the frame, and the
    // smallest window.
    static constexpr int MinimumClientWidth = 784;
    static constexpr int MinimumClientHeight = 554;
    static constexpr int MinimumTrackWidth = 800;
    static constexpr int MinimumTrackHeight = 600;

    NavigationFrame(MavletRetail* application, UIMgmt::MavletPresentationModel* model);

    // "<file name> - Mavlet 2006", or "Untitled - Mavlet 2006" while the
    // return has not been saved as a file.
    void updateTitle();

    // The registry of the secondary windows the frame hides, shows and
    // closes with itself; none until set.
    void setWindowRegistry(UIBridgeMgmt::UIRetailSessionMgrBridgeImp* registry) {
        m_windowRegistry = registry;
    }

    NavigationView* getView() const { return m_view; }
    BubbleHelp& getBubbleHelp() { return m_bubbleHelp; }

    // The view first, then the frame's own routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSizing(UINT fwSide, LPRECT pRect) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    // Closes the secondary windows, stores the placement, lets AutoSave go,
    // tells the viewport, then asks the base (the save question).
    void OnClose() override;
    void OnInitMenu(CMenu* pMenu) override;
    // AutoSave goes with the main window.
    void OnDestroy() override;

private:
    void storePlacement();

    NavigationView* m_view;
    MavletRetail* m_application;
    UIMgmt::MavletPresentationModel* m_presentationModel;
    BubbleHelp m_bubbleHelp;
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp* m_windowRegistry = nullptr;
};
