#include "uibridge/dialogs/FieldEditDialog.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/regex/Validator.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/CommonControls.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

// The edit code of a check-mark entry.
constexpr int CheckMarkCode = 13;
const int HelpIds[4] = {523, 524, 601, 602};
const char* const TabNames[4] = {"Entry Information", "Itemized List", "Entry Goes To", "Entry Comes From"};
constexpr DWORD CarriedList = List | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;

const DLGITEMTEMPLATE fieldEditItems[] = {
    {"Button", IDOK, "OK", DefaultButton, 0, 215, 143, 48, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 162, 143, 48, 14},
    {"Button", IDC_FE_HELP, "Help", Button, 0, 4, 143, 48, 14},
    {"Button", IDC_FE_PRINT, "Print", Button, 0, 58, 143, 48, 14},
    {"SysTabControl32", IDC_FE_TABS, "", Child | WS_TABSTOP, 0, 4, 7, 259, 134},
};
const DLGTEMPLATE fieldEditTemplate = dialog(Modal, 272, 162, "Dialog", fieldEditItems, WS_EX_CONTROLPARENT);

const DLGITEMTEMPLATE entryInfoItems[] = {
    {"Static", IDC_FE_ENTRY_TYPE, "This value is calculated by Mavlet.  AN OVERRIDE WILL PREVENT E-FILING.",
     Text, 0, 7, 7, 222, 16},
    {"Button", IDC_FE_OVERRIDE, "Override this entry.", CheckBox, 0, 7, 26, 165, 8},
    {"Edit", IDC_FE_OVERRIDE_TEXT, "", Edit, 0, 7, 36, 100, 12},
    {"Static", IDC_FE_OVERRIDE_NOTE, "The entry you make here will override the value we calculate.", Text, 0,
     7, 52, 215, 8},
    {"Button", IDC_FE_TENTATIVE, "Mark this entry tentative.", CheckBox, 0, 7, 71, 149, 8},
    {"Static", IDC_FE_TENTATIVE_NOTE,
     "If you want to review this entry later, check this box and we'll remind you.", Text, 0, 7, 82, 235, 8},
};
const DLGTEMPLATE entryInfoTemplate = dialog(Page, 244, 104, "", entryInfoItems, 0, 7, 15);

const DLGITEMTEMPLATE goesToItems[] = {
    {"Static", IDC_FE_ENTRY_TYPE,
     "This value is carried to or used to calculate the following entries:", Text, 0, 7, 7, 222, 16},
    {"ListBox", IDC_FE_GOES_TO_LIST, "", CarriedList, 0, 7, 20, 222, 94},
};
const DLGTEMPLATE goesToTemplate = dialog(Page, 235, 118, "", goesToItems, 0, 10, 15);

const DLGITEMTEMPLATE comesFromItems[] = {
    {"Static", IDC_FE_ENTRY_TYPE, "This value is carried from the following entry:", Text, 0, 7, 7, 222, 16},
    {"ListBox", IDC_FE_COMES_FROM_LIST, "", CarriedList, 0, 7, 20, 222, 91},
};
const DLGTEMPLATE comesFromTemplate = dialog(Page, 235, 118, "", comesFromItems, 0, 10, 15);

void registerFieldEditTemplates() {
    registerTemplate(IDD_FIELD_EDIT, fieldEditTemplate);
    registerTemplate(IDD_FE_ENTRY_INFO, entryInfoTemplate);
    registerTemplate(IDD_FE_GOES_TO, goesToTemplate);
    registerTemplate(IDD_FE_COMES_FROM, comesFromTemplate);
}

std::string trimmedLeft(std::string text) {
    text.erase(0,
               text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    return text;
}

// A line number as the lists show it: "- 7" is shown as "7".
std::string shownLine(std::string line) {
    if (!line.empty() && line[0] == '-')
        line.erase(0, std::min<std::size_t>(2, line.size()));
    return line;
}

std::string applicationTitle() {
    const char* name = AfxGetAppName();
    return name != nullptr && *name != '\0' ? name : "Mavlet";
}

} // namespace

// ------------------------------------------------------------------ Entry Information

FEEntryInfoDialog::FEEntryInfoDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field)
    : m_owner(owner), m_field(field), m_tentative(field.isTentative() ? 1 : 0),
      m_overrideText(trimmedLeft(*field.getData(false))) {}

