/*
 * Carries out what the Error Check window is asked to do, either by passing the call to its
 * navigation viewport, by executing a command, or by calling the data tier to create and delete
 * form copies. Calls that need the viewport do nothing until it is set. Creating a copy takes
 * several steps: a command puts the question, the confirmed answer arrives in update, the data
 * tier is asked for the copy, and its message comes back through update to add the copy to the
 * viewport.
 */
#include "screens/errorcheck/ErrorCheckPresentModel.h"

#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "commands/FormCmds.h"
#include "commands/RetailCmds.h"
#include "commands/RetailServices.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "formpane/FormViewport.h"
#include "screens/formscentral/CopySelectorItems.h"
#include "screens/formscentral/OpenFormInWindowCmd.h"
#include "toolkit/controls/ComboBox.h"

namespace UIMgmt {

namespace {

constexpr short NewFormCopyMessage = 1232;

using MvcMgmt::messageOf;

} // namespace

ErrorCheckPresentModel::ErrorCheckPresentModel(const DataMgmt::TaxDataStoreHandle& store,
                                               MavletPresentationModel* mainModel)
    : m_mainModel(mainModel) {
    dataStore = store;
    // The federal return is current at the start; openForm changes this to the return of the form
    // it opens.
    setCurrentReturn(dataStore.getTaxReturn(DataMgmt::kFederalReturn));
    // Observers of this model stay apart from every other model's.
    m_notifyDictionary = MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary());
    // The dictionary must be in place before addObserver below, so that the registration lands in
    // this model's own one.
    MvcMgmt::MvcTransactionModel::setNotifyDictionary(m_notifyDictionary);
    attachDataMessage(CmdMgmt::CreateFormCopyCmd::kId);
    MvcMgmt::MvcTransactionModel::addObserver(this, messageOf(NewFormCopyMessage));
    m_copyPending = false;
}

// Takes back both registrations of the constructor. They hold a plain pointer to this object,
// which must not be notified once it is gone.
ErrorCheckPresentModel::~ErrorCheckPresentModel() {
    detachDataMessage(CmdMgmt::CreateFormCopyCmd::kId);
    MvcMgmt::MvcTransactionModel::removeObserver(this, messageOf(NewFormCopyMessage));
}

void ErrorCheckPresentModel::attachDataMessage(short id) {
    DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(id));
}

void ErrorCheckPresentModel::detachDataMessage(short id) {
    DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(id));
}

// The current return is switched even when there is no viewport to open the form in, so later help
// and print commands refer to it.
void ErrorCheckPresentModel::openForm(const DataMgmt::TaxReturnHandle& taxReturn,
                                      const DataMgmt::TaxFormDescHandle& form, int copy) {
    setCurrentReturn(taxReturn);
    if (m_navViewport == nullptr)
        return;
    execute(new OpenFormInWindowCmd(m_navViewport->getCopySelector(), m_navViewport->getErrorContainer(),
                                    getViewport(), dataStore, taxReturn, form, copy));
}

DataMgmt::FormFieldHandle* ErrorCheckPresentModel::getCurrentField() {
    return m_navViewport != nullptr ? m_navViewport->getEditedField() : nullptr;
}

FormViewport* ErrorCheckPresentModel::getFormViewport() {
    return m_navViewport != nullptr ? m_navViewport->getFormViewport() : nullptr;
}

// A true result means the caller may go on, also when there was nothing to commit. The pane counts
// as in use when it is merely visible, because a form can stand beside a message without the
// window being in form mode.
bool ErrorCheckPresentModel::commitFieldEdit() {
    FormViewport* pane = getFormViewport();
    if (m_navViewport == nullptr || pane == nullptr)
        return true;
    if (m_navViewport->isFormMode() || pane->isVisible())
        return pane->endFieldEdit(2, false);
    return true;
}

void ErrorCheckPresentModel::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    switch (message->getId()) {
    case CmdMgmt::CreateFormCopyCmd::kId:
        // The data tier reports every creation it announces under this ID. Only one started by
        // createCopyOfCurrentForm may add a row to the selector, and the flag is cleared at once
        // so that one request adds one copy.
        if (!m_copyPending)
            return;
        m_copyPending = false;
        if (auto* created = dynamic_cast<CmdMgmt::CreateFormCopyCmd*>(message.get());
            created != nullptr && m_navViewport != nullptr)
            m_navViewport->addNewCopy(created->getTaxFormHandle());
        break;
    case NewFormCopyMessage:
        if (auto* question = dynamic_cast<UIRetailCmdMgmt::NewFormCopyCmd*>(message.get());
            question != nullptr && question->isConfirmed())
            createCopyOfCurrentForm();
        break;
    default:
        break;
    }
}

// Uses the selected copy only to learn which form is meant; the new copy is requested by the
// form's descriptor. Without a selection nothing is created.
void ErrorCheckPresentModel::createCopyOfCurrentForm() {
    if (m_navViewport == nullptr)
        return;
    dataStore.recalc(false, false);
    DataMgmt::TaxFormHandle* selected = m_navViewport->getSelectedCopy();
    if (selected == nullptr)
        return;
    const DataMgmt::TaxFormDescHandle form = selected->getDescriptorHandle();
    // Must be set before the call to createFormCopy, since update is entered during that call and
    // ignores the answer if the flag is still false.
    m_copyPending = true;
    // The data tier answers with the new copy before it returns; a form that
    // has all its copies gets none, and nothing waits for one afterwards.
    struct PendingReset {
        bool& pending;
        // Runs on every way out of the function, including an exception, so a failed request
        // cannot make a later, unrelated creation look like the awaited one.
        ~PendingReset() { pending = false; }
    } reset{m_copyPending};
    DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(form);
}

