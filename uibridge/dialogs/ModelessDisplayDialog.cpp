#include "uibridge/dialogs/ModelessDisplayDialog.h"

#include <algorithm>

#include "platform/mfc/CDC.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

ModelessDisplayDialog::ModelessDisplayDialog(const char* message, const char* caption, bool cancellable,
                                             bool withCaption)
    : m_message(message ? message : ""), m_caption(caption ? caption : ""), m_withCaption(withCaption),
      m_cancellable(cancellable) {
    registerDialogTemplates();
}

BOOL ModelessDisplayDialog::create(CWnd* owner, ModelessDisplayDialog** holder) {
    m_holder = holder;
    return Create(m_withCaption ? IDD_DISPLAY_WITH_CAPTION : IDD_DISPLAY_NO_CAPTION, owner);
}

BOOL ModelessDisplayDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    setItemText(*this, IDC_MESSAGE, m_message);
    if (!m_cancellable)
        showItem(*this, IDCANCEL, false);
    SetWindowText(m_caption.c_str());
    CenterWindow();
    sizeToMessage();

    CRect client;
    GetClientRect(&client);
    m_animation.Create(WS_CHILD | WS_VISIBLE, client, this, IDC_ANIMATION);
    // Opening the clip sizes the control to it; without the clip there is
    // nothing to play and the control would only cover the window.
    if (!m_animation.Open(resources::WaitClip))
        m_animation.ShowWindow(SW_HIDE);
    m_animation.CenterWindow(this);
    CRect placed;
    m_animation.GetWindowRect(&placed);
    ScreenToClient(&placed);
    const int height = placed.Height();
    m_animation.MoveWindow(placed.left, client.bottom - 16 - height, placed.Width(), height);

    BeginWaitCursor();
    return TRUE;
}

// The message is measured line by line in the window's own device context;
// the extent of "XXX" gives the margins around it.
void ModelessDisplayDialog::sizeToMessage() {
    CDC* dc = GetDC();
    int widest = 0;
    int height = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = m_message.find('\n', start);
        const std::string line =
            m_message.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const CSize extent = dc->GetTextExtent(line.c_str(), static_cast<int>(line.size()));
        widest = std::max(widest, static_cast<int>(extent.cx));
        height += extent.cy;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const CSize margin = dc->GetTextExtent("XXX", 3);
    if (CWnd* text = GetDlgItem(IDC_MESSAGE))
        text->MoveWindow(margin.cx, margin.cy, widest, height);

    CRect frame(0, 0, 2 * margin.cx + widest, 2 * margin.cy + height + 10);
    CalcWindowRect(&frame);
    const int x = (dc->GetDeviceCaps(HORZRES) - frame.Width()) / 2;
    const int y = (dc->GetDeviceCaps(VERTRES) - frame.Height()) / 2;
    SetWindowPos(nullptr, x, y, frame.Width(), frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ReleaseDC(dc);
}

void ModelessDisplayDialog::playAnimation() {
    m_animation.Play(0, 0xFFFF, static_cast<UINT>(-1));
}

void ModelessDisplayDialog::paintNow() {
    UpdateWindow();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        ::UpdateWindow(child);
}

void ModelessDisplayDialog::closeDisplay() {
    EndWaitCursor();
    DestroyWindow();
}

void ModelessDisplayDialog::OnCancel() {
    closeDisplay();
}

void ModelessDisplayDialog::PostNcDestroy() {
    CDialog::PostNcDestroy();
    if (m_holder != nullptr && *m_holder == this)
        *m_holder = nullptr;
    delete this;
}

} // namespace UIBridgeMgmt
