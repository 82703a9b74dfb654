#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CListBox.h"

namespace UIBridgeMgmt {

class ApplicationServices;

// Choosing one item, or several, from a list of texts, sorted or in the
// caller's order; each row remembers its item's index in the caller's
// vector. DoModal ends with the chosen index (one choice), 1 when at least
// one row is chosen or 2 when none (several choices, the flags then hold
// one entry per item), or -1 when cancelled. A double click is OK.
class GenericListSelectionDialog : public CDialog {
public:
    // chosen is null for a single choice.
    GenericListSelectionDialog(ApplicationServices* application, const std::string& helpKey,
                               std::deque<bool>* chosen, std::vector<std::string>* items, const char* caption,
                               const char* okText, bool sorted, bool several, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    CListBox m_list;
    ApplicationServices* m_application;
    std::string m_helpKey;
    std::deque<bool>* m_chosen;
    bool m_sorted;
    bool m_several;
    std::vector<std::string>* m_items;
    std::string m_caption;
    std::string m_okText;
    CFont m_font;
};

} // namespace UIBridgeMgmt