void FEEntryInfoDialog::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate) {
        m_tentative = ::IsDlgButtonChecked(m_hWnd, IDC_FE_TENTATIVE) == BST_CHECKED ? 1 : 0;
        m_overrideText = itemText(*this, IDC_FE_OVERRIDE_TEXT);
    } else {
        ::CheckDlgButton(m_hWnd, IDC_FE_TENTATIVE, m_tentative ? BST_CHECKED : BST_UNCHECKED);
        setItemText(*this, IDC_FE_OVERRIDE_TEXT, m_overrideText);
    }
}

BOOL FEEntryInfoDialog::OnInitDialog() {
    // An amount is typed as the papers print it, with "$", separators and cents.
    const DataMgmt::Formatter* formatter = m_field.getFormatter();
    const std::size_t limit = formatter != nullptr ? formatter->typedLength() : m_field.getDisplayLength();
    ::SendDlgItemMessageA(m_hWnd, IDC_FE_OVERRIDE_TEXT, EM_LIMITTEXT, limit, 0);
    CDialog::OnInitDialog();
    std::string type;
    if (m_owner.getEntryState() == 3)
        type = "Entry Type: This value is carried from the Itemized List.";
    else if (!m_field.isCalculated())
        type = "Entry Type: This is a user-entry field.";
    else if (m_owner.hasNewValue())
        type = "Entry Type: This carried or calculated value has an Override applied.";
    else if (m_field.isDirectCarry())
        type = "Entry Type: This value is carried from another entry.";
    else
        type = "Entry Type: This value is calculated by Mavlet.";
    if (m_field.isNoElfEntry())
        type += "  AN OVERRIDE WILL PREVENT E-FILING.";
    if (m_field.isNoEntry())
        type += " An override cannot be applied here.";
    setItemText(*this, IDC_FE_ENTRY_TYPE, type);
    enableItems(*this, {IDC_FE_OVERRIDE},
                !m_field.isNoEntry() && m_field.isCalculated() && m_owner.getEntryState() != 3);
    if (m_owner.hasNewValue())
        setItemText(*this, IDC_FE_OVERRIDE_TEXT, m_owner.getResultValue());
    ::CheckDlgButton(m_hWnd, IDC_FE_OVERRIDE, m_owner.hasNewValue() ? BST_CHECKED : BST_UNCHECKED);
    applyOverrideRule();
    GetDlgItem(IDC_FE_OVERRIDE)->SetFocus();
    return FALSE;
}

void FEEntryInfoDialog::applyOverrideRule() {
    const bool ticked = ::IsDlgButtonChecked(m_hWnd, IDC_FE_OVERRIDE) == BST_CHECKED;
    if (ticked) {
        m_owner.markOverridden();
    } else {
        m_owner.clearOverride();
        setItemText(*this, IDC_FE_OVERRIDE_TEXT, "");
    }
    const bool editable =
        ticked && ::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_FE_OVERRIDE)) && !m_owner.isCheckMarkEntry();
    enableItems(*this, {IDC_FE_OVERRIDE_TEXT, IDC_FE_OVERRIDE_NOTE}, editable);
}

BOOL FEEntryInfoDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_FE_OVERRIDE) {
        applyOverrideRule();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_FE_TENTATIVE) {
        UpdateData(TRUE);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void FEEntryInfoDialog::OnDestroy() {
    UpdateData(TRUE);
    CDialog::OnDestroy();
}

void FEEntryInfoDialog::OnOK() {
    m_owner.confirm();
}

void FEEntryInfoDialog::OnCancel() {
    m_owner.close();
}

// ------------------------------------------------------------------ Goes To, Comes From

FECarriedListDialog::FECarriedListDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field,
                                         bool goesTo)
    : m_owner(owner), m_field(field), m_goesTo(goesTo) {}

BOOL FECarriedListDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const int listId = m_goesTo ? IDC_FE_GOES_TO_LIST : IDC_FE_COMES_FROM_LIST;
    HWND list = ::GetDlgItem(m_hWnd, listId);
    int rows = 0;
    for (DataMgmt::FormFieldDescHandleIter it = m_goesTo ? m_field.getCarriedToFields()
                                                         : m_field.getCarriedFromFields();
         !it.atEOL(); it.next(), ++rows)
        ::SendMessageA(
            list, LB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(shownLine(it.getFormFieldDescriptorHandle().getLineNumber()).c_str()));
    if (rows == 0) {
        const char* none = m_goesTo                 ? "(This entry is not carried to another form.)"
                           : m_field.isCalculated() ? "(This entry is not carried here from another form)"
                                                    : "(User-entry field)";
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none));
        ::EnableWindow(list, FALSE);
        if (!m_goesTo)
            setItemText(*this, IDC_FE_ENTRY_TYPE,
                        "This value is carried from or calculated based on the following entries:");
    } else {
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
        if (!m_goesTo)
            setItemText(*this, IDC_FE_ENTRY_TYPE,
                        m_field.isDirectCarry()
                            ? "This value is carried from the following entry:"
                            : "This value is carried from or calculated based on the following entries:");
    }
    m_owner.enableConfirm(rows > 0);
    return TRUE;
}

