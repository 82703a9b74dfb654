#include "uibridge/dialogs/GetInputDialog.h"

#include <cstdlib>

#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

namespace {

bool isNumberKind(unsigned char kind) {
    return kind == 1 || kind == 2;
}

// The template's icon static has no id of its own: the first icon static.
void showPencil(CWnd& dialog) {
    for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if ((static_cast<DWORD>(::GetWindowLongA(child, GWL_STYLE)) & 0x1F) == SS_ICON) {
            ::SendMessageA(
                child, STM_SETICON,
                reinterpret_cast<WPARAM>(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IconPencil))),
                0);
            return;
        }
}

} // namespace

GetInputDialog::GetInputDialog(std::string& text, const char* prompt, const char* caption,
                               unsigned char inputKind, std::int16_t minimum, std::int16_t maximum,
                               CWnd* parent)
    : CDialog(IDD_GET_INPUT, parent), m_result(text), m_initialText(text), m_caption(caption ? caption : ""),
      m_prompt(prompt ? prompt : ""), m_inputKind(inputKind), m_minimum(minimum), m_maximum(maximum) {
    registerDialogTemplates();
}

BOOL GetInputDialog::OnInitDialog() {
    m_edit.attach(IDC_INPUT, this, m_inputKind);
    CDialog::OnInitDialog();
    setItemText(*this, IDC_MESSAGE, m_prompt);
    showPencil(*this);
    createDialogFont(m_font, 14);
    setFontOn(*this, {IDOK, IDCANCEL, IDC_MESSAGE, IDC_INPUT}, m_font);
    SetWindowText(m_caption.c_str());
    CenterWindow();
    m_edit.SetWindowText(m_initialText.c_str());
    m_edit.LimitText(isNumberKind(m_inputKind) ? 12 : m_minimum);
    return TRUE;
}

void GetInputDialog::OnOK() {
    const std::string text = itemText(*this, IDC_INPUT);
    if (isNumberKind(m_inputKind)) {
        const int number = std::atoi(text.c_str());
        if (number < m_minimum || number > m_maximum) {
            const std::string message =
                text + "\nThis value does not fall within an acceptable range: " + std::to_string(m_minimum) +
                "-" + std::to_string(m_maximum) + ".\nPlease try again.";
            MessageBox(message.c_str(), "Range Error", MB_ICONWARNING);
            selectAllAndFocus(*this, IDC_INPUT);
            return;
        }
    }
    m_result = text;
    EndDialog(IDOK);
}

} // namespace UIBridgeMgmt
