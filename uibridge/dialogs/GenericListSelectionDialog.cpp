/*
 * Runs a modal pick list in which each row carries its item's index in the caller's vector as item
 * data, so sorted rows still lead back to their items. OnInitDialog creates and fills the list,
 * and OnOK turns the selection into DoModal's result or the caller's flags. The vector and the
 * flags are held by pointer and must outlive the dialog.
 */
#include "uibridge/dialogs/GenericListSelectionDialog.h"

#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

GenericListSelectionDialog::GenericListSelectionDialog(ApplicationServices* application,
                                                       const std::string& helpKey, std::deque<bool>* chosen,
                                                       std::vector<std::string>* items, const char* caption,
                                                       const char* okText, bool sorted, bool several,
                                                       CWnd* parent)
    : CDialog(IDD_LIST_SELECTION, parent), m_application(application), m_helpKey(helpKey), m_chosen(chosen),
      m_sorted(sorted), m_several(several), m_items(items), m_caption(caption ? caption : ""),
      m_okText(okText ? okText : "") {
    registerDialogTemplates();
}

BOOL GenericListSelectionDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS;
    if (m_sorted)
        style |= LBS_SORT;
    if (m_several)
        style |= LBS_MULTIPLESEL;
    m_list.Create(style, CRect(15, 15, 300, 170), this, IDC_LIST);
    // The list covers the template's placeholder text.
    m_list.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_list.SetTabStops(60);
    m_list.SetFocus();

    SetWindowText(m_caption.c_str());
    setItemText(*this, IDOK, m_okText);
    CenterWindow();

    for (std::size_t index = 0; index < m_items->size(); ++index) {
        // AddString answers the row where the text landed, which differs from index when sorted:
        // "pear" then "apple" both land on row 0, and pear moves to row 1 with its data.
        const int row = m_list.AddString((*m_items)[index].c_str());
        m_list.SetItemData(row, index);
    }
    // Nothing is selected yet in a multiple choice, so OK stays disabled until OnCmdMsg sees a
    // selection.
    if (m_several)
        enableItems(*this, {IDOK}, false);
    else if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);

    createDialogFont(m_font, 14);
    m_list.SetFont(&m_font);
    return FALSE; // the list has the focus
}

void GenericListSelectionDialog::OnOK() {
    if (!m_several) {
        const int row = m_list.GetCurSel();
        // No selected row ends the dialog like a cancel, with -1.
        EndDialog(row < 0 ? -1 : static_cast<int>(m_list.GetItemData(row)));
        return;
    }
    m_chosen->resize(m_items->size(), false);
    bool any = false;
    for (int row = 0; row < m_list.GetCount(); ++row) {
        // GetSel answers a negative value on error, so only a positive one counts as selected.
        const bool selected = m_list.GetSel(row) > 0;
        (*m_chosen)[m_list.GetItemData(row)] = selected;
        any = any || selected;
    }
    // A double click calls OnOK whatever the state of the button, so 2 remains a possible result.
    EndDialog(any ? 1 : 2);
}

void GenericListSelectionDialog::OnCancel() {
    EndDialog(-1);
}

BOOL GenericListSelectionDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                          AFX_CMDHANDLERINFO* pHandlerInfo) {
    const bool listEvent = nID == IDC_LIST && (nCode == LBN_DBLCLK || nCode == LBN_SELCHANGE);
    const bool help = nID == IDC_LIST_HELP && nCode == CN_COMMAND;
    if (!listEvent && !help)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // With pHandlerInfo set, the framework only asks whether a handler exists, so the answer is
    // yes and nothing is run.
    if (pHandlerInfo != nullptr)
        return TRUE;
    if (help)
        openHelpForKey(m_helpKey);
    else if (nCode == LBN_DBLCLK)
        OnOK();
    else if (m_several)
        enableItems(*this, {IDOK}, m_list.GetSelCount() > 0);
    return TRUE;
}

} // namespace UIBridgeMgmt
