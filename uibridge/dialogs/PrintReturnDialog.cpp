#include "uibridge/dialogs/PrintReturnDialog.h"

#include <algorithm>
#include <cstdio>

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/printing/FormPrinting.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/kernel/Profile.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr int PrintReturnHelpId = 502;
constexpr int StateTab = 5503;
constexpr int FormKind = 0;
constexpr int InstructionsKind = 5000;
constexpr int ExtraCopyKind = 5001;
constexpr int SupportBannerKind = 5002;
constexpr int NoSupportKind = 5003;
constexpr std::size_t DeviceNameLimit = 78;
constexpr DWORD JobList = Child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                          LBS_HASSTRINGS | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT;

const DLGITEMTEMPLATE printItems[] = {
    {"Button", IDC_PRINT_PRINTER_GROUP, "Printer", GroupBox, 0, 7, 4, 295, 44},
    {"Static", NoId, "Name:", Text, 0, 15, 17, 30, 8},
    {"Static", IDC_PRINT_PRINTER_NAME, "(Printer Name)", Text, 0, 48, 17, 170, 8},
    {"Static", NoId, "Where:", Text, 0, 15, 31, 30, 8},
    {"Static", IDC_PRINT_PRINTER_PORT, "[Printer Port]", Text, 0, 48, 31, 170, 8},
    {"Button", IDC_PRINT_SELECT_PRINTER, "Select Printer", Button, 0, 232, 22, 62, 14},
    {"Button", IDC_PRINT_WHAT_GROUP, "Select what to print", GroupBox, 0, 7, 52, 295, 200},
    {"ComboBox", IDC_PRINT_RETURNS, "", DropDownList, 0, 15, 65, 130, 80},
    {"Button", IDC_PRINT_SEND, "&Entire Return to Send to IRS/State", ManualRadio | WS_GROUP, 0, 15, 84, 135,
     10},
    {"Button", IDC_PRINT_RECORDS, "Entire Return for my records", ManualRadio, 0, 15, 98, 135, 10},
    {"Button", IDC_PRINT_INSTRUCTIONS, "&Instructions for Filing", CheckBox, 0, 27, 110, 120, 10},
    {"Button", IDC_PRINT_FORMS_TO_SUBMIT, "&Forms to Submit to the IRS/State", CheckBox, 0, 27, 122, 125, 10},
    {"Button", IDC_PRINT_SUPPORTING, "S&upporting Forms", CheckBox, 0, 27, 134, 120, 10},
    {"Button", IDC_PRINT_SELECTED, "&Selected Forms:", ManualRadio, 0, 15, 150, 70, 10},
    {"Static", NoId, "(Choose on right)", Text, 0, 88, 151, 60, 8},
    {"Button", IDC_PRINT_MY_FORMS, "&My Forms", ManualRadio, 0, 27, 164, 60, 10},
    {"Button", IDC_PRINT_ALL_FORMS, "&All Forms", ManualRadio, 0, 27, 176, 60, 10},
    {"Static", NoId, "Included in Print Job", Text, 0, 158, 65, 120, 8},
    {"ListBox", IDC_PRINT_JOB, "", JobList, 0, 158, 76, 136, 124},
    {"Static", NoId, "For each form, print associated:", Text, 0, 15, 204, 130, 8},
    {"Button", IDC_PRINT_MINI_WORKSHEETS, "Mini-&Worksheets", CheckBox, 0, 27, 216, 80, 10},
    {"Button", IDC_PRINT_ITEMIZED, "&Itemized Lists", CheckBox, 0, 27, 228, 80, 10},
    {"Static", IDC_PRINT_ESTIMATE, "Estimated Pages: (Sel)", RightText, 0, 158, 206, 136, 8},
    {"Button", IDOK, "&Print", DefaultButton, 0, 140, 262, 50, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 196, 262, 50, 14},
    {"Button", IDC_PRINT_HELP, "&Help", Button, 0, 252, 262, 50, 14},
};
const DLGTEMPLATE printTemplate = dialog(Modal, 309, 284, "Print", printItems);

