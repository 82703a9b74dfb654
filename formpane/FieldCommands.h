#pragma once

#include "commands/RetailCmd.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace UIMgmt {
class FormPresentationModel;
}

namespace UIRetailCmdMgmt {

// The clipboard commands act on the field that has the keyboard focus: a
// form pane's field editor (an edit box or combo box), or the interview's
// input when it is its page's active element and the page has the focus.
// With neither, nothing happens.
class CutCmd : public RetailCmd {
public:
    CutCmd() : RetailCmd(1173, "CutCmd", 1) {}

protected:
    void act() override;
};

class CopyCmd : public RetailCmd {
public:
    CopyCmd() : RetailCmd(1170, "CopyCmd", 1) {}

protected:
    void act() override;
};

class PasteCmd : public RetailCmd {
public:
    PasteCmd() : RetailCmd(1196, "PasteCmd", 1) {}

protected:
    void act() override;
};

// Hide or show the mini-worksheets of the window's form pane (child 6001
// of the model's viewport) and swap the form tools' buttons 6036 (hide)
// and 6035 (show) in the container 6005.
class HideMiniWSCmd : public RetailCmd {
public:
    explicit HideMiniWSCmd(UIMgmt::FormPresentationModel* model)
        : RetailCmd(1182, "HideMiniWSCmd", 0), m_model(model) {}

protected:
    void act() override;

private:
    UIMgmt::FormPresentationModel* m_model;
};

class ShowMiniWSCmd : public RetailCmd {
public:
    explicit ShowMiniWSCmd(UIMgmt::FormPresentationModel* model)
        : RetailCmd(1216, "ShowMiniWSCmd", 0), m_model(model) {}

protected:
    void act() override;

private:
    UIMgmt::FormPresentationModel* m_model;
};

// Lists the lines the field's value comes from and the lines it goes to,
// and shows the one the user picks.
class JumpToRelatedCmd : public RetailCmd {
public:
    JumpToRelatedCmd(const DataMgmt::TaxDataStoreHandle& store, const DataMgmt::FormFieldHandle& field)
        : RetailCmd(1184, "JumpToRelatedCmd", 0), m_store(store), m_field(field) {}

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    DataMgmt::FormFieldHandle m_field;
};

} // namespace UIRetailCmdMgmt
