#include "uibridge/dialogs/ShoeboxDialog.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr int ShoeboxHelpId = 506;
constexpr int ShoeboxIcon = 175;
constexpr DWORD Column = List | LBS_NOINTEGRALHEIGHT;
const int ColumnIds[3] = {IDC_SHOEBOX_FROM, IDC_SHOEBOX_FOR, IDC_SHOEBOX_TO};

const DLGITEMTEMPLATE shoeboxItems[] = {
    {"Static", IDC_SHOEBOX_ICON, "", Icon, 0, 10, 8, 20, 20},
    {"Static", IDC_SHOEBOX_TEXT,
     "Show us where you obtained a document in your \"shoebox,\" and what it is, and we'll show you on which "
     "form to enter the item.",
     Text, 0, 40, 10, 290, 18},
    {"Static", IDC_SHOEBOX_FROM_LABEL, "Document Received from...", Text, 0, 7, 36, 92, 8},
    // The columns are as wide as their longest entries: who sent a document
    // is told in a few words, what it is for and what it says in more.
    {"ListBox", IDC_SHOEBOX_FROM, "", Column, 0, 7, 47, 92, 118},
    {"Static", IDC_SHOEBOX_FOR_LABEL, "For...", Text, 0, 102, 36, 100, 8},
    {"ListBox", IDC_SHOEBOX_FOR, "", Column, 0, 102, 47, 110, 118},
    {"Static", IDC_SHOEBOX_TO_LABEL, "To you...", Text, 0, 215, 36, 100, 8},
    {"ListBox", IDC_SHOEBOX_TO, "", Column, 0, 215, 47, 117, 118},
    {"Static", IDC_SHOEBOX_TARGET, "Enter this item on W-2 Worksheet", Text | SS_NOPREFIX, 0, 10, 171, 319,
     8},
    {"Button", IDC_SHOEBOX_HELP, "&Help", Button, 0, 10, 187, 50, 14},
    {"Button", IDOK, "&Go There", DefaultButton, 0, 223, 187, 50, 14},
    {"Button", IDCANCEL, "&Cancel", Button, 0, 279, 187, 50, 14},
};
const DLGTEMPLATE shoeboxTemplate = dialog(Modal, 339, 209, "Shoebox", shoeboxItems);

// An empty column's item.
const DataMgmt::ShoeboxItemPtr NoItem;

} // namespace

ShoeboxDialog::ShoeboxDialog(const DataMgmt::TaxReturnHandle& taxReturn, CWnd* parent)
    : CDialog(IDD_SHOEBOX, parent), m_return(taxReturn) {
    registerTemplate(IDD_SHOEBOX, shoeboxTemplate);
}

BOOL ShoeboxDialog::OnInitDialog() {
    m_root = DataMgmt::TaxDataMgrHandle::getInstance().getShoeboxItems();
    setIconOf(*this, IDC_SHOEBOX_ICON, ShoeboxIcon);
    updateFrom(1);
    CenterWindow();
    CDialog::OnInitDialog();
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

void ShoeboxDialog::updateFrom(int column) {
    for (int c = column; c <= 3; ++c)
        refill(c);
    showTarget();
}

void ShoeboxDialog::refill(int column) {
    HWND list = ::GetDlgItem(m_hWnd, ColumnIds[column - 1]);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    m_selected[column - 1] = NoItem;
    const DataMgmt::ShoeboxItemPtr parent = column == 1 ? m_root : m_selected[column - 2];
    if (parent.isNull())
        return;
    for (DataMgmt::ShoeboxItemIter children = parent->getChildren(); !children.atEOL(); children.next())
        ::SendMessageA(list, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(children.getShoeboxItem()->getName().c_str()));
    if (::SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) {
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
        m_selected[column - 1] = parent->getChildren().getShoeboxItem(0);
    }
}

void ShoeboxDialog::showTarget() {
    DataMgmt::ShoeboxItemPtr deepest;
    for (int c = 3; c >= 1 && deepest.isNull(); --c)
        deepest = m_selected[c - 1];
    if (deepest.isNull())
        return;
    m_targetForm = deepest->getForm();
    m_targetField = deepest->getField();
    std::string where;
    try {
        if (m_targetField.getImmutableID() != 0) {
            where = getTargetFieldDesc().getLineNumber();
            if (!where.empty() && where[0] == '-') {
                where.erase(0, std::min<std::size_t>(2, where.size()));
            } else {
                // A line text that is only the line's number ("1") says
                // nothing without its form: "W-2, line 1".
                std::string form = m_return.getTaxFormDescriptor(m_targetForm).getMenuName();
                if (!form.empty() && form[0] == '-')
                    form.erase(0, 1);
                if (!form.empty())
                    where = form + ", line " + where;
            }
        } else if (m_targetForm.getImmutableID() != 0) {
            where = m_return.getTaxFormDescriptor(m_targetForm).getMenuName() + " ";
        } else {
            return;
        }
    } catch (const Exceptions::MavletException&) {
        return;
    }
    setItemText(*this, IDC_SHOEBOX_TARGET, "Enter this item on " + where);
}

DataMgmt::FormFieldDescHandle ShoeboxDialog::getTargetFieldDesc() const {
    const DataMgmt::TaxFormDescHandle form = m_return.getTaxFormDescriptor(m_targetForm);
    if (m_targetField.getImmutableID() != 0)
        return form.getFieldDesc(m_targetField);
    return form.getFieldDescriptors().getFormFieldDescriptorHandle();
}

BOOL ShoeboxDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == LBN_SELCHANGE) {
        for (int c = 1; c <= 3; ++c) {
            if (id != ColumnIds[c - 1])
                continue;
            const DataMgmt::ShoeboxItemPtr parent = c == 1 ? m_root : m_selected[c - 2];
            const LRESULT at = ::SendDlgItemMessageA(m_hWnd, id, LB_GETCURSEL, 0, 0);
            if (!parent.isNull() && at != LB_ERR)
                m_selected[c - 1] = parent->getChildren().getShoeboxItem(static_cast<int>(at));
            updateFrom(c + 1);
            return TRUE;
        }
    }
    if (id == IDC_SHOEBOX_HELP && HIWORD(wParam) == BN_CLICKED) {
        openHelpForId(ShoeboxHelpId);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

} // namespace UIBridgeMgmt
