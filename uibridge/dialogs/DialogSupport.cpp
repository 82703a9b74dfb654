#include "uibridge/dialogs/DialogSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"

namespace UIBridgeMgmt {

namespace {

DialogHelp& installedHelp() {
    static DialogHelp help;
    return help;
}

// The check box's square and the space before its text.
constexpr int CheckMarkWidth = 17;
// The least space kept between a text and what stands below it, in dialog units.
constexpr int TextGap = 2;

bool isCheckBox(HWND control) {
    const DWORD type = static_cast<DWORD>(::GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

bool isStatic(HWND control) {
    char name[16] = {};
    ::GetClassNameA(control, name, sizeof name);
    return std::strcmp(name, "Static") == 0;
}

// What the control's text needs in its font: wrapped at `width` (a static),
// or on one line.
SIZE textNeeds(HWND control, const std::string& text, int width, bool wraps) {
    HDC dc = ::GetDC(control);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT need{0, 0, width, 0};
    ::DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return {need.right, need.bottom};
}

struct Placed {
    HWND control;
    RECT at;
};

std::vector<Placed> childrenOf(const CWnd& dialog) {
    std::vector<Placed> children;
    for (HWND c = ::GetWindow(dialog.m_hWnd, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT))
        children.push_back({c, itemPlace(dialog, ::GetDlgCtrlID(c))});
    return children;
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

RECT itemPlace(const CWnd& dialog, int id) {
    RECT r{};
    HWND item = ::GetDlgItem(dialog.m_hWnd, id);
    if (item == nullptr)
        return r;
    ::GetWindowRect(item, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::ScreenToClient(dialog.m_hWnd, &corners[0]);
    ::ScreenToClient(dialog.m_hWnd, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void fitTexts(CWnd& dialog, std::initializer_list<int> ids) {
    RECT gap{0, 0, 0, TextGap};
    ::MapDialogRect(dialog.m_hWnd, &gap);
    int grownWidth = 0;
    int grownHeight = 0;
    for (int id : ids) {
        HWND control = ::GetDlgItem(dialog.m_hWnd, id);
        const std::string text = itemText(dialog, id);
        if (control == nullptr || text.empty())
            continue;
        const RECT at = itemPlace(dialog, id);
        const int width = at.right - at.left;
        const int height = at.bottom - at.top;
        if (!isStatic(control)) {
            const int mark = isCheckBox(control) ? CheckMarkWidth : 0;
            const int needed = textNeeds(control, text, width, false).cx + mark;
            if (needed > width) {
                ::MoveWindow(control, at.left, at.top, needed, height, TRUE);
                RECT client{};
                ::GetClientRect(dialog.m_hWnd, &client);
                grownWidth = std::max(grownWidth, at.left + needed - client.right);
            }
            continue;
        }
        const int extra = textNeeds(control, text, width, true).cy - height;
        if (extra <= 0)
            continue;
        ::MoveWindow(control, at.left, at.top, width, height + extra, TRUE);
        // What stands below the text, in its columns, moves down only as far
        // as the new lines need.
        const std::vector<Placed> children = childrenOf(dialog);
        int below = -1;
        for (const Placed& other : children)
            if (other.control != control && other.at.top >= at.bottom && other.at.left < at.right &&
                at.left < other.at.right && (below < 0 || other.at.top < below))
                below = other.at.top;
        const int shift = below < 0 ? 0 : std::max(0, at.bottom + extra + gap.bottom - below);
        if (shift > 0)
            for (const Placed& other : children)
                if (other.control != control && other.at.top >= at.bottom)
                    ::MoveWindow(other.control, other.at.left, other.at.top + shift,
                                 other.at.right - other.at.left, other.at.bottom - other.at.top, TRUE);
        grownHeight += below < 0 ? extra : shift;
    }
    if (grownWidth <= 0 && grownHeight <= 0)
        return;
    RECT window{};
    ::GetWindowRect(dialog.m_hWnd, &window);
    ::SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, window.right - window.left + std::max(grownWidth, 0),
                   window.bottom - window.top + grownHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
