/*
 * Runs two modeless tool windows that list forms and open the selected one through a
 * FormListSource. createBeside makes the window; OnInitDialog measures the template's layout once
 * into the member fields, and OnSize and OnGetMinMaxInfo work from those measures, doing nothing
 * until m_measured is set. A row's index is the only link to its form: fillList adds rows in
 * source order and OnOK hands the selected index back. Closing runs through DestroyWindow to
 * PostNcDestroy, which deletes the object, so it must come from new.
 */
#include "uibridge/dialogs/FormListDialogs.h"

#include <algorithm>

#include "platform/mfc/CWinApp.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr int ApplicationIcon = 100;
constexpr DWORD Tool = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
// There is no LBS_SORT, because a row's index has to equal its line in the source. LBS_NOTIFY
// makes the list send the double click that OnCommand waits for, and LBS_NOINTEGRALHEIGHT leaves
// rounding to whole rows to wholeRowsHeight.
constexpr DWORD FormList =
    Child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;

const DLGITEMTEMPLATE recentItems[] = {
    {"ListBox", IDC_FORM_LIST, "", FormList, 0, 7, 7, 106, 55},
    {"Button", IDOK, "&Open Form", DefaultButton, 0, 7, 70, 50, 14},
    {"Button", IDCANCEL, "&Close", Button, 0, 63, 70, 50, 14},
};
const DLGITEMTEMPLATE formsItems[] = {
    {"ListBox", IDC_FORM_LIST, "", FormList, 0, 7, 7, 139, 82},
    {"Button", IDOK, "&Open Form", DefaultButton, 0, 18, 97, 50, 14},
    {"Button", IDCANCEL, "&Close", Button, 0, 85, 97, 50, 14},
};
// The sizes enclose the items with a margin of 7 units: 7 + 106 + 7 = 120 across and 70 + 14 + 7 =
// 91 down. Moving an item means changing them too.
const DLGTEMPLATE recentTemplate = dialog(Tool, 120, 91, "Recent Forms List", recentItems);
const DLGTEMPLATE formsTemplate = dialog(Tool, 153, 118, "Forms List", formsItems);

// The height of the list that shows whole rows only, its last row never cut
// in half: at most `height`, and one row at least.
int wholeRowsHeight(HWND list, int height) {
    RECT window{}, client{};
    ::GetWindowRect(list, &window);
    ::GetClientRect(list, &client);
    // What the window has beyond its client area is the border, which holds no rows.
    const int border = (window.bottom - window.top) - (client.bottom - client.top);
    const int row = static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // An error answer is negative and a zero would divide by zero below, so the height then stays
    // unrounded.
    if (row <= 0)
        return height;
    // With height 100, border 2 and rows of 13, 98 / 13 gives 7 rows and a height of 93; with
    // height 10 the quotient is 0, and one row makes 15.
    return std::max(1, (height - border) / row) * row + border;
}

} // namespace

FormListDialog::FormListDialog(unsigned templateId, std::unique_ptr<FormListSource> source,
                               std::function<void()> closed)
    : m_templateId(templateId), m_source(std::move(source)), m_closed(std::move(closed)) {
    registerTemplate(IDD_RECENT_FORMS, recentTemplate);
    registerTemplate(IDD_FORMS_LIST, formsTemplate);
}

bool FormListDialog::createBeside(CWnd* owner) {
    // Set before Create, because OnInitDialog runs inside it and placeBesideOwner reads m_owner
    // there.
    m_owner = owner;
    if (!Create(m_templateId, owner))
        return false;
    // Tool carries no WS_VISIBLE, so the window is shown here, after OnInitDialog has placed and
    // filled it.
    ShowWindow(SW_RESTORE);
    return true;
}

BOOL FormListDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The font goes in before the measuring: a list box takes its row height from its font, and
    // wholeRowsHeight rounds to that height.
    createDialogFont(m_font, 14);
    setFontOn(*this, {IDC_FORM_LIST, IDOK, IDCANCEL}, m_font);
    RECT client{}, window{};
    GetClientRect(&client);
    GetWindowRect(&window);
    // Both places are read before the list is shortened to whole rows, so m_spaceBelowList is the
    // template's own space without the rounding remainder.
    const RECT list = itemPlace(*this, IDC_FORM_LIST);
    const RECT button = itemPlace(*this, IDOK);
    m_listLeft = list.left;
    m_listTop = list.top;
    m_spaceBelowList = client.bottom - list.bottom;
    m_buttonWidth = button.right - button.left;
    m_buttonHeight = button.bottom - button.top;
    m_spaceBelowButtons = client.bottom - button.bottom;
    m_frameWidth = (window.right - window.left) - (client.right - client.left);
    m_frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    m_measured = true;
    HWND listWindow = ::GetDlgItem(m_hWnd, IDC_FORM_LIST);
    ::MoveWindow(listWindow, list.left, list.top, list.right - list.left,
                 wholeRowsHeight(listWindow, list.bottom - list.top), TRUE);
    placeBesideOwner();
    fillList();
    if (HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(ApplicationIcon)))
        ::SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return TRUE;
}