bool isChecked(HWND dialog, int id) {
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void check(HWND dialog, int id, bool on) {
    ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// A worksheet's menu name without the mark ("-") that sets it under its
// form in the menus, and a blank after the mark.
std::string menuName(const DataMgmt::TaxFormDescHandle& form) {
    std::string name = form.getMenuName();
    if (!name.empty() && name[0] == '-')
        name.erase(0, name.size() > 1 && name[1] == ' ' ? 2 : 1);
    return name;
}

} // namespace

PrintReturnDialog::PrintReturnDialog(PrintJobServices& printing, const DataMgmt::TaxDataStoreHandle& store,
                                     CWnd* parent)
    : CDialog(IDD_PRINT_RETURN, parent), m_printing(printing), m_store(store) {
    registerTemplate(IDD_PRINT_RETURN, printTemplate);
}

PrintReturnDialog::~PrintReturnDialog() = default;

void PrintReturnDialog::DoDataExchange(CDataExchange* pDX) {
    struct Binding {
        int id;
        int* member;
    };
    const Binding bindings[] = {
        {IDC_PRINT_ITEMIZED, &m_itemizedLists},     {IDC_PRINT_MINI_WORKSHEETS, &m_miniWorksheets},
        {IDC_PRINT_INSTRUCTIONS, &m_instructions},  {IDC_PRINT_FORMS_TO_SUBMIT, &m_formsToSubmit},
        {IDC_PRINT_SUPPORTING, &m_supportingForms}, {IDC_PRINT_MY_FORMS, &m_myForms}};
    for (const Binding& binding : bindings) {
        // The mini-worksheets are no part of the return to send: while it
        // is chosen the box stands empty and the tick is kept for the others.
        if (binding.member == &m_miniWorksheets && isSendMode())
            continue;
        if (pDX->m_bSaveAndValidate)
            *binding.member = isChecked(m_hWnd, binding.id) ? 1 : 0;
        else
            check(m_hWnd, binding.id, *binding.member != 0);
    }
}

BOOL PrintReturnDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    DataMgmt::TaxReturnHandle federal = m_store.getTaxReturn(DataMgmt::kFederalReturn);
    int currentType = federal.getType();
    if (federal.propertyExists("ui_prop_last_active_tab") &&
        federal.getMVInt16Property("ui_prop_last_active_tab") == StateTab &&
        federal.propertyExists("ui_prop_last_state_tab_return_type"))
        currentType = federal.getMVInt16Property("ui_prop_last_state_tab_return_type");
    m_return = federal;

    HWND returns = ::GetDlgItem(m_hWnd, IDC_PRINT_RETURNS);
    for (DataMgmt::TaxReturnHandleIter it = m_store.getTaxReturns(); !it.atEOL(); it.next()) {
        const DataMgmt::TaxReturnHandle& taxReturn = it.getTaxReturnHandle();
        const int type = taxReturn.getType();
        if (m_selections.count(type) != 0)
            throw Exceptions::MavletException("An key with return type " + std::to_string(type) +
                                                  " already exists.",
                                              "PrintReturnDialog", "OnInitDialog");
        const std::string name = taxReturn.getTaxReturnDescriptor().getDisplayName();
        const LRESULT at = ::SendMessageA(returns, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(returns, CB_SETITEMDATA, static_cast<WPARAM>(at), type);
        m_selections[type] = ReturnSelection{};
        if (type == currentType) {
            ::SendMessageA(returns, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
            m_return = taxReturn;
        }
    }
    check(m_hWnd, m_myForms ? IDC_PRINT_MY_FORMS : IDC_PRINT_ALL_FORMS, true);
    check(m_hWnd, m_myForms ? IDC_PRINT_ALL_FORMS : IDC_PRINT_MY_FORMS, false);

    std::string device, port;
    const bool found = m_printing.findPrinter(device, port);
    showPrinter(found, device, port);
    enterMode();
    CenterWindow();
    return TRUE;
}

void PrintReturnDialog::showPrinter(bool found, const std::string& device, const std::string& port) {
    m_printerAvailable = found;
    setItemText(*this, IDC_PRINT_PRINTER_NAME, found ? device : "None Available");
    setItemText(*this, IDC_PRINT_PRINTER_PORT, found ? port : "Not Available");
    enableItems(*this, {IDC_PRINT_SELECT_PRINTER}, found);
    if (!found)
        enableItems(*this, {IDOK}, false);
}

void PrintReturnDialog::enterMode() {
    if (m_selectedFormsMode)
        selectedMode();
    else if (m_recordsMode)
        recordsMode();
    else
        sendMode();
}

// The forms to file, in the filing layout: what the records copy and the
// mini-worksheets add does not apply, and is not offered.
void PrintReturnDialog::sendMode() {
    if (!isSendMode())
        m_miniWorksheets = isChecked(m_hWnd, IDC_PRINT_MINI_WORKSHEETS) ? 1 : 0;
    m_selectedFormsMode = m_recordsMode = 0;
    check(m_hWnd, IDC_PRINT_SEND, true);
    check(m_hWnd, IDC_PRINT_RECORDS, false);
    check(m_hWnd, IDC_PRINT_SELECTED, false);
    enableItems(*this, {IDC_PRINT_INSTRUCTIONS, IDC_PRINT_FORMS_TO_SUBMIT, IDC_PRINT_SUPPORTING}, false);
    enableItems(*this, {IDC_PRINT_MY_FORMS, IDC_PRINT_ALL_FORMS}, false);
    offerMiniWorksheets(false);
    buildWholeReturnList(false);
}

void PrintReturnDialog::offerMiniWorksheets(bool offered) {
    check(m_hWnd, IDC_PRINT_MINI_WORKSHEETS, offered && m_miniWorksheets != 0);
    enableItems(*this, {IDC_PRINT_MINI_WORKSHEETS}, offered);
}

void PrintReturnDialog::recordsMode() {
    m_selectedFormsMode = 0;
    m_recordsMode = 1;
    check(m_hWnd, IDC_PRINT_RECORDS, true);
    check(m_hWnd, IDC_PRINT_SEND, false);
    check(m_hWnd, IDC_PRINT_SELECTED, false);
    enableItems(*this, {IDC_PRINT_INSTRUCTIONS, IDC_PRINT_FORMS_TO_SUBMIT, IDC_PRINT_SUPPORTING}, true);
    enableItems(*this, {IDC_PRINT_MY_FORMS, IDC_PRINT_ALL_FORMS}, false);
    offerMiniWorksheets(true);
    buildWholeReturnList(true);
}

void PrintReturnDialog::selectedMode() {
    m_selectedFormsMode = 1;
    m_recordsMode = 0;
    check(m_hWnd, IDC_PRINT_SELECTED, true);
    check(m_hWnd, IDC_PRINT_SEND, false);
    check(m_hWnd, IDC_PRINT_RECORDS, false);
    enableItems(*this, {IDC_PRINT_INSTRUCTIONS, IDC_PRINT_FORMS_TO_SUBMIT, IDC_PRINT_SUPPORTING}, false);
    enableItems(*this, {IDC_PRINT_MY_FORMS, IDC_PRINT_ALL_FORMS}, true);
    offerMiniWorksheets(true);
    buildSelectedList();
}

LRESULT PrintReturnDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT bubbleHelpQuery = ::RegisterWindowMessageA("regmsg_GET_BUBBLEHELPINFO");
    if (message == bubbleHelpQuery && lParam != 0)
        return answerBubbleHelp(*reinterpret_cast<BubbleHelpInfo*>(lParam));
    return CDialog::WindowProc(message, wParam, lParam);
}

// The list asked first and passed the question on: the form under the
// pointer, while forms are selected one by one.
LRESULT PrintReturnDialog::answerBubbleHelp(BubbleHelpInfo& record) {
    if (!m_selectedFormsMode || record.id != IDC_PRINT_JOB)
        return 0;
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    POINT point{record.screenPoint.x, record.screenPoint.y};
    ::ScreenToClient(list, &point);
    const LRESULT hit = ::SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) != 0)
        return 0;
    const int index = LOWORD(hit);
    const JobLine* line = lineAt(index);
    if (line == nullptr || line == reinterpret_cast<const JobLine*>(LB_ERR))
        return 0;
    RECT window{};
    ::GetWindowRect(list, &window);
    const int height =
        static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
    const int top =
        window.top + height * (index - static_cast<int>(::SendMessageA(list, LB_GETTOPINDEX, 0, 0)));
    record.hotRect = GraphicsMgmt::Rect(window.left, top, window.right, top + height);
    try {
        m_tip = m_return.getTaxFormDescriptor(line->form).getTitle();
    } catch (const Exceptions::MavletException&) {
        return 0;
    }
    record.text = m_tip.c_str();
    return 1;
}

