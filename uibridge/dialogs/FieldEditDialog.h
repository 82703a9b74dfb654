#pragma once

#include <string>
#include <vector>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/FormFieldHandle.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CTabCtrl.h"
#include "uibridge/dialogs/ItemizedListPage.h"

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace UIBridgeMgmt {

class FieldEditDialog;

constexpr unsigned IDD_FIELD_EDIT = 143;
constexpr unsigned IDD_FE_ENTRY_INFO = 139;
constexpr unsigned IDD_FE_GOES_TO = 141;
constexpr unsigned IDD_FE_COMES_FROM = 142;
constexpr int IDC_FE_HELP = 1063;
constexpr int IDC_FE_PRINT = 1064;
constexpr int IDC_FE_TABS = 1065;
constexpr int IDC_FE_ENTRY_TYPE = 1045;
constexpr int IDC_FE_OVERRIDE = 1046;
constexpr int IDC_FE_OVERRIDE_TEXT = 1047;
constexpr int IDC_FE_OVERRIDE_NOTE = 1048;
constexpr int IDC_FE_TENTATIVE = 1049;
constexpr int IDC_FE_TENTATIVE_NOTE = 1051;
constexpr int IDC_FE_GOES_TO_LIST = 1062;
constexpr int IDC_FE_COMES_FROM_LIST = 1061;

// The "Entry Information" page: the kind of entry, its override and its
// tentative mark.
class FEEntryInfoDialog : public CDialog {
public:
    FEEntryInfoDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field);

    bool isTentative() const { return m_tentative != 0; }
    const std::string& getOverrideText() const { return m_overrideText; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void applyOverrideRule();

    FieldEditDialog& m_owner;
    DataMgmt::FormFieldHandle m_field;
    int m_tentative;
    std::string m_overrideText;
};

// "Entry Goes To" and "Entry Comes From": the entries the value is carried
// to, or comes from; "Go There" leads to the one selected.
class FECarriedListDialog : public CDialog {
public:
    FECarriedListDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field, bool goesTo);

    // Records the selected row (-1 when the page has no window).
    void recordChoice();
    int getChoice() const { return m_choice; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    FieldEditDialog& m_owner;
    DataMgmt::FormFieldHandle m_field;
    bool m_goesTo;
    int m_choice = -1;
};

class FEGoesToDialog : public FECarriedListDialog {
public:
    FEGoesToDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field)
        : FECarriedListDialog(owner, field, true) {}
};

class FEComesFromDialog : public FECarriedListDialog {
public:
    FEComesFromDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field)
        : FECarriedListDialog(owner, field, false) {}
};

// The field-edit dialog: one entry of a form with its information, its
// itemized list and the entries its value goes to and comes from, on four
// tabs. It writes nothing to the data tier; its answers are read after OK,
// and the itemized list is rewritten in the caller's items and title.
class FieldEditDialog : public CDialog {
public:
    FieldEditDialog(unsigned firstPage, const DataMgmt::FormFieldHandle& field,
                    std::vector<ItemizedListItem>* items, std::string* title, CWnd* parent);

    // Results, after IDOK.
    bool hasNewValue() const { return m_state == 1 || m_state == 3 || m_state == 4; }
    // The entry's new value; empty when there is none.
    std::string getResultValue() const;
    bool isMarkedTentative() const { return m_entryInfo.isTentative(); }
    bool hasItemizedList() const { return m_state >= 2; }
    bool isListCarried() const { return m_state == 3; }
    int getGoesToChoice() const { return m_goesTo.getChoice(); }
    int getComesFromChoice() const { return m_comesFrom.getChoice(); }
    int getEntryState() const { return m_state; }

    // For the pages.
    void markOverridden();
    void clearOverride();
    void setListCarried(bool carried);
    void clearList() { m_state = 0; }
    void enablePrint(bool enable);
    void showPrint(bool show);
    void enableConfirm(bool enable);
    void confirm();
    void close();
    bool isCheckMarkEntry() const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnMove(int x, int y) override;
    void OnOK() override;

private:
    void showPage();
    CDialog* pageOf(int tab);

    FEComesFromDialog m_comesFrom;
    FEGoesToDialog m_goesTo;
    FEItemizeDialog m_itemize;
    FEEntryInfoDialog m_entryInfo;
    CDialog* m_current = nullptr;
    bool m_shown = false;
    int m_firstPage;
    int m_state = 0;
    DataMgmt::FormFieldHandle m_field;
    CTabCtrl m_tabs;
};

// The data tier's field editing: runs the dialog on the page asked for and,
// after OK, writes its answers and opens the entry chosen on the Entry Goes
// To or Entry Comes From page. False after Cancel; the answers are then
// left as they were.
bool editFieldWithDialog(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store,
                         DataMgmt::FormFieldHandle& field, bool* hasNewValue, std::string& newValue,
                         bool* markedTentative, bool* hasItemizedList, std::vector<ItemizedListItem>* items,
                         std::string* listTitle, bool* listCarried);

} // namespace UIBridgeMgmt