// Only the ID travels with the command. The viewport's update turns it into the button's text and
// acts on that.
void ErrorCheckPresentModel::runButtonRackCommand(short id) {
    execute(new UIRetailCmdMgmt::ErrBtnRackCmd(id));
}

// Passes false for force, so a change of tab has no effect while e-filing.
void ErrorCheckPresentModel::selectReturn(short tabId) {
    if (m_navViewport != nullptr)
        m_navViewport->refreshAudit(tabId, false);
}

void ErrorCheckPresentModel::openHelpCentral() {
    openHelpCentralAt("uicontext:FinalErrorCheck");
}

void ErrorCheckPresentModel::openHelpCentralAt(const std::string& context) {
    execute(new UIRetailCmdMgmt::OpenHelpCentralCmd(dataStore, m_currentReturn, context));
}

// Works on the federal return whatever return is current, unlike openHelpCentralAt.
void ErrorCheckPresentModel::openRapidFind(bool flag) {
    execute(new UIRetailCmdMgmt::OpenHelpRapidFindCmd(dataStore.getTaxReturn(DataMgmt::kFederalReturn), flag));
}

void ErrorCheckPresentModel::showMessageList() {
    if (m_navViewport != nullptr)
        m_navViewport->setListVisible(true);
}

void ErrorCheckPresentModel::hideMessageList() {
    if (m_navViewport != nullptr)
        m_navViewport->setListVisible(false);
}

void ErrorCheckPresentModel::openFormView() {
    if (m_navViewport != nullptr)
        m_navViewport->showFormView(true);
}

void ErrorCheckPresentModel::closeFormView() {
    if (m_navViewport != nullptr)
        m_navViewport->showFormView(false);
}

// Only starts the question. No copy exists until the confirmed command comes back to update.
void ErrorCheckPresentModel::newFormCopy() {
    execute(new UIRetailCmdMgmt::NewFormCopyCmd());
}

bool ErrorCheckPresentModel::confirmDelete() {
    // Starts as 0, and only 1 counts as consent, so any other outcome of the dialog keeps the
    // form.
    unsigned char answer = 0;
    UIRetailCmdMgmt::RetailServices::getInstance().displayMessage(
        "We will delete this form and re-run Error Check.\nAre you sure you want to delete this form?", 1, 2,
        answer, 0, "kDlg_NoHelp");
    return answer == 1;
}

// The empty check comes first, so the user is not asked about a form that does not exist. The copy
// to delete is the number passed in, which may differ from the copy that form stands for.
void ErrorCheckPresentModel::deleteCopyOf(const DataMgmt::TaxFormHandle& form, int copy) {
    if (form.isEmpty() || !confirmDelete())
        return;
    DataMgmt::TaxDataMgrHandle::getInstance().deleteFormCopy(form.getTaxReturnHandle(),
                                                             form.getDescriptorHandle(), copy);
}

void ErrorCheckPresentModel::deleteCurrentFormCopy() {
    if (m_navViewport == nullptr)
        return;
    const DataMgmt::TaxFormHandle form = m_navViewport->getCurrentForm();
    // Without copies listed the copy shown goes, not whatever copy -1 would name.
    int copy = form.isEmpty() ? -1 : form.getCopy();
    // A copy chosen in the selector takes precedence over the one in the form pane. If the list
    // has entries but none is selected, the copy shown is still the one to go.
    if (ControlMgmt::ComboBox* selector = m_navViewport->getCopySelector();
        selector != nullptr && selector->getCount() > 0)
        if (DataMgmt::TaxFormHandle* selected = selectedCopy(*selector))
            copy = selected->getCopy();
    deleteCopyOf(form, copy);
}

// Takes the form from the viewport and only the copy number from the caller, so the number must
// belong to the form currently shown.
void ErrorCheckPresentModel::deleteFormCopy(short copy) {
    if (m_navViewport != nullptr)
        deleteCopyOf(m_navViewport->getCurrentForm(), copy);
}

void ErrorCheckPresentModel::printForm() {
    if (m_navViewport == nullptr)
        return;
    DataMgmt::TaxFormHandle form = m_navViewport->getCurrentForm();
    // Same precedence as for deleting: the selected copy is printed if there is one, otherwise the
    // form on display.
    if (ControlMgmt::ComboBox* selector = m_navViewport->getCopySelector();
        selector != nullptr && selector->getCount() > 0)
        if (DataMgmt::TaxFormHandle* selected = selectedCopy(*selector))
            form = *selected;
    execute(new UIRetailCmdMgmt::PrintFormCmd(dataStore, m_currentReturn, form, getFormViewport()));
}

void ErrorCheckPresentModel::printMessageList() {
    if (m_navViewport != nullptr)
        m_navViewport->printMessageList();
}

void ErrorCheckPresentModel::showCalculator() {
    execute(new UIRetailCmdMgmt::CalculatorCmd());
}

} // namespace UIMgmt
