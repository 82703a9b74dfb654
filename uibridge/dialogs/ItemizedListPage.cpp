#include "uibridge/dialogs/ItemizedListPage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "datatier/model/Formatter.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/gdi/SysColors.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/FieldEditDialog.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr int DescriptionLimit = 100;
constexpr int AmountLimit = 11;
constexpr int MinimumRowHeight = 16;
constexpr const char* StartMessage = "Click here to use the itemized list.\nLine items will be added "
                                     "together, and\nthe total carried to the form.";
constexpr const char* TitlePrompt = "Click here to enter your own Title";

const DLGITEMTEMPLATE itemizeItems[] = {
    {"Static", IDC_ITEMIZE_TITLE_LABEL, "Title:", Text, 0, 7, 7, 16, 8},
    {"Edit", IDC_ITEMIZE_TITLE, "", Edit, 0, 27, 7, 202, 12},
    {"Button", IDC_ITEMIZE_CLEAR, "Clear List", Button, 0, 7, 93, 50, 14},
    {"Button", IDC_ITEMIZE_CARRY, "Carry To Form", CheckBox, 0, 63, 95, 60, 10},
    {"Static", IDC_ITEMIZE_TOTAL_LABEL, "Total:", Text, 0, 147, 95, 19, 9},
    {"Static", IDC_ITEMIZE_TOTAL, "", Child | SS_SUNKEN | WS_BORDER, WS_EX_RIGHT, 173, 94, 57, 12},
    {"ListBox", IDC_ITEMIZE_GRID, "",
     Child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
         LBS_NOINTEGRALHEIGHT,
     0, 7, 22, 222, 67},
    {"Static", IDC_ITEMIZE_MESSAGE, "Static", Text, 0, 7, 7, 222, 14},
};
const DLGTEMPLATE itemizeTemplate = dialog(Page, 235, 113, "", itemizeItems, 0, 7, 15);

ItemizedListPrinter& itemizedListPrinter() {
    static ItemizedListPrinter printer;
    return printer;
}

std::string applicationTitle() {
    const char* name = AfxGetAppName();
    return name != nullptr && *name != '\0' ? name : "Mavlet";
}

void tellUser(const char* text) {
    CWnd* owner = focusOwner();
    ::MessageBoxA(owner != nullptr ? owner->m_hWnd : nullptr, text, applicationTitle().c_str(), MB_OK);
}

std::string windowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool keyIsDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

} // namespace

void setItemizedListPrinter(ItemizedListPrinter printer) {
    itemizedListPrinter() = std::move(printer);
}

// ------------------------------------------------------------------ amounts

std::string formatAmount(std::int64_t cents, bool separators) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%3.2f", static_cast<double>(cents) * 0.01);
    std::string text = buffer;
    if (!separators)
        return text;
    std::size_t n = text.find('.');
    const std::size_t least = text[0] == '-' ? 4 : 3;
    while (n != std::string::npos && n > least) {
        n -= 3;
        text.insert(n, ",");
    }
    return text;
}

std::optional<double> readAmount(const std::string& text) {
    if (text.empty())
        return 0.0;
    // Written as papers print amounts: "$1,200.50" as well as 1200.5.
    const std::optional<std::string> plain = DataMgmt::Formatter::readAmount(text);
    if (!plain)
        return std::nullopt;
    const double value = std::strtod(plain->c_str(), nullptr);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::int32_t toCents(double value) {
    const double mils = std::round(value * 1000.0); // half away from zero
    return static_cast<std::int32_t>(static_cast<std::int64_t>(mils) / 10);
}

// ------------------------------------------------------------------ cell editor

void SpreadsheetCellEditor::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
        if (GetModify() && !m_grid.commitEdit()) {
            SetSel(0, -1);
            return;
        }
        [[fallthrough]];
    case VK_ESCAPE:
        ShowWindow(SW_HIDE);
        m_grid.SetFocus();
        if (nChar != VK_ESCAPE)
            m_grid.moveBy(nChar == VK_TAB && keyIsDown(VK_SHIFT) ? VK_LEFT : nChar);
        return;
    default:
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void SpreadsheetCellEditor::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == '\t' || nChar == '\r' || nChar == 0x1B)
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

