#pragma once

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/search/SearchTopics.h"
#include "platform/mfc/CDialog.h"

namespace DataMgmt {
class FormFieldDescHandle;
}

namespace UIBridgeMgmt {

constexpr unsigned IDD_SHOEBOX = 173;
constexpr int IDC_SHOEBOX_ICON = 1170;
constexpr int IDC_SHOEBOX_TEXT = 1165;
constexpr int IDC_SHOEBOX_FROM_LABEL = 1166;
constexpr int IDC_SHOEBOX_FROM = 1161;
constexpr int IDC_SHOEBOX_FOR_LABEL = 1167;
constexpr int IDC_SHOEBOX_FOR = 1162;
constexpr int IDC_SHOEBOX_TO_LABEL = 1168;
constexpr int IDC_SHOEBOX_TO = 1163;
constexpr int IDC_SHOEBOX_TARGET = 1169;
constexpr int IDC_SHOEBOX_HELP = 1164;

// "Shoebox": the user describes a tax document in three columns (who sent
// it, what it is for, what it says) and the dialog shows the form line
// where it is entered; "&Go There" (IDOK) leads there through
// getTargetFieldDesc.
class ShoeboxDialog : public CDialog {
public:
    ShoeboxDialog(const DataMgmt::TaxReturnHandle& taxReturn, CWnd* parent);

    // The target line's descriptor in the return: the field when the item
    // names one, else the form's first field. Throws MavletException when
    // no form is known.
    DataMgmt::FormFieldDescHandle getTargetFieldDesc() const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Refills the columns from `column` (1 to 3; 4 none) and shows the target.
    void updateFrom(int column);
    void refill(int column);
    void showTarget();

    DataMgmt::TaxReturnHandle m_return;
    DataMgmt::ShoeboxItemPtr m_root;
    DataMgmt::ShoeboxItemPtr m_selected[3];
    Primitives::MVImmutableFormIdentifier m_targetForm;
    Primitives::MVImmutableIdentifier m_targetField;
};

} // namespace UIBridgeMgmt