PrintReturnDialog::JobLine* PrintReturnDialog::lineAt(int index) const {
    return reinterpret_cast<JobLine*>(
        ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_JOB, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void PrintReturnDialog::releaseLines() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    if (list == nullptr)
        return;
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        delete lineAt(i);
        ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    }
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
}

void PrintReturnDialog::addLine(const std::string& text, int kind,
                                const Primitives::MVImmutableFormIdentifier& form) {
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at),
                   reinterpret_cast<LPARAM>(new JobLine{kind, form}));
}

void PrintReturnDialog::buildWholeReturnList(bool records) {
    releaseLines();
    if (records && m_instructions)
        addLine("Instructions for Filing", InstructionsKind, {});
    // For one's records the forms filed go with those held but not filed,
    // behind the banner of the extra copy.
    if (!records || m_formsToSubmit) {
        auto forms = DataPrintMgmt::getFormsToPrint(
            m_return, true, records ? DataPrintMgmt::kFormsForRecords : DataPrintMgmt::kFormsToFile);
        if (records && !forms.atEOL())
            addLine("Extra Copy", ExtraCopyKind, {});
        for (; !forms.atEOL(); forms.next())
            addLine(menuName(forms.getTaxFormDescriptorHandle()), FormKind,
                    forms.getTaxFormDescriptorHandle().getID());
    }
    if (records && m_supportingForms) {
        auto forms = DataPrintMgmt::getFormsToPrint(m_return, true, DataPrintMgmt::kSupportingForms);
        if (forms.atEOL()) {
            addLine("\"No Significant Support Forms Completed\"", NoSupportKind, {});
        } else {
            addLine("Support Forms", SupportBannerKind, {});
            for (; !forms.atEOL(); forms.next())
                addLine(menuName(forms.getTaxFormDescriptorHandle()), FormKind,
                        forms.getTaxFormDescriptorHandle().getID());
        }
    }
    applyPrintRule();
    computeEstimate();
}

