#pragma once

#include "toolkit/controls/ComboBox.h"

namespace UIMgmt {

// A window that shows a form pane with a copy selector beside it; it is
// told the index the user picked and shows that copy.
class CopySelectorOwner {
public:
    virtual ~CopySelectorOwner() = default;
    virtual void selectCopy(int index) = 0;
};

// The drop-down list with which the user picks the copy of a form that the
// form pane shows. The owner window fills it (a text and a TaxFormHandle
// item object per copy), empties it and reacts to the choice; the selector
// only hands the picked index on, keeping no selection of its own.
class CopyComboBox : public ControlMgmt::ComboBox {
public:
    // A drop-down list without an edit field.
    CopyComboBox(unsigned short id, ControlMgmt::Viewport* owner);
    ~CopyComboBox() override;

    // An owner that is no copy-selector owner is not told.
    void itemSelected(MvcMgmt::MvcItemEvent& event) override;

private:
    ControlMgmt::Viewport* m_owner;
};

} // namespace UIMgmt