UINT SpreadsheetCellEditor::OnGetDlgCode() {
    return DLGC_WANTALLKEYS;
}

void SpreadsheetCellEditor::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    if (pNewWnd == nullptr || pNewWnd->m_hWnd == m_grid.m_hWnd || !IsWindowVisible())
        return;
    // Only a control of the same page commits; a window elsewhere (a message
    // box, another program) leaves the cell as it is.
    if (::GetParent(pNewWnd->m_hWnd) != ::GetParent(m_grid.m_hWnd))
        return;
    if (GetModify() && !m_grid.commitEdit()) {
        SetSel(0, -1);
        SetFocus();
        return;
    }
    ShowWindow(SW_HIDE);
}

// ------------------------------------------------------------------ grid

MiniSpreadsheetCtrl::MiniSpreadsheetCtrl() : m_editor(*this) {}

MiniSpreadsheetCtrl::~MiniSpreadsheetCtrl() = default;

void MiniSpreadsheetCtrl::setUp(int divider, int descriptionLimit, const std::string& disabledMessage) {
    m_divider = divider;
    m_descriptionLimit = descriptionLimit;
    m_disabledMessage = disabledMessage;
    RECT client{};
    GetClientRect(&client);
    const RECT cell{0, 0, client.right, GetItemHeight(0) - 1};
    m_editor.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, cell, this, IDC_CELL_EDITOR);
    m_editor.SetFont(GetFont());
    reset();
}

void MiniSpreadsheetCtrl::reset() {
    ResetContent();
    m_nextFillRow = 0;
    RECT client{};
    GetClientRect(&client);
    const int height = GetItemHeight(0);
    const int rows = height > 0 ? (client.bottom - client.top) / height : 0;
    while (GetCount() < rows)
        appendBlank();
    Invalidate();
}

int MiniSpreadsheetCtrl::appendBlank() {
    const int row = AddString("");
    SetItemData(row, 0);
    return row;
}

void MiniSpreadsheetCtrl::addRow(const std::string& description, std::int32_t cents) {
    if (description.empty() && cents == 0) {
        appendBlank();
        return;
    }
    if (m_nextFillRow >= 0 && m_nextFillRow < GetCount()) {
        replaceRowText(m_nextFillRow, description);
        setRowAmount(m_nextFillRow, cents);
        ++m_nextFillRow;
        return;
    }
    const int row = AddString(description.c_str());
    SetItemData(row, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(cents)));
    m_nextFillRow = row + 1;
}

std::string MiniSpreadsheetCtrl::getRowText(int row) const {
    const int length = GetTextLen(row);
    if (length <= 0)
        return "";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetText(row, text.data());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::int32_t MiniSpreadsheetCtrl::getRowAmount(int row) const {
    return static_cast<std::int32_t>(static_cast<std::intptr_t>(GetItemData(row)));
}

void MiniSpreadsheetCtrl::setRowAmount(int row, std::int32_t cents) {
    SetItemData(row, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(cents)));
    RECT rect{};
    if (GetItemRect(row, &rect) != LB_ERR)
        InvalidateRect(&rect);
}

void MiniSpreadsheetCtrl::replaceRowText(int row, const std::string& text) {
    const std::int32_t amount = getRowAmount(row);
    const bool selected = GetCurSel() == row;
    DeleteString(static_cast<UINT>(row));
    InsertString(row, text.c_str());
    SetItemData(row, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(amount)));
    if (selected)
        SetCurSel(row);
}

std::string MiniSpreadsheetCtrl::computeTotal() const {
    std::int64_t total = 0;
    for (int row = 0; row < GetCount(); ++row)
        total += getRowAmount(row);
    return formatAmount(total, true);
}

bool MiniSpreadsheetCtrl::isBlank(int row) const {
    return getRowText(row).empty() && getRowAmount(row) == 0;
}

void MiniSpreadsheetCtrl::select(int row) {
    SetCurSel(row);
    Invalidate();
}

