/*
 * Carries out a dialog box's operations on the window of the CDialog it holds. Two pieces of state
 * steer the calls: m_created, which showModeless sets once it has made the window, and the peer's
 * following flag, which setBounds reads. A modal run starts in doModal, which returns only when
 * the dialog ends, with the result given to endDialog.
 */
#include "toolkit/controls/win/WinDialogBoxImp.h"

#include "platform/mfc/CDialog.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/controls/win/WinDialogBoxPeer.h"
#include "toolkit/controls/win/WinWindowOps.h"
#include "toolkit/graphics/Graphics.h"

namespace ControlMgmtImp {

using GraphicsMgmt::Size;

WinDialogBoxImp::WinDialogBoxImp(CDialog* dialog) : m_dialog(dialog) {}

WinDialogBoxImp::~WinDialogBoxImp() {
    delete m_dialog;
}

void WinDialogBoxImp::setVisible(bool visible) {
    m_dialog->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

// A modeless dialog box that takes the client size of its resized window
// keeps the window as the user left it: moving the window to the client
// size would shrink it on every size message.
void WinDialogBoxImp::setBounds(int x, int y, int width, int height) {
    auto* peer = dynamic_cast<WinDialogBoxPeer*>(m_dialog);
    if (peer && peer->isFollowingWindow())
        return;
    m_dialog->MoveWindow(x, y, width, height, TRUE);
}

Size WinDialogBoxImp::getClientSize() {
    CRect client;
    m_dialog->GetClientRect(&client);
    return Size(client.Width(), client.Height());
}

void WinDialogBoxImp::repaint(const GraphicsMgmt::Rect* area) {
    repaintWindow(*m_dialog, area);
}

GraphicsMgmt::Graphics WinDialogBoxImp::getGraphics() {
    return windowGraphics(m_dialog);
}

void WinDialogBoxImp::requestFocus() {
    m_dialog->SetFocus();
}

Size WinDialogBoxImp::getScrollSize() {
    return Size(0, 0);
}

void WinDialogBoxImp::setCursor(int cursorType) {
    showCursorOfType(cursorType, false);
}

void WinDialogBoxImp::beginWaitCursor() {
    m_dialog->BeginWaitCursor();
}

void WinDialogBoxImp::endWaitCursor() {
    m_dialog->EndWaitCursor();
}

bool WinDialogBoxImp::focusNextControl() {
    // With lParam FALSE, wParam is a direction: 0 asks for the next control with a tab stop, 1 for
    // the previous one. Unlike a bare SetFocus, the message also keeps the default button's border
    // right.
    m_dialog->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
    return true;
}

bool WinDialogBoxImp::focusPreviousControl() {
    m_dialog->SendMessage(WM_NEXTDLGCTL, 1, FALSE);
    return true;
}

bool WinDialogBoxImp::isShowing() {
    // The flag stays set after the window is gone, so the handle is tested before the window is
    // asked.
    return m_created && m_dialog->m_hWnd && m_dialog->IsWindowVisible();
}

int WinDialogBoxImp::doModal() {
    return static_cast<int>(m_dialog->DoModal());
}

void WinDialogBoxImp::showModeless(ControlMgmt::Viewport* parent) {
    if (!m_created) {
        // The flag is set only after Create returns, so messages that arrive during creation still
        // find isCreated false.
        m_dialog->Create(resources::EmptyResizable, WinControlFactory::getParentWindow(parent));
        m_created = true;
    }
    m_dialog->ShowWindow(SW_SHOW);
}

void WinDialogBoxImp::centerWindow() {
    m_dialog->CenterWindow();
}

void WinDialogBoxImp::placeInOwner(int xPercent, int yPercent, int widthPercent, int heightPercent) {
    if (!dynamic_cast<WinDialogBoxPeer*>(m_dialog))
        return;
    HWND dialog = m_dialog->m_hWnd;
    HWND owner =
        (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) ? GetParent(dialog) : GetWindow(dialog, GW_OWNER);
    RECT o{};
    GetWindowRect(owner, &o);
    const double ownerWidth = o.right - o.left;
    const double ownerHeight = o.bottom - o.top;
    const double fx = xPercent > 0 ? xPercent * 0.01 : 0.0;
    const double fy = yPercent > 0 ? yPercent * 0.01 : 0.0;
    const int width = static_cast<int>(ownerWidth * (widthPercent * 0.01));
    const int height = static_cast<int>(ownerHeight * (heightPercent * 0.01));
    // Example: an owner at (100, 300), 1000 by 800, with percentages 10, 50, 50, 50 gives a width
    // of 500, a height of 400, left 200 and top 700. On a primary screen 1080 high the bottom
    // would be at 1100, so top becomes 680.
    int left = static_cast<int>(ownerWidth * fx + o.left);
    int top = static_cast<int>(ownerHeight * fy + o.top);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (top + height > screenHeight)
        top = screenHeight - height;
    if (left < 0)
        left = 0;
    m_dialog->MoveWindow(left, top, width, height, TRUE);
}

void WinDialogBoxImp::setDefaultButton(int id) {
    m_dialog->SendMessage(DM_SETDEFID, static_cast<WPARAM>(id), 0);
}

int WinDialogBoxImp::getDefaultButton() {
    return static_cast<int>(m_dialog->SendMessage(DM_GETDEFID, 0, 0));
}

void WinDialogBoxImp::endDialog(int id) {
    // Only the low 16 bits survive: an id of -1 comes back from doModal as 65535.
    m_dialog->EndDialog(id & 0xFFFF);
}

void WinDialogBoxImp::setTitle(std::string title) {
    m_dialog->SetWindowText(title.c_str());
}

void WinDialogBoxImp::setEnabled(bool enabled) {
    m_dialog->EnableWindow(enabled);
}

} // namespace ControlMgmtImp
