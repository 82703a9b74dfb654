#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/FormFieldHandle.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListBox.h"

namespace UIBridgeMgmt {

class FieldEditDialog;
class MiniSpreadsheetCtrl;

constexpr unsigned IDD_FE_ITEMIZE = 140;
constexpr int IDC_ITEMIZE_TITLE_LABEL = 1072;
constexpr int IDC_ITEMIZE_TITLE = 1073;
constexpr int IDC_ITEMIZE_CLEAR = 1074;
constexpr int IDC_ITEMIZE_CARRY = 1075;
constexpr int IDC_ITEMIZE_TOTAL_LABEL = 1076;
constexpr int IDC_ITEMIZE_TOTAL = 1077;
constexpr int IDC_ITEMIZE_MESSAGE = 1078;
constexpr int IDC_ITEMIZE_GRID = 1066;
constexpr int IDC_CELL_EDITOR = 999;

// Amounts of the itemized list: whole cents shown as "%3.2f" of dollars,
// with commas between thousands where the grid and the total show them.
std::string formatAmount(std::int64_t cents, bool separators);
// A typed amount ("" is 0), written as papers print amounts ("$1,200.50",
// DataMgmt::Formatter::readAmount); none when the text is no amount.
// toCents rounds it to mils and then cuts it to cents.
std::optional<double> readAmount(const std::string& text);
std::int32_t toCents(double value);
constexpr double LargestAmount = 2000000.0;

// The edit control that floats over the grid's cell being edited.
class SpreadsheetCellEditor : public CEdit {
public:
    explicit SpreadsheetCellEditor(MiniSpreadsheetCtrl& grid) : m_grid(grid) {}

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    MiniSpreadsheetCtrl& m_grid;
};

// An owner-drawn list box as a two-column grid (description, amount) with
// in-place editing: arrows, Tab and Enter move from cell to cell and add
// rows at the end.
class MiniSpreadsheetCtrl : public CListBox {
public:
    MiniSpreadsheetCtrl();
    ~MiniSpreadsheetCtrl() override;

    void setUp(int divider, int descriptionLimit, const std::string& disabledMessage);
    void reset();
    void addRow(const std::string& description, std::int32_t cents);
    std::string getRowText(int row) const;
    std::int32_t getRowAmount(int row) const;
    void setRowAmount(int row, std::int32_t cents);
    void replaceRowText(int row, const std::string& text);
    std::string computeTotal() const;
    void beginEdit();
    bool commitEdit();
    // Moves as the key would from the selected cell (VK_TAB, VK_RETURN and
    // the arrows; Shift+Tab is VK_LEFT).
    void moveBy(UINT key);
    void drawRow(LPDRAWITEMSTRUCT item);

    SpreadsheetCellEditor& editor() { return m_editor; }
    // Called before each row is drawn (the page shows the new total).
    void setBeforeDraw(std::function<void()> beforeDraw) { m_beforeDraw = std::move(beforeDraw); }
    int currentColumn() const { return m_column; }

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnEnable(BOOL bEnable) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    bool isBlank(int row) const;
    void select(int row);
    int appendBlank();
    int columnAt(int x) const { return x < m_divider ? 1 : 2; }
    void startAtFirstRow();

    SpreadsheetCellEditor m_editor;
    int m_divider = 0;
    int m_descriptionLimit = 100;
    int m_column = 1;
    int m_nextFillRow = -1;
    std::string m_disabledMessage;
    std::function<void()> m_beforeDraw;
};

// The "Itemized List" page of the field-edit dialog: a titled list of
// described amounts whose total can be carried to the entry. It works on
// the caller's items and title and writes them back when its window goes.
class FEItemizeDialog : public CDialog {
public:
    FEItemizeDialog(FieldEditDialog& owner, const DataMgmt::FormFieldHandle& field,
                    std::vector<ItemizedListItem>* items, std::string* title);

    void saveList();
    // An amount or description still being typed in a cell is taken into
    // the list, as leaving the cell would take it; false (the user told,
    // the cell still open) when the amount is refused.
    bool commitPendingEdit();
    int countItems();
    void printList();
    const std::string& getTotalText() const { return m_totalText; }
    void showMessageInstead(const std::string& text);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnOK() override;
    void OnCancel() override;

    MiniSpreadsheetCtrl& grid() { return m_grid; }

private:
    bool hasList() const;
    void startList();
    void showTotal();

    FieldEditDialog& m_owner;
    DataMgmt::FormFieldHandle m_field;
    std::vector<ItemizedListItem>* m_items;
    std::string* m_title;
    MiniSpreadsheetCtrl m_grid;
    std::string m_totalText;
};

// Prints an itemized list (field, title, items); the application installs
// it. Without one, Print prints nothing.
using ItemizedListPrinter = std::function<void(const DataMgmt::FormFieldHandle&, const std::string&,
                                               const std::vector<ItemizedListItem>&)>;
void setItemizedListPrinter(ItemizedListPrinter printer);

} // namespace UIBridgeMgmt
