#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"
#include "uibridge/dialogs/FormListSource.h"

namespace UIBridgeMgmt {

constexpr unsigned IDD_RECENT_FORMS = 1174;
constexpr unsigned IDD_FORMS_LIST = 1175;
constexpr int IDC_FORM_LIST = 1175;

// The two small tool windows that stay beside their owner and open forms:
// "Recent Forms List" and "Forms List". Modeless and resizable; "&Open Form"
// or a double-click opens the line's form and the window stays; "&Close"
// destroys it. The object deletes itself when its window has gone and
// then calls `closed`.
class FormListDialog : public CDialog {
public:
    FormListDialog(unsigned templateId, std::unique_ptr<FormListSource> source, std::function<void()> closed);

    // Makes the window beside the owner and shows it.
    bool createBeside(CWnd* owner);
    // Refills the list from the source (the return's forms, or the recent
    // forms newest first); the first line is selected.
    void refreshList();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void PostNcDestroy() override;

private:
    void fillList();
    void placeBesideOwner();

    unsigned m_templateId;
    std::unique_ptr<FormListSource> m_source;
    std::function<void()> m_closed;
    CWnd* m_owner = nullptr;
    CFont m_font;
    bool m_measured = false;
    int m_listLeft = 0;
    int m_listTop = 0;
    int m_spaceBelowList = 0;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
    int m_spaceBelowButtons = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};

} // namespace UIBridgeMgmt