void FECarriedListDialog::recordChoice() {
    m_choice = -1;
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    HWND list = ::GetDlgItem(m_hWnd, m_goesTo ? IDC_FE_GOES_TO_LIST : IDC_FE_COMES_FROM_LIST);
    if (!::IsWindowEnabled(list))
        return;
    const LRESULT selected = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    m_choice = selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void FECarriedListDialog::OnOK() {
    m_owner.confirm();
}

void FECarriedListDialog::OnCancel() {
    m_owner.close();
}

// ------------------------------------------------------------------ the dialog

FieldEditDialog::FieldEditDialog(unsigned firstPage, const DataMgmt::FormFieldHandle& field,
                                 std::vector<ItemizedListItem>* items, std::string* title, CWnd* parent)
    : CDialog(IDD_FIELD_EDIT, parent), m_comesFrom(*this, field), m_goesTo(*this, field),
      m_itemize(*this, field, items, title), m_entryInfo(*this, field),
      m_firstPage(firstPage <= 3 ? static_cast<int>(firstPage) : 0), m_field(field) {
    registerFieldEditTemplates();
    if (field.isItemized())
        m_state = field.getItemizedListCarriedToForm() ? 3 : field.isOverridden() ? 4 : 2;
    else
        m_state = field.isOverridden() ? 1 : 0;
}

bool FieldEditDialog::isCheckMarkEntry() const {
    const Validation::Validator* validator = m_field.getValidator();
    return m_field.isBoolean() && validator != nullptr && validator->getEditCode() == CheckMarkCode;
}

std::string FieldEditDialog::getResultValue() const {
    if (m_state == 1 || m_state == 4) {
        if (isCheckMarkEntry())
            return *m_field.getData(false) == "X" ? " " : "X";
        return m_entryInfo.getOverrideText();
    }
    if (m_state == 3)
        return m_itemize.getTotalText();
    return "";
}

void FieldEditDialog::markOverridden() {
    if (m_state == 0)
        m_state = 1;
    else if (m_state == 2)
        m_state = 4;
}

void FieldEditDialog::clearOverride() {
    if (m_state == 1)
        m_state = 0;
    else if (m_state == 4)
        m_state = 2;
}

void FieldEditDialog::setListCarried(bool carried) {
    clearOverride();
    m_state = carried ? 3 : 2;
}

void FieldEditDialog::enablePrint(bool enable) {
    enableItems(*this, {IDC_FE_PRINT}, enable);
}

void FieldEditDialog::showPrint(bool show) {
    showItem(*this, IDC_FE_PRINT, show);
}

void FieldEditDialog::enableConfirm(bool enable) {
    enableItems(*this, {IDOK}, enable);
}

void FieldEditDialog::confirm() {
    PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void FieldEditDialog::close() {
    PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL FieldEditDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_tabs.SubclassDlgItem(IDC_FE_TABS, this);
    for (int tab = 0; tab < 4; ++tab)
        m_tabs.InsertItem(tab, TabNames[tab]);
    m_tabs.SetCurSel(m_firstPage);
    SetWindowText(m_field.getLineNumber().c_str());
    return TRUE;
}

void FieldEditDialog::OnShowWindow(BOOL bShow, UINT nStatus) {
    CDialog::OnShowWindow(bShow, nStatus);
    if (bShow && !m_shown) {
        m_shown = true;
        showPage();
    }
}

void FieldEditDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    showPage();
}

CDialog* FieldEditDialog::pageOf(int tab) {
    switch (tab) {
    case 1:
        return &m_itemize;
    case 2:
        return &m_goesTo;
    case 3:
        return &m_comesFrom;
    default:
        return &m_entryInfo;
    }
}

void FieldEditDialog::showPage() {
    if (!m_shown)
        return;
    if (m_current != nullptr && m_current->m_hWnd != nullptr)
        m_current->DestroyWindow();
    m_current = nullptr;
    const int tab = m_tabs.GetCurSel();
    const bool lists = tab >= 2;
    setItemText(*this, IDOK, lists ? "Go There" : "OK");
    setItemText(*this, IDCANCEL, lists ? "Close" : "Cancel");
    showPrint(false);
    if (!lists)
        enableConfirm(true);
    static const unsigned Templates[4] = {IDD_FE_ENTRY_INFO, IDD_FE_ITEMIZE, IDD_FE_GOES_TO,
                                          IDD_FE_COMES_FROM};
    CDialog* page = pageOf(tab);
    if (page->Create(Templates[tab], &m_tabs))
        m_current = page;
}

BOOL FieldEditDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_FE_TABS && header->code == TCN_SELCHANGE) {
        showPage();
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL FieldEditDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_FE_HELP:
            openHelpForId(
                HelpIds[m_tabs.GetCurSel() >= 0 && m_tabs.GetCurSel() < 4 ? m_tabs.GetCurSel() : 0]);
            return TRUE;
        case IDC_FE_PRINT:
            m_itemize.printList();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void FieldEditDialog::OnOK() {
    // OK takes what is typed in the itemized list's cell, as leaving the
    // cell would; a refused amount keeps the dialog open on it.
    if (!m_itemize.commitPendingEdit())
        return;
    const int tab = m_tabs.GetCurSel();
    // An override must be a value of the entry's kind; a refused one keeps
    // the dialog open on it.
    if (tab == 0 && (m_state == 1 || m_state == 4) && !isCheckMarkEntry() && m_entryInfo.m_hWnd != nullptr) {
        m_entryInfo.UpdateData(TRUE);
        if (const Validation::Validator* validator = m_field.getValidator()) {
            try {
                validator->validate(m_entryInfo.getOverrideText(), 0);
            } catch (const Exceptions::MavletException& refused) {
                MessageBox(refused.getErrorText().c_str(), applicationTitle().c_str(), MB_ICONEXCLAMATION);
                selectAllAndFocus(m_entryInfo, IDC_FE_OVERRIDE_TEXT);
                return;
            }
        }
    }
    if (hasItemizedList() && m_itemize.countItems() == 0) {
        const int answer = MessageBox("This itemized list has no records - would you like to delete it?",
                                      applicationTitle().c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES &&
            MessageBox("CAUTION: You are about to permanently remove this itemized list from your return.",
                       applicationTitle().c_str(), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING) == IDOK)
            clearList();
    }
    if (tab == 2)
        m_goesTo.recordChoice();
    if (tab == 3)
        m_comesFrom.recordChoice();
    // The page saves what it shows before the dialog goes.
    if (m_current != nullptr && m_current->m_hWnd != nullptr)
        m_current->DestroyWindow();
    m_current = nullptr;
    EndDialog(IDOK);
}

// ------------------------------------------------------------------ the data tier's call-back

bool editFieldWithDialog(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store,
                         DataMgmt::FormFieldHandle& field, bool* hasNewValue, std::string& newValue,
                         bool* markedTentative, bool* hasItemizedList, std::vector<ItemizedListItem>* items,
                         std::string* listTitle, bool* listCarried) {
    FieldEditDialog dialog(firstPage >= 1 && firstPage <= 3 ? firstPage : 0, field, items, listTitle,
                           focusOwner());
    if (dialog.DoModal() != IDOK)
        return false;
    *hasNewValue = dialog.hasNewValue();
    if (*hasNewValue)
        newValue = dialog.getResultValue();
    *markedTentative = dialog.isMarkedTentative();
    *hasItemizedList = dialog.hasItemizedList();

    int row = dialog.getGoesToChoice();
    bool mayAddCopy = true;
    DataMgmt::FormFieldDescHandleIter rows = field.getCarriedToFields();
    if (row < 0) {
        row = dialog.getComesFromChoice();
        mayAddCopy = false;
        rows = field.getCarriedFromFields();
    }
    if (row >= 0) {
        for (int i = 0; i < row && !rows.atEOL(); ++i)
            rows.next();
        if (!rows.atEOL()) {
            const DataMgmt::FormFieldDescHandle target = rows.getFormFieldDescriptorHandle();
            const DataMgmt::TaxReturnHandle taxReturn = store.getTaxReturn(target.getTaxReturnType());
            if (taxReturn.getFormCount(target.getFormID()) >= taxReturn.getMaxCopies(target.getFormID()))
                mayAddCopy = false;
            DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(store, target, -1, mayAddCopy);
        }
    }
    *listCarried = dialog.isListCarried();
    return true;
}

} // namespace UIBridgeMgmt