void MiniSpreadsheetCtrl::beginEdit() {
    const int row = GetCurSel();
    if (row == LB_ERR)
        return;
    RECT cell{};
    GetItemRect(row, &cell);
    if (m_column == 1) {
        m_editor.SetWindowText(getRowText(row).c_str());
        m_editor.LimitText(m_descriptionLimit);
        cell.right = m_divider;
    } else {
        m_editor.SetWindowText(formatAmount(getRowAmount(row), false).c_str());
        m_editor.LimitText(AmountLimit);
        cell.left = m_divider + 1;
    }
    m_editor.SetModify(FALSE);
    m_editor.SetWindowPos(&CWnd::wndTop, cell.left, cell.top, cell.right - cell.left,
                          cell.bottom - cell.top - 1, SWP_SHOWWINDOW);
    m_editor.SetSel(0, -1);
    m_editor.SetFocus();
}

bool MiniSpreadsheetCtrl::commitEdit() {
    const int row = GetCurSel();
    if (row == LB_ERR)
        return false;
    const std::string text = windowText(m_editor.m_hWnd);
    if (m_column == 1) {
        replaceRowText(row, text);
        select(row);
        m_editor.SetModify(FALSE);
        return true;
    }
    const std::optional<double> value = readAmount(text);
    if (!value || *value < -LargestAmount || *value > LargestAmount) {
        tellUser(!value ? "This field must be numeric!" : "This number is too large!");
        // The cell keeps its text, selected, for the user to type again.
        m_editor.SetSel(0, -1);
        m_editor.SetFocus();
        return false;
    }
    setRowAmount(row, toCents(*value));
    m_editor.SetModify(FALSE);
    return true;
}

void MiniSpreadsheetCtrl::moveBy(UINT key) {
    const int row = GetCurSel();
    const int last = GetCount() - 1;
    if (row == LB_ERR) {
        select(0);
        beginEdit();
        return;
    }
    int target = row;
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
        if (m_column == 1) {
            m_column = 2;
        } else {
            if (row == last)
                appendBlank();
            target = row + 1;
            m_column = 1;
        }
        break;
    case VK_RIGHT:
        if (m_column == 1) {
            m_column = 2;
        } else {
            if (row == last && !isBlank(last))
                appendBlank();
            if (row + 1 < GetCount()) {
                target = row + 1;
                m_column = 1;
            }
        }
        break;
    case VK_LEFT:
        if (m_column == 2)
            m_column = 1;
        else if (row > 0) {
            target = row - 1;
            m_column = 2;
        }
        break;
    case VK_UP:
        if (row > 0)
            target = row - 1;
        break;
    case VK_DOWN:
        if (row < last)
            target = row + 1;
        else if (!isBlank(last)) {
            appendBlank();
            target = row + 1;
        }
        break;
    default:
        return;
    }
    select(target);
    beginEdit();
}

void MiniSpreadsheetCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_TAB:
        moveBy(keyIsDown(VK_SHIFT) ? VK_LEFT : VK_TAB);
        return;
    case VK_RETURN:
    case VK_RIGHT:
    case VK_LEFT:
    case VK_UP:
    case VK_DOWN:
        moveBy(nChar);
        return;
    default:
        CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void MiniSpreadsheetCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB && ::GetFocus() == m_hWnd)
        startAtFirstRow();
    CListBox::OnKeyUp(nChar, nRepCnt, nFlags);
}

void MiniSpreadsheetCtrl::startAtFirstRow() {
    if (GetCurSel() == LB_ERR) {
        m_column = 1;
        select(0);
    }
    beginEdit();
}

UINT MiniSpreadsheetCtrl::OnGetDlgCode() {
    return DLGC_WANTALLKEYS;
}

void MiniSpreadsheetCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_editor.IsWindowVisible() && m_editor.GetModify() && !commitEdit())
        return;
    m_editor.ShowWindow(SW_HIDE);
    m_column = columnAt(point.x);
    SetCurSel(-1);
    CListBox::OnLButtonDown(nFlags, point);
}

void MiniSpreadsheetCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if ((nFlags & MK_LBUTTON) != 0 && columnAt(point.x) != m_column) {
        m_column = columnAt(point.x);
        if (GetCurSel() != LB_ERR)
            select(GetCurSel());
    }
    CListBox::OnMouseMove(nFlags, point);
}

void MiniSpreadsheetCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    CListBox::OnLButtonUp(nFlags, point);
    if (GetCurSel() == LB_ERR)
        select(0);
    beginEdit();
}

void MiniSpreadsheetCtrl::OnEnable(BOOL bEnable) {
    CListBox::OnEnable(bEnable);
    Invalidate();
    if (bEnable && GetCurSel() == LB_ERR && m_editor.m_hWnd != nullptr) {
        m_column = 1;
        select(0);
        beginEdit();
    }
}

void MiniSpreadsheetCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (m_beforeDraw)
        m_beforeDraw();
    drawRow(lpDrawItemStruct);
}

void MiniSpreadsheetCtrl::drawRow(LPDRAWITEMSTRUCT item) {
    if (static_cast<int>(item->itemID) < 0 || static_cast<int>(item->itemID) >= GetCount())
        return;
    const int row = static_cast<int>(item->itemID);
    HDC dc = item->hDC;
    const int saved = ::SaveDC(dc);
    if (HFONT font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)))
        ::SelectObject(dc, font);
    ::SetBkMode(dc, OPAQUE);
    RECT whole = item->rcItem;
    if (IsWindowEnabled()) {
        const bool selected = GetCurSel() == row;
        auto area = [&](RECT rect, int column, const std::string& text, UINT format) {
            const bool lit = selected && column == m_column;
            ::SetBkColor(dc, ::GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            ::SetTextColor(dc, ::GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            ::FillRect(dc, &rect, ::GetSysColorBrush(lit ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            RECT inside = rect;
            inside.left += 2;
            inside.right -= 2;
            ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inside,
                        format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        };
        RECT description = whole;
        description.right = m_divider;
        RECT amount = whole;
        amount.left = m_divider + 1;
        area(description, 1, getRowText(row), DT_LEFT);
        const bool shown = !isBlank(row);
        area(amount, 2, shown ? formatAmount(getRowAmount(row), true) : "", DT_RIGHT);
    } else {
        ::FillRect(dc, &whole, ::GetSysColorBrush(COLOR_WINDOW));
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        const std::string message = m_disabledMessage + "\n";
        std::size_t start = 0;
        for (int line = 0; start < message.size(); ++line) {
            const std::size_t end = message.find('\n', start);
            if (line == row) {
                const std::string text = message.substr(start, end - start);
                ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &whole,
                            DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                break;
            }
            start = end + 1;
        }
    }
    // The grid's lines: under each row, and the divider between the columns.
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, 0, whole.bottom - 1, nullptr);
    ::LineTo(dc, whole.right, whole.bottom - 1);
    if (IsWindowEnabled()) {
        ::MoveToEx(dc, m_divider, whole.bottom - 1, nullptr);
        ::LineTo(dc, m_divider, whole.top - 1);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::RestoreDC(dc, saved);
}

// ------------------------------------------------------------------ page

FEItemizeDialog::FEItemizeDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field,
                                 std::vector<ItemizedListItem>* items, std::string* title)
    : m_owner(owner), m_field(field), m_items(items), m_title(title) {
    registerTemplate(IDD_FE_ITEMIZE, itemizeTemplate);
}

bool FEItemizeDialog::hasList() const {
    return m_owner.hasItemizedList();
}

void FEItemizeDialog::showTotal() {
    m_totalText = hasList() ? m_grid.computeTotal() : "";
    setItemText(*this, IDC_ITEMIZE_TOTAL, m_totalText);
}

BOOL FEItemizeDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_ITEMIZE_GRID, this);
    m_grid.setBeforeDraw([this] { showTotal(); });
    if (m_grid.GetItemHeight(0) < MinimumRowHeight)
        m_grid.SetItemHeight(0, MinimumRowHeight);
    const bool list = hasList();
    enableItems(*this, {IDC_ITEMIZE_GRID, IDC_ITEMIZE_TITLE, IDC_ITEMIZE_TITLE_LABEL}, list);
    showItem(*this, IDC_ITEMIZE_TITLE, false);
    showItem(*this, IDC_ITEMIZE_TITLE_LABEL, false);
    enableItems(*this, {IDC_ITEMIZE_CARRY}, list && m_field.isCalculated());
    enableItems(*this, {IDC_ITEMIZE_CLEAR, IDC_ITEMIZE_TOTAL_LABEL, IDC_ITEMIZE_TOTAL}, list);
    if (!list)
        setItemText(*this, IDC_ITEMIZE_TOTAL, "");
    m_owner.enablePrint(list);
    m_owner.showPrint(true);

    RECT grid{}, total{};
    ::GetWindowRect(m_grid.m_hWnd, &grid);
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_ITEMIZE_TOTAL), &total);
    m_grid.setUp((grid.right - grid.left) - (total.right - total.left), DescriptionLimit, StartMessage);
    ::CheckDlgButton(m_hWnd, IDC_ITEMIZE_CARRY, BST_CHECKED);
    ::SendDlgItemMessageA(m_hWnd, IDC_ITEMIZE_TITLE, EM_LIMITTEXT, DescriptionLimit, 0);

    if (!list) {
        showItem(*this, IDC_ITEMIZE_MESSAGE, false);
        if (!m_field.isItemizable())
            showMessageInstead("No total here - this is not a numeric entry.");
        if (m_field.isNoEntry())
            showMessageInstead("An Itemized List cannot be attached here.");
        return TRUE;
    }
    ::CheckDlgButton(m_hWnd, IDC_ITEMIZE_CARRY,
                     m_owner.getEntryState() == 3 || !m_field.isCalculated() ? BST_CHECKED : BST_UNCHECKED);
    showItem(*this, IDC_ITEMIZE_MESSAGE, false);
    showItem(*this, IDC_ITEMIZE_TITLE_LABEL, true);
    showItem(*this, IDC_ITEMIZE_TITLE, true);
    if (!m_title->empty()) {
        setItemText(*this, IDC_ITEMIZE_TITLE, *m_title);
        enableItems(*this, {IDC_ITEMIZE_TITLE}, true);
    } else {
        setItemText(*this, IDC_ITEMIZE_TITLE, TitlePrompt);
        enableItems(*this, {IDC_ITEMIZE_TITLE}, false);
    }
    for (const ItemizedListItem& item : *m_items)
        m_grid.addRow(item.description, item.amount);
    showTotal();
    m_owner.setListCarried(true);
    return TRUE;
}

