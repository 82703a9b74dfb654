#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormDataDescriptor.h"
#include "formpane/FormPresentationModel.h"
#include "core/mvc/MvcNotifyDictionary.h"
#include "core/mvc/MvcObserver.h"

namespace ControlMgmt {
class ListBox;
}

namespace UIMgmt {

class FormsCentralNavViewport;
class MavletPresentationModel;

// The model side of Forms Central: the return whose forms the window lists
// (the return of the selected tab), the list of those forms in one of two
// modes (all forms, or the forms that hold data with their print marks),
// and the window's commands: open, close, print, copy and delete a form,
// the calculator, Help Central and RapidFind.
class FormsCentralPresentModel : public FormPresentationModel, public MvcMgmt::MvcObserver {
public:
    FormsCentralPresentModel(const DataMgmt::TaxDataStoreHandle& store, MavletPresentationModel* mainModel);
    ~FormsCentralPresentModel() override;

    void openForm(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                  int copy) override;
    DataMgmt::FormFieldHandle* getCurrentField() override;
    FormViewport* getFormViewport() override;
    bool commitFieldEdit() override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    void setNavViewport(FormsCentralNavViewport* viewport) { m_navViewport = viewport; }
    FormsCentralNavViewport* getNavViewport() const { return m_navViewport; }
    void setFormListBox(ControlMgmt::ListBox* list) { m_formListBox = list; }
    ControlMgmt::ListBox* getFormListBox() const { return m_formListBox; }
    void setCurrentReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_currentReturn = taxReturn; }
    const DataMgmt::TaxReturnHandle& getCurrentReturn() const { return m_currentReturn; }
    MavletPresentationModel* getMainModel() const { return m_mainModel; }

    void addAllFormsToList(const DataMgmt::TaxReturnHandle& taxReturn);
    void addFormsWithDataToList(const DataMgmt::TaxReturnHandle& taxReturn);
    // Deletes the rows' descriptors and empties the list.
    void clearFormList();
    void showSelectedFormDescription();
    void showAllForms();
    void showFormsWithData();
    void selectListTab(unsigned tabId);
    void openSelectedForm();
    void closeForm();
    void openCalculator();
    void printSelectedForm();
    bool newFormCopy();
    void deleteSelectedFormCopy();
    void showFormHelp();
    void openHelpCentral(const std::string& key);
    bool openRapidFind(unsigned char flag);

    // The row text of a form: its name (a leading "-" as two blanks), a
    // tab, and its title in parentheses.
    static std::string rowText(const DataMgmt::TaxFormDescHandle& form);
    // The descriptor of the selected row; null without rows.
    const FormDataDescriptor* getSelectedRow() const;

private:
    void attachDataMessage(short id);
    void detachDataMessage(short id);
    void addRow(const DataMgmt::TaxFormDescHandle& form, bool printFlag);
    void finishList();
    void createFormCopy();
    bool isFormMode() const;

    DataMgmt::TaxReturnHandle m_federalReturn;
    DataMgmt::TaxReturnHandle m_currentReturn;
    MvcMgmt::MvcNotifyDictionaryPtr m_notifyDictionary;
    ControlMgmt::ListBox* m_formListBox = nullptr;
    bool m_newCopyPending = false;
    FormsCentralNavViewport* m_navViewport = nullptr;
    std::map<Primitives::MVImmutableFormIdentifier, Primitives::MVImmutableFormIdentifier> m_formsWithData;
    // The rows' item objects, so that none outlives the model.
    std::vector<std::unique_ptr<FormDataDescriptor>> m_rows;
    MavletPresentationModel* m_mainModel;
};

} // namespace UIMgmt
