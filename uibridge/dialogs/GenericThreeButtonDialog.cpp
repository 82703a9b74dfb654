/*
 * Asks a question with up to three buttons and an optional check box, and ends with 0 for the
 * first button, 1 for the second and 2 for cancel. OnInitDialog fits the template to the texts it
 * was given, hiding what has none and growing the window for a long message. The closing paths
 * read the check box through UpdateData into m_dontShowAgain before EndDialog, except a plain
 * "Cancel".
 */
#include "uibridge/dialogs/GenericThreeButtonDialog.h"

#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

namespace {

// The numbers match the results the buttons end the dialog with, 1 for the second and 2 for
// cancel; any other value falls back to the first.
int defaultControlFor(int defaultButton) {
    switch (defaultButton) {
    case 1:
        return IDC_SECOND_BUTTON;
    case 2:
        return IDCANCEL;
    default:
        return IDC_FIRST_BUTTON;
    }
}

// Moves a control by (dx, dy) and widens it on the left and on the right.
void shiftItem(CWnd& dialog, int id, int dx, int dy, int growLeft, int growRight, int growDown = 0) {
    CWnd* item = dialog.GetDlgItem(id);
    if (item == nullptr)
        return;
    CRect rect;
    item->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while MoveWindow places a child in its parent's
    // client area.
    dialog.ScreenToClient(&rect);
    // Growing to the left moves the left edge and keeps the right one: an item from 100 to 150
    // with growLeft 10 ends up from 90 to 150.
    item->MoveWindow(rect.left + dx - growLeft, rect.top + dy, rect.Width() + growLeft + growRight,
                     rect.Height() + growDown);
}

void resizeWindowTo(CWnd& dialog, int width, int height) {
    dialog.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace

GenericThreeButtonDialog::GenericThreeButtonDialog(ApplicationServices* application,
                                                   const std::string& helpKey, int icon, const char* caption,
                                                   const char* message, const char* checkBoxText,
                                                   int defaultButton, const char* firstText,
                                                   const char* secondText, const char* cancelText,
                                                   CWnd* parent)
    : CDialog(IDD_THREE_BUTTON, parent), m_application(application), m_helpKey(helpKey), m_icon(icon),
      m_caption(textOf(caption)), m_message(textOf(message)), m_firstText(textOf(firstText)),
      m_secondText(textOf(secondText)), m_cancelText(textOf(cancelText)),
      m_checkBoxText(textOf(checkBoxText)), m_defaultControl(defaultControlFor(defaultButton)) {
    registerDialogTemplates();
}

void GenericThreeButtonDialog::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate)
        m_dontShowAgain = ::IsDlgButtonChecked(m_hWnd, IDC_DONT_SHOW) == BST_CHECKED ? 1 : 0;
    else
        ::CheckDlgButton(m_hWnd, IDC_DONT_SHOW, m_dontShowAgain ? BST_CHECKED : BST_UNCHECKED);
}

BOOL GenericThreeButtonDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const struct {
        int id;
        const std::string& text;
    } buttons[] = {
        {IDC_FIRST_BUTTON, m_firstText}, {IDC_SECOND_BUTTON, m_secondText}, {IDCANCEL, m_cancelText}};
    // A caller drops a button by passing an empty or null text for it.
    for (const auto& button : buttons) {
        setItemText(*this, button.id, button.text);
        if (button.text.empty())
            showItem(*this, button.id, false);
    }
    setItemText(*this, IDC_QUESTION, m_message);

    // Exactly 200 characters still fit the template; growth starts at 201.
    if (m_message.size() > 200)
        growForLongMessage();

    if (m_checkBoxText.empty()) {
        showItem(*this, IDC_DONT_SHOW, false);
        CRect client;
        GetClientRect(&client);
        resizeWindowTo(*this, client.Width(), client.Height() - 10);
    } else {
        setItemText(*this, IDC_DONT_SHOW, m_checkBoxText);
    }

    SetWindowText(m_caption.c_str());
    // The first button is made plain before the default is marked, so that two buttons do not show
    // the heavy border. If it is the default itself, it gets the border back below.
    if (CWnd* first = GetDlgItem(IDC_FIRST_BUTTON))
        first->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    // SetDefID decides which button Enter presses; BM_SETSTYLE changes only how the buttons look,
    // so both are needed.
    SetDefID(static_cast<UINT>(m_defaultControl));
    if (CWnd* chosen = GetDlgItem(m_defaultControl))
        chosen->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);

    setIconOf(*this, IDC_QUESTION_ICON, m_icon);
    showItem(*this, IDC_HELP_BUTTON, !m_helpKey.empty());
    return TRUE;
}

// Room for a message of more than 200 characters: two or three more lines
// of text, the buttons below it, wider buttons for a long first text.
void GenericThreeButtonDialog::growForLongMessage() {
    // A message of 250 characters with the first text "Yes" gives b 31, d 30 and w 10: the window
    // grows by 62 in height, the message box by 30, and the buttons move down by the same 30. From
    // 300 characters on, these become 124 and 92.
    const bool veryLong = m_message.size() >= 300;
    const int b = veryLong ? 62 : 31;
    const int d = veryLong ? 92 : 30;
    const int w = m_firstText.size() <= 12 ? 10 : 30;

    CRect client;
    GetClientRect(&client);
    resizeWindowTo(*this, client.Width() + 12, client.Height() + 2 * b);

    shiftItem(*this, IDC_QUESTION, 0, 0, 0, 0, d);
    shiftItem(*this, IDC_FIRST_BUTTON, 0, d, 0, w);
    // Each button widens to the right by w, so the next moves by w for every button before it,
    // which keeps the gaps. The help button widens to the left instead, its right edge staying in
    // place.
    shiftItem(*this, IDC_SECOND_BUTTON, w, d, 0, w);
    shiftItem(*this, IDCANCEL, 2 * w, d, 0, w);
    shiftItem(*this, IDC_HELP_BUTTON, 0, d, w, 0);
    shiftItem(*this, IDC_DONT_SHOW, 0, d, 0, 0);
}

void GenericThreeButtonDialog::OnOK() {
    UpdateData(TRUE);
    // The base class would end with IDOK, which is 1 and would read as the second button.
    EndDialog(0);
}

void GenericThreeButtonDialog::OnCancel() {
    // Under any label other than exactly "Cancel", such as "No", the button counts as an answer
    // and the check box is read. Under "Cancel" the tick is dropped and m_dontShowAgain keeps its
    // value.
    if (m_cancelText != "Cancel")
        UpdateData(TRUE);
    EndDialog(2);
}

BOOL GenericThreeButtonDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const bool handled = nCode == CN_COMMAND &&
                         (nID == IDC_FIRST_BUTTON || nID == IDC_SECOND_BUTTON || nID == IDC_HELP_BUTTON);
    if (!handled)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The framework passes pHandlerInfo to ask whether the command has a handler; acting on it
    // would close the dialog without a click.
    if (pHandlerInfo != nullptr)
        return TRUE;
    if (nID == IDC_FIRST_BUTTON) {
        OnOK();
    } else if (nID == IDC_SECOND_BUTTON) {
        UpdateData(TRUE);
        EndDialog(1);
    } else {
        openHelpForKey(m_helpKey);
    }
    return TRUE;
}

} // namespace UIBridgeMgmt
