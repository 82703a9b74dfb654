/*
 * Turns the messages of a dialog window into events and calls for the dialog box behind it.
 * Creation, initialisation, destruction and Cancel go out through the shared dispatcher as events
 * 900, 901, 902 and 903, and painting and keys as events of their own. Commands go straight to the
 * dialog box, and the base class sees only those it declines. Size changes run the other way round
 * a loop, which m_followingWindow breaks.
 */
#include "toolkit/controls/win/WinDialogBoxPeer.h"

#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/controls/win/WinInputEvents.h"
#include "toolkit/controls/win/WinWindowOps.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"

namespace ControlMgmtImp {

namespace {

// An owner-drawn bitmap button, or any button but a plain push or radio
// button, that has the focus: Enter then means that button.
bool isFocusedButtonForEnter(HWND focus) {
    // The mask gives 0 for BS_PUSHBUTTON (0) and BS_RADIOBUTTON (4). BS_OWNERDRAW (0xB) passes,
    // and so do BS_DEFPUSHBUTTON (1) and BS_AUTORADIOBUTTON (9).
    return isWindowOfClass(focus, "BUTTON") && (GetWindowLongA(focus, GWL_STYLE) & 0xB) != 0;
}

} // namespace

WinDialogBoxPeer::WinDialogBoxPeer(ControlMgmt::ModalDialogBox* dialogBox)
    : CDialog("empty_dialog"), m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_dialogBox(dialogBox) {}

void WinDialogBoxPeer::raiseDialogEvent(int id) {
    if (!m_dialogBox)
        return;
    MvcMgmt::MvcDialogEvent event(m_dialogBox, id);
    m_dispatcher->dispatchEvent(event);
}

int WinDialogBoxPeer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    // WM_CREATE comes before the controls of the template are made, so a listener that needs them
    // has to wait for event 901.
    raiseDialogEvent(900);
    return 0;
}

BOOL WinDialogBoxPeer::OnInitDialog() {
    CDialog::OnInitDialog();
    raiseDialogEvent(901);
    SetIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(resources::IconApplication)
                        : LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(resources::IconApplication)),
            TRUE);
    return TRUE;
}

void WinDialogBoxPeer::OnPaint() {
    // The paint DC is made before the test for a dialog box because it validates the update
    // region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setDC(&dc);
    GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
    if (!m_dialogBox)
        return;
    MvcMgmt::MvcPaintEvent event(m_dialogBox, &graphics, 0);
    m_dispatcher->dispatchEvent(event);
}

BOOL WinDialogBoxPeer::OnEraseBkgnd(CDC*) {
    // TRUE tells Windows that the background is done, so whoever handles the paint event has to
    // fill it.
    return TRUE;
}

void WinDialogBoxPeer::OnDestroy() {
    CDialog::OnDestroy();
    raiseDialogEvent(902);
}

void WinDialogBoxPeer::OnKeyDown(UINT nChar, UINT, UINT) {
    if (m_dialogBox)
        dispatchKeyPressed(m_dispatcher, m_dialogBox, nChar);
}

void WinDialogBoxPeer::followClientSize(int cx, int cy) {
    if (!m_dialogBox || !m_dialogBox->isCreated() || m_followingWindow)
        return;
    m_followingWindow = true;
    m_dialogBox->setSize(cx, cy);
    m_followingWindow = false;
    // The layout runs with the flag cleared, so a setBounds made during it does move the window;
    // the size message that follows then enters here afresh.
    m_dialogBox->validate();
}

void WinDialogBoxPeer::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    followClientSize(cx, cy);
}

void WinDialogBoxPeer::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    CRect client;
    GetClientRect(&client);
    followClientSize(client.Width(), client.Height());
}

void WinDialogBoxPeer::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    if (m_dialogBox && IsWindowVisible()) {
        const GraphicsMgmt::Size& preferred = m_dialogBox->getPreferredSize();
        lpMMI->ptMinTrackSize = POINT{preferred.width, preferred.height};
    }
    CDialog::OnGetMinMaxInfo(lpMMI);
}

BOOL WinDialogBoxPeer::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND && !pHandlerInfo && m_dialogBox) {
        // The dialog manager sends the default button's id for Enter; a
        // focused bitmap button takes its place.
        HWND focus = ::GetFocus();
        // Example: the default id is 1 and an owner-drawn button with id 205 has the focus. Enter
        // arrives as 1 and goes on as 205. LOWORD drops the DC_HASDEFID mark in the high word,
        // which would spoil the comparison.
        if (nID == LOWORD(GetDefID()) && isFocusedButtonForEnter(focus))
            nID = static_cast<UINT>(::GetDlgCtrlID(focus));
        if (m_dialogBox->onCommand(nID, 0, pExtra))
            return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The dialog box has already decided on OK (it ends the dialog when its
// onOk agrees), so OK does not end the dialog here a second time.
void WinDialogBoxPeer::OnOK() {
    if (!m_dialogBox)
        CDialog::OnOK();
}

void WinDialogBoxPeer::OnCancel() {
    if (m_dialogBox)
        raiseDialogEvent(903);
}

void WinDialogBoxPeer::DoDataExchange(CDataExchange*) {}

} // namespace ControlMgmtImp