void FEItemizeDialog::showMessageInstead(const std::string& text) {
    setItemText(*this, IDC_ITEMIZE_MESSAGE, text);
    showItem(*this, IDC_ITEMIZE_MESSAGE, true);
    for (int id :
         {IDC_ITEMIZE_CARRY, IDC_ITEMIZE_CLEAR, IDC_ITEMIZE_TOTAL_LABEL, IDC_ITEMIZE_TOTAL, IDC_ITEMIZE_GRID})
        showItem(*this, id, false);
    m_owner.showPrint(false);
}

void FEItemizeDialog::startList() {
    if (m_field.isCalculated()) {
        const char* question =
            m_owner.hasNewValue()
                ? "This entry is calculated by Mavlet, or is carried from\nanother form. You have already "
                  "entered an overriding value.\nWould you like to create an itemized list here and carry "
                  "its\n"
                  "total to the form instead?"
                : "This entry is calculated by Mavlet, or is carried from\nanother form. You can create an "
                  "itemized list here and\noptionally override the calculated value with its total.\nWould "
                  "you "
                  "like to create the list?";
        if (MessageBox(question, applicationTitle().c_str(), MB_YESNO) != IDYES)
            return;
    }
    setItemText(*this, IDC_ITEMIZE_TITLE, TitlePrompt);
    showItem(*this, IDC_ITEMIZE_TITLE, true);
    showItem(*this, IDC_ITEMIZE_TITLE_LABEL, true);
    enableItems(*this, {IDC_ITEMIZE_TITLE_LABEL}, true);
    enableItems(*this, {IDC_ITEMIZE_CARRY}, m_field.isCalculated());
    ::CheckDlgButton(m_hWnd, IDC_ITEMIZE_CARRY, BST_CHECKED);
    m_owner.setListCarried(true);
    enableItems(*this, {IDC_ITEMIZE_CLEAR}, true);
    m_owner.enablePrint(true);
    enableItems(*this, {IDC_ITEMIZE_TOTAL_LABEL, IDC_ITEMIZE_TOTAL, IDC_ITEMIZE_GRID}, true);
    showTotal();
}

