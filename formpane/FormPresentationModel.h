#pragma once

#include <memory>
#include <string>

#include "commands/MenuPresentationModel.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace DataMgmt {
class FormFieldHandle;
class TaxFormDescHandle;
class TaxReturnHandle;
} // namespace DataMgmt

namespace UIMgmt {

class FormViewport;

// The model side of every window with a form pane: the set of returns the
// window works on, a stored return type for the forms list, the enabling
// rules of the field commands and the operations behind them. The window's
// model says which field is current, which form pane is its own and how a
// form is opened.
class FormPresentationModel : public MenuPresentationModel {
public:
    // Appends the menu states of "Mark Entry Tentative" (1187) and of the
    // mini-worksheets item (1182), then enables the help commands.
    FormPresentationModel();
    ~FormPresentationModel() override;

    virtual void openForm(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                          int copy) = 0;
    // Brings the field commands up to date for the current field, then
    // answers the iterator over the menu states refreshed on every drop-down.
    virtual std::unique_ptr<DynamicMenuItemStateIter> getContextMenuItemStates(bool formContext);
    // Null when the form pane's editor is on no field.
    virtual DataMgmt::FormFieldHandle* getCurrentField() = 0;
    virtual FormViewport* getFormViewport() = 0;
    virtual void setFormContext(int formContext) { m_formContext = formContext; }
    virtual int getFormContext() { return m_formContext; }
    // Stores the form pane's entry without moving; false when it was refused.
    virtual bool commitFieldEdit();
    virtual void initCommandStates();
    // The flag says that the form pane fills the window's content area.
    virtual void updateFieldCommandStates(DataMgmt::FormFieldHandle* field, bool formContext);

    // Cut, copy and paste (and 1266, on like cut) follow the field that has
    // the keyboard focus, the one they act on: a form pane's editor (only an
    // edit box or a combo box can take them), else the interview's input.
    // They are off while no field has the focus, and keep their states
    // while there is no field at all.
    void updateClipboardStates();
    // Whether the form pane shows its mini-worksheets: the form tools' hide
    // button (6036 in the container 6005) shows exactly then.
    bool areMiniWorksheetsShown();
    void cut();
    void copy();
    void paste();
    void jumpToRelated();
    void addItemizedList();
    void overrideEntry();
    void openItemizedList();
    void moveItemizedList();
    void toggleTentative();
    void hideMiniWorksheets();
    void showMiniWorksheets();
    void toggleMiniWorksheets();
    void showRecentForms();
    void showFormsList();

    DataMgmt::TaxDataStoreHandle getTaxDataStore() const { return dataStore; }

protected:
    // Each subclass assigns the open return set in its constructor.
    DataMgmt::TaxDataStoreHandle dataStore;

private:
    int m_formContext = 0;
};

// The texts of the two menu items that follow the form pane.
void getMiniWorksheetMenuText(MenuPresentationModel* model, int* action, std::string* text);
void getTentativeMenuText(MenuPresentationModel* model, int* action, std::string* text);

} // namespace UIMgmt
