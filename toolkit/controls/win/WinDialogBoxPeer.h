#pragma once

#include "platform/mfc/CDialog.h"

namespace ControlMgmt {
class ModalDialogBox;
}

namespace MvcMgmt {
class MvcDispatcher;
}

namespace ControlMgmtImp {

// The dialog window of a dialog box, made on the empty dialog templates.
// It raises the dialog, paint and key events of the dialog box and passes
// its commands to it; the dialog box alone decides whether OK or Cancel end
// the dialog.
class WinDialogBoxPeer : public CDialog {
public:
    explicit WinDialogBoxPeer(ControlMgmt::ModalDialogBox* dialogBox);

    ControlMgmt::ModalDialogBox* getDialogBox() const { return m_dialogBox; }
    // True while the dialog box takes its size from the window, which then
    // must not be moved to that size in turn.
    bool isFollowingWindow() const { return m_followingWindow; }

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnOK() override;
    // Cancel, Escape and the close box: event 903; the dialog box ends the
    // dialog itself when it agrees.
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // A modeless dialog box follows its window's size.
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMove(int x, int y) override;
    // The frame cannot be dragged smaller than the dialog box's preferred
    // size.
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;

private:
    void raiseDialogEvent(int id);
    // The modeless dialog box takes the client size and lays itself out.
    void followClientSize(int cx, int cy);

    MvcMgmt::MvcDispatcher* m_dispatcher;
    ControlMgmt::ModalDialogBox* m_dialogBox;
    bool m_followingWindow = false;
};

} // namespace ControlMgmtImp