void PrintReturnDialog::buildSelectedList() {
    releaseLines();
    m_estimate = 0;
    ReturnSelection& selection = m_selections[m_return.getType()];
    std::unique_ptr<Selection>& flags = m_myForms ? selection.myForms : selection.allForms;
    m_currentMy = selection.myForms.get();
    m_currentAll = selection.allForms.get();
    for (auto forms = m_return.getTaxFormDescriptorsInDisplayOrder(); !forms.atEOL(); forms.next()) {
        const DataMgmt::TaxFormDescHandle& form = forms.getTaxFormDescriptorHandle();
        if (m_myForms && m_return.getFormCount(form.getID()) == 0)
            continue;
        addLine(menuName(form), FormKind, form.getID());
    }
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    if (!flags)
        flags = std::make_unique<Selection>(static_cast<std::size_t>(count), 0);
    flags->resize(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        ::SendMessageA(list, LB_SETSEL, (*flags)[static_cast<std::size_t>(i)] ? TRUE : FALSE, i);
    ::SendMessageA(list, LB_SETTOPINDEX, 0, 0);
    applyPrintRule();
    computeEstimate();
}

// A selected form prints every page of its copies. A whole return prints
// the copies it files or that support it, and of those the pages that hold
// data: the estimate counts them as the print will.
std::uint16_t PrintReturnDialog::formPages(const Primitives::MVImmutableFormIdentifier& form) {
    if (!m_selectedFormsMode)
        return m_printing.countReturnPages(m_return, form, printsMiniWorksheets(), m_itemizedLists != 0,
                                           m_recordsMode != 0);
    const DataMgmt::TaxFormDescHandle descriptor = m_return.getTaxFormDescriptor(form);
    const int copies = std::max<int>(1, m_return.getFormCount(form));
    int pages = copies * (m_miniWorksheets ? descriptor.getPageCountMiniWks() : descriptor.getPageCount());
    if (m_itemizedLists)
        pages += m_printing.countItemizedPages(m_return, form);
    return static_cast<std::uint16_t>(pages);
}

void PrintReturnDialog::computeEstimate() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    m_estimate = 0;
    for (int i = 0; i < count; ++i) {
        const JobLine* line = lineAt(i);
        if (line == nullptr)
            continue;
        if (m_selectedFormsMode && ::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
            continue;
        if (line->kind == InstructionsKind || line->kind == ExtraCopyKind || line->kind == SupportBannerKind)
            m_estimate += 1;
        else if (line->kind == FormKind)
            m_estimate += formPages(line->form);
    }
    char text[64];
    std::snprintf(text, sizeof text, "Estimated Pages: %d", m_estimate);
    setItemText(*this, IDC_PRINT_ESTIMATE, text);
}

void PrintReturnDialog::applyPrintRule() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    const bool any = m_selectedFormsMode ? ::SendMessageA(list, LB_GETSELCOUNT, 0, 0) > 0
                                         : ::SendMessageA(list, LB_GETCOUNT, 0, 0) > 0;
    enableItems(*this, {IDOK}, m_printerAvailable && any);
}