void FormListDialog::placeBesideOwner() {
    if (m_owner == nullptr || m_owner->m_hWnd == nullptr)
        return;
    RECT owner{}, own{};
    ::GetWindowRect(m_owner->m_hWnd, &owner);
    GetWindowRect(&own);
    const int width = own.right - own.left;
    // The window goes to the left of its owner, edge to edge: an owner at 300 and a width of 250
    // give 50. Where there is too little room, as with an owner at 100, it starts at 0 and
    // overlaps the owner.
    const int x = owner.left < width ? 0 : owner.left - width;
    SetWindowPos(nullptr, x, owner.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormListDialog::fillList() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FORM_LIST);
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : m_source->lines())
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // An empty source leaves no selection, which OnOK then sees as LB_ERR. A refill also drops the
    // user's earlier selection in favour of the first line.
    if (::SendMessageA(list, LB_GETCOUNT, 0, 0) > 0)
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

// Each refresh refills the list from its source: a line found by a name's
// beginning could be another form's ("1040" begins "1040-ES"), and a full
// list whose oldest entry went out has as many lines as before.
void FormListDialog::refreshList() {
    fillList();
}

BOOL FormListDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_FORM_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    // The two buttons are this window's own, whatever the owner's frame does with their ids.
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Enter and Escape arrive here as well: the dialog manager sends them as IDOK and IDCANCEL
        // with a high word of 0, which equals BN_CLICKED.
        if (LOWORD(wParam) == IDOK)
            OnOK();
        else
            OnCancel();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The base class is not called, since its OnOK would end the dialog, and this window stays open
// for the next form.
void FormListDialog::OnOK() {
    const LRESULT selected = ::SendDlgItemMessageA(m_hWnd, IDC_FORM_LIST, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR)
        m_source->open(static_cast<int>(selected));
}

void FormListDialog::OnCancel() {
    // A modeless window has to be destroyed; EndDialog would only hide it, and PostNcDestroy would
    // not run.
    DestroyWindow();
}

void FormListDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the window is still being created, before the items exist or have
    // been measured.
    if (!m_measured || ::GetDlgItem(m_hWnd, IDC_FORM_LIST) == nullptr)
        return;
    // The right margin equals the left one, but the list stays at least two buttons wide: with a
    // left of 10 and buttons of 75, a client width of 300 gives 290, and one of 100 gives 160.
    const int right = std::max(cx - m_listLeft, m_listLeft + 2 * m_buttonWidth);
    HWND list = ::GetDlgItem(m_hWnd, IDC_FORM_LIST);
    ::MoveWindow(list, m_listLeft, m_listTop, right - m_listLeft,
                 wholeRowsHeight(list, cy - m_spaceBelowList - m_listTop), TRUE);
    // The free width is split into three equal gaps: 300 wide with buttons of 75 leaves 150, so a
    // gap of 50 and buttons at 50 and 175.
    const int gap = std::max((cx - 2 * m_buttonWidth) / 3, m_listLeft);
    const int top = cy - m_spaceBelowButtons - m_buttonHeight;
    ::MoveWindow(::GetDlgItem(m_hWnd, IDOK), gap, top, m_buttonWidth, m_buttonHeight, TRUE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDCANCEL), cx - m_buttonWidth - gap, top, m_buttonWidth, m_buttonHeight,
                 TRUE);
}

void FormListDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    if (!m_measured)
        return;
    // Three margins and two buttons is the width at which the gap in OnSize comes down to exactly
    // m_listLeft. The frame is added because the tracking size is that of the whole window.
    info->ptMinTrackSize.x = 3 * m_listLeft + 2 * m_buttonWidth + m_frameWidth;
    info->ptMinTrackSize.y = m_frameHeight + m_listTop + m_spaceBelowList;
}

void FormListDialog::PostNcDestroy() {
    CDialog::PostNcDestroy();
    // The callback is moved out first because its member dies with the object. It runs last, so
    // nothing here may touch a member after the delete.
    std::function<void()> closed = std::move(m_closed);
    delete this;
    if (closed)
        closed();
}

} // namespace UIBridgeMgmt
