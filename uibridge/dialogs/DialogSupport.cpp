#include "uibridge/dialogs/DialogSupport.h"

#include <cstring>
#include <vector>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/WinUser.h"

namespace UIBridgeMgmt {

namespace {

DialogHelp& installedHelp() {
    static DialogHelp help;
    return help;
}

} // namespace

CWnd* focusOwner() {
    return CWnd::GetFocus();
}

void createDialogFont(CFont& font, int height) {
    LOGFONTA description{};
    description.lfHeight = height;
    std::strcpy(description.lfFaceName, "MS Sans Serif");
    font.CreateFontIndirect(&description);
}

void setFontOn(CWnd& dialog, std::initializer_list<int> ids, CFont& font) {
    for (int id : ids)
        if (CWnd* item = dialog.GetDlgItem(id))
            item->SetFont(&font);
}

std::string itemText(const CWnd& dialog, int id) {
    const CWnd* item = dialog.GetDlgItem(id);
    if (item == nullptr)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(item->GetWindowTextLength()) + 1, '\0');
    const int length = item->GetWindowText(buffer.data(), static_cast<int>(buffer.size()));
    std::string text(buffer.data(), static_cast<std::size_t>(length));
    std::fill(buffer.begin(), buffer.end(), '\0'); // passwords pass through here
    return text;
}

void setItemText(CWnd& dialog, int id, const std::string& text) {
    dialog.SetDlgItemText(id, text.c_str());
}

void enableItems(CWnd& dialog, std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* item = dialog.GetDlgItem(id))
            item->EnableWindow(enable ? TRUE : FALSE);
}

void showItem(CWnd& dialog, int id, bool show) {
    if (CWnd* item = dialog.GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void selectAllAndFocus(CDialog& dialog, int id) {
    CWnd* item = dialog.GetDlgItem(id);
    if (item == nullptr)
        return;
    item->SendMessage(EM_SETSEL, 0, -1);
    dialog.GotoDlgCtrl(item);
}

void setIconOf(CWnd& dialog, int id, int iconResource) {
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(iconResource));
    if (CWnd* item = dialog.GetDlgItem(id))
        item->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

void setDialogHelp(DialogHelp help) {
    installedHelp() = std::move(help);
}

void openHelpForKey(const std::string& key) {
    if (installedHelp().openForKey)
        installedHelp().openForKey(key);
}

void openHelpForId(int id) {
    if (installedHelp().openForId)
        installedHelp().openForId(id);
}

} // namespace UIBridgeMgmt