void PrintReturnDialog::selectionChanged() {
    if (!m_selectedFormsMode)
        return;
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    ReturnSelection& selection = m_selections[m_return.getType()];
    Selection* flags = m_myForms ? selection.myForms.get() : selection.allForms.get();
    const int caret = static_cast<int>(::SendMessageA(list, LB_GETCARETINDEX, 0, 0));
    if (flags != nullptr && caret >= 0 && caret < static_cast<int>(flags->size()))
        (*flags)[static_cast<std::size_t>(caret)] =
            ::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(caret), 0) > 0 ? 1 : 0;
    applyPrintRule();
    computeEstimate();
}

void PrintReturnDialog::returnChanged() {
    const LRESULT at = ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_RETURNS, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return;
    const int type = static_cast<int>(
        ::SendDlgItemMessageA(m_hWnd, IDC_PRINT_RETURNS, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    if (m_selections.count(type) == 0)
        throw Exceptions::MavletException("An key with return type " + std::to_string(type) +
                                              " was not found.",
                                          "PrintReturnDialog", "OnSelchangeReturnsToPrint");
    m_return = m_store.getTaxReturn(static_cast<DataMgmt::TaxReturnType>(type));
    enterMode();
}

BOOL PrintReturnDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_PRINT_RETURNS && code == CBN_SELCHANGE) {
        returnChanged();
        return TRUE;
    }
    if (id == IDC_PRINT_JOB && code == LBN_SELCHANGE) {
        selectionChanged();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_PRINT_SEND:
        sendMode();
        return TRUE;
    case IDC_PRINT_RECORDS:
        UpdateData(TRUE);
        recordsMode();
        return TRUE;
    case IDC_PRINT_SELECTED:
        UpdateData(TRUE);
        selectedMode();
        return TRUE;
    case IDC_PRINT_INSTRUCTIONS:
    case IDC_PRINT_FORMS_TO_SUBMIT:
    case IDC_PRINT_SUPPORTING:
        UpdateData(TRUE);
        if (!m_selectedFormsMode)
            buildWholeReturnList(true);
        return TRUE;
    case IDC_PRINT_MY_FORMS:
    case IDC_PRINT_ALL_FORMS:
        UpdateData(TRUE);
        m_myForms = id == IDC_PRINT_MY_FORMS ? 1 : 0;
        check(m_hWnd, IDC_PRINT_MY_FORMS, m_myForms != 0);
        check(m_hWnd, IDC_PRINT_ALL_FORMS, m_myForms == 0);
        buildSelectedList();
        return TRUE;
    case IDC_PRINT_MINI_WORKSHEETS:
    case IDC_PRINT_ITEMIZED:
        UpdateData(TRUE);
        m_estimate = 0;
        computeEstimate();
        return TRUE;
    case IDC_PRINT_SELECT_PRINTER: {
        std::string device, port;
        if (m_printing.selectPrinter(device, port))
            showPrinter(true, device, port);
        applyPrintRule();
        return TRUE;
    }
    case IDC_PRINT_HELP:
        openHelpForId(PrintReturnHelpId);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void PrintReturnDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item) {
    if (nIDCtl != IDC_PRINT_JOB || static_cast<int>(item->itemID) < 0) {
        CDialog::OnDrawItem(nIDCtl, item);
        return;
    }
    HDC dc = item->hDC;
    const int saved = ::SaveDC(dc);
    RECT row = item->rcItem;
    ::FillRect(dc, &row, ::GetSysColorBrush(COLOR_WINDOW));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    if (HFONT font = reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0)))
        ::SelectObject(dc, font);
    const int length = static_cast<int>(::SendMessageA(list, LB_GETTEXTLEN, item->itemID, 0));
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    ::SendMessageA(list, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    RECT textRect = row;
    textRect.left += 2;
    if (m_selectedFormsMode) {
        // A box beside each form, ticked when the form is selected.
        const int size = 11;
        const int top = row.top + ((row.bottom - row.top) - size) / 2;
        ::Rectangle(dc, row.left + 2, top, row.left + 2 + size, top + size);
        if ((item->itemState & ODS_SELECTED) != 0) {
            ::MoveToEx(dc, row.left + 4, top + 5, nullptr);
            ::LineTo(dc, row.left + 6, top + 8);
            ::LineTo(dc, row.left + 11, top + 2);
        }
        textRect.left += size + 6;
    }
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::RestoreDC(dc, saved);
}

