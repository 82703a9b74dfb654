#pragma once

#include <string>

#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormPresentationModel.h"
#include "core/mvc/MvcNotifyDictionary.h"
#include "core/mvc/MvcObserver.h"

namespace UIMgmt {

class ErrorCheckNavViewport;
class MavletPresentationModel;

// The model side of the Error Check window. Besides the field commands of
// every form window it carries out the window's own commands (rack buttons,
// return tabs, help and search, the list and form views, new and deleted
// copies, printing, the calculator) and follows the data tier's report of a
// copy it asked for (1172) and its own new-copy question (1232).
class ErrorCheckPresentModel : public FormPresentationModel, public MvcMgmt::MvcObserver {
public:
    ErrorCheckPresentModel(const DataMgmt::TaxDataStoreHandle& store, MavletPresentationModel* mainModel);
    ~ErrorCheckPresentModel() override;

    void openForm(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                  int copy) override;
    DataMgmt::FormFieldHandle* getCurrentField() override;
    FormViewport* getFormViewport() override;
    bool commitFieldEdit() override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    void setNavViewport(ErrorCheckNavViewport* viewport) { m_navViewport = viewport; }
    ErrorCheckNavViewport* getNavViewport() const { return m_navViewport; }
    MavletPresentationModel* getMainModel() const { return m_mainModel; }
    void setCurrentReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_currentReturn = taxReturn; }
    const DataMgmt::TaxReturnHandle& getCurrentReturn() const { return m_currentReturn; }
    bool isCopyPending() const { return m_copyPending; }

    // The window's commands.
    void runButtonRackCommand(short id);
    void selectReturn(short tabId);
    void openHelpCentral();
    void openHelpCentralAt(const std::string& context);
    void openRapidFind(bool flag);
    void showMessageList();
    void hideMessageList();
    void openFormView();
    void closeFormView();
    void newFormCopy();
    // The copy the copy selector shows (-1 when it lists none), after the
    // user confirmed.
    void deleteCurrentFormCopy();
    // The copy of the form shown in the form pane, after the user confirmed.
    void deleteFormCopy(short copy);
    void printForm();
    void printMessageList();
    void showCalculator();

private:
    void attachDataMessage(short id);
    void detachDataMessage(short id);
    void createCopyOfCurrentForm();
    // "We will delete this form ..." answered Yes.
    bool confirmDelete();
    void deleteCopyOf(const DataMgmt::TaxFormHandle& form, int copy);

    DataMgmt::TaxReturnHandle m_currentReturn;
    MvcMgmt::MvcNotifyDictionaryPtr m_notifyDictionary;
    bool m_copyPending = false;
    ErrorCheckNavViewport* m_navViewport = nullptr;
    MavletPresentationModel* m_mainModel;
};

} // namespace UIMgmt