void FEItemizeDialog::OnLButtonDown(UINT nFlags, CPoint point) {
    CDialog::OnLButtonDown(nFlags, point);
    if (m_field.isText())
        return;
    auto inside = [&](int id) {
        RECT rect{};
        HWND control = ::GetDlgItem(m_hWnd, id);
        if (control == nullptr || !::IsWindowVisible(control))
            return false;
        ::GetWindowRect(control, &rect);
        POINT screen = point;
        ClientToScreen(&screen);
        return screen.x >= rect.left && screen.x < rect.right && screen.y >= rect.top &&
               screen.y < rect.bottom;
    };
    if (!hasList()) {
        if (inside(IDC_ITEMIZE_GRID))
            startList();
        return;
    }
    if (inside(IDC_ITEMIZE_TITLE) && !::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_ITEMIZE_TITLE))) {
        enableItems(*this, {IDC_ITEMIZE_TITLE_LABEL, IDC_ITEMIZE_TITLE}, true);
        setItemText(*this, IDC_ITEMIZE_TITLE, "");
        GetDlgItem(IDC_ITEMIZE_TITLE)->SetFocus();
    }
}

BOOL FEItemizeDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ITEMIZE_CARRY:
            m_owner.setListCarried(::IsDlgButtonChecked(m_hWnd, IDC_ITEMIZE_CARRY) == BST_CHECKED);
            return TRUE;
        case IDC_ITEMIZE_CLEAR:
            m_grid.reset();
            showTotal();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void FEItemizeDialog::OnOK() {
    if (::GetFocus() == ::GetDlgItem(m_hWnd, IDC_ITEMIZE_TITLE)) {
        m_grid.SetFocus();
        return;
    }
    m_owner.confirm();
}

void FEItemizeDialog::OnCancel() {
    m_owner.close();
}

void FEItemizeDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (nIDCtl != IDC_ITEMIZE_GRID) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    showTotal();
    m_grid.drawRow(lpDrawItemStruct);
}

void FEItemizeDialog::OnDestroy() {
    m_totalText = itemText(*this, IDC_ITEMIZE_TOTAL);
    saveList();
    CDialog::OnDestroy();
}

void FEItemizeDialog::saveList() {
    if (!hasList() || m_hWnd == nullptr || m_grid.m_hWnd == nullptr)
        return;
    HWND titleEdit = ::GetDlgItem(m_hWnd, IDC_ITEMIZE_TITLE);
    *m_title = ::IsWindowEnabled(titleEdit) ? itemText(*this, IDC_ITEMIZE_TITLE) : "";
    m_items->clear();
    for (int row = 0; row < m_grid.GetCount(); ++row) {
        const std::string description = m_grid.getRowText(row);
        const std::int32_t amount = m_grid.getRowAmount(row);
        if (!description.empty() || amount != 0)
            m_items->push_back({description, amount});
    }
}

bool FEItemizeDialog::commitPendingEdit() {
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || m_grid.m_hWnd == nullptr)
        return true;
    SpreadsheetCellEditor& editor = m_grid.editor();
    if (editor.m_hWnd == nullptr || !editor.IsWindowVisible() || !editor.GetModify())
        return true;
    return m_grid.commitEdit();
}

int FEItemizeDialog::countItems() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        saveList();
    return static_cast<int>(m_items->size());
}

void FEItemizeDialog::printList() {
    saveList();
    if (itemizedListPrinter())
        itemizedListPrinter()(m_field, *m_title, *m_items);
}

} // namespace UIBridgeMgmt