void PrintReturnDialog::OnOK() {
    UpdateData(TRUE);
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_JOB);
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const JobLine* line = lineAt(i);
        if (line == nullptr || line->kind == NoSupportKind)
            continue;
        if (m_selectedFormsMode && ::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
            continue;
        m_printing.queue(line->kind, line->form);
    }
    if (m_printerAvailable) {
        std::string device = itemText(*this, IDC_PRINT_PRINTER_NAME).substr(0, DeviceNameLimit);
        char entry[80] = "";
        ::GetProfileStringA("devices", device.c_str(), ",,,", entry, sizeof entry);
        const std::string fields = entry;
        const std::size_t comma = fields.find(',');
        const std::string driver = fields.substr(0, comma);
        std::string port = comma == std::string::npos ? "" : fields.substr(comma + 1);
        port = port.substr(0, port.find(','));
        m_printing.usePrinter(device, driver, port);
    }
    m_printing.print(m_return, m_selectedFormsMode != 0, m_myForms != 0, printsMiniWorksheets(),
                     m_itemizedLists != 0, m_recordsMode != 0);
    releaseLines();
    EndDialog(IDOK);
}

void PrintReturnDialog::OnCancel() {
    releaseLines();
    CDialog::OnCancel();
}

} // namespace UIBridgeMgmt
